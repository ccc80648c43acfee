; The native-dialog yardstick for tools/benchmark: the smallest real NSIS 3
; Modern UI 2 installer of the same package, with the pages the setup starts
; with (Welcome, License, Location) and the page that copies the files.
; Built by Debian's makensis (target bench_nsis_peer), never shipped:
;   makensis -DPAYLOAD=<Brisvane.msi> -DLICENSE=<LICENSE.md> -DOUTFILE=<exe> nsis_peer.nsi
; Its window title is fixed, so the benchmark finds its X window by name.

!ifndef PAYLOAD | LICENSE | OUTFILE
  !error "makensis needs -DPAYLOAD=, -DLICENSE= and -DOUTFILE="
!endif

Unicode true
; A 64-bit program like the setup (and Debian's Wine has no 32-bit side).
Target amd64-unicode
; The same start as the setup's: elevated, DPI aware, a checked file.
RequestExecutionLevel admin
ManifestDPIAware true
CRCCheck on
SetDateSave off

Name "Peer NSIS"
Caption "Peer NSIS Setup"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Orlamede\Peer NSIS"

!include "MUI2.nsh"

!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

Section "Brisvane"
  SetOutPath "$INSTDIR"
  File "/oname=Brisvane.msi" "${PAYLOAD}"
SectionEnd
