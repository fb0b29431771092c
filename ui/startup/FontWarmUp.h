#pragma once

#include <thread>

// With no session bus, the accessibility bridge's connection forks a program
// that starts one, and the child allocates before it runs it. A sanitizer's
// allocator may take no care of fork: a child forked while another thread holds
// one of its locks hangs, and the start-up with it.
constexpr bool AllocatorSurvivesFork =
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) ||                         \
    __has_feature(memory_sanitizer)
    false;
#else
    true;
#endif
#else
    true;
#endif

// Reads the system's font configuration and caches (fontconfig's files) on a
// thread of its own, from the program's first line on, while the dynamic
// linker and Qt's platform start. Most of the font database's load is that
// reading, and Qt's platform needs no fonts. The same thread then loads Qt's
// database when FontWarmUp starts, so that no second thread takes memory of
// its own; the object's end waits for the thread.
class FontFilesWarmUp {
public:
    FontFilesWarmUp();
    ~FontFilesWarmUp();
    FontFilesWarmUp(const FontFilesWarmUp&) = delete;
    FontFilesWarmUp& operator=(const FontFilesWarmUp&) = delete;

private:
    std::thread thread_;
};

// Loads the font database on a thread of its own, from Start on (FontFilesWarmUp's
// thread, when there is one); the object's end waits for the load. The first window needs the
// database, and loading it takes the start-up several milliseconds that the main thread can spend
// otherwise (see Application). QFontDatabase is safe to use from any thread: a thread that asks it
// while it loads waits for it.
class FontWarmUp {
public:
    FontWarmUp() = default;
    ~FontWarmUp();
    void Start();
    // Waits for the load, started or not.
    void Finish();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

private:
    std::thread thread_;
    // The load left to FontFilesWarmUp's thread.
    bool handedOver_ = false;
};
