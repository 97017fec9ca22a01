#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when the program given holds test code: the window harness, the
# manual timer clock, the drawing services' test account (counters and
# injected failures), the test capture source and the DirectSoundCaptureCreate
# that hands it out, the hooks the program once had for tests, or anything of
# GoogleTest.
#     scripts/check-no-test-code.sh build/app/zawirak
set -euo pipefail
program=$1
pattern='platform::testing::|ManualTimerDriver|TestLedger|gdi_object_ledger_testing|CTestCapture|test_support::'
pattern+='|testing::Test|gtest'
# Hooks the program once had for tests: none may come back.
pattern+='|TimerDriver|MessageBoxPresenter|NotifyModalLoopStarted|ModalLoopStartHook|CaptureDeviceFactory'
pattern+='|CountingWatcher|SetWatcher|RasterSurface::PresentCount|CDialog::TemplateId'
# The scripted capture's opener reads the installed source.
pattern+='|CTestCaptureSource::Installed|CTestCaptureSource::s_pInstalled'
symbols=$(nm -C "$program")
found=$(grep -E "$pattern" <<<"$symbols" || true)
if [[ -n $found ]]; then
  echo "$program holds test code:"
  head -20 <<<"$found"
  exit 1
fi
echo "$program: $(wc -l <<<"$symbols") symbols, none of them test code"
