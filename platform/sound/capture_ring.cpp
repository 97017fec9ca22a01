// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/capture_ring.h"

#include <algorithm>
#include <cstring>

CCaptureRing::CCaptureRing(DWORD size)
    : m_bytes(std::max<DWORD>(size, 1), kSilenceByte)
{
}

void CCaptureRing::Start(bool looping)
{
    std::lock_guard lock(m_mutex);
    m_bCapturing = true;
    m_bLooping = looping;
}

void CCaptureRing::Write(const BYTE* data, std::size_t count)
{
    std::lock_guard lock(m_mutex);
    while (m_bCapturing && count > 0) {
        std::size_t chunk = std::min(count, m_bytes.size() - m_nWrite);
        if (data != nullptr) {
            std::memcpy(m_bytes.data() + m_nWrite, data, chunk);
            data += chunk;
        } else {
            std::memset(m_bytes.data() + m_nWrite, kSilenceByte, chunk);
        }
        count -= chunk;
        m_nWrite += chunk;
        if (m_nWrite == m_bytes.size()) {
            m_nWrite = 0;
            m_bCapturing = m_bLooping;
        }
    }
}

void CCaptureRing::Clear()
{
    std::lock_guard lock(m_mutex);
    std::fill(m_bytes.begin(), m_bytes.end(), kSilenceByte);
}

DWORD CCaptureRing::ReadPosition() const
{
    std::lock_guard lock(m_mutex);
    return static_cast<DWORD>(m_nWrite);
}

DWORD CCaptureRing::CopyTo(BYTE* copy) const
{
    std::lock_guard lock(m_mutex);
    std::memcpy(copy, m_bytes.data(), m_bytes.size());
    return static_cast<DWORD>(m_nWrite);
}
