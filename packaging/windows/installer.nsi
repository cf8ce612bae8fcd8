; SPDX-FileCopyrightText: 2026 The Tamrelo developers
; SPDX-License-Identifier: GPL-3.0-or-later
;
; The Windows installer: puts the program folder under Program Files for every
; user of the machine, adds "Тамрело" and "Тамрело - ключ за учителя" (the
; teacher's page) to the Start menu and registers the uninstaller in "Programs
; and Features". `setup.exe /S` installs silently, `uninstall.exe /S` removes it
; silently.
;
; Over an earlier installation (an upgrade, or the same version again) it first
; runs the earlier uninstaller, so that no file of the old version stays and
; "Programs and Features" keeps one entry. While Тамрело runs, its files cannot
; be replaced: the installer and the uninstaller ask to close it (retry or
; cancel), and silently they end with exit status 2 before touching a file.
;
; The uninstaller proper is uninstall-files.exe; uninstall.exe, which "Programs
; and Features" runs, is uninstall.nsi's: it ends with status 2 while Тамрело
; runs before it hands over (NSIS's uninstaller ends with 0 at once whatever
; happens next).
;
; makensis -DVERSION=1.0.0 -DFOLDER=dir -DFILES=files.nsh -DUNFILES=unfiles.nsh
;          -DICON=tamrelo.ico -DLICENCE=GPL-3.0.txt -DREMOVER=uninstall.exe
;          -DOUTFILE=setup.exe installer.nsi

; A 64-bit installer for a 64-bit program (and Wine without its 32-bit half runs it).
Target amd64-unicode
SetCompressor /SOLID lzma
!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "x64.nsh"
!include "FileFunc.nsh"

!define PRODUCT "Тамрело"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tamrelo"
!define PUBLISHER "Разработчиците на Тамрело"
!define TEACHER_LINK "${PRODUCT} - ключ за учителя"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
; An earlier installation's folder, if there is one (a 64-bit installer reads
; the 64-bit registry).
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1026 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1026 "FileDescription" "Инсталиране на ${PRODUCT} ${VERSION}"
VIAddVersionKey /LANG=1026 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1026 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1026 "LegalCopyright" "© 2026 The Tamrelo developers, GPL-3.0-or-later"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\tamrelo.exe"
!insertmacro MUI_PAGE_WELCOME
; The program's licence, to read: it grants rights, so there is nothing to accept.
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Не е нужно да приемате лиценза, за да инсталирате програмата: той ви дава правото да я разпространявате и променяте. Лицензите на всички части са в папката licences."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
; NSIS's Bulgarian hint above the text speaks of an agreement too.
!define MUI_LICENSEPAGE_TEXT_TOP "Натиснете клавиша $\"Page Down$\", за да видите останалата част от лиценза."
; The installer's own heading: NSIS's Bulgarian one misses a "с" ("Моля
; запознайте се Лицензионното споразумение…") and calls the licence an agreement.
!define MUI_PAGE_HEADER_TEXT "Лиценз"
!define MUI_PAGE_HEADER_SUBTEXT "Моля, запознайте се с лиценза на ${PRODUCT}, преди да продължите."
!insertmacro MUI_PAGE_LICENSE "${LICENCE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Bulgarian"

!include "${__FILEDIR__}/running-program.nsh"

!insertmacro FIND_RUNNING_PROGRAM ""
!insertmacro FIND_RUNNING_PROGRAM "un."

; Removes the folders above the folder $R1 that an installation made, from the
; nearest up to $R2 (the highest it made; none when empty), each only while it is
; empty: what an installation into a new folder (/D=) left behind.
!macro REMOVE_EMPTIED_PARENTS un
Function ${un}RemoveEmptiedParents
    ${If} $R2 == ""
        Return
    ${EndIf}
    Push $0
    StrCpy $0 $R1
    ${Do}
        ${GetParent} $0 $0
        ${If} $0 == ""
            ${Break}
        ${EndIf}
        ClearErrors
        RMDir $0
        ${If} ${Errors}
        ${OrIf} $0 == $R2
            ${Break}
        ${EndIf}
    ${Loop}
    Pop $0
FunctionEnd
!macroend
!insertmacro REMOVE_EMPTIED_PARENTS ""
!insertmacro REMOVE_EMPTIED_PARENTS "un."

; Runs the uninstaller of an earlier installation where it is (so that it
; finishes before the new files come), then removes what it could not: itself,
; its folder and the emptied folders above it that the earlier installation
; made. Ends the installer when that uninstaller fails.
Function RemoveEarlierInstallation
    Push $0
    Push $1
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ReadRegStr $R2 HKLM "${UNINSTALL_KEY}" "MadeFolder"
    ; The uninstaller proper: uninstall-files.exe, or in a version that had no
    ; uninstall-files.exe, uninstall.exe itself.
    StrCpy $1 "$0\uninstall-files.exe"
    ${IfNot} ${FileExists} $1
        StrCpy $1 "$0\uninstall.exe"
    ${EndIf}
    ${If} $0 != ""
    ${AndIf} ${FileExists} $1
        DetailPrint "Премахване на предишната инсталация от $0"
        ClearErrors
        ExecWait '"$1" /S _?=$0' $1
        ${If} ${Errors}
        ${OrIf} $1 <> 0
            MessageBox MB_OK|MB_ICONSTOP "Предишната инсталация на ${PRODUCT} в $0 не може да бъде премахната." /SD IDOK
            SetErrorLevel 2
            Quit
        ${EndIf}
        Delete "$0\uninstall-files.exe"
        Delete "$0\uninstall.exe"
        RMDir "$0"
        StrCpy $R1 $0
        Call RemoveEmptiedParents
    ${EndIf}
    Pop $1
    Pop $0
FunctionEnd

; Sets $R2 to the highest folder above $INSTDIR that does not exist yet (the
; installation makes it), or to "" when $INSTDIR's parent is there.
Function FindFolderToMake
    Push $0
    StrCpy $R2 ""
    ${GetParent} "$INSTDIR" $0
    ${Do}
        ${If} $0 == ""
        ${OrIf} ${FileExists} "$0\*.*"
            ${Break}
        ${EndIf}
        StrCpy $R2 $0
        ${GetParent} $0 $0
    ${Loop}
    Pop $0
FunctionEnd

Function .onInit
    ${IfNot} ${RunningX64}
        MessageBox MB_OK|MB_ICONSTOP "${PRODUCT} работи само на 64-битов Windows." /SD IDOK
        Abort
    ${EndIf}
    SetRegView 64
    SetShellVarContext all
    Call WaitForClosedProgram
FunctionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
    Call un.WaitForClosedProgram
FunctionEnd

Section "${PRODUCT}"
    ; Once more: the program may have been started while the wizard was open.
    Call WaitForClosedProgram
    Call RemoveEarlierInstallation
    Call FindFolderToMake
    SetOutPath "$INSTDIR"
    !include "${FILES}"
    WriteUninstaller "$INSTDIR\uninstall-files.exe"
    File "/oname=uninstall.exe" "${REMOVER}"
    SetOutPath "$INSTDIR"
    ; The links' targets in the folder's short (8.3) name: Wine writes a link's
    ; target path in the ANSI code page alone and starts what that path names,
    ; so that outside a Cyrillic code page "C:\Program Files\Тамрело" comes out
    ; as "C:\Program Files\???????" and the link starts nothing; the short name
    ; is ASCII. Windows keeps the Unicode path in the link as well, and where
    ; short names are off the long name comes back, as before.
    GetFullPathName /SHORT $0 "$INSTDIR"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$0\tamrelo.exe" "" "$INSTDIR\tamrelo.exe" 0
    ; The teacher's page with the answer key, opened by the browser; named after
    ; the program, so that the Start menu's order puts it beside it.
    CreateShortcut "$SMPROGRAMS\${TEACHER_LINK}.lnk" "$0\teacher.html"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tamrelo.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    ; The highest folder above the program folder that this installation made
    ; (with /D= into a new folder), which the uninstaller removes once empty.
    ${If} $R2 != ""
        WriteRegStr HKLM "${UNINSTALL_KEY}" "MadeFolder" "$R2"
    ${EndIf}
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    Delete "$SMPROGRAMS\${TEACHER_LINK}.lnk"
    !include "${UNFILES}"
    Delete "$INSTDIR\uninstall-files.exe"
    ; uninstall.exe ends as soon as this copy of the uninstaller has started:
    ; its file goes once it has (five seconds at most).
    StrCpy $0 0
    ${Do}
        ClearErrors
        Delete "$INSTDIR\uninstall.exe"
        ${IfNot} ${Errors}
        ${OrIf} $0 >= 100
            ${Break}
        ${EndIf}
        Sleep 50
        IntOp $0 $0 + 1
    ${Loop}
    RMDir "$INSTDIR"
    ReadRegStr $R2 HKLM "${UNINSTALL_KEY}" "MadeFolder"
    StrCpy $R1 $INSTDIR
    Call un.RemoveEmptiedParents
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
