// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Bytes that the code under test must neither read nor write: while the
// object lives, AddressSanitizer reports any access to them as an error.
//
// The sanitizer tracks memory in granules of 8 bytes and can only forbid the
// tail of a granule, so the region must begin on a granule boundary or run
// up to the end of its heap block; the fuzzers lay out their buffers so.
// Without AddressSanitizer the object does nothing.

#include <cstddef>

#include <sanitizer/asan_interface.h>

class CNoAccessRegion {
public:
    CNoAccessRegion(const void* begin, std::size_t bytes) : m_pBegin(begin), m_nBytes(bytes)
    {
        if (m_pBegin != nullptr && m_nBytes > 0) {
            ASAN_POISON_MEMORY_REGION(m_pBegin, m_nBytes);
        }
    }
    ~CNoAccessRegion()
    {
        if (m_pBegin != nullptr && m_nBytes > 0) {
            ASAN_UNPOISON_MEMORY_REGION(m_pBegin, m_nBytes);
        }
    }
    CNoAccessRegion(const CNoAccessRegion&) = delete;
    CNoAccessRegion& operator=(const CNoAccessRegion&) = delete;

private:
    const void* m_pBegin;
    std::size_t m_nBytes;
};
