/*
 * Turns a level record into text: a full listing to read, or one line for each problem found in
 * it. Both walk the three layers in the same order through LayoutOf, which supplies each layer's
 * size and its offset in the record, and neither changes the record. The listing's rows go through
 * AppendRow, whose fixed buffer limits how long a row can be.
 */
#include "SkdText.h"

#include "CellLayout.h"
#include "LevelName.h"
#include "SkdJson.h"

#include <cstdio>

namespace {

constexpr int NameSize = NameBytes;
constexpr int ParamCount = ParamBytes;
constexpr int Layers[] = {BricksLayer, BonusesLayer, EnemiesLayer};

// Codes right-aligned in columns of three, so that a field reads as a grid.
void AppendRow(QByteArray& out, const std::uint8_t* bytes, int count) {
    // Sixteen codes take 48 characters, 15 spaces between them and a newline, 64 in all, so COUNT
    // must not go above 16.
    char text[16 * 4 + 1];
    char* p = text;
    for (int i = 0; i < count; ++i) {
        if (i)
            *p++ = ' ';
        // Leading zeros become spaces, inner ones stay: 7 gives "  7", 50 gives " 50" and 105
        // gives "105".
        const int v = bytes[i];
        *p++ = v >= 100 ? char('0' + v / 100) : ' ';
        *p++ = v >= 10 ? char('0' + v / 10 % 10) : ' ';
        *p++ = char('0' + v % 10);
    }
    *p++ = '\n';
    out.append(text, p - text);
}

} // namespace

QByteArray LevelText(const LevelRecord& record, int number) {
    QByteArray out = "level " + QByteArray::number(number) + "\nname: ";
    if (const std::optional<QString> text = NameAsText(record)) {
        out += JsonString(*text);
        out += '\n';
    } else {
        out += "(bytes)";
        for (int i = 0; i < NameSize; ++i)
            out += ' ' + QByteArray::number(record[std::size_t(LevelRecordOffset::Name + i)]);
        out += '\n';
    }
    for (const int shown : Layers) {
        const CellLayout& layer = *LayoutOf(shown);
        out += layer.key;
        out += ":\n";
        for (int r = 0; r < layer.rows; ++r)
            AppendRow(out, &record[std::size_t(layer.recordOffset + r * layer.columns)],
                      layer.columns);
    }
    out += "params:\n";
    AppendRow(out, &record[LevelRecordOffset::Params], ParamCount);
    return out;
}

std::vector<QByteArray> LevelProblems(const LevelRecord& record, int number) {
    std::vector<QByteArray> problems;
    // snprintf returns the length of the untruncated text, so a message must fit in here for N to
    // be a valid length.
    char line[128];
    const std::uint8_t* name = &record[LevelRecordOffset::Name];
    // A name that fills its whole field has no zero byte; END is then NameSize and the loop below
    // does not run.
    int end = 0;
    while (end < NameSize && name[end] != 0)
        ++end;
    for (int i = end + 1; i < NameSize; ++i) {
        if (name[i] != 0) {
            const int n = std::snprintf(line, sizeof line,
                                        "level %d: name: byte %d is %d, after the zero byte "
                                        "that ends it",
                                        number, i + 1, name[i]);
            problems.emplace_back(line, n);
            // The first stray byte is enough to report the name once.
            break;
        }
    }
    for (const int checked : Layers) {
        const CellLayout& layer = *LayoutOf(checked);
        for (int i = 0; i < layer.CellCount(); ++i) {
            const int code = record[std::size_t(layer.recordOffset + i)];
            if (code <= layer.LastPictureCode())
                continue;
            const int n = std::snprintf(
                line, sizeof line, "level %d: %s row %d column %d: code %d has no picture", number,
                layer.key, i / layer.columns + 1, i % layer.columns + 1, code);
            problems.emplace_back(line, n);
        }
    }
    return problems;
}
