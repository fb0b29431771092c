#include "SkdText.h"

#include "CellLayout.h"
#include "LevelName.h"
#include "SkdJson.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int NameSize = NameBytes;
constexpr int ParamCount = ParamBytes;
constexpr int Layers[] = {BricksLayer, BonusesLayer, EnemiesLayer};

// Codes right-aligned in columns of three, so that a field reads as a grid.
void AppendRow(QByteArray& out, const std::uint8_t* bytes, int count) {
    char text[16 * 4 + 1];
    char* p = text;
    for (int i = 0; i < count; ++i) {
        if (i)
            *p++ = ' ';
        const int v = bytes[i];
        *p++ = v >= 100 ? char('0' + v / 100) : ' ';
        *p++ = v >= 10 ? char('0' + v / 10 % 10) : ' ';
        *p++ = char('0' + v % 10);
    }
    *p++ = '\n';
    out.append(text, p - text);
}

} // namespace

QByteArray NameText(const LevelRecord& record) {
    if (const std::optional<QString> text = NameAsText(record))
        return JsonString(*text);
    QByteArray out = "(bytes)";
    for (int i = 0; i < NameSize; ++i)
        out += ' ' + QByteArray::number(record[std::size_t(LevelRecordOffset::Name + i)]);
    return out;
}

QByteArray LevelText(const LevelRecord& record, int number) {
    QByteArray out = "level " + QByteArray::number(number) + "\nname: ";
    out += NameText(record);
    out += '\n';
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
    char line[128];
    const std::uint8_t* name = &record[LevelRecordOffset::Name];
    int end = 0;
    while (end < NameSize && name[end] != 0)
        ++end;
    for (int i = end + 1; i < NameSize; ++i) {
        if (name[i] != 0) {
            const int n = std::snprintf(line, sizeof line,
                                        "level %d: name: byte %d is %d, after the zero byte "
                                        "that ends it",
                                        number, i, name[i]);
            problems.emplace_back(line, n);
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
                layer.key, i / layer.columns, i % layer.columns, code);
            problems.emplace_back(line, n);
        }
    }
    return problems;
}

std::vector<QByteArray> LevelDifferences(const LevelRecord& a, const LevelRecord& b, int number) {
    std::vector<QByteArray> lines;
    const QByteArray level = "level " + QByteArray::number(number) + ": ";
    auto change = [](int from, int to) {
        return QByteArray::number(from) + " -> " + QByteArray::number(to);
    };
    if (!std::equal(&a[LevelRecordOffset::Name], &a[LevelRecordOffset::Name] + NameSize,
                    &b[LevelRecordOffset::Name]))
        lines.push_back(level + "name: " + NameText(a) + " -> " + NameText(b));
    for (const int compared : Layers) {
        const CellLayout& layer = *LayoutOf(compared);
        for (int i = 0; i < layer.CellCount(); ++i) {
            const std::size_t at = std::size_t(layer.recordOffset + i);
            if (a[at] == b[at])
                continue;
            lines.push_back(level + layer.key + " row " + QByteArray::number(i / layer.columns) +
                            " column " + QByteArray::number(i % layer.columns) + ": " +
                            change(a[at], b[at]));
        }
    }
    for (int k = 0; k < ParamCount; ++k) {
        const std::size_t at = std::size_t(LevelRecordOffset::Params + k);
        if (a[at] != b[at])
            lines.push_back(level + "parameter " + QByteArray::number(k) + ": " +
                            change(a[at], b[at]));
    }
    return lines;
}
