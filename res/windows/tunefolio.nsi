; SPDX-License-Identifier: GPL-3.0-or-later
; SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
; The Windows installer: for the current user only, so that it needs no
; administrator rights. The programs go to the user's own programs folder,
; the Start menu gets an entry, and Windows' list of programs an uninstaller.
;   makensis -DVERSION=1.0.0 -DSOURCE=installed-tree -DFILES=files.nsh
;            -DICON=tunefolio.ico -DOUTFILE=setup.exe tunefolio.nsi
; FILES (tools/nsis-file-list) names every file and folder of SOURCE. The
; installer writes down in "Uninstall.files" each file it wrote and each
; folder it made; the uninstaller removes just those, the folders only when
; they are empty, so that whatever else the chosen folder holds stays.
; A 64-bit installer for the 64-bit programs (and for Wine without 32-bit support).
Target amd64-unicode
Unicode true
!ifndef VERSION | SOURCE | OUTFILE | FILES | ICON
  !error "VERSION, SOURCE, FILES, ICON and OUTFILE must be defined"
!endif
!include "LogicLib.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\TUNEFOLIO"
!define LIST "Uninstall.files"

Name "TUNEFOLIO ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\TUNEFOLIO"
Icon "${ICON}"
UninstallIcon "${ICON}"
SetCompressor /SOLID lzma
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "TUNEFOLIO"
VIAddVersionKey "CompanyName" "Quillspar"
VIAddVersionKey "FileDescription" "TUNEFOLIO installer"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "Copyright (C) 2026 Quillspar"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Var List      ; the open list of what was written
Var Upgrade   ; 1 when the folder holds an earlier installation's list
Var Line

; A running viewer keeps its program open: Windows lets nobody write to it.
; Asked to close it, the user may try again or give up (a silent run gives up).
!macro WaitForViewer un
Function ${un}WaitForViewer
  retry:
  ${IfNot} ${FileExists} "$INSTDIR\bin\tunefolio.exe"
    Return
  ${EndIf}
  ClearErrors
  FileOpen $0 "$INSTDIR\bin\tunefolio.exe" a
  ${IfNot} ${Errors}
    FileClose $0
    Return
  ${EndIf}
  MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
    "TUNEFOLIO is running from $INSTDIR. Close it, then choose Retry." /SD IDCANCEL IDRETRY retry
  SetErrorLevel 2
  Quit
FunctionEnd
!macroend
!insertmacro WaitForViewer ""
!insertmacro WaitForViewer "un."

; Folders and files as FILES lists them, each written down when made here.
!macro OurFolder NAME
  ${IfNot} ${FileExists} "$INSTDIR\${NAME}\*.*"
    CreateDirectory "$INSTDIR\${NAME}"
    FileWrite $List "${NAME}\$\r$\n"
  ${EndIf}
!macroend
!macro OurFile FOLDER NAME
  SetOutPath "$INSTDIR\${FOLDER}"
  File "${SOURCE}\${FOLDER}\${NAME}"
  FileWrite $List "${FOLDER}\${NAME}$\r$\n"
!macroend
; A document beside the programs: a file of the user's by that name is kept.
!macro OurDocument NAME
  ${If} ${FileExists} "$INSTDIR\${NAME}"
  ${AndIf} $Upgrade != 1
    DetailPrint "Kept the existing $INSTDIR\${NAME}"
  ${Else}
    SetOutPath "$INSTDIR"
    File "${SOURCE}\${NAME}"
    FileWrite $List "${NAME}$\r$\n"
  ${EndIf}
!macroend

Section "TUNEFOLIO"
  SetShellVarContext current
  Call WaitForViewer
  StrCpy $Upgrade 0
  ${If} ${FileExists} "$INSTDIR\${LIST}"
    StrCpy $Upgrade 1
  ${EndIf}
  ${IfNot} ${FileExists} "$INSTDIR\*.*"
    CreateDirectory "$INSTDIR"
    StrCpy $Line "made"
  ${EndIf}
  ; An earlier list goes on: what it names is ours still.
  FileOpen $List "$INSTDIR\${LIST}" a
  FileSeek $List 0 END
  ${If} $Line == "made"
    FileWrite $List ".\$\r$\n"
  ${EndIf}
  !include "${FILES}"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  FileWrite $List "Uninstall.exe$\r$\n"
  FileClose $List

  ; Like the desktop entry elsewhere, the viewer starts in the user's folder
  ; and finds cdplayer.ini there or in the Windows folder.
  CreateDirectory "$SMPROGRAMS\TUNEFOLIO"
  SetOutPath "$PROFILE"
  CreateShortCut "$SMPROGRAMS\TUNEFOLIO\TUNEFOLIO.lnk" "$INSTDIR\bin\tunefolio.exe" "" "$INSTDIR\bin\tunefolio.exe" 0
  CreateShortCut "$SMPROGRAMS\TUNEFOLIO\Uninstall TUNEFOLIO.lnk" "$INSTDIR\Uninstall.exe"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "TUNEFOLIO"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Quillspar"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\bin\tunefolio.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The list's entries, one a line: files, then folders (ending in "\") as
; often as folders nest, each removed only when empty. Never a folder with
; what it holds.
Function un.RemoveListed
  Exch $1 ; 0: files, 1: folders
  ClearErrors
  FileOpen $List "$INSTDIR\${LIST}" r
  ${If} ${Errors}
    Pop $1
    Return
  ${EndIf}
  ${Do}
    ClearErrors
    FileRead $List $Line
    ${If} ${Errors}
      ${ExitDo}
    ${EndIf}
    ; Without its line break.
    ${Do}
      StrCpy $0 $Line 1 -1
      ${If} $0 == "$\r"
      ${OrIf} $0 == "$\n"
        StrCpy $Line $Line -1
      ${Else}
        ${ExitDo}
      ${EndIf}
    ${Loop}
    StrCpy $0 $Line 1 -1
    ${If} $Line == ""
    ; (INSTDIR itself, last of all)
    ${ElseIf} $Line == ".\"
      StrCpy $R1 1
    ${ElseIf} $0 == "\"
      ${If} $1 == 1
        RMDir "$INSTDIR\$Line"
      ${EndIf}
    ${ElseIf} $1 == 0
    ${AndIf} $Line != "Uninstall.exe"
      Delete "$INSTDIR\$Line"
    ${EndIf}
  ${Loop}
  FileClose $List
  Pop $1
FunctionEnd

Section "Uninstall"
  SetShellVarContext current
  Call un.WaitForViewer
  Delete "$SMPROGRAMS\TUNEFOLIO\TUNEFOLIO.lnk"
  Delete "$SMPROGRAMS\TUNEFOLIO\Uninstall TUNEFOLIO.lnk"
  RMDir "$SMPROGRAMS\TUNEFOLIO"
  StrCpy $R1 0 ; whether the installer made the folder itself
  ${If} ${FileExists} "$INSTDIR\${LIST}"
    Push 0
    Call un.RemoveListed
    ; A folder may hold a folder: one pass for each level FILES has.
    ${For} $R0 1 ${FOLDER_DEPTH}
      Push 1
      Call un.RemoveListed
    ${Next}
    Delete "$INSTDIR\${LIST}"
  ${EndIf}
  ; Run from its folder (_?=) the uninstaller cannot remove itself at once;
  ; then Windows does when it next starts.
  Delete /REBOOTOK "$INSTDIR\Uninstall.exe"
  ${If} $R1 == 1
    RMDir /REBOOTOK "$INSTDIR"
  ${EndIf}
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
