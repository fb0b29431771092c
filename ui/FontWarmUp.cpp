#include "FontWarmUp.h"

#include <QFontDatabase>
#include <QStringList>

// The first question to the database fills it.
FontWarmUp::FontWarmUp() : thread_([] { (void)QFontDatabase::families(); }) {}

FontWarmUp::~FontWarmUp() {
    thread_.join();
}
