#include "PngFile.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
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

} // namespace

// A band being packed: its zlib stream, kept between the runs of final rows
// it is fed, each row as filter type 0 (none) and red, green and blue of each
// pixel. Zlib makes the same bytes of the same calls whenever they come, so a
// band fed as its rows become final packs as one fed at once. The band ends
// on a byte boundary (a sync flush) for the next band to follow, or, when
// last, with the stream's final block.
struct PngWriter::Job {
    z_stream zip{};
    bool made = false;
    int next = 0; // the first row not yet packed
    int end = 0;
    bool last = false;
    bool taken = false; // queued or being packed
    bool ok = true;
    std::vector<Bytef> row;
    Band band;

    Job() = default;
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;
    ~Job() {
        if (made)
            deflateEnd(&zip);
    }

    // Packs rows next to UNTIL (not included) of RGB.
    void Pack(const QImage& rgb, int until) {
        const int width = rgb.width();
        const qsizetype rowBytes = 1 + 3 * qsizetype(width);
        if (!made) {
            band.rawSize = qsizetype(end - next) * rowBytes;
            band.adler = adler32(0, nullptr, 0);
            if (deflateInit2(&zip, DeflateLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
                ok = false;
                next = end;
                return;
            }
            made = true;
            band.bytes.resize(qsizetype(deflateBound(&zip, uLong(band.rawSize))) + 16);
            zip.next_out = reinterpret_cast<Bytef*>(band.bytes.data());
            zip.avail_out = uInt(band.bytes.size());
            row.resize(static_cast<std::size_t>(rowBytes));
        }
        for (; next < until && ok; ++next) {
            const auto* pixel = reinterpret_cast<const QRgb*>(rgb.constScanLine(next));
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
            const int flush = next + 1 < end ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH;
            const int result = deflate(&zip, flush);
            ok = flush == Z_FINISH ? result == Z_STREAM_END : result == Z_OK;
            ok = ok && (flush == Z_NO_FLUSH || zip.avail_in == 0);
        }
        if (!ok)
            next = end;
        if (next == end) {
            band.bytes.resize(qsizetype(zip.total_out));
            band.ok = ok && (band.rawSize > 0 || !last);
            deflateEnd(&zip);
            made = false;
        }
    }
};

namespace {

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
      finalRows_(packable_ ? std::size_t(picture.height()) : 0) {
    for (int band = 0; band < bands_; ++band) {
        jobs_.push_back(std::make_unique<Job>());
        jobs_.back()->next = BandStart(band);
        jobs_.back()->end = BandStart(band + 1);
        jobs_.back()->last = band + 1 == bands_;
        // A band of no rows adds nothing; the stream's end must hold some.
        jobs_.back()->band.adler = adler32(0, nullptr, 0);
        if (jobs_.back()->next == jobs_.back()->end)
            jobs_.back()->band.ok = band + 1 < bands_;
    }
    // Each thread packs what is handed over; what no thread took is packed
    // by Bytes.
    const int workers = std::min(bands_, Cores());
    try {
        for (int worker = 1; worker < workers; ++worker)
            helpers_.emplace_back([this] {
                std::unique_lock<std::mutex> lock(mutex_);
                for (;;) {
                    changed_.wait(lock, [this] { return !ready_.empty() || ending_; });
                    if (ready_.empty())
                        return;
                    Run(lock);
                }
            });
    } catch (const std::system_error&) {
        // Fewer threads: their bands are packed by Bytes, in turn.
    }
}

// With the lock held and a band ready: packs its final rows, the lock let go
// meanwhile, until it is done or its next row is not final yet; Final hands
// it over again then.
void PngWriter::Run(std::unique_lock<std::mutex>& lock) {
    Job& job = *jobs_[std::size_t(ready_.back())];
    ready_.pop_back();
    for (;;) {
        int until = job.next;
        while (until < job.end && finalRows_[std::size_t(until)])
            ++until;
        if (until == job.next)
            break;
        lock.unlock();
        job.Pack(picture_, until);
        lock.lock();
    }
    job.taken = false;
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
            Job& job = *jobs_[std::size_t(band)];
            if (!job.taken && job.next < job.end && finalRows_[std::size_t(job.next)]) {
                job.taken = true;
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
    // This thread packs what the others have not taken; every row is final,
    // so that no band is left half packed.
    {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!ready_.empty())
            Run(lock);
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
    for (const std::unique_ptr<Job>& job : jobs_) {
        const Band& band = job->band;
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
