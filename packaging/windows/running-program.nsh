; SPDX-FileCopyrightText: 2026 The Tamrelo developers
; SPDX-License-Identifier: GPL-3.0-or-later
;
; What the installer, its uninstaller and uninstall.exe share: finding a running
; Тамрело, and waiting until it is closed. Needs LogicLib, PRODUCT and the
; System plug-in.

; Sets $R0 to 1 when a process named tamrelo.exe runs (whichever folder it
; was started from), to 0 when none does. Walks the list of processes with the
; Tool Help functions of kernel32; ends the installer when it cannot.
!macro FIND_RUNNING_PROGRAM un
Function ${un}FindRunningProgram
    Push $0
    Push $1
    Push $2
    Push $3
    StrCpy $R0 0
    ; TH32CS_SNAPPROCESS
    System::Call 'kernel32::CreateToolhelp32Snapshot(i 2, i 0) p .r0'
    ${If} $0 = -1
    ${OrIf} $0 = 0
        MessageBox MB_OK|MB_ICONSTOP "Не може да се провери дали ${PRODUCT} работи." /SD IDOK
        SetErrorLevel 2
        Quit
    ${EndIf}
    ; A PROCESSENTRY32W of 64-bit Windows: 568 bytes, dwSize first, the name
    ; (szExeFile, 260 UTF-16 characters) at byte 44.
    System::Alloc 568
    Pop $1
    System::Call '*$1(i 568)'
    System::Call 'kernel32::Process32FirstW(p r0, p r1) i .r2'
    ${DoWhile} $2 <> 0
        IntPtrOp $3 $1 + 44
        System::Call 'kernel32::lstrcpynW(w .r3, p r3, i 260)'
        ; StrCmp ignores case, as Windows does in file names.
        ${If} $3 == "tamrelo.exe"
            StrCpy $R0 1
            ${Break}
        ${EndIf}
        System::Call 'kernel32::Process32NextW(p r0, p r1) i .r2'
    ${Loop}
    System::Free $1
    System::Call 'kernel32::CloseHandle(p r0)'
    Pop $3
    Pop $2
    Pop $1
    Pop $0
FunctionEnd

; Returns once Тамрело does not run; until then asks to close it, and ends with
; exit status 2 when the teacher cancels (and at once when silent).
Function ${un}WaitForClosedProgram
    ${Do}
        Call ${un}FindRunningProgram
        ${If} $R0 = 0
            Return
        ${EndIf}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
            "${PRODUCT} работи в момента и файловете му не могат$\r$\nда бъдат заменени или премахнати.$\r$\n$\r$\nЗатворете прозореца на ${PRODUCT} и опитайте отново." \
            /SD IDCANCEL IDRETRY retry
        SetErrorLevel 2
        Quit
        retry:
    ${Loop}
FunctionEnd
!macroend
