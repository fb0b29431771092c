#include "SkdSets.h"

#include "LevelFile.h"
#include "SkdJson.h"

#include <QFileInfo>

QString PartFileName(const QString& setPath, int number) {
    static_assert(MaxLevels <= 100, "two digits number every level");
    return QStringLiteral("%1-%2%3")
        .arg(QFileInfo(setPath).completeBaseName())
        .arg(number, 2, 10, QChar(u'0'))
        .arg(LevelFileSuffix());
}
