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

// Where in the levels a mistake lies. LEVEL, LAYER, ROW and INDEX (a
// column, a name's byte or a parameter) count from 0, as the arrays do.
struct JsonPlace {
    enum Part {
        Nowhere,   // no value of the levels: the text itself
        Levels,    // "levels"
        Level,     // level LEVEL
        Name,      // its "name"
        NameBytes, // the name's "bytes"
        NameByte,  // byte INDEX of them
        Params,    // its "params"
        Param,     // parameter INDEX
        Grid,      // the cells of LAYER
        Row,       // row ROW of them
        Cell,      // column INDEX of that row
    };
    Part part = Nowhere;
    int level = 0;
    int layer = 0;
    int row = 0;
    int index = 0;
};

// The longest word, number or key a mistake quotes; a longer one is cut.
constexpr qsizetype JsonShownToken = 20;

// A value that is not what its place wants.
struct JsonValue {
    enum Type { Null, False, True, Number, String, Array, Object };
    Type type = Null;
    // A number as written, when it has at most JsonShownToken characters;
    // else empty, and DIGITS says how many digits it has.
    QString number;
    qsizetype digits = 0;
};

// What the text holds where its syntax wants something else.
struct JsonFound {
    enum Type {
        End,       // the end of the text
        Control,   // the control character CODE
        Word,      // TEXT, letters, digits and '_', cut when CUT
        Character, // TEXT, one character
        Byte,      // the byte CODE, no character of UTF-8
    };
    Type type = End;
    QString text;
    bool cut = false;
    uint code = 0;
};

// One mistake of a JSON input: where it lies, its kind and what the kind
// names. Callers tell mistakes apart by kind, never by text; Text() is the
// level tool's English wording, RussianText() the editor's.
struct JsonMistake {
    enum Kind {
        // No JSON there: the line and column are the place. FOUND is
        // what the text holds where a kind says "found".
        ByteOrderMark,
        TextAfterValue,  // FOUND after the whole value
        EndInside,       // in an array (IN_ARRAY) or object opened at OPEN_LINE, OPEN_COLUMN
        TooDeep,         // nested deeper than EXPECTED
        NoItemEnd,       // FOUND after an array's item; MISSING_COMMA when a value starts there
        ValueAfterComma, // a ']' where a value should follow ','
        KeyAfterComma,   // a '}' where a key should follow ','
        NoKey,           // FOUND where a key should be
        NoColon,         // FOUND after KEY
        NoMemberEnd,     // FOUND after a member's value; MISSING_COMMA likewise
        NoValue,         // FOUND where a value should be
        NotANumber,      // TOKEN, cut, starts like a number and is none
        UnclosedString,
        LineBreakInString,
        ControlInString, // the control character CODE
        InvalidUtf8,
        ShortUnicodeEscape, // \u with fewer than four hex digits
        UnknownEscape,      // a backslash before CODE
        EmptyEscape,        // a backslash before a space, a control or a non-ASCII byte
        // The text is JSON, but no levels: PLACE says where.
        EmptyText,        // nothing but spaces, for the input as a whole
        NotAnObject,      // VALUE where the object of levels should be
        UnknownTopKey,    // KEY beside "levels"
        MissingKey,       // no KEY in its object
        DuplicateKey,     // KEY again in the same object
        NotAnArray,       // VALUE where the array of levels should be
        NoLevel,          // an empty array of levels
        TooManyLevels,    // COUNT levels, at most EXPECTED
        LevelNotAnObject, // VALUE where a level should be
        UnknownKey,       // KEY in a level
        NotNumbers,       // VALUE where an array of EXPECTED numbers should be
        NumberCount,      // COUNT numbers where EXPECTED should be
        NotAByte,         // VALUE where a number from 0 to 255 should be
        NotWhole,         // VALUE, a number, has a fraction
        OutOfRange,       // VALUE, a whole number, is outside 0 to 255
        NotDigits,        // VALUE, a whole number from 0 to 255, not written as EXPECTED
        NotRows,          // VALUE where an array of EXPECTED rows should be
        RowCount,         // COUNT rows where EXPECTED should be
        NameControl,      // a name holding the control character CODE
        NameSurrogate,    // a name holding a lone surrogate
        NameTooLong,      // a name of COUNT bytes in UTF-8, at most EXPECTED
        NotAName,         // VALUE where a name should be
    };

    Kind kind = NoValue;
    qsizetype offset = 0; // in the input; -1 for the input as a whole
    int line = 0;         // from 1
    int column = 0;       // from 1, in characters
    JsonPlace place;

    JsonValue value;
    JsonFound found;
    QString key;   // its first JsonShownToken characters and "…" when longer
    QString token; // likewise
    qint64 count = 0;
    qint64 expected = 0;
    uint code = 0;
    bool missingComma = false;
    bool inArray = false;
    int openLine = 0;
    int openColumn = 0;

    // No JSON there, rather than JSON that is no levels.
    bool IsSyntax() const { return kind < EmptyText; }

    // One line: "level 2: bricks row 1 column 5: 300 is out of 0..255 (line
    // 40 column 14)", or "line 10 column 4: a value after ',' — a trailing
    // comma?".
    QString Text() const;
    // The same in Russian: "уровень 2, кирпичи, строка 1, столбец 5: 300 не
    // входит в 0..255 (в тексте: строка 40, столбец 14)".
    QString RussianText() const;
};

// Reading stops after this many mistakes.
constexpr int MaxJsonMistakes = 20;

// JSON refused: its mistakes in the order of the text, at most
// MaxJsonMistakes, and whether reading stopped with more to find. The
// message is the first mistake's, in the editor's wording.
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
