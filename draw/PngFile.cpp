#include "PngFile.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <sched.h>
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

using Band = PngWriter::Band;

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

bool Packable(const QImage& image) {
    return !image.isNull() && !image.hasAlphaChannel() && image.textKeys().isEmpty() &&
           image.format() == QImage::Format_RGB32;
}

// The cores this process may run on.
int Cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(1, CPU_COUNT(&set));
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

} // namespace

PngWriter::PngWriter(const QImage& picture)
    : picture_(picture), packable_(Packable(picture)),
      bands_(packable_
                 ? BandCount(qsizetype(picture.height()) * (1 + 3 * qsizetype(picture.width())))
                 : 0),
      packed_(std::size_t(bands_)), finalRows_(packable_ ? std::size_t(picture.height()) : 0) {
    // Each thread packs bands as they are handed over; what no thread took
    // is packed by Bytes.
    const int workers = std::min(bands_, Cores());
    try {
        for (int worker = 1; worker < workers; ++worker)
            helpers_.emplace_back([this] {
                std::unique_lock<std::mutex> lock(mutex_);
                for (;;) {
                    changed_.wait(lock, [this] { return next_ < ready_.size() || ending_; });
                    if (next_ == ready_.size())
                        return;
                    const int band = ready_[next_++];
                    lock.unlock();
                    Pack(band);
                    lock.lock();
                }
            });
    } catch (const std::system_error&) {
        // Fewer threads: their bands are packed by Bytes, in turn.
    }
}

PngWriter::~PngWriter() {
    End();
}

void PngWriter::End() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    for (std::thread& helper : helpers_)
        helper.join();
    helpers_.clear();
}

int PngWriter::BandStart(int band) const {
    return picture_.height() * band / bands_;
}

void PngWriter::Pack(int band) {
    packed_[std::size_t(band)] =
        PackRows(picture_, BandStart(band), BandStart(band + 1), band + 1 == bands_);
}

void PngWriter::Final(int first, int end) {
    if (!packable_)
        return;
    first = std::max(first, 0);
    end = std::min(end, picture_.height());
    bool handed = false;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        for (int y = first; y < end; ++y)
            finalRows_[std::size_t(y)] = true;
        for (int band = 0; band < bands_; ++band) {
            const int bandEnd = BandStart(band + 1);
            if (BandStart(band) >= end || bandEnd <= first ||
                std::find(ready_.begin(), ready_.end(), band) != ready_.end())
                continue;
            if (std::all_of(finalRows_.begin() + BandStart(band), finalRows_.begin() + bandEnd,
                            [](bool final) { return final; })) {
                ready_.push_back(band);
                handed = true;
            }
        }
    }
    if (handed)
        changed_.notify_all();
}

QByteArray PngWriter::Bytes() {
    if (!packable_)
        return PngBytes(picture_);
    Final(0, picture_.height());
    // This thread packs what the others have not taken.
    for (;;) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (next_ == ready_.size())
            break;
        const int band = ready_[next_++];
        lock.unlock();
        Pack(band);
    }
    End();

    const int width = picture_.width();
    const int height = picture_.height();
    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    AppendUint32(header, std::uint32_t(width));
    AppendUint32(header, std::uint32_t(height));
    header.append("\x08\x02\x00\x00\x00",
                  5); // 8 bits, RGB, deflate, no filter choice, no interlace
    AppendChunk(out, "IHDR", header.constData(), header.size());
    if (picture_.dotsPerMeterX() > 0 && picture_.dotsPerMeterY() > 0) {
        QByteArray density;
        AppendUint32(density, std::uint32_t(picture_.dotsPerMeterX()));
        AppendUint32(density, std::uint32_t(picture_.dotsPerMeterY()));
        density.append('\x01'); // per metre
        AppendChunk(out, "pHYs", density.constData(), density.size());
    }

    // One zlib stream: its header, the bands' deflate blocks one after the
    // other, the checksum of all the rows.
    QByteArray rows("\x78\x01", 2);
    uLong adler = adler32(0, nullptr, 0);
    for (const Band& band : packed_) {
        if (!band.ok)
            return QtPngBytes(picture_);
        rows.append(band.bytes);
        adler = adler32_combine(adler, band.adler, z_off_t(band.rawSize));
    }
    AppendUint32(rows, std::uint32_t(adler));
    AppendChunk(out, "IDAT", rows.constData(), rows.size());
    AppendChunk(out, "IEND", nullptr, 0);
    return out;
}

QByteArray PngBytes(const QImage& image) {
    if (image.isNull() || image.hasAlphaChannel() || !image.textKeys().isEmpty())
        return QtPngBytes(image);
    // Rows are turned into RGB bytes one at a time and packed as they come:
    // a picture of a level is a few megabytes, and copies of it cost more
    // than packing it.
    const QImage rgb = image.format() == QImage::Format_RGB32
                           ? image
                           : image.convertToFormat(QImage::Format_RGB32);
    PngWriter writer(rgb);
    return writer.Bytes();
}
