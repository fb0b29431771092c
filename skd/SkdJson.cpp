/*
 * Turns level records into JSON text and back. Writing appends the text piece by piece; reading
 * lets Qt parse it, then walks from the top object through each level to its grids, rows and
 * single bytes. On the way down the readers build up a place such as "level 2: params", and the
 * first mistake throws it with the message through Refuse, so no partial result reaches the
 * caller. Both directions take keys, offsets and grid sizes from the same layout tables.
 */
#include "SkdJson.h"

#include "CellLayout.h"
#include "LevelName.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int NameSize = NameBytes;
constexpr int ParamCount = ParamBytes;
constexpr int Grids[] = {BricksLayer, BonusesLayer, EnemiesLayer};

// COUNT is at most 16: the buffer has room for three digits and a two-character separator for each
// of 16 numbers, and for the two brackets. Bytes 7, 40 and 205 become "[7, 40, 205]".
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
        const int v = bytes[i];
        if (v >= 100)
            *p++ = char('0' + v / 100);
        // Tests the whole value, not the digit, so 205 keeps its middle zero: 205 / 10 % 10 is 0.
        if (v >= 10)
            *p++ = char('0' + v / 10 % 10);
        *p++ = char('0' + v % 10);
    }
    *p++ = ']';
    out.append(text, p - text);
}

// Ends without a comma or line break after the closing brace, because only the caller knows
// whether another level follows.
void AppendLevel(QByteArray& out, const LevelRecord& record) {
    out += "    {\n      \"name\": ";
    // A name that has no text form is written as its raw bytes in an object, the second form that
    // ReadName takes.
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
        // Cells lie row after row in the record, so row r starts r * columns bytes after the
        // grid's own offset.
        for (int r = 0; r < f.rows; ++r) {
            out += "        ";
            AppendNumbers(out, &record[std::size_t(f.recordOffset + r * f.columns)], f.columns);
            out += r + 1 < f.rows ? ",\n" : "\n";
        }
        // The comma is right even after the last grid, since "params" always follows.
        out += "      ],\n";
    }
    out += "      \"params\": ";
    AppendNumbers(out, &record[LevelRecordOffset::Params], ParamCount);
    out += "\n    }";
}

// What a value is, for a message: the number itself, or its kind.
QString Describe(const QJsonValue& v) {
    switch (v.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        // The shortest digits that still read back as the same number: 0.1 is shown as 0.1, not
        // with a tail of rounding digits.
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QJsonValue::String:
        return QStringLiteral("a string");
    case QJsonValue::Array:
        return QStringLiteral("an array");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("nothing");
}

// An empty PLACE is for mistakes about the whole text; the message then stands without a prefix.
[[noreturn]] void Refuse(const QString& place, const QString& what) {
    throw SkdError(place.isEmpty() ? what : place + QStringLiteral(": ") + what);
}

// ITEMPLACE holds %1 for the item's number; it is made only for a message.
std::uint8_t ByteOf(const QJsonValue& v, const QString& itemPlace, int item) {
    if (!v.isDouble())
        Refuse(itemPlace.arg(item),
               Describe(v) + QStringLiteral(", expected a number from 0 to 255"));
    // The fraction is tested before the range, so 300.5 is called no whole number and 300 out of
    // range. Both tests must come before the cast, because converting a double that does not fit
    // the byte is undefined in C++.
    const double d = v.toDouble();
    if (d != std::floor(d))
        Refuse(itemPlace.arg(item), Describe(v) + QStringLiteral(" is no whole number"));
    if (!(d >= 0 && d <= 255))
        Refuse(itemPlace.arg(item), Describe(v) + QStringLiteral(" is out of 0..255"));
    return static_cast<std::uint8_t>(d);
}

// A JSON array of COUNT numbers into OUT.
void ReadNumbers(const QJsonValue& v, int count, const QString& place, const QString& itemPlace,
                 std::uint8_t* out) {
    // OUT needs room for COUNT bytes. The array's length is checked before the first byte is
    // written, but a bad item further on throws with the earlier ones already stored, so OUT is of
    // use only after a normal return.
    if (!v.isArray())
        Refuse(place,
               QStringLiteral("%1, expected an array of %2 numbers").arg(Describe(v)).arg(count));
    const QJsonArray a = v.toArray();
    if (a.size() != count)
        Refuse(place, QStringLiteral("%1 numbers, expected %2").arg(a.size()).arg(count));
    for (int i = 0; i < count; ++i)
        out[i] = ByteOf(a.at(i), itemPlace, i + 1);
}

// LEVEL is a ready prefix that ends in ": ", so the key can follow it directly. A wrong cell is
// then reported like "level 1: bricks row 2 column 5: 300 is out of 0..255".
void ReadGrid(const QJsonValue& v, const CellLayout& f, const QString& level, std::uint8_t* out) {
    const QString place = level + QLatin1String(f.key);
    if (!v.isArray())
        Refuse(place,
               QStringLiteral("%1, expected an array of %2 rows").arg(Describe(v)).arg(f.rows));
    const QJsonArray rows = v.toArray();
    if (rows.size() != f.rows)
        Refuse(place, QStringLiteral("%1 rows, expected %2").arg(rows.size()).arg(f.rows));
    for (int r = 0; r < f.rows; ++r) {
        // The row number is filled in here, while the %1 of the column stays open until ByteOf
        // needs it for a message.
        const QString row = place + QStringLiteral(" row %1").arg(r + 1);
        ReadNumbers(rows.at(r), f.columns, row, row + QStringLiteral(" column %1"),
                    out + r * f.columns);
    }
}

void ReadName(const QJsonValue& v, const QString& level, std::uint8_t* out) {
    const QString place = level + QStringLiteral("name");
    if (v.isString()) {
        const QString text = v.toString();
        const NameCheck check = CheckNameText(text);
        // Refuse never returns, so the fault cases need no break; only None goes on to the
        // conversion below.
        switch (check.fault) {
        case NameCheck::Control:
            Refuse(
                place,
                QStringLiteral("holds the control character U+%1; write the name as "
                               "{\"bytes\": [16 numbers]}")
                    .arg(QString::number(check.character, 16).toUpper().rightJustified(4, u'0')));
        case NameCheck::LoneSurrogate:
            Refuse(place, QStringLiteral("not valid Unicode text (a lone surrogate)"));
        case NameCheck::TooLong:
            Refuse(place,
                   QStringLiteral("%1 bytes in UTF-8, at most %2").arg(check.bytes).arg(NameSize));
        case NameCheck::None:
            break;
        }
        const NameField name = NameFromText(text);
        std::memcpy(out, name.data(), name.size());
        return;
    }
    // For a value that is no object this gives an empty one, so the kind is tested as well. One
    // member together with the key "bytes" means exactly that key and nothing beside it.
    const QJsonObject o = v.toObject();
    if (!v.isObject() || o.size() != 1 || !o.contains(QLatin1String("bytes")))
        Refuse(place,
               Describe(v) + QStringLiteral(", expected a string or {\"bytes\": [16 numbers]}"));
    ReadNumbers(o.value(QLatin1String("bytes")), NameSize, place + QStringLiteral(" bytes"),
                place + QStringLiteral(" byte %1"), out);
}

// NUMBER counts from 1 in the order of the JSON array, so the first level is "level 1" in these
// messages, while the --level option counts from 0.
LevelRecord ReadLevel(const QJsonValue& v, int number) {
    const QString level = QStringLiteral("level %1").arg(number);
    if (!v.isObject())
        Refuse(level, Describe(v) + QStringLiteral(", expected an object"));
    const QJsonObject o = v.toObject();
    // Built on the first call and kept for later ones. The two loops below use the same list, so a
    // level must have exactly the keys of RecordFields.
    static const QStringList keys = [] {
        QStringList all;
        for (const RecordField& field : RecordFields)
            all.append(QLatin1String(field.key));
        return all;
    }();
    // Unknown keys are looked for before missing ones: with "brick" typed for "bricks", the
    // message names the key that was typed, not the one that is absent.
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (!keys.contains(it.key()))
            Refuse(level,
                   QStringLiteral("unknown key %1").arg(QString::fromUtf8(JsonString(it.key()))));
    }
    for (const QString& key : keys) {
        if (!o.contains(key))
            Refuse(level, QStringLiteral("no \"%1\"").arg(key));
    }
    LevelRecord record{};
    const QString prefix = level + QStringLiteral(": ");
    ReadName(o.value(QLatin1String("name")), prefix, &record[LevelRecordOffset::Name]);
    for (const int layer : Grids) {
        const CellLayout& f = *LayoutOf(layer);
        ReadGrid(o.value(QLatin1String(f.key)), f, prefix, &record[std::size_t(f.recordOffset)]);
    }
    ReadNumbers(o.value(QLatin1String("params")), ParamCount, prefix + QStringLiteral("params"),
                prefix + QStringLiteral("parameter %1"), &record[LevelRecordOffset::Params]);
    return record;
}

// "line L column C" of a byte offset, both counted from 1.
QString PlaceOf(const QByteArray& text, qsizetype offset) {
    offset = std::clamp<qsizetype>(offset, 0, text.size());
    const QByteArray before = text.left(offset);
    const qsizetype lineStart = before.lastIndexOf('\n') + 1;
    return QStringLiteral("line %1 column %2")
        .arg(before.count('\n') + 1)
        .arg(offset - lineStart + 1);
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
    // Only saves regrowing the buffer; longer text still fits, as the array grows by itself.
    out.reserve(qsizetype(levels.size()) * 2048 + 32);
    out += "{\n  \"levels\": [\n";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        AppendLevel(out, levels[i]);
        // JSON allows no comma after the last item. No levels at all still give valid JSON with an
        // empty array, but LevelsFromJson refuses that.
        out += i + 1 < levels.size() ? ",\n" : "\n";
    }
    out += "  ]\n}\n";
    return out;
}

// Checks from the outside in: text, syntax, top object, its keys, the list and its length, and
// only then the levels, so each step can rely on the one before.
std::vector<LevelRecord> LevelsFromJson(const QByteArray& json) {
    if (json.trimmed().isEmpty())
        Refuse(QString(), QStringLiteral("empty, expected {\"levels\": [...]}"));
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        Refuse(PlaceOf(json, error.offset), error.errorString());
    if (!document.isObject())
        Refuse(QString(), QStringLiteral("%1, expected an object {\"levels\": [...]}")
                              .arg(document.isArray() ? QStringLiteral("an array")
                                                      : QStringLiteral("no object")));
    const QJsonObject top = document.object();
    // As in a level, a stray key is named before a missing one is complained of.
    for (auto it = top.begin(); it != top.end(); ++it) {
        if (it.key() != QLatin1String("levels"))
            Refuse(QString(), QStringLiteral("unknown key %1 beside \"levels\"")
                                  .arg(QString::fromUtf8(JsonString(it.key()))));
    }
    if (!top.contains(QLatin1String("levels")))
        Refuse(QString(), QStringLiteral("no \"levels\""));
    const QJsonValue list = top.value(QLatin1String("levels"));
    if (!list.isArray())
        Refuse(QStringLiteral("levels"), Describe(list) + QStringLiteral(", expected an array"));
    const QJsonArray levels = list.toArray();
    if (levels.isEmpty())
        Refuse(QStringLiteral("levels"),
               QStringLiteral("empty; a levels file holds at least one level"));
    // Tested before anything is reserved or converted, so the count also fits the int that numbers
    // the levels below.
    if (levels.size() > MaxLevels)
        Refuse(QStringLiteral("levels"),
               QStringLiteral("%1 levels, at most %2").arg(levels.size()).arg(MaxLevels));
    std::vector<LevelRecord> records;
    records.reserve(std::size_t(levels.size()));
    // A throw from any level drops the records made so far; the caller never gets a part of the
    // list.
    for (qsizetype i = 0; i < levels.size(); ++i)
        records.push_back(ReadLevel(levels.at(i), int(i) + 1));
    return records;
}
