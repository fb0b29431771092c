#include "startup/FontWarmUp.h"

#include <QFontDatabase>
#include <QStringList>
#include <QtGlobal>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <utility>

#if defined(EDITOR_HAS_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

namespace {
// The thread FontFilesWarmUp starts reads the font files, then waits here for
// the application object, and loads the database for FontWarmUp: one thread
// for both, so that no second one takes memory of its own.
std::mutex mutex;
std::condition_variable changed;
bool waitingThread = false;
bool applicationMade = false;
bool abandoned = false;
bool databaseLoaded = false;

// A new thread is queued on the processor of the thread that makes it, and
// the two share that processor, each at half speed, until the scheduler moves
// one of them, often milliseconds later while other processors stay idle:
// the main thread's start-up waits that long. Kept off that processor from
// its first instruction on, the new one runs beside it at once.
std::mutex placing;

void KeepOffThisProcessor(std::thread& thread) {
#if defined(__linux__)
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const int here = sched_getcpu();
    if (here < 0 || sched_getaffinity(0, sizeof allowed, &allowed) != 0 ||
        !CPU_ISSET(here, &allowed) || CPU_COUNT(&allowed) < 2)
        return;
    CPU_CLR(here, &allowed);
    (void)pthread_setaffinity_np(thread.native_handle(), sizeof allowed, &allowed);
#else
    (void)thread;
#endif
}

// BODY on a thread of its own, which waits for its place before it runs.
template <class Body> std::thread ThreadBeside(Body body) {
    const std::lock_guard<std::mutex> lock(placing);
    std::thread thread([body = std::move(body)] {
        { const std::lock_guard<std::mutex> placed(placing); }
        body();
    });
    KeepOffThisProcessor(thread);
    return thread;
}
} // namespace

FontFilesWarmUp::FontFilesWarmUp() {
#if defined(EDITOR_HAS_FONTCONFIG)
    // With no session bus the accessibility bridge waits for one to start,
    // and the font database loads meanwhile (see Application): read early,
    // the files would only slow the platform's start, which runs alongside.
    if (!AllocatorSurvivesFork || qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const std::lock_guard<std::mutex> lock(mutex);
    try {
        thread_ = ThreadBeside([] {
            (void)FcInit();
            std::unique_lock<std::mutex> waiting(mutex);
            changed.wait(waiting, [] { return applicationMade || abandoned; });
            if (!applicationMade)
                return;
            waiting.unlock();
            (void)QFontDatabase::families();
            waiting.lock();
            databaseLoaded = true;
            changed.notify_all();
        });
        waitingThread = true;
    } catch (const std::system_error&) {
    }
#endif
}

FontFilesWarmUp::~FontFilesWarmUp() {
    if (!thread_.joinable())
        return;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        abandoned = true;
        waitingThread = false;
        changed.notify_all();
    }
    thread_.join();
}

// The first question to the database fills it. Without a thread to spare,
// the fonts load when the first window asks for them, as they would anyway.
void FontWarmUp::Start() {
    if (handedOver_ || thread_.joinable())
        return;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (waitingThread && !applicationMade) {
            applicationMade = true;
            handedOver_ = true;
            changed.notify_all();
            return;
        }
    }
    try {
        thread_ = ThreadBeside([] { (void)QFontDatabase::families(); });
    } catch (const std::system_error&) {
    }
}

void FontWarmUp::Finish() {
    if (thread_.joinable())
        thread_.join();
    if (handedOver_) {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [] { return databaseLoaded || abandoned; });
    }
}

FontWarmUp::~FontWarmUp() {
    Finish();
}
