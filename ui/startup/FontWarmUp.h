#pragma once

#include <thread>

// Loads the font database on a thread of its own, from Start on; the object's
// end waits for the load. The first window needs the database, and reading
// the system's font configuration for it takes the start-up several
// milliseconds that the main thread can spend otherwise (see Application).
// QFontDatabase is safe to use from any thread: a thread that asks it while
// it loads waits for it.
class FontWarmUp {
public:
    FontWarmUp() = default;
    ~FontWarmUp();
    void Start();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

private:
    std::thread thread_;
};
