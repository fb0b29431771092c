#include "LevelJson.h"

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
#include <utility>

namespace {

constexpr int NameSize = NameBytes;
constexpr int ParamCount = ParamBytes;
constexpr int Grids[] = {BricksLayer, BonusesLayer, EnemiesLayer};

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

// One step from a JSON value to one inside it: a key of an object, or the
// index of an array's item.
struct Step {
    QString key;
    qsizetype index = -1;
};
using JsonPath = std::vector<Step>;

// Where a value that is read lies, as a chain kept on the stack while it is
// read; it becomes a path only for a message.
struct Place {
    const Place* outer;
    const char* key; // nullptr: an item of an array
    qsizetype index;

    JsonPath Path() const {
        JsonPath path = outer ? outer->Path() : JsonPath();
        path.push_back({key ? QString::fromLatin1(key) : QString(), key ? -1 : index});
        return path;
    }
};

// "line L column C" of a byte offset, both counted from 1.
QString PlaceOf(const QByteArray& text, qsizetype offset) {
    offset = std::clamp<qsizetype>(offset, 0, text.size());
    const QByteArray before = text.left(offset);
    const qsizetype lineStart = before.lastIndexOf('\n') + 1;
    return QStringLiteral("line %1 column %2")
        .arg(before.count('\n') + 1)
        .arg(offset - lineStart + 1);
}

bool IsNumberPart(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// The string whose opening quote is at AT, its escapes undone; AT ends past
// its closing quote. The text is JSON that the parser accepted.
QString StringAt(const QByteArray& json, qsizetype& at) {
    QString text;
    qsizetype run = ++at;
    while (at < json.size() && json[at] != '"') {
        if (json[at] != '\\') {
            ++at;
            continue;
        }
        text += QString::fromUtf8(json.constData() + run, at - run);
        const char escaped = json[at + 1];
        at += 2;
        switch (escaped) {
        case 'b':
            text += u'\b';
            break;
        case 'f':
            text += u'\f';
            break;
        case 'n':
            text += u'\n';
            break;
        case 'r':
            text += u'\r';
            break;
        case 't':
            text += u'\t';
            break;
        case 'u':
            // A pair of surrogates comes as two escapes, which UTF-16 joins.
            text += QChar(char16_t(json.mid(at, 4).toUShort(nullptr, 16)));
            at += 4;
            break;
        default:
            text += QChar::fromLatin1(escaped);
            break;
        }
        run = at;
    }
    text += QString::fromUtf8(json.constData() + run, at - run);
    ++at;
    return text;
}

// Walks JSON text that the parser accepted, as written: ONKEY(path, key,
// offset) for every key of every object, PATH leading to the object, and
// ONNUMBER(path, offset, length) for every number. Either returns false to
// stop.
template <class OnKey, class OnNumber>
void Walk(const QByteArray& json, OnKey&& onKey, OnNumber&& onNumber) {
    struct Frame {
        bool object;
        bool expectKey;
    };
    std::vector<Frame> frames;
    JsonPath path; // one step per frame: the key or index of the value that comes
    const char* text = json.constData();
    const qsizetype size = json.size();
    for (qsizetype at = 0; at < size;) {
        const char c = text[at];
        if (c == '-' || (c >= '0' && c <= '9')) {
            const qsizetype start = at;
            while (at < size && IsNumberPart(text[at]))
                ++at;
            if (!onNumber(path, start, at - start))
                return;
        } else if (c == '{' || c == '[') {
            frames.push_back({c == '{', c == '{'});
            path.push_back({QString(), c == '[' ? 0 : -1});
            ++at;
        } else if (c == '}' || c == ']') {
            frames.pop_back();
            path.pop_back();
            ++at;
        } else if (c == ',') {
            if (frames.back().object)
                frames.back().expectKey = true;
            else
                ++path.back().index;
            ++at;
        } else if (c == '"') {
            const qsizetype start = at;
            const QString string = StringAt(json, at);
            if (!frames.empty() && frames.back().object && frames.back().expectKey) {
                frames.back().expectKey = false;
                path.back().key = string;
                const JsonPath object(path.begin(), path.end() - 1);
                if (!onKey(object, string, start))
                    return;
            }
        } else {
            ++at; // blanks, colons, true, false, null
        }
    }
}

bool SamePath(const JsonPath& a, const JsonPath& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].index != b[i].index || (a[i].index < 0 && a[i].key != b[i].key))
            return false;
    }
    return true;
}

// Whether INNER lies inside OUTER, or is it.
bool IsWithin(const JsonPath& inner, const JsonPath& outer) {
    return inner.size() >= outer.size() &&
           SamePath(JsonPath(inner.begin(), inner.begin() + qsizetype(outer.size())), outer);
}

[[noreturn]] void Refuse(const QString& place, const QString& what) {
    throw LevelJsonError(place.isEmpty() ? what : place + QStringLiteral(": ") + what);
}

// Reads the levels out of a parsed document, naming the first place that is
// wrong; numbers in messages are quoted as the text has them.
class LevelsReader {
public:
    explicit LevelsReader(const QByteArray& json) : json_(json) {}

    std::vector<LevelRecord> Read(const QJsonDocument& document) const {
        if (!document.isObject())
            Refuse(QString(), QStringLiteral("%1, expected an object {\"levels\": [...]}")
                                  .arg(document.isArray() ? QStringLiteral("an array")
                                                          : QStringLiteral("no object")));
        const QJsonObject top = document.object();
        for (auto it = top.begin(); it != top.end(); ++it) {
            if (it.key() != QLatin1String("levels"))
                Refuse(QString(), QStringLiteral("unknown key %1 beside \"levels\"")
                                      .arg(QString::fromUtf8(JsonString(it.key()))));
        }
        if (!top.contains(QLatin1String("levels")))
            Refuse(QString(), QStringLiteral("no \"levels\""));
        const Place path{nullptr, "levels", -1};
        const QJsonValue list = top.value(QLatin1String("levels"));
        if (!list.isArray())
            Refuse(QStringLiteral("levels"),
                   Describe(list, path) + QStringLiteral(", expected an array"));
        const QJsonArray levels = list.toArray();
        if (levels.isEmpty())
            Refuse(QStringLiteral("levels"),
                   QStringLiteral("empty; a levels file holds at least one level"));
        if (levels.size() > MaxLevels)
            Refuse(QStringLiteral("levels"),
                   QStringLiteral("%1 levels, at most %2").arg(levels.size()).arg(MaxLevels));
        std::vector<LevelRecord> records;
        records.reserve(std::size_t(levels.size()));
        for (qsizetype i = 0; i < levels.size(); ++i)
            records.push_back(ReadLevel(levels.at(i), Place{&path, nullptr, i}, int(i) + 1));
        return records;
    }

    // The parser takes the last of keys that repeat; nothing is taken here.
    // Only the objects open at a place are kept, each with a few keys: one
    // with more than any level has is refused by the form check anyway, so
    // that this is quick and small whatever the text.
    void RefuseRepeatedKeys() const {
        constexpr int MostKeys = 16;
        std::vector<std::pair<JsonPath, QStringList>> open;
        Walk(
            json_,
            [&](const JsonPath& object, const QString& key, qsizetype offset) {
                while (!open.empty() && !IsWithin(object, open.back().first))
                    open.pop_back();
                // The same place twice is another object only after a key
                // that repeats, which ends the walk first.
                if (open.empty() || !SamePath(open.back().first, object))
                    open.emplace_back(object, QStringList());
                QStringList& keys = open.back().second;
                if (keys.contains(key))
                    Refuse(
                        PlaceOf(json_, offset),
                        QStringLiteral("duplicate key %1").arg(QString::fromUtf8(JsonString(key))));
                keys.append(key);
                return keys.size() <= MostKeys;
            },
            [](const JsonPath&, qsizetype, qsizetype) { return true; });
    }

private:
    // The number at PATH as the text has it.
    QString NumberText(const JsonPath& path, double value) const {
        QByteArray text;
        Walk(
            json_, [](const JsonPath&, const QString&, qsizetype) { return true; },
            [&](const JsonPath& at, qsizetype offset, qsizetype length) {
                if (SamePath(at, path))
                    text = json_.mid(offset, length);
                return true;
            });
        if (text.isEmpty())
            return QString::number(value, 'g', QLocale::FloatingPointShortest);
        return QString::fromLatin1(text);
    }

    // What a value is, for a message: the number itself, or its kind.
    QString Describe(const QJsonValue& v, const Place& place) const {
        switch (v.type()) {
        case QJsonValue::Null:
            return QStringLiteral("null");
        case QJsonValue::Bool:
            return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        case QJsonValue::Double:
            return NumberText(place.Path(), v.toDouble());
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

    // Item ITEM (from 1) of the array at ARRAY. ITEMPLACE holds %1 for the
    // item's number; it and the item's path are made only for a message.
    std::uint8_t ByteOf(const QJsonValue& v, const Place& array, const QString& itemPlace,
                        int item) const {
        const auto refuse = [&](const QString& what) {
            Refuse(itemPlace.arg(item), Describe(v, Place{&array, nullptr, item - 1}) + what);
        };
        if (!v.isDouble())
            refuse(QStringLiteral(", expected a number from 0 to 255"));
        const double d = v.toDouble();
        if (d != std::floor(d))
            refuse(QStringLiteral(" is no whole number"));
        if (!(d >= 0 && d <= 255))
            refuse(QStringLiteral(" is out of 0..255"));
        return static_cast<std::uint8_t>(d);
    }

    // A JSON array of COUNT numbers into OUT.
    void ReadNumbers(const QJsonValue& v, const Place& path, int count, const QString& place,
                     const QString& itemPlace, std::uint8_t* out) const {
        if (!v.isArray())
            Refuse(place, QStringLiteral("%1, expected an array of %2 numbers")
                              .arg(Describe(v, path))
                              .arg(count));
        const QJsonArray a = v.toArray();
        if (a.size() != count)
            Refuse(place, QStringLiteral("%1 numbers, expected %2").arg(a.size()).arg(count));
        for (int i = 0; i < count; ++i)
            out[i] = ByteOf(a.at(i), path, itemPlace, i + 1);
    }

    void ReadGrid(const QJsonValue& v, const Place& path, const CellLayout& f, const QString& level,
                  std::uint8_t* out) const {
        const QString place = level + QLatin1String(f.key);
        if (!v.isArray())
            Refuse(place, QStringLiteral("%1, expected an array of %2 rows")
                              .arg(Describe(v, path))
                              .arg(f.rows));
        const QJsonArray rows = v.toArray();
        if (rows.size() != f.rows)
            Refuse(place, QStringLiteral("%1 rows, expected %2").arg(rows.size()).arg(f.rows));
        for (int r = 0; r < f.rows; ++r) {
            const QString row = place + QStringLiteral(" row %1").arg(r + 1);
            ReadNumbers(rows.at(r), Place{&path, nullptr, r}, f.columns, row,
                        row + QStringLiteral(" column %1"), out + r * f.columns);
        }
    }

    void ReadName(const QJsonValue& v, const Place& path, const QString& level,
                  std::uint8_t* out) const {
        const QString place = level + QStringLiteral("name");
        if (v.isString()) {
            const QString text = v.toString();
            const NameCheck check = CheckNameText(text);
            switch (check.fault) {
            case NameCheck::Control:
                Refuse(place, QStringLiteral("holds the control character U+%1; write the name as "
                                             "{\"bytes\": [16 numbers]}")
                                  .arg(QString::number(check.character, 16)
                                           .toUpper()
                                           .rightJustified(4, u'0')));
            case NameCheck::LoneSurrogate:
                Refuse(place, QStringLiteral("not valid Unicode text (a lone surrogate)"));
            case NameCheck::TooLong:
                Refuse(
                    place,
                    QStringLiteral("%1 bytes in UTF-8, at most %2").arg(check.bytes).arg(NameSize));
            case NameCheck::None:
                break;
            }
            const NameField name = NameFromText(text);
            std::memcpy(out, name.data(), name.size());
            return;
        }
        const QJsonObject o = v.toObject();
        if (!v.isObject() || o.size() != 1 || !o.contains(QLatin1String("bytes")))
            Refuse(place, Describe(v, path) +
                              QStringLiteral(", expected a string or {\"bytes\": [16 numbers]}"));
        ReadNumbers(o.value(QLatin1String("bytes")), Place{&path, "bytes", -1}, NameSize,
                    place + QStringLiteral(" bytes"), place + QStringLiteral(" byte %1"), out);
    }

    LevelRecord ReadLevel(const QJsonValue& v, const Place& path, int number) const {
        const QString level = QStringLiteral("level %1").arg(number);
        if (!v.isObject())
            Refuse(level, Describe(v, path) + QStringLiteral(", expected an object"));
        const QJsonObject o = v.toObject();
        static const QStringList keys = [] {
            QStringList all;
            for (const RecordField& field : RecordFields)
                all.append(QLatin1String(field.key));
            return all;
        }();
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (!keys.contains(it.key()))
                Refuse(
                    level,
                    QStringLiteral("unknown key %1").arg(QString::fromUtf8(JsonString(it.key()))));
        }
        for (const QString& key : keys) {
            if (!o.contains(key))
                Refuse(level, QStringLiteral("no \"%1\"").arg(key));
        }
        LevelRecord record{};
        const QString prefix = level + QStringLiteral(": ");
        ReadName(o.value(QLatin1String("name")), Place{&path, "name", -1}, prefix,
                 &record[LevelRecordOffset::Name]);
        for (const int layer : Grids) {
            const CellLayout& f = *LayoutOf(layer);
            ReadGrid(o.value(QLatin1String(f.key)), Place{&path, f.key, -1}, f, prefix,
                     &record[std::size_t(f.recordOffset)]);
        }
        ReadNumbers(o.value(QLatin1String("params")), Place{&path, "params", -1}, ParamCount,
                    prefix + QStringLiteral("params"), prefix + QStringLiteral("parameter %1"),
                    &record[LevelRecordOffset::Params]);
        return record;
    }

    const QByteArray& json_;
};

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
    out.reserve(qsizetype(levels.size()) * 2048 + 32);
    out += "{\n  \"levels\": [\n";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        AppendLevel(out, levels[i]);
        out += i + 1 < levels.size() ? ",\n" : "\n";
    }
    out += "  ]\n}\n";
    return out;
}

std::vector<LevelRecord> LevelsFromJson(const QByteArray& json) {
    if (json.trimmed().isEmpty())
        Refuse(QString(), QStringLiteral("empty, expected {\"levels\": [...]}"));
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        Refuse(PlaceOf(json, error.offset), error.errorString());
    const LevelsReader reader(json);
    reader.RefuseRepeatedKeys();
    return reader.Read(document);
}
