// Reading the JSON form: one pass over the text that checks the syntax and
// the levels' shape together, so that every mistake is told with its line
// and column, and reading goes on after one that is no syntax error.
#include "LevelJson.h"

#include "CellLayout.h"
#include "LevelName.h"

#include <QStringList>
#include <algorithm>
#include <bitset>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

constexpr int NameSize = NameBytes;
constexpr int ParamCount = ParamBytes;
// Far deeper than the levels go; what lies deeper is no levels file.
constexpr int MaxDepth = 64;
// A token quoted in a message is cut here.
constexpr qsizetype ShownToken = 20;
// A repeated key's value, passed over, lies no deeper than a level's fields.
constexpr int RepeatedDepth = 4;

// Thrown to end the reading: at a syntax error, or once enough mistakes are found.
struct Stop {};

// A value that is not what its place wants, for the message.
struct Seen {
    enum Type { Null, Boolean, Number, String, Array, Object } type = Null;
    qsizetype offset = 0;
    bool boolean = false;
    double number = 0;
    QByteArray numberText;
};

QString Describe(const Seen& v) {
    switch (v.type) {
    case Seen::Null:
        return QStringLiteral("null");
    case Seen::Boolean:
        return v.boolean ? QStringLiteral("true") : QStringLiteral("false");
    case Seen::Number:
        return QString::fromLatin1(v.numberText); // as written
    case Seen::String:
        return QStringLiteral("a string");
    case Seen::Array:
        return QStringLiteral("an array");
    case Seen::Object:
        return QStringLiteral("an object");
    }
    return QString();
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsWordChar(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsControl(char16_t c) {
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}

QString CodePoint(uint c) {
    return QString::number(c, 16).toUpper().rightJustified(4, u'0');
}

// "1 row", "0 rows", "15 rows".
QString Counted(int count, const char* what) {
    return QStringLiteral("%1 %2%3").arg(count).arg(QLatin1String(what),
                                                    count == 1 ? QString() : QStringLiteral("s"));
}

QString Quoted(const QString& key) {
    return QString::fromUtf8(JsonString(key));
}

class Reader {
public:
    explicit Reader(const QByteArray& text) : text_(text) {}

    std::vector<LevelRecord> Levels() {
        std::vector<LevelRecord> records;
        try {
            if (text_.startsWith("\xef\xbb\xbf"))
                SyntaxError(0, QStringLiteral("a byte order mark, which JSON text does not "
                                              "begin with"));
            SkipSpace();
            if (Peek() != '{') {
                const Seen v = Value(0);
                Mistake(v.offset, QString(),
                        Describe(v) + QStringLiteral(", expected an object {\"levels\": [...]}"));
            } else {
                bool seen = false;
                QStringList keys;
                const qsizetype close = Members(0, [&](const QString& key, qsizetype keyAt) {
                    if (Repeated(keys, key, keyAt, QString()))
                        return;
                    if (key == QLatin1String("levels")) {
                        seen = true;
                        records = ReadLevels();
                    } else {
                        Mistake(
                            keyAt, QString(),
                            QStringLiteral("unknown key %1 beside \"levels\"").arg(Quoted(key)));
                        Value(1);
                    }
                });
                // Where it would go: before the closing brace.
                if (!seen)
                    Mistake(close, QString(), QStringLiteral("no \"levels\""));
            }
            SkipSpace();
            if (!AtEnd())
                SyntaxError(at_, QStringLiteral("expected the end of the text after the JSON "
                                                "value, found %1")
                                     .arg(Found()));
        } catch (const Stop&) {
        }
        if (!mistakes_.empty())
            throw JsonMistakes(Placed(), more_);
        return records;
    }

private:
    bool AtEnd() const { return at_ >= text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[at_]; }

    void SkipSpace() {
        while (!AtEnd()) {
            const char c = text_[at_];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
                return;
            ++at_;
        }
    }

    // The length of the UTF-8 sequence at AT, or 0 when it is no valid one:
    // no overlong forms, no surrogates, nothing past U+10FFFF.
    int Utf8Length(qsizetype at) const {
        auto byte = [&](qsizetype i) {
            return i < text_.size() ? static_cast<unsigned char>(text_[i]) : 0u;
        };
        auto tail = [&](qsizetype i) { return (byte(i) & 0xc0) == 0x80; };
        const unsigned b0 = byte(at);
        const unsigned b1 = byte(at + 1);
        if (b0 < 0x80)
            return 1;
        if (b0 >= 0xc2 && b0 <= 0xdf)
            return tail(at + 1) ? 2 : 0;
        if (b0 >= 0xe0 && b0 <= 0xef) {
            const bool second = b0 == 0xe0   ? b1 >= 0xa0 && b1 <= 0xbf
                                : b0 == 0xed ? b1 >= 0x80 && b1 <= 0x9f
                                             : tail(at + 1);
            return second && tail(at + 2) ? 3 : 0;
        }
        if (b0 >= 0xf0 && b0 <= 0xf4) {
            const bool second = b0 == 0xf0   ? b1 >= 0x90 && b1 <= 0xbf
                                : b0 == 0xf4 ? b1 >= 0x80 && b1 <= 0x8f
                                             : tail(at + 1);
            return second && tail(at + 2) && tail(at + 3) ? 4 : 0;
        }
        return 0;
    }

    // What the text holds at the current place, for a message.
    QString Found() const {
        if (AtEnd())
            return QStringLiteral("the end of the text");
        const auto c = static_cast<unsigned char>(text_[at_]);
        if (c < 0x20 || c == 0x7f)
            return QStringLiteral("the control character U+%1").arg(CodePoint(c));
        if (IsWordChar(char(c))) {
            qsizetype end = at_;
            while (end < text_.size() && IsWordChar(text_[end]))
                ++end;
            const QByteArray word = text_.mid(at_, std::min(end - at_, ShownToken));
            return QStringLiteral("'%1%2'").arg(QString::fromLatin1(word), end - at_ > ShownToken
                                                                               ? QStringLiteral("…")
                                                                               : QString());
        }
        if (c < 0x80)
            return QStringLiteral("'%1'").arg(QChar(char16_t(c)));
        if (const int length = Utf8Length(at_)) {
            const QString letter = QString::fromUtf8(text_.constData() + at_, length);
            if (!IsControl(letter.front().unicode()))
                return QStringLiteral("'%1'").arg(letter);
        }
        return QStringLiteral("the byte 0x%1").arg(c, 2, 16, QChar(u'0'));
    }

    bool StartsValue() const {
        const char c = Peek();
        return c == '{' || c == '[' || c == '"' || c == '-' || IsDigit(c) || c == 't' || c == 'f' ||
               c == 'n';
    }

    [[noreturn]] void SyntaxError(qsizetype offset, const QString& what) {
        JsonMistake m;
        m.offset = offset;
        m.what = what;
        m.syntax = true;
        mistakes_.push_back(m);
        throw Stop();
    }

    // A syntax error at the end of the text, naming where the unclosed
    // array or object began.
    [[noreturn]] void EndInside(const char* what, qsizetype open) {
        const auto [line, column] = LineColumn(open);
        SyntaxError(at_, QStringLiteral("the text ends inside the %1 opened at line %2 column %3")
                             .arg(QString::fromLatin1(what))
                             .arg(line)
                             .arg(column));
    }

    void Mistake(qsizetype offset, const QString& place, const QString& what) {
        if (int(mistakes_.size()) >= MaxJsonMistakes) {
            more_ = true;
            throw Stop();
        }
        JsonMistake m;
        m.offset = offset;
        m.place = place;
        m.what = what;
        mistakes_.push_back(m);
    }

    // Lines and columns, both from 1; columns count characters, not bytes.
    struct Place {
        int line = 1;
        int column = 1;
        void Pass(char byte) {
            const auto c = static_cast<unsigned char>(byte);
            if (c == '\n') {
                ++line;
                column = 1;
            } else if ((c & 0xc0) != 0x80) {
                ++column;
            }
        }
    };

    std::pair<int, int> LineColumn(qsizetype offset) const {
        Place place;
        for (qsizetype i = 0; i < offset && i < text_.size(); ++i)
            place.Pass(text_[i]);
        return {place.line, place.column};
    }

    // The mistakes in the order of the text, each with its line and column,
    // found in one pass.
    std::vector<JsonMistake> Placed() {
        std::stable_sort(
            mistakes_.begin(), mistakes_.end(),
            [](const JsonMistake& a, const JsonMistake& b) { return a.offset < b.offset; });
        Place place;
        qsizetype i = 0;
        for (JsonMistake& m : mistakes_) {
            for (; i < m.offset && i < text_.size(); ++i)
                place.Pass(text_[i]);
            m.line = place.line;
            m.column = place.column;
        }
        return mistakes_;
    }

    // Steps past the '[' or '{' at the current place and the spaces after
    // it; returns where it was.
    qsizetype Open(int depth, const char* what) {
        if (depth > MaxDepth)
            SyntaxError(at_, QStringLiteral("nested more than %1 deep").arg(MaxDepth));
        const qsizetype open = at_;
        Next(what, open);
        return open;
    }

    // Steps past one character and the spaces after it, inside WHAT opened at OPEN.
    void Next(const char* what, qsizetype open) {
        ++at_;
        SkipSpace();
        if (AtEnd())
            EndInside(what, open);
    }

    // The items of the array at the current '['; ITEM(index) reads each
    // from its first character. Returns how many there were.
    template <class F> int Items(int depth, F&& item) {
        const qsizetype open = Open(depth, "array");
        if (Peek() == ']') {
            ++at_;
            return 0;
        }
        for (int count = 0;;) {
            item(count++);
            SkipSpace();
            if (AtEnd())
                EndInside("array", open);
            if (Peek() == ']') {
                ++at_;
                return count;
            }
            if (Peek() != ',')
                SyntaxError(at_, QStringLiteral("expected ',' or ']' after an item, found %1%2")
                                     .arg(Found(), StartsValue() ? QStringLiteral(" — a missing "
                                                                                  "comma?")
                                                                 : QString()));
            Next("array", open);
            if (Peek() == ']')
                SyntaxError(at_, QStringLiteral("a value after ',' — a trailing comma?"));
        }
    }

    // The members of the object at the current '{'; MEMBER(key, where the
    // key is) reads each value from its first character. Returns where its
    // closing '}' is.
    template <class F> qsizetype Members(int depth, F&& member) {
        const qsizetype open = Open(depth, "object");
        if (Peek() == '}')
            return at_++;
        for (;;) {
            if (Peek() == '}')
                SyntaxError(at_, QStringLiteral("a key after ',' — a trailing comma?"));
            if (Peek() != '"')
                SyntaxError(
                    at_, QStringLiteral("expected a key in double quotes, found %1").arg(Found()));
            const qsizetype keyAt = at_;
            const QString key = String();
            SkipSpace();
            if (AtEnd())
                EndInside("object", open);
            if (Peek() != ':')
                SyntaxError(at_, QStringLiteral("expected ':' after the key %1, found %2")
                                     .arg(Quoted(key), Found()));
            Next("object", open);
            member(key, keyAt);
            SkipSpace();
            if (AtEnd())
                EndInside("object", open);
            if (Peek() == '}')
                return at_++;
            if (Peek() != ',')
                SyntaxError(at_,
                            QStringLiteral("expected ',' or '}' after a value, found %1%2")
                                .arg(Found(), Peek() == '"' ? QStringLiteral(" — a missing comma?")
                                                            : QString()));
            Next("object", open);
        }
    }

    // Any value, from its first character; an array's or object's content
    // is checked and passed over.
    Seen Value(int depth) {
        Seen v;
        v.offset = at_;
        const char c = Peek();
        if (AtEnd())
            SyntaxError(at_, QStringLiteral("expected a value, found the end of the text"));
        if (c == '{') {
            v.type = Seen::Object;
            Members(depth + 1, [&](const QString&, qsizetype) { Value(depth + 1); });
        } else if (c == '[') {
            v.type = Seen::Array;
            Items(depth + 1, [&](int) { Value(depth + 1); });
        } else if (c == '"') {
            v.type = Seen::String;
            String();
        } else if (c == '-' || IsDigit(c)) {
            Number(v);
        } else if (IsWordChar(c)) {
            qsizetype end = at_;
            while (end < text_.size() && IsWordChar(text_[end]))
                ++end;
            const QByteArray word = text_.mid(at_, end - at_);
            if (word == "true" || word == "false") {
                v.type = Seen::Boolean;
                v.boolean = word == "true";
            } else if (word == "null") {
                v.type = Seen::Null;
            } else {
                SyntaxError(at_, QStringLiteral("expected a value, found %1").arg(Found()));
            }
            at_ = end;
        } else {
            SyntaxError(at_, QStringLiteral("expected a value, found %1").arg(Found()));
        }
        return v;
    }

    void Number(Seen& v) {
        const qsizetype start = at_;
        auto digits = [&] {
            const qsizetype from = at_;
            while (!AtEnd() && IsDigit(Peek()))
                ++at_;
            return at_ > from;
        };
        bool good = true;
        if (Peek() == '-')
            ++at_;
        if (Peek() == '0') {
            ++at_;
            good = !IsDigit(Peek()); // no leading zeros
        } else {
            good = digits();
        }
        if (good && Peek() == '.') {
            ++at_;
            good = digits();
        }
        if (good && (Peek() == 'e' || Peek() == 'E')) {
            ++at_;
            if (Peek() == '+' || Peek() == '-')
                ++at_;
            good = digits();
        }
        if (!good || IsWordChar(Peek()) || Peek() == '.') {
            qsizetype end = start + 1;
            while (end < text_.size() && (IsWordChar(text_[end]) || text_[end] == '.' ||
                                          text_[end] == '+' || text_[end] == '-'))
                ++end;
            SyntaxError(
                start,
                QStringLiteral("not a JSON number: '%1%2'")
                    .arg(QString::fromLatin1(text_.mid(start, std::min(end - start, ShownToken))),
                         end - start > ShownToken ? QStringLiteral("…") : QString()));
        }
        v.type = Seen::Number;
        v.numberText = text_.mid(start, at_ - start);
        const std::from_chars_result read =
            std::from_chars(text_.constData() + start, text_.constData() + at_, v.number);
        if (read.ec == std::errc::result_out_of_range) {
            // Too small to tell from 0 is no whole number; too large is out of any range.
            const bool tiny = v.numberText.contains("e-") || v.numberText.contains("E-");
            v.number = tiny ? 0.5 : HUGE_VAL;
        }
    }

    // The string at the current '"', its escapes undone; an escaped lone
    // surrogate is kept, for the caller to refuse where it matters.
    QString String() {
        const qsizetype open = at_++;
        QString out;
        qsizetype run = at_;
        auto flush = [&] { out += QString::fromUtf8(text_.constData() + run, at_ - run); };
        for (;;) {
            if (AtEnd())
                SyntaxError(open, QStringLiteral("a string with no closing quote"));
            const auto c = static_cast<unsigned char>(text_[at_]);
            if (c == '"') {
                flush();
                ++at_;
                return out;
            }
            if (c < 0x20) {
                SyntaxError(at_, c == '\n' ? QStringLiteral("a line break inside a string "
                                                            "(written \\n), or a missing quote")
                                           : QStringLiteral("the control character U+%1 inside "
                                                            "a string (written \\u%1)")
                                                 .arg(CodePoint(c)));
            }
            if (c >= 0x80) {
                const int length = Utf8Length(at_);
                if (length == 0)
                    SyntaxError(at_, QStringLiteral("invalid UTF-8 in a string"));
                at_ += length;
                continue;
            }
            if (c != '\\') {
                ++at_;
                continue;
            }
            flush();
            ++at_;
            if (AtEnd())
                SyntaxError(open, QStringLiteral("a string with no closing quote"));
            const char e = text_[at_++];
            static const char from[] = "\"\\/bfnrt";
            static const char16_t to[] = {u'"', u'\\', u'/', u'\b', u'\f', u'\n', u'\r', u'\t'};
            if (const char* known = e ? std::strchr(from, e) : nullptr) {
                out += QChar(to[known - from]);
            } else if (e == 'u') {
                const QByteArray hex = text_.mid(at_, 4);
                bool ok = hex.size() == 4 && std::all_of(hex.begin(), hex.end(), [](char h) {
                              return IsDigit(h) || (h >= 'a' && h <= 'f') || (h >= 'A' && h <= 'F');
                          });
                if (!ok)
                    SyntaxError(at_ - 2, QStringLiteral("\\u needs four hex digits"));
                out += QChar(char16_t(hex.toUInt(&ok, 16)));
                at_ += 4;
            } else {
                const auto b = static_cast<unsigned char>(e);
                SyntaxError(at_ - 2, b > 0x20 && b < 0x7f
                                         ? QStringLiteral("an unknown escape \\%1 in a string")
                                               .arg(QChar(char16_t(b)))
                                         : QStringLiteral("a backslash that escapes nothing in "
                                                          "a string"));
            }
            run = at_;
        }
    }

    // A key that comes again in the same object is a mistake where it comes
    // again, whatever its value, which is passed over; KEYS are those seen.
    bool Repeated(QStringList& keys, const QString& key, qsizetype keyAt, const QString& place) {
        if (!keys.contains(key)) {
            keys.append(key);
            return false;
        }
        Mistake(keyAt, place, QStringLiteral("duplicate key %1").arg(Quoted(key)));
        Value(RepeatedDepth);
        return true;
    }

    // The levels.

    std::vector<LevelRecord> ReadLevels() {
        const QString place = QStringLiteral("levels");
        if (Peek() != '[') {
            const Seen v = Value(1);
            Mistake(v.offset, place, Describe(v) + QStringLiteral(", expected an array"));
            return {};
        }
        const qsizetype open = at_;
        std::vector<LevelRecord> records;
        const int count = Items(1, [&](int index) {
            const LevelRecord record = ReadLevel(index);
            if (index < MaxLevels)
                records.push_back(record);
        });
        if (count == 0)
            Mistake(open, place, QStringLiteral("empty; a levels file holds at least one level"));
        if (count > MaxLevels)
            Mistake(open, place, QStringLiteral("%1 levels, at most %2").arg(count).arg(MaxLevels));
        return records;
    }

    LevelRecord ReadLevel(int number) {
        constexpr int depth = 2;
        const QString level = QStringLiteral("level %1").arg(number);
        LevelRecord record{};
        if (Peek() != '{') {
            const Seen v = Value(depth);
            Mistake(v.offset, level, Describe(v) + QStringLiteral(", expected an object"));
            return record;
        }
        std::bitset<RecordFieldCount> seen;
        const QString prefix = level + QStringLiteral(": ");
        QStringList keys;
        const qsizetype close = Members(depth, [&](const QString& key, qsizetype keyAt) {
            if (Repeated(keys, key, keyAt, level))
                return;
            const RecordField* field =
                std::find_if(std::begin(RecordFields), std::end(RecordFields),
                             [&](const RecordField& f) { return key == QLatin1String(f.key); });
            if (field == std::end(RecordFields)) {
                Mistake(keyAt, level, QStringLiteral("unknown key %1").arg(Quoted(key)));
                Value(depth + 1);
                return;
            }
            seen.set(std::size_t(field - std::begin(RecordFields)));
            std::uint8_t* out = &record[std::size_t(field->offset)];
            if (field->offset == LevelRecordOffset::Name) {
                ReadName(prefix + QStringLiteral("name"), out);
            } else if (field->offset == LevelRecordOffset::Params) {
                ReadNumbers(ParamCount, prefix + QStringLiteral("params"),
                            prefix + QStringLiteral("parameter %1"), out);
            } else if (const CellLayout* layout = LayoutOf(field->layer)) {
                ReadGrid(*layout, prefix, out);
            }
        });
        for (std::size_t i = 0; i < seen.size(); ++i) {
            if (!seen.test(i))
                Mistake(close, level,
                        QStringLiteral("no \"%1\"").arg(QLatin1String(RecordFields[i].key)));
        }
        return record;
    }

    // ITEMPLACE holds %1 for the item's number, from 0.
    void ReadNumbers(int count, const QString& place, const QString& itemPlace, std::uint8_t* out) {
        constexpr int depth = 4;
        if (Peek() != '[') {
            const Seen v = Value(depth);
            Mistake(
                v.offset, place,
                QStringLiteral("%1, expected an array of %2 numbers").arg(Describe(v)).arg(count));
            return;
        }
        const qsizetype open = at_;
        const int found = Items(depth, [&](int i) {
            const Seen v = Value(depth + 1);
            if (i < count)
                out[i] = ByteOf(v, itemPlace.arg(i));
        });
        if (found != count)
            Mistake(open, place,
                    QStringLiteral("%1, expected %2").arg(Counted(found, "number")).arg(count));
    }

    std::uint8_t ByteOf(const Seen& v, const QString& place) {
        if (v.type != Seen::Number) {
            Mistake(v.offset, place,
                    Describe(v) + QStringLiteral(", expected a number from 0 to 255"));
            return 0;
        }
        const double d = v.number;
        if (std::isfinite(d) && d != std::floor(d)) {
            Mistake(v.offset, place, Describe(v) + QStringLiteral(" is no whole number"));
            return 0;
        }
        if (!(d >= 0 && d <= 255)) {
            Mistake(v.offset, place, Describe(v) + QStringLiteral(" is out of 0..255"));
            return 0;
        }
        // A code is digits, as the form writes it: 4, never 4.0, 4e0 or -0.
        const auto byte = static_cast<std::uint8_t>(d);
        if (!std::all_of(v.numberText.begin(), v.numberText.end(), IsDigit)) {
            Mistake(v.offset, place,
                    QStringLiteral("%1 is not written as a whole number (write %2)")
                        .arg(Describe(v))
                        .arg(byte));
            return 0;
        }
        return byte;
    }

    void ReadGrid(const CellLayout& f, const QString& prefix, std::uint8_t* out) {
        constexpr int depth = 3;
        const QString place = prefix + QLatin1String(f.key);
        if (Peek() != '[') {
            const Seen v = Value(depth);
            Mistake(
                v.offset, place,
                QStringLiteral("%1, expected an array of %2 rows").arg(Describe(v)).arg(f.rows));
            return;
        }
        const qsizetype open = at_;
        const int rows = Items(depth, [&](int r) {
            if (r >= f.rows) {
                Value(depth + 1);
                return;
            }
            const QString row = place + QStringLiteral(" row %1").arg(r);
            ReadNumbers(f.columns, row, row + QStringLiteral(" column %1"), out + r * f.columns);
        });
        if (rows != f.rows)
            Mistake(open, place,
                    QStringLiteral("%1, expected %2").arg(Counted(rows, "row")).arg(f.rows));
    }

    void ReadName(const QString& place, std::uint8_t* out) {
        constexpr int depth = 3;
        const QString expected = QStringLiteral(", expected a string or {\"bytes\": [16 numbers]}");
        const qsizetype start = at_;
        if (Peek() == '"') {
            const QString text = String();
            const NameCheck check = CheckNameText(text);
            switch (check.fault) {
            case NameCheck::Control:
                Mistake(start, place,
                        QStringLiteral("holds the control character U+%1; write the name as "
                                       "{\"bytes\": [16 numbers]}")
                            .arg(CodePoint(check.character)));
                return;
            case NameCheck::LoneSurrogate:
                Mistake(start, place, QStringLiteral("not valid Unicode text (a lone surrogate)"));
                return;
            case NameCheck::TooLong:
                Mistake(
                    start, place,
                    QStringLiteral("%1 bytes in UTF-8, at most %2").arg(check.bytes).arg(NameSize));
                return;
            case NameCheck::None:
                break;
            }
            const NameField name = NameFromText(text);
            std::memcpy(out, name.data(), name.size());
            return;
        }
        if (Peek() != '{') {
            const Seen v = Value(depth);
            Mistake(v.offset, place, Describe(v) + expected);
            return;
        }
        bool bytes = false;
        bool other = false;
        QStringList keys;
        Members(depth, [&](const QString& key, qsizetype keyAt) {
            if (Repeated(keys, key, keyAt, place))
                return;
            if (key == QLatin1String("bytes")) {
                bytes = true;
                ReadNumbers(NameSize, place + QStringLiteral(" bytes"),
                            place + QStringLiteral(" byte %1"), out);
            } else {
                other = true;
                Value(depth + 1);
            }
        });
        if (!bytes || other)
            Mistake(start, place, QStringLiteral("an object") + expected);
    }

    const QByteArray& text_;
    qsizetype at_ = 0;
    std::vector<JsonMistake> mistakes_;
    bool more_ = false;
};

} // namespace

QString JsonMistake::Text() const {
    if (offset < 0)
        return what;
    const QString at = QStringLiteral("line %1 column %2").arg(line).arg(column);
    if (syntax)
        return at + QStringLiteral(": ") + what;
    const QString said = place.isEmpty() ? what : place + QStringLiteral(": ") + what;
    return said + QStringLiteral(" (") + at + u')';
}

JsonMistakes::JsonMistakes(std::vector<JsonMistake> mistakes, bool more)
    : LevelJsonError(mistakes.front().Text()), mistakes_(std::move(mistakes)), more_(more) {}

std::vector<LevelRecord> LevelsFromJson(const QByteArray& json) {
    if (json.trimmed().isEmpty()) {
        JsonMistake empty;
        empty.offset = -1;
        empty.what = QStringLiteral("empty, expected {\"levels\": [...]}");
        throw JsonMistakes({empty}, false);
    }
    return Reader(json).Levels();
}
