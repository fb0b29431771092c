/*
 * Turns a level's fixed-length name bytes into text and back, and checks text before it is stored.
 * Reading is strict: NameAsText gives text only if it encodes to the very same bytes, and the
 * display functions fall back to a list of numbers otherwise. To write, CheckNameText comes first,
 * then NameFromText; IsNameText runs both and reads the result back.
 */
#include "LevelName.h"

#include <QList>
#include <QStringDecoder>
#include <algorithm>
#include <cstring>

namespace {

// C0 and C1 controls and DEL.
bool IsControl(char16_t c) {
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}

// Letters, marks, numbers, punctuation, symbols and spaces: what a diff shows
// as it is. Controls, invisible format characters and unassigned ones make a
// name be shown byte by byte.
bool IsVisible(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return false;
    default:
        return true;
    }
}

} // namespace

std::optional<QString> NameAsText(const std::uint8_t* name) {
    const char* bytes = reinterpret_cast<const char*>(name);
    // A name that fills the field has no zero to find, so its length is NameBytes. Bytes 97 98 0
    // 99 give length 2, then fail on the 99.
    const char* end = static_cast<const char*>(std::memchr(bytes, 0, NameBytes));
    const int length = end ? int(end - bytes) : NameBytes;
    for (int i = length; i < NameBytes; ++i) {
        if (bytes[i] != 0)
            return std::nullopt;
    }
    const QByteArray text8(bytes, length);
    // ConvertInitialBom keeps a leading byte order mark as U+FEFF, which IsVisible refuses;
    // Stateless makes a sequence cut off at the end an error.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom |
                                                     QStringDecoder::Flag::Stateless);
    const QString text = decoder(text8);
    // Only text that comes back as the same bytes is text.
    if (decoder.hasError() || text.toUtf8() != text8)
        return std::nullopt;
    // Code points, not UTF-16 units, or a surrogate pair would be refused by its halves.
    for (const char32_t c : text.toUcs4()) {
        if (!IsVisible(c))
            return std::nullopt;
    }
    return text;
}

std::optional<QString> NameAsText(const LevelRecord& record) {
    return NameAsText(&record[LevelRecordOffset::Name]);
}

NameCheck CheckNameText(QStringView text) {
    NameCheck check;
    for (const QChar c : text) {
        if (IsControl(c.unicode())) {
            check.fault = NameCheck::Control;
            check.character = c.unicode();
            return check;
        }
    }
    // Comes before the count because toUtf8 would replace a lone surrogate and hide it.
    if (!text.isValidUtf16()) {
        check.fault = NameCheck::LoneSurrogate;
        return check;
    }
    // The limit is in bytes, not characters: seven Cyrillic letters take 14.
    check.bytes = text.toUtf8().size();
    if (check.bytes > NameBytes)
        check.fault = NameCheck::TooLong;
    return check;
}

bool IsNameText(QStringView text) {
    if (CheckNameText(text).fault != NameCheck::None)
        return false;
    // U+200B passes CheckNameText but is a format character, so reading it back gives nullopt.
    const NameField name = NameFromText(text);
    const std::optional<QString> back = NameAsText(name.data());
    return back && *back == text;
}

NameField NameFromText(QStringView text) {
    NameField name{};
    const QByteArray bytes = text.toUtf8();
    // The cap keeps the copy inside the field, but on a longer text it may cut a character in
    // half.
    std::memcpy(name.data(), bytes.constData(),
                std::size_t(std::min<qsizetype>(bytes.size(), NameBytes)));
    return name;
}

QString NameByteList(const std::uint8_t* name) {
    QString list;
    for (int i = 0; i < NameBytes; ++i) {
        if (i)
            list += u' ';
        list += QString::number(name[i]);
    }
    return list;
}

QString DisplayedName(const std::uint8_t* name) {
    if (const std::optional<QString> text = NameAsText(name))
        return *text;
    return QStringLiteral("(байты) ") + NameByteList(name);
}

QString NameInLine(const std::uint8_t* name) {
    const std::optional<QString> text = NameAsText(name);
    if (!text)
        return DisplayedName(name);
    // An all-zero name is valid empty text; without this it would show as an empty pair of quotes.
    if (text->isEmpty())
        return QString();
    return QStringLiteral("«") + *text + QStringLiteral("»");
}
