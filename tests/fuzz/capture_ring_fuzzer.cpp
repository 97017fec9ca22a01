// SPDX-License-Identifier: GPL-3.0-or-later
// The capture ring and the lock over its copy, driven by arbitrary sequences
// of calls and checked against a small model of the ring kept here.
//
// Input, little-endian: u16 ring size, then calls until the input ends, each
// an opcode byte (taken modulo 8) and its arguments:
//   0 Start           u8: bit 0 looping
//   1 Write bytes     u16 count; that many bytes follow (fewer at the end)
//   2 Write a gap     u32 count of missing bytes, modulo 2^20
//   3 ReadPosition
//   4 CopyTo
//   5 Lock            u16 offset, u16 bytes (0xFFFF stands for 0xFFFFFFFF),
//                     u8 which out-arguments are given (bits: p1 n1 p2 n2),
//                     u8 flags
//   6 Unlock          u8 choice for each of p1, n1, p2, n2: what the last
//                     lock gave, null or 0, one more, the other region's
//   7 LockedReadPosition, and the locked region still as it was

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "platform/sound/dsound.h"
#include "platform/sound/capture_ring.h"

namespace {

// The longest gap in the stream fuzzed, about 95 s of sound: Write takes
// time in proportion to count / ring size.
constexpr std::uint32_t kLongestGap = (1u << 20) - 1;

// What the ring must hold: where the bytes of a write end up is worked out
// from the write position and the count, and of a write longer than the
// ring only the last ring-full survives.
class CRingModel {
public:
    explicit CRingModel(std::size_t size) : m_Bytes(size, kSilenceByte) {}

    void Start(bool looping)
    {
        m_bCapturing = true;
        m_bLooping = looping;
    }

    void Write(const BYTE* data, std::size_t count)
    {
        if (!m_bCapturing) {
            return;
        }
        const std::size_t size = m_Bytes.size();
        const std::size_t written = m_bLooping ? count : std::min(count, size - m_nWrite);
        const std::size_t kept = std::min(written, size);
        for (std::size_t i = written - kept; i < written; ++i) {
            m_Bytes[(m_nWrite + i) % size] = data != nullptr ? data[i] : kSilenceByte;
        }
        m_nWrite = (m_nWrite + written) % size;
        if (!m_bLooping && written > 0 && m_nWrite == 0) {
            m_bCapturing = false;
        }
    }

    const std::vector<BYTE>& Bytes() const { return m_Bytes; }
    DWORD ReadPosition() const { return static_cast<DWORD>(m_nWrite); }

private:
    std::vector<BYTE> m_Bytes;
    std::size_t m_nWrite {0};
    bool m_bCapturing {false};
    bool m_bLooping {false};
};

// What a lock handed out, as the caller received it, and the ring it was
// taken from.
struct LockModel {
    bool m_bLocked {false};
    DWORD m_nReadPosition {0};
    LPVOID m_pFirst {nullptr};
    DWORD m_nFirst {0};
    LPVOID m_pSecond {nullptr};
    DWORD m_nSecond {0};
    std::vector<BYTE> m_First;
    std::vector<BYTE> m_Second;
};

DWORD WideOrNarrow(std::uint16_t value)
{
    return value == 0xFFFF ? 0xFFFFFFFFu : value;
}

// Whether the region at `region` holds `bytes` (an empty region always does).
bool Holds(const void* region, const std::vector<BYTE>& bytes)
{
    return bytes.empty() || std::memcmp(region, bytes.data(), bytes.size()) == 0;
}

LPVOID const kUnset = reinterpret_cast<LPVOID>(std::uintptr_t {0x5A5A5A5A});
constexpr DWORD kUnsetCount = 0xA5A5A5A5u;

class CRingFuzzer {
public:
    explicit CRingFuzzer(std::uint16_t size)
        : m_Ring(size)
        , m_Model(std::max<std::size_t>(size, 1))
        , m_Snapshot(m_Ring.Size())
    {
        FUZZ_CHECK(m_Ring.Size() == m_Model.Bytes().size());
        FUZZ_CHECK(m_Ring.ReadPosition() == 0);
    }

    void Run(CFuzzInput& input)
    {
        while (!input.AtEnd()) {
            switch (input.TakeByte() % 8) {
            case 0: {
                const bool looping = (input.TakeByte() & 1) != 0;
                m_Ring.Start(looping);
                m_Model.Start(looping);
                break;
            }
            case 1: {
                std::size_t count = 0;
                const std::uint8_t* bytes = input.TakeBytes(input.Take<std::uint16_t>(), count);
                m_Ring.Write(bytes, count);
                m_Model.Write(bytes, count);
                break;
            }
            case 2: {
                const std::size_t count = input.Take<std::uint32_t>() & kLongestGap;
                m_Ring.Write(nullptr, count);
                m_Model.Write(nullptr, count);
                break;
            }
            case 3:
                FUZZ_CHECK(m_Ring.ReadPosition() == m_Model.ReadPosition());
                break;
            case 4:
                CheckCopy();
                break;
            case 5:
                Lock(input);
                break;
            case 6:
                Unlock(input);
                break;
            case 7:
                CheckLocked();
                break;
            }
        }
        CheckLocked();
    }

private:
    void CheckCopy() const
    {
        std::vector<BYTE> copy(m_Ring.Size(), 0);
        FUZZ_CHECK(m_Ring.CopyTo(copy.data()) == m_Model.ReadPosition());
        FUZZ_CHECK(copy == m_Model.Bytes());
    }

    void Lock(CFuzzInput& input)
    {
        const DWORD offset = WideOrNarrow(input.Take<std::uint16_t>());
        const DWORD bytes = WideOrNarrow(input.Take<std::uint16_t>());
        const std::uint8_t given = input.TakeByte();
        const DWORD flags = input.TakeByte();

        LPVOID p1 = kUnset;
        LPVOID p2 = kUnset;
        DWORD n1 = kUnsetCount;
        DWORD n2 = kUnsetCount;
        LPVOID* p1Arg = (given & 1) != 0 ? &p1 : nullptr;
        LPDWORD n1Arg = (given & 2) != 0 ? &n1 : nullptr;
        LPVOID* p2Arg = (given & 4) != 0 ? &p2 : nullptr;
        LPDWORD n2Arg = (given & 8) != 0 ? &n2 : nullptr;

        const DWORD ring = m_Ring.Size();
        const bool invalid = p1Arg == nullptr || n1Arg == nullptr || (p2Arg == nullptr) != (n2Arg == nullptr)
            || flags != 0 || offset >= ring || bytes == 0 || bytes > ring;

        const HRESULT result = m_Snapshot.Lock(offset, bytes, p1Arg, n1Arg, p2Arg, n2Arg, flags,
                                           [this](BYTE* copy) { return m_Ring.CopyTo(copy); });
        if (FAILED(result)) {
            // Every out-argument given comes back empty, and a lock held
            // stays as it was.
            FUZZ_CHECK(invalid || m_Held.m_bLocked);
            if (invalid && m_Held.m_bLocked) {
                FUZZ_CHECK(result == E_INVALIDARG || result == DSERR_INVALIDCALL);
            } else {
                FUZZ_CHECK(result == (invalid ? E_INVALIDARG : DSERR_INVALIDCALL));
            }
            FUZZ_CHECK(p1Arg == nullptr || p1 == nullptr);
            FUZZ_CHECK(n1Arg == nullptr || n1 == 0);
            FUZZ_CHECK(p2Arg == nullptr || p2 == nullptr);
            FUZZ_CHECK(n2Arg == nullptr || n2 == 0);
            CheckLocked();
            return;
        }
        FUZZ_CHECK(result == S_OK);
        FUZZ_CHECK(!invalid && !m_Held.m_bLocked);

        // One region, from the offset up to the end of the ring at most;
        // a second region asked for comes back empty.
        const DWORD first = std::min(bytes, ring - offset);
        const DWORD second = 0;
        FUZZ_CHECK(n1 == first);
        FUZZ_CHECK(p1 != nullptr);
        const std::vector<BYTE>& model = m_Model.Bytes();
        FUZZ_CHECK(std::memcmp(p1, model.data() + offset, first) == 0);
        if (p2Arg != nullptr) {
            FUZZ_CHECK(n2 == 0);
            FUZZ_CHECK(p2 == nullptr);
        }
        FUZZ_CHECK(m_Snapshot.LockedReadPosition() == m_Model.ReadPosition());

        m_Held.m_bLocked = true;
        m_Held.m_nReadPosition = m_Model.ReadPosition();
        m_Held.m_pFirst = p1;
        m_Held.m_nFirst = n1;
        m_Held.m_pSecond = p2Arg != nullptr ? p2 : nullptr;
        m_Held.m_nSecond = p2Arg != nullptr ? n2 : 0;
        m_Held.m_First.assign(model.begin() + offset, model.begin() + offset + first);
        m_Held.m_Second.assign(model.begin(), model.begin() + second);
    }

    // Pointers and counts for an unlock: what the last lock gave, null or 0,
    // one more than that, or the other region's.
    static LPVOID PickPointer(std::uint8_t choice, LPVOID given, LPVOID other)
    {
        switch (choice % 4) {
        case 0:
            return given;
        case 1:
            return nullptr;
        case 2:
            return reinterpret_cast<LPVOID>(reinterpret_cast<std::uintptr_t>(given) + 1);
        default:
            return other;
        }
    }

    static DWORD PickCount(std::uint8_t choice, DWORD given, DWORD other)
    {
        switch (choice % 4) {
        case 0:
            return given;
        case 1:
            return 0;
        case 2:
            return given + 1;
        default:
            return other;
        }
    }

    void Unlock(CFuzzInput& input)
    {
        const LPVOID p1 = PickPointer(input.TakeByte(), m_Held.m_pFirst, m_Held.m_pSecond);
        const DWORD n1 = PickCount(input.TakeByte(), m_Held.m_nFirst, m_Held.m_nSecond);
        const LPVOID p2 = PickPointer(input.TakeByte(), m_Held.m_pSecond, m_Held.m_pFirst);
        const DWORD n2 = PickCount(input.TakeByte(), m_Held.m_nSecond, m_Held.m_nFirst);
        CheckLocked();

        const bool same = p1 == m_Held.m_pFirst && n1 == m_Held.m_nFirst
            && ((p2 == nullptr && n2 == 0) || (p2 == m_Held.m_pSecond && n2 == m_Held.m_nSecond));
        const HRESULT result = m_Snapshot.Unlock(p1, n1, p2, n2);
        if (!m_Held.m_bLocked) {
            FUZZ_CHECK(result == DSERR_INVALIDCALL);
        } else if (!same) {
            FUZZ_CHECK(result == E_INVALIDARG);
        } else {
            FUZZ_CHECK(result == S_OK);
            m_Held = LockModel {};
        }
        CheckLocked();
    }

    // While locked the regions hold the ring as it was at the lock, however
    // much has been captured since.
    void CheckLocked() const
    {
        const std::optional<DWORD> position = m_Snapshot.LockedReadPosition();
        if (!m_Held.m_bLocked) {
            FUZZ_CHECK(!position.has_value());
            return;
        }
        FUZZ_CHECK(position == m_Held.m_nReadPosition);
        FUZZ_CHECK(Holds(m_Held.m_pFirst, m_Held.m_First));
        FUZZ_CHECK(Holds(m_Held.m_pSecond, m_Held.m_Second));
    }

    CCaptureRing m_Ring;
    CRingModel m_Model;
    CRingSnapshot m_Snapshot;
    LockModel m_Held;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CFuzzInput input(data, size);
    CRingFuzzer fuzzer(input.Take<std::uint16_t>());
    fuzzer.Run(input);
    return 0;
}
