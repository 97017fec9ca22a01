#include "dsp/frame_builder.h"

#include "dsp/analysis_constants.h"

namespace {

bool IsReadableRing(std::uint32_t byteCount, std::uint32_t readPosition)
{
    return byteCount > kRingGuard && byteCount <= kFrameBlock && readPosition < byteCount;
}

}  // namespace

std::uint32_t FrameLength(std::uint32_t byteCount, std::uint32_t readPosition)
{
    if (!IsReadableRing(byteCount, readPosition)) {
        return 0;
    }
    const std::uint32_t firstEnd = byteCount - kRingGuard;
    const std::uint32_t first = readPosition < firstEnd ? firstEnd - readPosition : 0;
    const std::uint32_t second = readPosition > kRingGuard ? readPosition - kRingGuard : 0;
    return first + second;
}

std::optional<std::uint8_t> BuildFrame(const std::uint8_t* ring, std::uint32_t byteCount,
                                       std::uint32_t readPosition, CComplex* frame,
                                       std::uint32_t frameSize)
{
    if (ring == nullptr || frame == nullptr || !IsReadableRing(byteCount, readPosition)
        || frameSize < FrameLength(byteCount, readPosition)) {
        return std::nullopt;
    }

    std::uint8_t level = 0;
    std::uint32_t k = 0;
    const auto copySample = [&](std::uint32_t i) {
        const int sample = static_cast<int>(ring[i]) - kSampleBias;
        frame[k].Set(static_cast<double>(sample), 0.0);
        ++k;
        const int magnitude = sample < 0 ? -sample : sample;
        if (magnitude > level) {
            level = static_cast<std::uint8_t>(magnitude);
        }
    };

    // From the read position up to the guard before the end of the ring...
    for (std::uint32_t i = readPosition; i < byteCount - kRingGuard; ++i) {
        copySample(i);
    }
    // ...then from the guard after the start up to the read position.
    if (readPosition > kRingGuard) {
        for (std::uint32_t j = kRingGuard; j < readPosition; ++j) {
            copySample(j);
        }
    }
    return level;
}
