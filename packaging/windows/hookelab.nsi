; The lab's Windows installer: Russian, for the current user only (no administrator rights),
; into %LOCALAPPDATA%\Programs\Hookelab, with a Start-menu entry, an uninstaller and an entry in
; the system's program list. scripts/windows/installer.sh builds it with makensis, defining
;   VERSION   the program's version (1.2.3)
;   EXE       the hookelab.exe to install
;   SRCDIR    the source tree (for the icon and the licence)
;   OUTFILE   the installer to write
;   SIZE_KB   the installed size, for the program list

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!define PRODUCT "Hookelab"
!define TITLE "Лабораторная работа: закон Гука"
; The Start-menu entry's file name: a colon may not appear in one.
!define SHORTCUT "Лабораторная работа — закон Гука"
!define PUBLISHER "Hookelab developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Hookelab"

Name "${TITLE}"
Caption "${TITLE} ${VERSION}: установка"
UninstallCaption "${TITLE}: удаление"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Hookelab"
InstallDirRegKey HKCU "Software\Hookelab" "InstallDir"
BrandingText "${PRODUCT} ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1049 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка программы «${TITLE}»"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1049 "LegalCopyright" "Copyright 2026 ${PUBLISHER}. GPL-2.0-or-later."

!include "MUI2.nsh"

!define MUI_ICON "${SRCDIR}\assets\icon\hookelab.ico"
!define MUI_UNICON "${SRCDIR}\assets\icon\hookelab.ico"
!define MUI_ABORTWARNING
; The program's name is long for the welcome and finish pages' two-line titles.
!define MUI_WELCOMEPAGE_TITLE_3LINES
!define MUI_FINISHPAGE_TITLE_3LINES
!define MUI_FINISHPAGE_RUN "$INSTDIR\hookelab.exe"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

Function .onInit
    SetShellVarContext current
FunctionEnd

Function un.onInit
    SetShellVarContext current
FunctionEnd

Section "Программа" SecProgram
    SectionIn RO
    SetOutPath "$INSTDIR"
    File "/oname=hookelab.exe" "${EXE}"
    File "/oname=LICENSE.txt" "${SRCDIR}\LICENSE"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateShortcut "$SMPROGRAMS\${SHORTCUT}.lnk" "$INSTDIR\hookelab.exe" "" "$INSTDIR\hookelab.exe" 0

    WriteRegStr HKCU "Software\Hookelab" "InstallDir" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${TITLE}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\hookelab.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\${SHORTCUT}.lnk"
    Delete "$INSTDIR\hookelab.exe"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    DeleteRegKey HKCU "Software\Hookelab"
SectionEnd
