#include "PngFile.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>
#include <zlib.h>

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
    // Rows are turned into RGB bytes one at a time and packed as they come,
    // straight into the file's bytes: a picture of a level is a few megabytes,
    // and copies of it cost more than packing it.
    const bool native = image.format() == QImage::Format_RGB32;
    const QImage rgb = native ? image : image.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width();
    const int height = rgb.height();
    const qsizetype rowBytes = 3 * qsizetype(width);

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

    z_stream zip{};
    if (deflateInit(&zip, DeflateLevel) != Z_OK)
        return QtPngBytes(image);
    const uLong packedMost = deflateBound(&zip, uLong(height) * uLong(1 + rowBytes));
    const qsizetype chunkAt = out.size();
    out.resize(chunkAt + 8 + qsizetype(packedMost) + 4);
    zip.next_out = reinterpret_cast<Bytef*>(out.data() + chunkAt + 8);
    zip.avail_out = uInt(packedMost);
    // Each row: filter type 0 (none), then red, green and blue of each pixel.
    std::vector<Bytef> row(std::size_t(1 + rowBytes));
    for (int y = 0; y < height; ++y) {
        const auto* pixel = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        Bytef* at = row.data();
        *at++ = 0;
        for (int x = 0; x < width; ++x) {
            *at++ = Bytef(qRed(pixel[x]));
            *at++ = Bytef(qGreen(pixel[x]));
            *at++ = Bytef(qBlue(pixel[x]));
        }
        zip.next_in = row.data();
        zip.avail_in = uInt(row.size());
        if (deflate(&zip, y + 1 == height ? Z_FINISH : Z_NO_FLUSH) !=
            (y + 1 == height ? Z_STREAM_END : Z_OK)) {
            deflateEnd(&zip);
            return QtPngBytes(image);
        }
    }
    const qsizetype packed = qsizetype(zip.total_out);
    deflateEnd(&zip);
    // The chunk written in place: length, type, the packed rows, the CRC.
    char* chunk = out.data() + chunkAt;
    qToBigEndian(std::uint32_t(packed), chunk);
    std::memcpy(chunk + 4, "IDAT", 4);
    qToBigEndian(Crc(chunk + 4, packed + 4) ^ 0xffffffffu, chunk + 8 + packed);
    out.resize(chunkAt + 8 + packed + 4);
    AppendChunk(out, "IEND", nullptr, 0);
    return out;
}
