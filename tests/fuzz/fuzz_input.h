// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A fuzzer's input read from the front: fixed-size little-endian fields
// first, then whatever is left as plain bytes. Fields past the end of the
// input read as zero, so every input, however short, is a whole request.

#include <cstddef>
#include <cstdint>
#include <type_traits>

class CFuzzInput {
public:
    CFuzzInput(const std::uint8_t* data, std::size_t size) : m_pData(data), m_nSize(size) {}

    std::uint8_t TakeByte() { return m_nOffset < m_nSize ? m_pData[m_nOffset++] : 0; }

    template <typename T>
    T Take()
    {
        static_assert(std::is_integral_v<T>);
        using Unsigned = std::make_unsigned_t<T>;
        Unsigned value = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            value = static_cast<Unsigned>(value | (static_cast<Unsigned>(TakeByte()) << (8 * i)));
        }
        return static_cast<T>(value);
    }

    // Up to `count` of the remaining bytes; `taken` says how many there were.
    const std::uint8_t* TakeBytes(std::size_t count, std::size_t& taken)
    {
        const std::uint8_t* begin = m_pData + m_nOffset;
        taken = count < Remaining() ? count : Remaining();
        m_nOffset += taken;
        return begin;
    }

    std::size_t Remaining() const { return m_nSize - m_nOffset; }
    bool AtEnd() const { return m_nOffset >= m_nSize; }

private:
    const std::uint8_t* m_pData;
    std::size_t m_nSize;
    std::size_t m_nOffset {0};
};
