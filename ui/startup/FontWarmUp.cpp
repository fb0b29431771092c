#include "startup/FontWarmUp.h"

#include <QFontDatabase>
#include <QStringList>
#include <system_error>

// The first question to the database fills it. Without a thread to spare,
// the fonts load when the first window asks for them, as they would anyway.
void FontWarmUp::Start() {
    if (thread_.joinable())
        return;
    try {
        thread_ = std::thread([] { (void)QFontDatabase::families(); });
    } catch (const std::system_error&) {
    }
}

FontWarmUp::~FontWarmUp() {
    if (thread_.joinable())
        thread_.join();
}
