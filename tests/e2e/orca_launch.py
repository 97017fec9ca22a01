#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Starts Orca as /usr/bin/orca does, with its debug log written a line at a
time.

Orca writes its debug log (--debug-file) through a buffered file, so the
last lines reach the file only when a buffer fills or Orca ends: a test that
reads what Orca has just said would wait for output that sits in Orca's
buffer. Only that one file is opened line-buffered; everything else is
Orca's own.

Usage: orca_launch.py DEBUG_FILE
"""

import builtins
import runpy
import sys

DEBUG_FILE = sys.argv[1]
_open = builtins.open


def _open_debug_file_by_lines(file, mode="r", *args, **kwargs):
    if file == DEBUG_FILE and "w" in mode and "b" not in mode:
        kwargs["buffering"] = 1
    return _open(file, mode, *args, **kwargs)


builtins.open = _open_debug_file_by_lines
sys.argv = ["/usr/bin/orca", "--debug-file", DEBUG_FILE]
runpy.run_path("/usr/bin/orca", run_name="__main__")
