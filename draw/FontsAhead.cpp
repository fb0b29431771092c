/*
 * Names the editor's font on a background thread while the program does other work. Constructing a
 * FontsAhead starts the thread through ThreadBeside, and AwaitFonts joins it. Both hold fontsMutex
 * throughout, so a second waiter blocks until the first one's join is over, and later calls find
 * nothing to join.
 */
#include "FontsAhead.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <mutex>
#include <qpa/qplatformfontdatabase.h>
#include <system_error>
#include <thread>
#include <utility>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

void NameEditorFont() {
    const QString family = QStringLiteral("MS Sans Serif");
    const QStringList installed = QFontDatabase::families();
    if (installed.contains(family, Qt::CaseInsensitive))
        return;
    // The first installed substitute wins, so their order is the preference.
    for (const QString& face : QFont::substitutes(family)) {
        if (installed.contains(face, Qt::CaseInsensitive)) {
            QPlatformFontDatabase::registerAliasToFontFamily(face, family);
            QFont::removeSubstitutions(family);
            return;
        }
    }
}

namespace {
std::mutex fontsMutex;
std::thread fontsThread;

// Held by ThreadBeside from before the thread exists until its affinity is set; the new thread
// must take it once before running its body.
std::mutex placing;
void KeepOffThisProcessor(std::thread& thread) {
#if defined(__linux__)
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const int here = sched_getcpu();
    // With one processor allowed, clearing it would leave an empty set. Allowed 0 to 3 while
    // running on 2 gives 0, 1 and 3.
    if (here < 0 || sched_getaffinity(0, sizeof allowed, &allowed) != 0 ||
        !CPU_ISSET(here, &allowed) || CPU_COUNT(&allowed) < 2)
        return;
    CPU_CLR(here, &allowed);
    (void)pthread_setaffinity_np(thread.native_handle(), sizeof allowed, &allowed);
#else
    (void)thread;
#endif
}
} // namespace

std::thread ThreadBeside(std::function<void()> body) {
    const std::lock_guard<std::mutex> lock(placing);
    std::thread thread([body = std::move(body)] {
        { const std::lock_guard<std::mutex> placed(placing); }
        body();
    });
    KeepOffThisProcessor(thread);
    return thread;
}

FontsAhead::FontsAhead() {
    const std::lock_guard<std::mutex> lock(fontsMutex);
    // Assigning over a joinable std::thread would end the program.
    if (fontsThread.joinable())
        return;
    try {
        fontsThread = ThreadBeside(NameEditorFont);
    } catch (const std::system_error&) {
        // No thread to spare: named here, before any text.
        NameEditorFont();
    }
}

FontsAhead::~FontsAhead() {
    AwaitFonts();
}

void AwaitFonts() {
    const std::lock_guard<std::mutex> lock(fontsMutex);
    // Joined with the lock held, so NameEditorFont must not call AwaitFonts.
    if (fontsThread.joinable())
        fontsThread.join();
}
