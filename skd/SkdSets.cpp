#include "SkdSets.h"

#include "LevelFile.h"
#include "SkdJson.h"

QByteArray PartFileName(const QByteArray& setPath, int number) {
    static_assert(MaxLevels <= 100, "two digits number every level");
    QByteArray name = setPath.mid(setPath.lastIndexOf('/') + 1);
    const qsizetype dot = name.lastIndexOf('.');
    if (dot >= 0)
        name.truncate(dot);
    return name + '-' + QByteArray::number(number).rightJustified(2, '0') +
           LevelFileSuffix().toUtf8();
}
