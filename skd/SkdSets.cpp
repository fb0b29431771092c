/*
 * Derives the name of one split-off level's file from the set's path.
 */
#include "SkdSets.h"

#include "LevelFile.h"
#include "SkdJson.h"

QByteArray PartFileName(const QByteArray& setPath, int number, int count) {
    const int width = count >= MaxLevels ? 3 : 2;
    QByteArray name = setPath.mid(setPath.lastIndexOf('/') + 1);
    // Only the last ending goes: level 7 of 20 from "a.b.skd" becomes "a.b-07" plus the suffix.
    const qsizetype dot = name.lastIndexOf('.');
    if (dot >= 0)
        name.truncate(dot);
    return name + '-' + QByteArray::number(number).rightJustified(width, '0') +
           LevelFileSuffix().toUtf8();
}
