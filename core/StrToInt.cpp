/*
 * Parses signed decimal text by hand: TryStrToInt does the work, StrToInt turns its empty result
 * into an exception, and IsWholeNumberText checks the shape without the range.
 */
#include "StrToInt.h"

#include "Errors.h"

namespace {

bool IsAsciiDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

} // namespace

bool IsWholeNumberText(QStringView text) {
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    // Stops empty text and a lone sign.
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i) {
        if (!IsAsciiDigit(text[i]))
            return false;
    }
    return true;
}

std::optional<int> TryStrToInt(QStringView text) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == text.size())
        return std::nullopt;

    // The negative side reaches one further: "-2147483648" parses, "2147483648" does not.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (!IsAsciiDigit(text[i]))
            return std::nullopt;
        value = value * 10 + (text[i].unicode() - u'0');
        // Tested after each digit, so value cannot overflow 64 bits however long the text is.
        if (value > limit)
            return std::nullopt;
    }
    return static_cast<int>(negative ? -value : value);
}

int StrToInt(QStringView text) {
    if (const std::optional<int> value = TryStrToInt(text))
        return *value;
    throw ConvertError(text);
}
