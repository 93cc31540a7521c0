; SPDX-License-Identifier: GPL-3.0-or-later
; SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
; The Windows installer: for the current user only, so that it needs no
; administrator rights. The programs go to the user's own programs folder,
; the Start menu gets an entry, and Windows' list of programs an uninstaller.
;   makensis -DVERSION=1.0.0 -DSOURCE=installed-tree -DOUTFILE=setup.exe tunefolio.nsi
; A 64-bit installer for the 64-bit programs (and for Wine without 32-bit support).
Target amd64-unicode
!ifndef VERSION | SOURCE | OUTFILE
  !error "VERSION, SOURCE and OUTFILE must be defined"
!endif

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\TUNEFOLIO"

Name "TUNEFOLIO ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\TUNEFOLIO"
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

Section "TUNEFOLIO"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File /r "${SOURCE}/*"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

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

Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\TUNEFOLIO\TUNEFOLIO.lnk"
  Delete "$SMPROGRAMS\TUNEFOLIO\Uninstall TUNEFOLIO.lnk"
  RMDir "$SMPROGRAMS\TUNEFOLIO"
  ; Only what the installer put there: the folder itself goes only when empty.
  RMDir /r "$INSTDIR\bin"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\cdplayer-sample.ini"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
