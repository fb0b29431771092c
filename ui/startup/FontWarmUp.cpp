#include "startup/FontWarmUp.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <future>
#include <qpa/qplatformfontdatabase.h>
#include <system_error>

#if defined(EDITOR_HAS_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

namespace {
// Ready once the font files are read (or their reading never ran), so that
// the database's load, which would read them too, waits for that reading
// instead of doing it a second time.
std::shared_future<void> filesRead;
} // namespace

FontFilesWarmUp::FontFilesWarmUp() {
#if defined(EDITOR_HAS_FONTCONFIG)
    if (!AllocatorSurvivesFork)
        return;
    std::packaged_task<void()> reading([] { (void)FcInit(); });
    filesRead = reading.get_future().share();
    try {
        thread_ = std::thread(std::move(reading));
    } catch (const std::system_error&) {
        // The task unrun is a broken promise: waiting for it returns at once.
    }
#endif
}

FontFilesWarmUp::~FontFilesWarmUp() {
    if (thread_.joinable())
        thread_.join();
}

// The first question to the database fills it. Without a thread to spare,
// the fonts load when the first window asks for them, as they would anyway.
void FontWarmUp::Start() {
    if (thread_.joinable())
        return;
    try {
        thread_ = std::thread([read = filesRead] {
            if (read.valid())
                read.wait();
            (void)QFontDatabase::families();
        });
    } catch (const std::system_error&) {
    }
}

void FontWarmUp::Finish() {
    if (thread_.joinable())
        thread_.join();
}

FontWarmUp::~FontWarmUp() {
    Finish();
}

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
