#include "startup/FontWarmUp.h"

#include "FontsAhead.h"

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
