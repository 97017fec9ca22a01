// SPDX-License-Identifier: GPL-3.0-or-later
#include "stderr_capture.h"

#include <unistd.h>

CStderrCapture::CStderrCapture()
{
    // Flushing before the switch keeps text that was buffered earlier out of the capture.
    std::fflush(stderr);
    m_pFile = std::tmpfile();
    m_nSaved = dup(2);
    // Redirects only when both the temporary file and the saved copy exist; otherwise stderr is
    // left as it was.
    if (m_pFile != nullptr && m_nSaved >= 0)
        dup2(fileno(m_pFile), 2);
}

CStderrCapture::~CStderrCapture()
{
    Finish();
    if (m_pFile != nullptr)
        std::fclose(m_pFile);
}

std::string CStderrCapture::Finish()
{
    if (m_nSaved >= 0) {
        std::fflush(stderr);
        dup2(m_nSaved, 2);
        close(m_nSaved);
        // Setting this to -1 ends the capture, so the destructor's call to Finish skips the
        // restore and only rereads the file.
        m_nSaved = -1;
    }
    std::string text;
    if (m_pFile == nullptr)
        return text;
    std::rewind(m_pFile);
    char chunk[256];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, m_pFile)) > 0)
        text.append(chunk, got);
    return text;
}
