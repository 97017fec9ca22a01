// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/drawing/icon_image.h"

#include <QBuffer>
#include <QImageReader>
#include <map>
#include <memory>
#include <utility>

// One image of an icon resource, shared by everyone who loads it.
struct IconRecord {
    QImage image;
};

namespace {

constexpr int kLargeIconSize = 32;

// Every image of an icon file, by its width.
std::map<int, QImage> DecodeIconFile(const unsigned char* data, std::size_t size)
{
    std::map<int, QImage> images;
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ICO");
    for (int i = 0; i < std::max(1, reader.imageCount()); ++i) {
        if (i > 0 && !reader.jumpToNextImage())
            break;
        QImage image = reader.read();
        if (!image.isNull())
            images.emplace(image.width(), image.convertToFormat(QImage::Format_ARGB32));
    }
    return images;
}

} // namespace

HICON platform::IconFromFile(UINT id, const unsigned char* data, std::size_t size)
{
    static std::map<UINT, std::unique_ptr<IconRecord>> loaded;
    if (auto it = loaded.find(id); it != loaded.end())
        return it->second.get();

    const auto images = DecodeIconFile(data, size);
    if (images.empty())
        return nullptr;
    // The large size when the file has it, otherwise the largest image.
    auto chosen = images.find(kLargeIconSize);
    const QImage& image = chosen != images.end() ? chosen->second : images.rbegin()->second;
    auto record = std::make_unique<IconRecord>(IconRecord{image});
    HICON handle = record.get();
    loaded.emplace(id, std::move(record));
    return handle;
}

const QImage* platform::IconImage(HICON hIcon, int size)
{
    if (hIcon == nullptr)
        return nullptr;
    if (size != 0 && hIcon->image.width() != size)
        return nullptr;
    return &hIcon->image;
}
