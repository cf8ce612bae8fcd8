; SPDX-FileCopyrightText: 2026 The Tamrelo developers
; SPDX-License-Identifier: GPL-3.0-or-later
;
; uninstall.exe in the program folder, what "Programs and Features" and a
; deployment tool run: it checks first that Тамрело does not run, then hands
; over to the uninstaller proper, uninstall-files.exe (NSIS's, which the
; installer writes). NSIS's uninstaller copies itself into the temporary folder
; and ends at once with status 0, before any of its own code runs, so that
; `uninstall-files.exe /S` over a running program would say "done" and remove
; nothing. Silently (/S) this one ends with status 2 while Тамрело runs, as the
; installer does, and with 0 once the removal has begun; without /S it asks to
; close the program (retry or cancel) and then shows the uninstaller's pages.
;
; makensis -DVERSION=1.0.0 -DICON=tamrelo.ico -DOUTFILE=uninstall.exe uninstall.nsi
Target amd64-unicode
SetCompressor /SOLID lzma
!include "LogicLib.nsh"

!define PRODUCT "Тамрело"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
Icon "${ICON}"
RequestExecutionLevel admin
BrandingText "${PRODUCT} ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1026 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1026 "FileDescription" "Премахване на ${PRODUCT} ${VERSION}"
VIAddVersionKey /LANG=1026 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1026 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1026 "LegalCopyright" "© 2026 The Tamrelo developers, GPL-3.0-or-later"

!include "${__FILEDIR__}/running-program.nsh"
!insertmacro FIND_RUNNING_PROGRAM ""

; All of it happens here, before any window of its own: its questions are
; message boxes, its pages the uninstaller's, and it ends with Quit.
Function .onInit
    ; Silently, ends with status 2 at once while Тамрело runs.
    Call WaitForClosedProgram
    StrCpy $1 ""
    ${If} ${Silent}
        StrCpy $1 "/S"
    ${EndIf}
    ClearErrors
    ExecWait '"$EXEDIR\uninstall-files.exe" $1' $2
    ; Quit in .onInit ends with status 2 unless told otherwise.
    SetErrorLevel 0
    ${If} ${Errors}
    ${OrIf} $2 <> 0
        MessageBox MB_OK|MB_ICONSTOP "${PRODUCT} не може да бъде премахнат: $EXEDIR\uninstall-files.exe не тръгна." /SD IDOK
        SetErrorLevel 2
    ${EndIf}
    Quit
FunctionEnd

Section
SectionEnd
