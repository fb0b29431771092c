#pragma once

#include <QByteArray>
#include <QImage>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The picture as a PNG file's bytes. An opaque picture is written as 8-bit
// RGB rows, unfiltered, through a quick deflate: the pictures of levels are
// flat colours, which that packs about as small as Qt's writer does at its
// default, at a fifth of its time (Qt's writer tries every row filter on
// every row); a big picture (a level's, two megabytes of rows) in bands of
// rows packed on threads of their own, one zlib stream. A picture with alpha
// or text goes through Qt's writer.
QByteArray PngBytes(const QImage& image);

// PngBytes of a picture still being drawn: each band of rows is packed on a
// thread as far as its rows are final, while the rest is drawn. The
// bands and the bytes are PngBytes's. PICTURE (RGB32, else Bytes hands it to
// PngBytes) is read in place, never copied: it must stay the same object,
// already detached (a painter on it begun), and no row handed over may change.
class PngWriter {
public:
    explicit PngWriter(const QImage& picture);
    ~PngWriter();
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    // Rows FIRST to END (not included) are drawn for good.
    void Final(int first, int end);
    // Every row is final: the file's bytes.
    QByteArray Bytes();

    // Rows packed as raw deflate blocks, with the checksum of their bytes.
    struct Band {
        QByteArray bytes;
        unsigned long adler = 0;
        qsizetype rawSize = 0;
        bool ok = false;
    };

    struct Job;

private:
    int BandStart(int band) const;
    void Run(std::unique_lock<std::mutex>& lock);
    void End();

    const QImage& picture_;
    const bool packable_;
    const int bands_;
    std::vector<std::unique_ptr<Job>> jobs_;
    std::vector<bool> finalRows_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<int> ready_; // bands whose next row is final, no thread packing them
    bool ending_ = false;
    std::vector<std::thread> helpers_;
};
