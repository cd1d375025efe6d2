; The Windows installer: velmora-<version>-setup.exe. Built by tools/windows/package.sh:
;   makensis -DVERSION=3.0 -DSTAGE=<installed tree> -DLISTS=<folder of the file lists> -DOUTFILE=<setup.exe> velmora.nsi
; For the teacher alone, without administrator rights, into %LOCALAPPDATA%\Programs\Velmora; for
; every user of the machine, into Program Files, when started with administrator rights (a
; technician: "velmora-3.0-setup.exe /S" installs silently; /CURRENTUSER installs for the user
; running it even with administrator rights). The uninstaller removes what was
; installed and nothing else: the teacher's profiles stay wherever she saved them.

Unicode true
; A 64-bit installer: a 32-bit one would see the 32-bit registry and Program Files.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define PRODUCT "Velmora"
!define PROGID "Velmora.Profilo"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmora"
; The program tells an installed copy from the portable tree by this file beside profili.ini
; (src/core/cartelle_win.cpp).
!define UNINSTALLER "disinstalla.exe"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1040 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1040 "FileDescription" "Installazione di ${PRODUCT}"
VIAddVersionKey /LANG=1040 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1040 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1040 "CompanyName" "${PRODUCT}"
VIAddVersionKey /LANG=1040 "LegalCopyright" "EUPL-1.2"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\programma\velmora.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Avvia Velmora"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Italian"

Var allUsers

; Administrator rights in this process (elevated, or a technician's deployment): the whole
; machine, unless /CURRENTUSER asks for the current user's alone. Otherwise the teacher's own
; folders and registry.
Function .onInit
    SetRegView 64
    StrCpy $allUsers 0
    UserInfo::GetAccountType
    Pop $0
    ${GetParameters} $1
    ClearErrors
    ${GetOptions} $1 "/CURRENTUSER" $2
    ${If} $0 == "Admin"
    ${AndIf} ${Errors}
        StrCpy $allUsers 1
        SetShellVarContext all
    ${Else}
        SetShellVarContext current
    ${EndIf}
    ; /D=folder on the command line comes first.
    ${If} $INSTDIR == ""
        ${If} $allUsers == 1
            StrCpy $INSTDIR "$PROGRAMFILES64\${PRODUCT}"
        ${Else}
            StrCpy $INSTDIR "$LOCALAPPDATA\Programs\${PRODUCT}"
        ${EndIf}
    ${EndIf}
FunctionEnd

; The scope of the install being removed, whoever removes it: the teacher's own when her
; registry names this folder.
Function un.onInit
    SetRegView 64
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == $INSTDIR
        StrCpy $allUsers 0
        SetShellVarContext current
    ${Else}
        StrCpy $allUsers 1
        SetShellVarContext all
    ${EndIf}
FunctionEnd

Section "Velmora"
    ; The program's files, folder by folder (written by package.sh from the installed tree).
    !include "${LISTS}\install.nsh"
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"

    ; The Start-menu entry starts the program in its own folder (the working folder of the link).
    SetOutPath "$INSTDIR\programma"
    CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\programma\velmora.exe" "" "$INSTDIR\programma\velmora.exe" 0

    ; Profiles open with Velmora through its own program id. .sav is listed under "Apri con" and
    ; never made Velmora's: a statistics program that owns .sav keeps it.
    WriteRegStr SHCTX "Software\Classes\${PROGID}" "" "Profilo di Velmora"
    WriteRegStr SHCTX "Software\Classes\${PROGID}\DefaultIcon" "" '"$INSTDIR\programma\velmora.exe",0'
    WriteRegStr SHCTX "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\programma\velmora.exe" "%1"'
    WriteRegStr SHCTX "Software\Classes\.sav\OpenWithProgids" "${PROGID}" ""
    WriteRegStr SHCTX "Software\Classes\Applications\velmora.exe\SupportedTypes" ".sav" ""
    WriteRegStr SHCTX "Software\Classes\Applications\velmora.exe" "FriendlyAppName" "${PRODUCT}"
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

    ; "App installate": the name, the version, the way to remove it, its size.
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PRODUCT}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\programma\velmora.exe",0'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
    ; File by file: whatever else is in these folders (a profile saved there) stays, and so do
    ; the folders that hold it.
    !include "${LISTS}\uninstall.nsh"
    Delete "$INSTDIR\${UNINSTALLER}"
    RMDir "$INSTDIR"

    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    DeleteRegValue SHCTX "Software\Classes\.sav\OpenWithProgids" "${PROGID}"
    DeleteRegKey /IfEmpty SHCTX "Software\Classes\.sav\OpenWithProgids"
    DeleteRegKey /IfEmpty SHCTX "Software\Classes\.sav"
    DeleteRegKey SHCTX "Software\Classes\${PROGID}"
    DeleteRegKey SHCTX "Software\Classes\Applications\velmora.exe"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
