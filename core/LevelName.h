#pragma once

#include "LevelRecord.h"

#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>

// A level's name: NameBytes bytes, its text in UTF-8 followed by zero bytes.
// The rules here are the level tool's and the editor's alike.
using NameField = std::array<std::uint8_t, NameBytes>;

// The name as text, when its bytes are UTF-8 of visible characters and
// spaces followed only by zero bytes; otherwise the name is shown and
// written byte by byte.
std::optional<QString> NameAsText(const std::uint8_t* name);
std::optional<QString> NameAsText(const LevelRecord& record);

// What keeps a text from being stored as a name.
struct NameCheck {
    enum Fault {
        None,
        Control,       // a C0 or C1 control or DEL, in CHARACTER
        LoneSurrogate, // no valid Unicode text
        TooLong,       // BYTES of UTF-8, more than NameBytes
    };
    Fault fault = None;
    char16_t character = 0;
    qsizetype bytes = 0;
};
NameCheck CheckNameText(QStringView text);

// True when TEXT can be stored and then reads back as the same text: what a
// field for a name takes. A name with an invisible character would be shown
// as bytes after storing, so it is no such text.
bool IsNameText(QStringView text);

// TEXT's UTF-8, padded with zero bytes; TEXT must pass CheckNameText.
NameField NameFromText(QStringView text);

// The name's bytes as decimal numbers between blanks: "97 98 0 99 0 0 ...".
QString NameByteList(const std::uint8_t* name);

// The name as the windows and pictures show it: its text, or for a name
// that is no text "(байты) 97 98 0 99 ..."; empty for an all-zero name.
QString DisplayedName(const std::uint8_t* name);

// The name as part of a line of text: "«Ледяной»", the bytes as above for a
// name that is no text, nothing for an all-zero name.
QString NameInLine(const std::uint8_t* name);
