#pragma once

#include <QStringView>
#include <cstdint>
#include <optional>

// An optional '+' or '-' followed by ASCII decimal digits, within signed 32 bits.
// Anything else, blanks included, throws ConvertError.
int StrToInt(QStringView text);

// What StrToInt makes of the text, or nothing where it would throw.
std::optional<int> TryStrToInt(QStringView text);

// True when the text has the shape of a whole number, however large.
bool IsWholeNumberText(QStringView text);

// Cells and parameters keep the low eight bits of a number: 256 -> 0, -1 -> 255.
inline std::uint8_t LowByte(int value) {
    return static_cast<std::uint8_t>(value & 0xFF);
}
