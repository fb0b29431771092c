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
// Typed as qsizetype so that std::min takes it beside Qt's own sizes without a cast.
constexpr qsizetype ShownToken = JsonShownToken;
// A repeated key's value, passed over, lies no deeper than a level's fields.
constexpr int RepeatedDepth = 4;

// Thrown to end the reading: at a syntax error, or once enough mistakes are found.
struct Stop {};

// A value that is not what its place wants, for the message.
struct Seen {
    // The type tells which of the other fields count: boolean for Boolean, number and numberText
    // for Number. An array or object keeps only its type and offset, since its content has been
    // read past by then.
    enum Type { Null, Boolean, Number, String, Array, Object } type = Null;
    qsizetype offset = 0;
    bool boolean = false;
    double number = 0;
    QByteArray numberText;
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// ASCII only and independent of the locale; a byte from 0x80 up is no word character, whether char
// is signed or not.
bool IsWordChar(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// The C0 range, DEL and the C1 range, none of which would show in a message.
bool IsControl(char16_t c) {
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}

JsonValue Shown(const Seen& v) {
    JsonValue shown;
    switch (v.type) {
    case Seen::Null:
        shown.type = JsonValue::Null;
        break;
    case Seen::Boolean:
        shown.type = v.boolean ? JsonValue::True : JsonValue::False;
        break;
    // The digits alone are counted, without sign, point or exponent letter, so -12.5e3 would count
    // as 4.
    case Seen::Number:
        shown.type = JsonValue::Number;
        // As written, unless so long that a message would grow with it.
        if (v.numberText.size() <= ShownToken)
            shown.number = QString::fromLatin1(v.numberText);
        else
            shown.digits = std::count_if(v.numberText.begin(), v.numberText.end(), IsDigit);
        break;
    case Seen::String:
        shown.type = JsonValue::String;
        break;
    case Seen::Array:
        shown.type = JsonValue::Array;
        break;
    case Seen::Object:
        shown.type = JsonValue::Object;
        break;
    }
    return shown;
}

// A key as a message quotes it: cut, never inside a surrogate pair.
QString ShownKey(const QString& key) {
    if (key.size() <= ShownToken)
        return key;
    // If the last unit kept were a high surrogate, its partner would fall past the cut and leave
    // half a character, so one unit less is kept.
    const qsizetype cut = key.at(ShownToken - 1).isHighSurrogate() ? ShownToken - 1 : ShownToken;
    return key.left(cut) + QChar(0x2026);
}

// A mistake of KIND, with what it names set by the caller.
struct Say {
    // The setters return the object itself, so a mistake is built in one expression, as in
    // Say(kind).Key(key).Found(found). SyntaxError and Mistake copy m and then add the offset, so
    // a Say need not outlive the call.
    JsonMistake m;
    explicit Say(JsonMistake::Kind kind) { m.kind = kind; }
    Say& Value(const Seen& v) {
        m.value = Shown(v);
        return *this;
    }
    Say& Found(const JsonFound& found) {
        m.found = found;
        return *this;
    }
    Say& Key(const QString& key) {
        m.key = ShownKey(key);
        return *this;
    }
    Say& Count(qint64 count) {
        m.count = count;
        return *this;
    }
    Say& Expected(qint64 expected) {
        m.expected = expected;
        return *this;
    }
    Say& Code(uint code) {
        m.code = code;
        return *this;
    }
    Say& MissingComma(bool missing) {
        m.missingComma = missing;
        return *this;
    }
};

// A recursive descent reader over one cursor, at_. Items and Members handle brackets, commas and
// colons and call back for each element; the callback must start at the value's first character
// and leave at_ just behind that value, or the next comma check fails. Mistakes of shape go
// through Mistake, which lets reading go on; mistakes of syntax go through SyntaxError, which
// throws Stop. Use one Reader for one call of Levels, as cursor and mistakes are not reset.
class Reader {
public:
    explicit Reader(const QByteArray& text) : text_(text) {}

    // Returns records only when no mistake was noted; otherwise it throws JsonMistakes with all
    // that was gathered. The zeros that the readers leave in place of bad values therefore never
    // reach the caller.
    std::vector<LevelRecord> Levels() {
        std::vector<LevelRecord> records;
        try {
            // Checked before anything else, since SkipSpace does not pass over the mark and it
            // would be told as a missing value.
            if (text_.startsWith("\xef\xbb\xbf"))
                SyntaxError(0, Say(JsonMistake::ByteOrderMark));
            SkipSpace();
            if (Peek() != '{') {
                // The wrong value is still read to its end, so that a syntax error inside it is
                // found and the check for text after it starts at the right place.
                const Seen v = Value(0);
                Mistake(v.offset, JsonPlace(), Say(JsonMistake::NotAnObject).Value(v));
            } else {
                bool seen = false;
                QStringList keys;
                const qsizetype close = Members(0, [&](const QString& key, qsizetype keyAt) {
                    if (Repeated(keys, key, keyAt, JsonPlace()))
                        return;
                    if (key == QLatin1String("levels")) {
                        // Set before the value is read, so a "levels" of the wrong type is not
                        // reported as missing too.
                        seen = true;
                        records = ReadLevels();
                    } else {
                        Mistake(keyAt, JsonPlace(), Say(JsonMistake::UnknownTopKey).Key(key));
                        Value(1);
                    }
                });
                // Where it would go: before the closing brace.
                if (!seen)
                    Mistake(close, JsonPlace(),
                            Say(JsonMistake::MissingKey).Key(QStringLiteral("levels")));
            }
            SkipSpace();
            if (!AtEnd())
                SyntaxError(at_, Say(JsonMistake::TextAfterValue).Found(Found()));
        } catch (const Stop&) {
        }
        // Reached both after a full reading and after Stop, so mistakes found before a syntax
        // error are told along with it.
        if (!mistakes_.empty())
            throw JsonMistakes(Placed(), more_);
        return records;
    }

private:
    bool AtEnd() const { return at_ >= text_.size(); }
    // Gives '\0' at the end, which a NUL byte in the text gives as well; where the two need
    // different messages, AtEnd is asked first.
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
        // Past the end this gives 0, which is no continuation byte, so a sequence cut off by the
        // end of the text is refused without reading beyond it.
        auto byte = [&](qsizetype i) {
            return i < text_.size() ? static_cast<unsigned char>(text_[i]) : 0u;
        };
        auto tail = [&](qsizetype i) { return (byte(i) & 0xc0) == 0x80; };
        const unsigned b0 = byte(at);
        const unsigned b1 = byte(at + 1);
        if (b0 < 0x80)
            return 1;
        // The lead bytes 0xc0 and 0xc1 could only begin overlong forms of ASCII, so they fall
        // through to the 0 at the end, as do stray continuation bytes.
        if (b0 >= 0xc2 && b0 <= 0xdf)
            return tail(at + 1) ? 2 : 0;
        if (b0 >= 0xe0 && b0 <= 0xef) {
            // After 0xe0 a second byte below 0xa0 would encode something under U+0800, which fits
            // in two bytes; after 0xed one above 0x9f would give U+D800 to U+DFFF, the surrogates.
            const bool second = b0 == 0xe0   ? b1 >= 0xa0 && b1 <= 0xbf
                                : b0 == 0xed ? b1 >= 0x80 && b1 <= 0x9f
                                             : tail(at + 1);
            return second && tail(at + 2) ? 3 : 0;
        }
        if (b0 >= 0xf0 && b0 <= 0xf4) {
            // After 0xf0 a second byte below 0x90 would encode something under U+10000, which fits
            // in three bytes; after 0xf4 one above 0x8f would go past U+10FFFF.
            const bool second = b0 == 0xf0   ? b1 >= 0x90 && b1 <= 0xbf
                                : b0 == 0xf4 ? b1 >= 0x80 && b1 <= 0x8f
                                             : tail(at + 1);
            return second && tail(at + 2) && tail(at + 3) ? 4 : 0;
        }
        return 0;
    }

    // What the text holds at the current place, for a message.
    JsonFound Found() const {
        JsonFound found;
        if (AtEnd())
            return found;
        const auto c = static_cast<unsigned char>(text_[at_]);
        if (c < 0x20 || c == 0x7f) {
            found.type = JsonFound::Control;
            found.code = c;
            return found;
        }
        // A whole word is shown instead of its first letter, so a stray nul is told as "nul" and
        // not as "n".
        if (IsWordChar(char(c))) {
            qsizetype end = at_;
            while (end < text_.size() && IsWordChar(text_[end]))
                ++end;
            found.type = JsonFound::Word;
            found.text = QString::fromLatin1(text_.mid(at_, std::min(end - at_, ShownToken)));
            found.cut = end - at_ > ShownToken;
            return found;
        }
        found.type = JsonFound::Character;
        if (c < 0x80) {
            found.text = QChar(char16_t(c));
            return found;
        }
        // A valid character is shown as itself, unless it is a control such as U+0085. That one,
        // like an invalid sequence, is told by the value of its first byte.
        if (const int length = Utf8Length(at_)) {
            found.text = QString::fromUtf8(text_.constData() + at_, length);
            if (!IsControl(found.text.front().unicode()))
                return found;
        }
        found.type = JsonFound::Byte;
        found.text.clear();
        found.code = c;
        return found;
    }

    // Only a guess for the message: in [1 2] the 2 could begin another item, so a comma is
    // probably missing, while in [1 } it could not.
    bool StartsValue() const {
        const char c = Peek();
        return c == '{' || c == '[' || c == '"' || c == '-' || IsDigit(c) || c == 't' || c == 'f' ||
               c == 'n';
    }

    // Does not look at the limit on mistakes, so the syntax error is recorded even when the list
    // is already full.
    [[noreturn]] void SyntaxError(qsizetype offset, const Say& what) {
        JsonMistake m = what.m;
        m.offset = offset;
        mistakes_.push_back(m);
        throw Stop();
    }

    // A syntax error at the end of the text, naming where the unclosed
    // array or object began.
    [[noreturn]] void EndInside(const char* what, qsizetype open) {
        // Counts from the start of the text, which is affordable because the throw below lets it
        // happen only once per reading.
        const auto [line, column] = LineColumn(open);
        Say said(JsonMistake::EndInside);
        said.m.inArray = std::strcmp(what, "array") == 0;
        said.m.openLine = line;
        said.m.openColumn = column;
        SyntaxError(at_, said);
    }

    void Mistake(qsizetype offset, const JsonPlace& place, const Say& what) {
        // The mistake that would exceed the limit is not stored; it only sets more_ and ends the
        // reading. With the list exactly full, more_ stays false until another mistake comes.
        if (int(mistakes_.size()) >= MaxJsonMistakes) {
            more_ = true;
            throw Stop();
        }
        JsonMistake m = what.m;
        m.offset = offset;
        m.place = place;
        mistakes_.push_back(m);
    }

    // Lines and columns, both from 1; columns count characters, not bytes.
    struct Place {
        int line = 1;
        int column = 1;
        // Takes every byte before the place asked for. Continuation bytes add nothing, so a
        // two-byte letter moves the column by one.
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
        // Mistakes are not noted in text order: a wrong item count is told at the '[' only after
        // the items were read. The sort is stable so that several at one offset, such as the
        // missing keys of a level, keep the order they were found in.
        std::stable_sort(
            mistakes_.begin(), mistakes_.end(),
            [](const JsonMistake& a, const JsonMistake& b) { return a.offset < b.offset; });
        Place place;
        qsizetype i = 0;
        for (JsonMistake& m : mistakes_) {
            // The index i is not reset between mistakes; sorted offsets let each one go on from
            // where the last stopped.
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
        // Value, Items and Members call each other once per nesting level, so this limit also
        // bounds the stack that a text of many '[' can use.
        if (depth > MaxDepth)
            SyntaxError(at_, Say(JsonMistake::TooDeep).Expected(MaxDepth));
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
            // ITEM gets 0 first, and count is already raised when it runs, so at the ']' it is the
            // number of items read.
            item(count++);
            SkipSpace();
            if (AtEnd())
                EndInside("array", open);
            if (Peek() == ']') {
                ++at_;
                return count;
            }
            if (Peek() != ',')
                SyntaxError(at_,
                            Say(JsonMistake::NoItemEnd).Found(Found()).MissingComma(StartsValue()));
            // Steps over the comma and stops with EndInside if nothing follows, so the check below
            // sees a real character. With [1,] the mistake is placed at the ']'.
            Next("array", open);
            if (Peek() == ']')
                SyntaxError(at_, Say(JsonMistake::ValueAfterComma));
        }
    }

    // The members of the object at the current '{'; MEMBER(key, where the
    // key is) reads each value from its first character. Returns where its
    // closing '}' is.
    template <class F> qsizetype Members(int depth, F&& member) {
        const qsizetype open = Open(depth, "object");
        // The return value is the brace's offset, while at_ moves on past it. Callers report
        // missing keys there.
        if (Peek() == '}')
            return at_++;
        for (;;) {
            if (Peek() == '}')
                SyntaxError(at_, Say(JsonMistake::KeyAfterComma));
            if (Peek() != '"')
                SyntaxError(at_, Say(JsonMistake::NoKey).Found(Found()));
            const qsizetype keyAt = at_;
            const QString key = String();
            SkipSpace();
            if (AtEnd())
                EndInside("object", open);
            if (Peek() != ':')
                SyntaxError(at_, Say(JsonMistake::NoColon).Key(key).Found(Found()));
            Next("object", open);
            // MEMBER must read the value even when it has no use for the key; the unknown and
            // repeated keys are passed over with Value for that reason.
            member(key, keyAt);
            SkipSpace();
            if (AtEnd())
                EndInside("object", open);
            if (Peek() == '}')
                return at_++;
            if (Peek() != ',')
                SyntaxError(
                    at_, Say(JsonMistake::NoMemberEnd).Found(Found()).MissingComma(Peek() == '"'));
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
            SyntaxError(at_, Say(JsonMistake::NoValue).Found(Found()));
        if (c == '{') {
            v.type = Seen::Object;
            // The content is checked for syntax only: a repeated key in here is no mistake, as
            // Repeated is not called.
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
            // The whole word is taken before comparing, so "trueish" is refused instead of being
            // read as true with text behind it.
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
                SyntaxError(at_, Say(JsonMistake::NoValue).Found(Found()));
            }
            at_ = end;
        } else {
            SyntaxError(at_, Say(JsonMistake::NoValue).Found(Found()));
        }
        return v;
    }

    // Follows the JSON grammar by hand, since from_chars alone would accept forms such as 01. GOOD
    // turns false at the first part that lacks its digits, and the later parts are then skipped.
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
        // What directly follows counts too: 12abc and 1.2.3 are refused as one bad number, not as
        // a number with something odd after it.
        if (!good || IsWordChar(Peek()) || Peek() == '.') {
            // Begins one past the start because the first character, '-' or a digit, belongs to
            // the token in any case. Signs and points are taken in so that the message shows all
            // of what was written.
            qsizetype end = start + 1;
            while (end < text_.size() && (IsWordChar(text_[end]) || text_[end] == '.' ||
                                          text_[end] == '+' || text_[end] == '-'))
                ++end;
            Say said(JsonMistake::NotANumber);
            said.m.token =
                QString::fromLatin1(text_.mid(start, std::min(end - start, ShownToken))) +
                (end - start > ShownToken ? QString(QChar(0x2026)) : QString());
            SyntaxError(start, said);
        }
        v.type = Seen::Number;
        v.numberText = text_.mid(start, at_ - start);
        const std::from_chars_result read =
            std::from_chars(text_.constData() + start, text_.constData() + at_, v.number);
        // Out of range, from_chars leaves v.number unchanged at 0, which would pass as a valid
        // code. The replacements steer ByteOf: 1e-999 becomes 0.5 and is told as not whole, 1e999
        // becomes infinite and is told as out of range.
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
        // RUN is where the plain bytes not yet copied begin. They are decoded as one piece by
        // flush, which must be called while at_ still stands on the quote or backslash that ends
        // them.
        qsizetype run = at_;
        auto flush = [&] { out += QString::fromUtf8(text_.constData() + run, at_ - run); };
        for (;;) {
            if (AtEnd())
                SyntaxError(open, Say(JsonMistake::UnclosedString));
            const auto c = static_cast<unsigned char>(text_[at_]);
            if (c == '"') {
                flush();
                ++at_;
                return out;
            }
            if (c < 0x20) {
                SyntaxError(at_, c == '\n' ? Say(JsonMistake::LineBreakInString)
                                           : Say(JsonMistake::ControlInString).Code(c));
            }
            if (c >= 0x80) {
                // Each sequence is checked here because QString::fromUtf8 would silently put
                // replacement characters for bad bytes.
                const int length = Utf8Length(at_);
                if (length == 0)
                    SyntaxError(at_, Say(JsonMistake::InvalidUtf8));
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
                SyntaxError(open, Say(JsonMistake::UnclosedString));
            const char e = text_[at_++];
            // The two tables go together by index: the n at index 5 gives the line feed at index
            // 5. The test of e for zero is needed because strchr also finds the closing '\0',
            // whose index 8 lies past the end of the second table.
            static const char from[] = "\"\\/bfnrt";
            static const char16_t to[] = {u'"', u'\\', u'/', u'\b', u'\f', u'\n', u'\r', u'\t'};
            if (const char* known = e ? std::strchr(from, e) : nullptr) {
                out += QChar(to[known - from]);
            } else if (e == 'u') {
                // Near the end of the text mid gives fewer than four bytes, which the size check
                // refuses. Each escape adds one UTF-16 unit, so a character beyond U+FFFF is
                // written as two escapes that form a pair in the result.
                const QByteArray hex = text_.mid(at_, 4);
                bool ok = hex.size() == 4 && std::all_of(hex.begin(), hex.end(), [](char h) {
                              return IsDigit(h) || (h >= 'a' && h <= 'f') || (h >= 'A' && h <= 'F');
                          });
                // Here at_ is just past the u, so two back is the backslash.
                if (!ok)
                    SyntaxError(at_ - 2, Say(JsonMistake::ShortUnicodeEscape));
                out += QChar(char16_t(hex.toUInt(&ok, 16)));
                at_ += 4;
            } else {
                const auto b = static_cast<unsigned char>(e);
                SyntaxError(at_ - 2, b > 0x20 && b < 0x7f ? Say(JsonMistake::UnknownEscape).Code(b)
                                                          : Say(JsonMistake::EmptyEscape));
            }
            // Plain text goes on behind the escape; without this the next flush would copy the
            // escape's raw bytes too.
            run = at_;
        }
    }

    // A key that comes again in the same object is a mistake where it comes
    // again, whatever its value, which is passed over; KEYS are those seen.
    bool Repeated(QStringList& keys, const QString& key, qsizetype keyAt, const JsonPlace& place) {
        // On true the value has already been read and the caller must return at once. The first
        // value stays in force. Unknown keys are remembered too, so a second one is told as a
        // repeat.
        if (!keys.contains(key)) {
            keys.append(key);
            return false;
        }
        Mistake(keyAt, place, Say(JsonMistake::DuplicateKey).Key(key));
        Value(RepeatedDepth);
        return true;
    }

    // The levels.

    std::vector<LevelRecord> ReadLevels() {
        const JsonPlace place{JsonPlace::Levels};
        if (Peek() != '[') {
            const Seen v = Value(1);
            Mistake(v.offset, place, Say(JsonMistake::NotAnArray).Value(v));
            return {};
        }
        const qsizetype open = at_;
        std::vector<LevelRecord> records;
        // Levels past MaxLevels are still read and checked, but not stored, so the vector stays
        // bounded whatever the text holds.
        const int count = Items(1, [&](int index) {
            const LevelRecord record = ReadLevel(index);
            if (index < MaxLevels)
                records.push_back(record);
        });
        if (count == 0)
            Mistake(open, place, Say(JsonMistake::NoLevel));
        if (count > MaxLevels)
            Mistake(open, place, Say(JsonMistake::TooManyLevels).Count(count).Expected(MaxLevels));
        return records;
    }

    // Returns a record even for a bad level, with zeros where nothing could be read. NUMBER is the
    // level's index from 0 and goes into the place of each mistake.
    LevelRecord ReadLevel(int number) {
        constexpr int depth = 2;
        const JsonPlace level{JsonPlace::Level, number};
        LevelRecord record{};
        if (Peek() != '{') {
            const Seen v = Value(depth);
            Mistake(v.offset, level, Say(JsonMistake::LevelNotAnObject).Value(v));
            return record;
        }
        std::bitset<RecordFieldCount> seen;
        QStringList keys;
        const qsizetype close = Members(depth, [&](const QString& key, qsizetype keyAt) {
            if (Repeated(keys, key, keyAt, level))
                return;
            const RecordField* field =
                std::find_if(std::begin(RecordFields), std::end(RecordFields),
                             [&](const RecordField& f) { return key == QLatin1String(f.key); });
            if (field == std::end(RecordFields)) {
                Mistake(keyAt, level, Say(JsonMistake::UnknownKey).Key(key));
                Value(depth + 1);
                return;
            }
            // Marked before the value is read, so a field with a bad value is not told as missing
            // as well. The bit is the field's index in RecordFields, which the loop below uses
            // again.
            seen.set(std::size_t(field - std::begin(RecordFields)));
            // The readers write straight into the record from here on, and each must keep to its
            // own field's bytes.
            std::uint8_t* out = &record[std::size_t(field->offset)];
            if (field->offset == LevelRecordOffset::Name) {
                ReadName(number, out);
            } else if (field->offset == LevelRecordOffset::Params) {
                ReadNumbers(ParamCount, {JsonPlace::Params, number}, {JsonPlace::Param, number},
                            out);
            } else if (const CellLayout* layout = LayoutOf(field->layer)) {
                ReadGrid(*layout, {JsonPlace::Grid, number, field->layer}, out);
            }
        });
        for (std::size_t i = 0; i < seen.size(); ++i) {
            if (!seen.test(i))
                Mistake(close, level,
                        Say(JsonMistake::MissingKey).Key(QLatin1String(RecordFields[i].key)));
        }
        return record;
    }

    // ITEMPLACE is each item's, its index set to the item's number.
    void ReadNumbers(int count, const JsonPlace& place, JsonPlace itemPlace, std::uint8_t* out) {
        constexpr int depth = 4;
        if (Peek() != '[') {
            const Seen v = Value(depth);
            Mistake(v.offset, place, Say(JsonMistake::NotNumbers).Value(v).Expected(count));
            return;
        }
        const qsizetype open = at_;
        // Items past COUNT are read for their syntax but neither checked as bytes nor written,
        // which keeps OUT within its field. With COUNT 3, [1,2,3,4] writes three bytes and is told
        // as 4 found where 3 were expected.
        const int found = Items(depth, [&](int i) {
            const Seen v = Value(depth + 1);
            itemPlace.index = i;
            if (i < count)
                out[i] = ByteOf(v, itemPlace);
        });
        if (found != count)
            Mistake(open, place, Say(JsonMistake::NumberCount).Count(found).Expected(count));
    }

    // The order of the checks picks the message: 4.5 is not whole, 256 and -5 are out of range,
    // and 4.0 is a good value in the wrong form, told with the 4 it should be. Each mistake yields
    // 0.
    std::uint8_t ByteOf(const Seen& v, const JsonPlace& place) {
        if (v.type != Seen::Number) {
            Mistake(v.offset, place, Say(JsonMistake::NotAByte).Value(v));
            return 0;
        }
        const double d = v.number;
        if (std::isfinite(d) && d != std::floor(d)) {
            Mistake(v.offset, place, Say(JsonMistake::NotWhole).Value(v));
            return 0;
        }
        // Must come before the cast below, as converting a double that does not fit the integer
        // type is undefined.
        if (!(d >= 0 && d <= 255)) {
            Mistake(v.offset, place, Say(JsonMistake::OutOfRange).Value(v));
            return 0;
        }
        // A code is digits, as the form writes it: 4, never 4.0, 4e0 or -0.
        const auto byte = static_cast<std::uint8_t>(d);
        if (!std::all_of(v.numberText.begin(), v.numberText.end(), IsDigit)) {
            Mistake(v.offset, place, Say(JsonMistake::NotDigits).Value(v).Expected(byte));
            return 0;
        }
        return byte;
    }

    // PLACE names the level and the layer.
    void ReadGrid(const CellLayout& f, const JsonPlace& place, std::uint8_t* out) {
        constexpr int depth = 3;
        if (Peek() != '[') {
            const Seen v = Value(depth);
            Mistake(v.offset, place, Say(JsonMistake::NotRows).Value(v).Expected(f.rows));
            return;
        }
        const qsizetype open = at_;
        const int rows = Items(depth, [&](int r) {
            // A row too many has no place in the record, so it is only passed over; the count told
            // below includes it.
            if (r >= f.rows) {
                Value(depth + 1);
                return;
            }
            JsonPlace row = place;
            row.part = JsonPlace::Row;
            row.row = r;
            JsonPlace cell = row;
            cell.part = JsonPlace::Cell;
            // Cells lie row after row: with 10 columns, row 2 begins at out + 20. A row of the
            // wrong length is told for that row and does not shift the ones after it.
            ReadNumbers(f.columns, row, cell, out + r * f.columns);
        });
        if (rows != f.rows)
            Mistake(open, place, Say(JsonMistake::RowCount).Count(rows).Expected(f.rows));
    }

    // The name of level NUMBER.
    void ReadName(int number, std::uint8_t* out) {
        constexpr int depth = 3;
        const JsonPlace place{JsonPlace::Name, number};
        const qsizetype start = at_;
        if (Peek() == '"') {
            // String has moved past the closing quote, so the early returns below leave the cursor
            // where Members expects it. OUT then keeps the zeros of the new record.
            const QString text = String();
            const NameCheck check = CheckNameText(text);
            switch (check.fault) {
            case NameCheck::Control:
                Mistake(start, place, Say(JsonMistake::NameControl).Code(check.character));
                return;
            case NameCheck::LoneSurrogate:
                Mistake(start, place, Say(JsonMistake::NameSurrogate));
                return;
            case NameCheck::TooLong:
                Mistake(start, place,
                        Say(JsonMistake::NameTooLong).Count(check.bytes).Expected(NameSize));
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
            Mistake(v.offset, place, Say(JsonMistake::NotAName).Value(v));
            return;
        }
        // The other form of a name is an object with the single key "bytes", holding exactly
        // NameSize numbers. BYTES and OTHER note whether that key came and whether any different
        // one did.
        bool bytes = false;
        bool other = false;
        QStringList keys;
        Members(depth, [&](const QString& key, qsizetype keyAt) {
            if (Repeated(keys, key, keyAt, place))
                return;
            if (key == QLatin1String("bytes")) {
                bytes = true;
                ReadNumbers(NameSize, {JsonPlace::NameBytes, number}, {JsonPlace::NameByte, number},
                            out);
            } else {
                other = true;
                Value(depth + 1);
            }
        });
        if (!bytes || other) {
            // Members has already read the object, so there is no Seen from Value to report; this
            // one carries just the type that the message needs.
            Seen object;
            object.type = Seen::Object;
            Mistake(start, place, Say(JsonMistake::NotAName).Value(object));
        }
    }

    // A reference, so the text must outlive the Reader; LevelsFromJson keeps to this by using it
    // within one statement.
    const QByteArray& text_;
    qsizetype at_ = 0;
    std::vector<JsonMistake> mistakes_;
    bool more_ = false;
};

} // namespace

// MISTAKES must not be empty, as front() is used for the message, which is that of the first
// mistake in the text. The base is initialised before mistakes_ is, so the vector is still whole
// when front() is read.
JsonMistakes::JsonMistakes(std::vector<JsonMistake> mistakes, bool more)
    : LevelJsonError(mistakes.front().RussianText()), mistakes_(std::move(mistakes)), more_(more) {}

std::vector<LevelRecord> LevelsFromJson(const QByteArray& json) {
    // Checked apart from the Reader, which would tell an empty text as a missing value. The offset
    // is -1 because this mistake belongs to no place in the text.
    if (json.trimmed().isEmpty()) {
        JsonMistake empty;
        empty.kind = JsonMistake::EmptyText;
        empty.offset = -1;
        throw JsonMistakes({empty}, false);
    }
    return Reader(json).Levels();
}
