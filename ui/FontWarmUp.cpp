#include "FontWarmUp.h"

#ifdef EDITOR_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

// Qt's font database calls FcInit when it first loads; fontconfig keeps one
// configuration for the process, so that call finds it loaded.
FontWarmUp::FontWarmUp() {
#ifdef EDITOR_FONTCONFIG
    thread_ = std::thread([] { FcInit(); });
#endif
}

FontWarmUp::~FontWarmUp() {
    if (thread_.joinable())
        thread_.join();
}
