; The lab's Windows installer, in Russian, in two modes:
;   for all users (/AllUsers): into %ProgramFiles%\Hookelab, a Start-menu entry in the common
;     Start menu and the program-list entry under HKLM; administrator rights are asked for
;     through UAC (the installer starts itself again elevated) only in this mode;
;   for the current user (/CurrentUser, the default): into %LOCALAPPDATA%\Programs\Hookelab,
;     the user's own Start menu and HKCU, with no administrator rights.
; The wizard asks which; /S with neither switch installs for the current user. The uninstaller
; takes away what its own mode installed and nothing of the other's.
; scripts/windows/installer.sh builds it with makensis, defining
;   VERSION   the program's version (1.2.3)
;   EXE       the hookelab.exe to install
;   NOTICES   the third-party notices to install beside it
;   SRCDIR    the source tree (for the icon and the licence)
;   OUTFILE   the installer to write
;   SIZE_KB   the installed size, for the program list
;   SIGN      (optional) a command that signs the file named by its last argument in place

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!define PRODUCT "Hookelab"
!define TITLE "Лабораторная работа: закон Гука"
; The Start-menu entry's file name: a colon may not appear in one.
!define SHORTCUT "Лабораторная работа — закон Гука"
!define PUBLISHER "Разработчики Hookelab"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Hookelab"
!define PRODUCT_KEY "Software\Hookelab"

!ifdef SIGN
!uninstfinalize '${SIGN} "%1"' = 0
!endif

Name "${TITLE}"
Caption "${TITLE} ${VERSION}: установка"
UninstallCaption "${TITLE}: удаление"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1049 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка программы «${TITLE}»"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1049 "LegalCopyright" "© 2026 ${PUBLISHER}. GPL-2.0-or-later."

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "nsDialogs.nsh"

!define MUI_ICON "${SRCDIR}\assets\icon\hookelab.ico"
!define MUI_UNICON "${SRCDIR}\assets\icon\hookelab.ico"
!define MUI_ABORTWARNING
; The program's name is long for the welcome and finish pages' two-line titles.
!define MUI_WELCOMEPAGE_TITLE_3LINES
!define MUI_FINISHPAGE_TITLE_3LINES
!define MUI_FINISHPAGE_RUN "$INSTDIR\hookelab.exe"

; "AllUsers" or "CurrentUser".
Var Mode
; 1 when the command line chose the mode (the wizard then does not ask).
Var ModeGiven
; 1 in the copy started elevated for an all-users install.
Var Elevated
; 1 when /D= chose the folder.
Var DirGiven
; 1 when the elevated copy was not started or did not install.
Var ElevationFailed
Var RadioAllUsers
Var RadioCurrentUser

!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipInElevatedCopy
!insertmacro MUI_PAGE_WELCOME
Page custom ModePage ModePageLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_PAGE_CUSTOMFUNCTION_SHOW NoRunInElevatedCopy
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

Function .onInit
    ${GetParameters} $R0
    StrCpy $Mode "CurrentUser"
    StrCpy $ModeGiven 0
    StrCpy $Elevated 0
    StrCpy $DirGiven 0
    ClearErrors
    ${GetOptions} $R0 "/AllUsers" $R1
    ${IfNot} ${Errors}
        StrCpy $Mode "AllUsers"
        StrCpy $ModeGiven 1
    ${EndIf}
    ClearErrors
    ${GetOptions} $R0 "/CurrentUser" $R1
    ${IfNot} ${Errors}
        StrCpy $Mode "CurrentUser"
        StrCpy $ModeGiven 1
    ${EndIf}
    ClearErrors
    ${GetOptions} $R0 "/Elevated" $R1
    ${IfNot} ${Errors}
        StrCpy $Elevated 1
    ${EndIf}
    ; No InstallDir: the folder is empty here unless /D= gave one.
    ${If} $INSTDIR != ""
        StrCpy $DirGiven 1
    ${EndIf}
    ${If} ${Silent}
    ${OrIf} $ModeGiven == 1
        Call ApplyMode
        ${If} $ElevationFailed == 1
            SetErrorLevel 740
            Quit
        ${EndIf}
    ${EndIf}
FunctionEnd

; Sets the shell folders, the registry root and the default folder for $Mode. An all-users
; install without administrator rights starts the installer again elevated, waits for it and
; ends this one; $ElevationFailed says when the elevated copy did not install.
Function ApplyMode
    StrCpy $ElevationFailed 0
    ${If} $Mode == "AllUsers"
        UserInfo::GetAccountType
        Pop $R0
        ${If} $R0 != "Admin"
            ${If} $Elevated == 1
                ; Started elevated and still no rights: do not ask again.
                StrCpy $ElevationFailed 1
                Return
            ${EndIf}
            StrCpy $R1 "/AllUsers /Elevated"
            ${If} ${Silent}
                StrCpy $R1 "/S $R1"
            ${EndIf}
            ${If} $DirGiven == 1
                StrCpy $R1 "$R1 /D=$INSTDIR"
            ${EndIf}
            HideWindow
            ExecShellWait "runas" "$EXEPATH" "$R1"
            ReadRegStr $R2 HKLM "${UNINSTALL_KEY}" "DisplayVersion"
            ${If} $R2 == "${VERSION}"
                SetErrorLevel 0
                Quit
            ${EndIf}
            StrCpy $ElevationFailed 1
            BringToFront
            Return
        ${EndIf}
        SetShellVarContext all
        ReadRegStr $R2 HKLM "${PRODUCT_KEY}" "InstallDir"
        StrCpy $R3 "$PROGRAMFILES64\${PRODUCT}"
    ${Else}
        SetShellVarContext current
        ReadRegStr $R2 HKCU "${PRODUCT_KEY}" "InstallDir"
        StrCpy $R3 "$LOCALAPPDATA\Programs\${PRODUCT}"
    ${EndIf}
    ${If} $DirGiven == 0
        ${If} $R2 != ""
            StrCpy $INSTDIR $R2
        ${Else}
            StrCpy $INSTDIR $R3
        ${EndIf}
    ${EndIf}
FunctionEnd

Function SkipInElevatedCopy
    ${If} $Elevated == 1
        Abort
    ${EndIf}
FunctionEnd

; The elevated copy would start the program with administrator rights: it offers no start.
Function NoRunInElevatedCopy
    ${If} $Elevated == 1
        SendMessage $mui.FinishPage.Run ${BM_SETCHECK} ${BST_UNCHECKED} 0
        ShowWindow $mui.FinishPage.Run ${SW_HIDE}
    ${EndIf}
FunctionEnd

Function ModePage
    ${If} $ModeGiven == 1
        Abort
    ${EndIf}
    !insertmacro MUI_HEADER_TEXT "Для кого установить программу" "Выберите, кто сможет запускать лабораторную работу на этом компьютере."
    nsDialogs::Create 1018
    Pop $R0
    ${If} $R0 == error
        Abort
    ${EndIf}
    ${NSD_CreateRadioButton} 0 8u 100% 12u "Для всех пользователей этого компьютера"
    Pop $RadioAllUsers
    ${NSD_CreateLabel} 12u 22u -12u 24u "В папку Program Files, с ярлыком в меню «Пуск» у каждого пользователя. Нужны права администратора."
    Pop $R0
    ${NSD_CreateRadioButton} 0 54u 100% 12u "Только для меня"
    Pop $RadioCurrentUser
    ${NSD_CreateLabel} 12u 68u -12u 24u "В папку вашего профиля, с ярлыком в меню «Пуск» только у вас. Права администратора не нужны."
    Pop $R0
    ${If} $Mode == "AllUsers"
        ${NSD_Check} $RadioAllUsers
    ${Else}
        ${NSD_Check} $RadioCurrentUser
    ${EndIf}
    nsDialogs::Show
FunctionEnd

Function ModePageLeave
    ${NSD_GetState} $RadioAllUsers $R0
    ${If} $R0 == ${BST_CHECKED}
        StrCpy $Mode "AllUsers"
    ${Else}
        StrCpy $Mode "CurrentUser"
    ${EndIf}
    Call ApplyMode
    ${If} $ElevationFailed == 1
        MessageBox MB_ICONEXCLAMATION|MB_OK "Установка для всех пользователей не выполнена: для неё нужны права администратора. Можно установить программу только для себя."
        Abort
    ${EndIf}
FunctionEnd

Section "Программа" SecProgram
    SectionIn RO
    ; The current user's Programs folder may not exist yet; if the installer makes it, the
    ; uninstaller takes it away again when it is left empty.
    ${If} $Mode == "CurrentUser"
    ${AndIfNot} ${FileExists} "$LOCALAPPDATA\Programs\*.*"
        CreateDirectory "$LOCALAPPDATA\Programs"
        WriteRegDWORD HKCU "${PRODUCT_KEY}" "MadeProgramsFolder" 1
    ${EndIf}
    SetOutPath "$INSTDIR"
    File "/oname=hookelab.exe" "${EXE}"
    File "/oname=LICENSE.txt" "${SRCDIR}\LICENSE"
    File "/oname=THIRD-PARTY-NOTICES.txt" "${NOTICES}"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateShortcut "$SMPROGRAMS\${SHORTCUT}.lnk" "$INSTDIR\hookelab.exe" "" "$INSTDIR\hookelab.exe" 0

    ; SHCTX is HKLM for all users and HKCU for the current user (SetShellVarContext).
    WriteRegStr SHCTX "${PRODUCT_KEY}" "InstallDir" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${TITLE}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\hookelab.exe,0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

; The uninstaller's mode is the one whose program-list entry names its folder (compared in
; short form too, for an uninstaller started by its 8.3 path).
Function un.onInit
    StrCpy $Mode "CurrentUser"
    ReadRegStr $R0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $R0 != ""
        GetFullPathName /SHORT $R1 $R0
        GetFullPathName /SHORT $R2 $INSTDIR
        ${If} $R0 == $INSTDIR
            StrCpy $Mode "AllUsers"
        ${ElseIf} $R1 != ""
        ${AndIf} $R1 == $R2
            StrCpy $Mode "AllUsers"
        ${EndIf}
    ${EndIf}
    ${If} $Mode == "AllUsers"
        UserInfo::GetAccountType
        Pop $R1
        ${If} $R1 != "Admin"
            ${GetParameters} $R2
            ClearErrors
            ${GetOptions} $R2 "/Elevated" $R3
            ${IfNot} ${Errors}
                MessageBox MB_ICONSTOP|MB_OK "Для удаления программы, установленной для всех пользователей, нужны права администратора." /SD IDOK
                SetErrorLevel 740
                Quit
            ${EndIf}
            StrCpy $R3 "/Elevated _?=$INSTDIR"
            ${If} ${Silent}
                StrCpy $R3 "/S $R3"
            ${EndIf}
            HideWindow
            ExecShellWait "runas" "$EXEPATH" "$R3"
            Call un.RemoveTemporaryCopy
            Quit
        ${EndIf}
        SetShellVarContext all
    ${Else}
        SetShellVarContext current
    ${EndIf}
FunctionEnd

; The uninstaller runs from a copy of itself in %TEMP%\~nsu*.tmp, which Windows would remove
; only at the next restart: a hidden command prompt removes it once this process has ended.
Function un.RemoveTemporaryCopy
    ${GetFileName} $EXEDIR $R0
    StrCpy $R0 $R0 4
    ${GetParent} $EXEDIR $R1
    ${If} $R0 == "~nsu"
    ${AndIf} $R1 == $TEMP
        ; Not from inside the folder: a process's current folder cannot be removed.
        SetOutPath "$TEMP"
        ExecShell "open" "$SYSDIR\cmd.exe" '/c cd /d "$TEMP" & for /l %i in (1,1,60) do (rmdir /s /q "$EXEDIR" 2>nul & if not exist "$EXEDIR" exit & ping -n 2 127.0.0.1 >nul)' SW_HIDE
    ${EndIf}
FunctionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\${SHORTCUT}.lnk"
    Delete "$INSTDIR\hookelab.exe"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\THIRD-PARTY-NOTICES.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
    ${If} $Mode == "CurrentUser"
        ReadRegDWORD $R0 HKCU "${PRODUCT_KEY}" "MadeProgramsFolder"
        ${If} $R0 == 1
            RMDir "$LOCALAPPDATA\Programs"
        ${EndIf}
    ${EndIf}
    ; Only this installer's own values: the MSI package keeps one of its own under the key.
    DeleteRegValue SHCTX "${PRODUCT_KEY}" "InstallDir"
    DeleteRegValue SHCTX "${PRODUCT_KEY}" "MadeProgramsFolder"
    DeleteRegKey /ifempty SHCTX "${PRODUCT_KEY}"
    Call un.RemoveTemporaryCopy
SectionEnd
