#include "SkdSets.h"

#include "LevelFile.h"
#include "SkdJson.h"

#include <QFileInfo>

QString PartFileName(const QString& setPath, int number, int count) {
    const int width = count >= MaxLevels ? 3 : 2;
    return QStringLiteral("%1-%2%3")
        .arg(QFileInfo(setPath).completeBaseName())
        .arg(number, width, 10, QChar(u'0'))
        .arg(LevelFileSuffix());
}
