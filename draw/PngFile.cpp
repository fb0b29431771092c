#include "PngFile.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

// The zlib level: fast, and on flat pictures hardly larger than the default.
constexpr int DeflateLevel = 3;

std::uint32_t Crc(const char* data, qsizetype size, std::uint32_t crc = 0xffffffffu) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    for (qsizetype i = 0; i < size; ++i)
        crc = table[(crc ^ std::uint8_t(data[i])) & 0xff] ^ (crc >> 8);
    return crc;
}

void AppendUint32(QByteArray& out, std::uint32_t value) {
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

// Length, type, data and the CRC of type and data.
void AppendChunk(QByteArray& out, const char type[4], const char* data, qsizetype size) {
    AppendUint32(out, std::uint32_t(size));
    const qsizetype typeAt = out.size();
    out.append(type, 4);
    out.append(data, size);
    AppendUint32(out, Crc(out.constData() + typeAt, size + 4) ^ 0xffffffffu);
}

QByteArray QtPngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

QByteArray PngBytes(const QImage& image) {
    if (image.isNull() || image.hasAlphaChannel() || !image.textKeys().isEmpty())
        return QtPngBytes(image);
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const int width = rgb.width();
    const int height = rgb.height();
    const qsizetype rowBytes = 3 * qsizetype(width);
    // Each row: filter type 0 (none), then red, green and blue of each pixel.
    QByteArray rows(qsizetype(height) * (1 + rowBytes), Qt::Uninitialized);
    char* at = rows.data();
    for (int y = 0; y < height; ++y) {
        *at++ = 0;
        std::memcpy(at, rgb.constScanLine(y), std::size_t(rowBytes));
        at += rowBytes;
    }
    // qCompress puts the length before the zlib stream that IDAT holds.
    const QByteArray packed = qCompress(rows, DeflateLevel);

    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    AppendUint32(header, std::uint32_t(width));
    AppendUint32(header, std::uint32_t(height));
    header.append("\x08\x02\x00\x00\x00",
                  5); // 8 bits, RGB, deflate, no filter choice, no interlace
    AppendChunk(out, "IHDR", header.constData(), header.size());
    if (rgb.dotsPerMeterX() > 0 && rgb.dotsPerMeterY() > 0) {
        QByteArray density;
        AppendUint32(density, std::uint32_t(rgb.dotsPerMeterX()));
        AppendUint32(density, std::uint32_t(rgb.dotsPerMeterY()));
        density.append('\x01'); // per metre
        AppendChunk(out, "pHYs", density.constData(), density.size());
    }
    AppendChunk(out, "IDAT", packed.constData() + 4, packed.size() - 4);
    AppendChunk(out, "IEND", nullptr, 0);
    return out;
}
