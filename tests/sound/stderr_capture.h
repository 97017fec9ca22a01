// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Everything written to the process's standard error (file descriptor 2)
// while the object lives, by any code; the original stream is back after.

#include <cstdio>
#include <string>

class CStderrCapture final {
public:
    CStderrCapture();
    ~CStderrCapture();
    CStderrCapture(const CStderrCapture&) = delete;
    CStderrCapture& operator=(const CStderrCapture&) = delete;

    // Ends the capture (if still on) and returns what was written.
    std::string Finish();

private:
    int m_nSaved { -1 };
    std::FILE* m_pFile { nullptr };
};
