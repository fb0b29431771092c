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

// One mistake of a JSON input: where it lies and what is wrong there.
struct JsonMistake {
    qsizetype offset = 0; // in the input; -1 for the input as a whole
    int line = 0;         // from 1
    int column = 0;       // from 1, in characters
    QString place;        // "level 2: bricks row 1 column 5", or empty
    QString what;
    bool syntax = false; // no JSON there: the line and column are the place

    // One line: "level 2: bricks row 1 column 5: 300 is out of 0..255 (line
    // 40 column 14)", or "line 10 column 4: a value after ',' — a trailing
    // comma?".
    QString Text() const;
};

// Reading stops after this many mistakes.
constexpr int MaxJsonMistakes = 20;

// JSON refused: its mistakes in the order of the text, at most
// MaxJsonMistakes, and whether reading stopped with more to find. The
// message is the first mistake's.
class JsonMistakes : public LevelJsonError {
public:
    JsonMistakes(std::vector<JsonMistake> mistakes, bool more);
    const std::vector<JsonMistake>& mistakes() const { return mistakes_; }
    bool more() const { return more_; }

private:
    std::vector<JsonMistake> mistakes_;
    bool more_;
};

// The inverse of LevelsToJson, for any JSON of that form (any spacing and
// key order). Throws JsonMistakes: every mistake after a syntax error's is
// left unread, the others are all told, up to MaxJsonMistakes.
std::vector<LevelRecord> LevelsFromJson(const QByteArray& json);

// TEXT in double quotes, with the escapes JSON needs.
QByteArray JsonString(const QString& text);
