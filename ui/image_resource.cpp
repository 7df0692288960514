/*
 * Writes an image as a tagged header followed by its rows, and reads it back, one scan line at a
 * time on both sides. The reader checks length, tag, format and dimensions before it copies a
 * pixel, and gives a null image when one of them fails. Both sides must agree on the header's
 * order and on the bytes in a row.
 */
#include "image_resource.h"

#include <QResource>

#include <array>
#include <cstdint>
#include <cstring>

namespace halvern::ui {
namespace {

constexpr std::uint32_t tag = 0x474d4948;    // "HIMG" in memory on little-endian machines
using Header = std::array<std::uint32_t, 4>; // tag, width, height, format

} // namespace

QByteArray image_resource_bytes(const QImage& image) {
    const Header header{tag, static_cast<std::uint32_t>(image.width()),
                        static_cast<std::uint32_t>(image.height()),
                        static_cast<std::uint32_t>(image.format())};
    QByteArray bytes(reinterpret_cast<const char*>(header.data()), sizeof(Header));
    // Four bytes a pixel fits the two formats read_image accepts: a row 32 pixels wide is 128
    // bytes.
    const auto row_bytes = static_cast<qsizetype>(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(image.constScanLine(y)), row_bytes);
    return bytes;
}

QImage read_image(const QString& path) {
    const QResource resource(path);
    const QByteArray bytes = resource.uncompressedData();
    Header header{};
    // A missing resource gives no bytes and ends here, before the header is copied out of them.
    if (bytes.size() < static_cast<qsizetype>(sizeof(Header)))
        return {};
    std::memcpy(header.data(), bytes.constData(), sizeof(Header));
    const auto format = static_cast<QImage::Format>(header[3]);
    if (header[0] != tag ||
        (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied))
        return {};
    const auto width = static_cast<int>(header[1]);
    const auto height = static_cast<int>(header[2]);
    const auto row_bytes = static_cast<qsizetype>(width) * 4;
    // The length must match exactly: 32 by 32 pixels need 16 + 128 * 32 = 4112 bytes.
    if (width <= 0 || height <= 0 ||
        bytes.size() != static_cast<qsizetype>(sizeof(Header)) + row_bytes * height)
        return {};
    // Copied row by row: the resource's bytes need not be aligned as an image's rows must be.
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), bytes.constData() + sizeof(Header) + row_bytes * y,
                    static_cast<std::size_t>(row_bytes));
    return image;
}

} // namespace halvern::ui
