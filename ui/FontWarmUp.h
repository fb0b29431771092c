#pragma once

#include <thread>

// Loads the system's font configuration on a thread of its own, for as long
// as this object lives; its end waits for the load. The first widget needs
// the configuration, and reading it takes the start-up several milliseconds
// that the main thread can spend otherwise (see Application). Where the
// fonts are not configured through fontconfig, it does nothing.
class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

private:
    std::thread thread_;
};
