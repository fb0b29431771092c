#include "FontsAhead.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <mutex>
#include <qpa/qplatformfontdatabase.h>
#include <system_error>
#include <thread>

void NameEditorFont() {
    const QString family = QStringLiteral("MS Sans Serif");
    const QStringList installed = QFontDatabase::families();
    if (installed.contains(family, Qt::CaseInsensitive))
        return;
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
} // namespace

FontsAhead::FontsAhead() {
    const std::lock_guard<std::mutex> lock(fontsMutex);
    if (fontsThread.joinable())
        return;
    try {
        fontsThread = std::thread(NameEditorFont);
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
    if (fontsThread.joinable())
        fontsThread.join();
}
