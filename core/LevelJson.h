#pragma once

#include "Errors.h"
#include "LevelFile.h"

#include <QByteArray>
#include <QString>
#include <vector>

// JSON that is no levels. The message names the place ("level 3: bricks row
// 2 column 5: ..."); the caller puts the file's name before it.
class LevelJsonError : public EditorError {
public:
    using EditorError::EditorError;
};

// The most levels one file may hold, as the editor's store does.
constexpr int MaxLevels = LevelSlots;

// The levels as JSON: {"levels": [ {...}, ... ]}, one line of a field per
// line of text, so that a diff shows the cells that changed.
QByteArray LevelsToJson(const std::vector<LevelRecord>& levels);

// The inverse of LevelsToJson, for any JSON of that form. Throws LevelJsonError
// naming the first place that is wrong.
std::vector<LevelRecord> LevelsFromJson(const QByteArray& json);

// TEXT in double quotes, with the escapes JSON needs.
QByteArray JsonString(const QString& text);
