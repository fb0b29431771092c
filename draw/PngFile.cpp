#include "PngFile.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <thread>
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

// Rows packed as raw deflate blocks, with the checksum of their bytes.
struct Band {
    QByteArray bytes;
    uLong adler = 0;
    qsizetype rawSize = 0;
    bool ok = false;
};

// Rows FIRST to END (not included) of RGB, each as filter type 0 (none) and
// red, green and blue of each pixel, packed as they are made; the band ends
// on a byte boundary (a sync flush) for the next band to follow, or, when
// LAST, with the stream's final block.
Band PackRows(const QImage& rgb, int first, int end, bool last) {
    Band band;
    const int width = rgb.width();
    const qsizetype rowBytes = 1 + 3 * qsizetype(width);
    band.rawSize = qsizetype(end - first) * rowBytes;
    band.adler = adler32(0, nullptr, 0);
    z_stream zip{};
    if (deflateInit2(&zip, DeflateLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return band;
    band.bytes.resize(qsizetype(deflateBound(&zip, uLong(band.rawSize))) + 16);
    zip.next_out = reinterpret_cast<Bytef*>(band.bytes.data());
    zip.avail_out = uInt(band.bytes.size());
    std::vector<Bytef> row(static_cast<std::size_t>(rowBytes));
    bool ok = true;
    for (int y = first; y < end && ok; ++y) {
        const auto* pixel = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        Bytef* at = row.data();
        *at++ = 0;
        for (int x = 0; x < width; ++x) {
            *at++ = Bytef(qRed(pixel[x]));
            *at++ = Bytef(qGreen(pixel[x]));
            *at++ = Bytef(qBlue(pixel[x]));
        }
        band.adler = adler32(band.adler, row.data(), uInt(row.size()));
        zip.next_in = row.data();
        zip.avail_in = uInt(row.size());
        const int flush = y + 1 < end ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH;
        const int result = deflate(&zip, flush);
        ok = flush == Z_FINISH ? result == Z_STREAM_END : result == Z_OK;
        ok = ok && (flush == Z_NO_FLUSH || zip.avail_in == 0);
    }
    band.bytes.resize(qsizetype(zip.total_out));
    deflateEnd(&zip);
    band.ok = ok && (end > first || !last);
    return band;
}

// Big pictures are packed in bands, on threads of their own where the
// machine has the cores, each band at least MinBandBytes of rows: a level's
// picture is two megabytes of rows, a few milliseconds of zlib on one core.
// Zlib packs each band without the bytes of the band before it: smaller
// bands would pack worse, and would save less than their thread costs. The
// bands follow from the picture alone, so that its bytes are the same on
// every machine.
constexpr qsizetype MinBandBytes = 256 * 1024;
constexpr int MostBands = 8;

int BandCount(qsizetype rawBytes) {
    return int(std::clamp<qsizetype>(rawBytes / MinBandBytes, 1, MostBands));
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
    // Rows are turned into RGB bytes one at a time and packed as they come:
    // a picture of a level is a few megabytes, and copies of it cost more
    // than packing it.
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

    const int bands = BandCount(qsizetype(height) * (1 + rowBytes));
    std::vector<Band> packed(std::size_t(bands), Band{});
    auto pack = [&](int band) {
        packed[std::size_t(band)] =
            PackRows(rgb, height * band / bands, height * (band + 1) / bands, band + 1 == bands);
    };
    // Each thread packs every so many bands; what no thread took is packed
    // here.
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    const int workers = std::min(bands, cores);
    std::vector<std::thread> helpers;
    const auto packEvery = [&](int start, int step) {
        for (int band = start; band < bands; band += step)
            pack(band);
    };
    try {
        for (int worker = 1; worker < workers; ++worker)
            helpers.emplace_back(packEvery, worker, workers);
    } catch (const std::system_error&) {
        // Fewer threads: their bands are packed here, in turn.
    }
    packEvery(0, workers);
    for (int worker = 1 + int(helpers.size()); worker < workers; ++worker)
        packEvery(worker, workers);
    for (std::thread& helper : helpers)
        helper.join();

    // One zlib stream: its header, the bands' deflate blocks one after the
    // other, the checksum of all the rows.
    QByteArray rows("\x78\x01", 2);
    uLong adler = adler32(0, nullptr, 0);
    for (const Band& band : packed) {
        if (!band.ok)
            return QtPngBytes(image);
        rows.append(band.bytes);
        adler = adler32_combine(adler, band.adler, z_off_t(band.rawSize));
    }
    AppendUint32(rows, std::uint32_t(adler));
    AppendChunk(out, "IDAT", rows.constData(), rows.size());
    AppendChunk(out, "IEND", nullptr, 0);
    return out;
}
