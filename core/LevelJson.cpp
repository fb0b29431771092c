/*
 * Writes level records as indented JSON by appending to one byte array. Each level gives its name,
 * its grids with one line of text per row, and its parameters. A name for which NameAsText has no
 * text goes out as an object with its raw bytes, a form the reader takes back as well.
 */
#include "LevelJson.h"

#include "CellLayout.h"
#include "LevelName.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int NameSize = NameBytes;
constexpr int ParamCount = ParamBytes;
constexpr int Grids[] = {BricksLayer, BonusesLayer, EnemiesLayer};

// COUNT may be 16 at most: a byte needs up to three digits, a comma and a space, and the two
// brackets take the rest of the buffer.
void AppendNumbers(QByteArray& out, const std::uint8_t* bytes, int count) {
    // Digits by hand: a number object per cell costs more than the rest.
    char text[16 * 5 + 2];
    char* p = text;
    *p++ = '[';
    for (int i = 0; i < count; ++i) {
        if (i) {
            *p++ = ',';
            *p++ = ' ';
        }
        // 7 gives one digit; 205 gives 2, then 20 % 10 = 0, then 5.
        const int v = bytes[i];
        if (v >= 100)
            *p++ = char('0' + v / 100);
        if (v >= 10)
            *p++ = char('0' + v / 10 % 10);
        *p++ = char('0' + v % 10);
    }
    *p++ = ']';
    out.append(text, p - text);
}

void AppendLevel(QByteArray& out, const LevelRecord& record) {
    out += "    {\n      \"name\": ";
    if (const std::optional<QString> text = NameAsText(record)) {
        out += JsonString(*text);
    } else {
        out += "{\"bytes\": ";
        AppendNumbers(out, &record[LevelRecordOffset::Name], NameSize);
        out += '}';
    }
    out += ",\n";
    for (const int layer : Grids) {
        const CellLayout& f = *LayoutOf(layer);
        out += "      \"";
        out += f.key;
        out += "\": [\n";
        for (int r = 0; r < f.rows; ++r) {
            out += "        ";
            AppendNumbers(out, &record[std::size_t(f.recordOffset + r * f.columns)], f.columns);
            out += r + 1 < f.rows ? ",\n" : "\n";
        }
        out += "      ],\n";
    }
    out += "      \"params\": ";
    AppendNumbers(out, &record[LevelRecordOffset::Params], ParamCount);
    out += "\n    }";
}

} // namespace

QByteArray JsonString(const QString& text) {
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (QChar c : text) {
        if (c == u'"' || c == u'\\') {
            out += u'\\';
            out += c;
        } else if (c.unicode() < 0x20) {
            out += QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QChar(u'0'));
        } else {
            out += c;
        }
    }
    out += u'"';
    return out.toUtf8();
}

QByteArray LevelsToJson(const std::vector<LevelRecord>& levels) {
    QByteArray out;
    // An estimate that saves regrowing; the array still grows when the text is longer.
    out.reserve(qsizetype(levels.size()) * 2048 + 32);
    out += "{\n  \"levels\": [\n";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        AppendLevel(out, levels[i]);
        out += i + 1 < levels.size() ? ",\n" : "\n";
    }
    out += "  ]\n}\n";
    return out;
}
