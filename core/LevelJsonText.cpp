// The JSON reader's mistakes in words: English for the level tool, Russian
// for the editor. Every value a mistake quotes is short already, so that no
// message grows with the input.
#include "LevelJson.h"

#include "CellLayout.h"

namespace {

// Gives the digits that follow "U+": upper-case hex padded with zeros to four. Code 31 becomes
// 001F, while 0x1F600 keeps its five digits, since rightJustified cuts nothing unless told to.
QString CodePoint(uint c) {
    return QString::number(c, 16).toUpper().rightJustified(4, u'0');
}

QString Quoted(const QString& key) {
    return QString::fromUtf8(JsonString(key));
}

// A layer without a layout gives an empty string. EnglishPlace relies on that: it asks for the key
// before it looks at the part, so the call is also made for places that have no layer.
QString LayerKey(int layer) {
    const CellLayout* layout = LayoutOf(layer);
    return layout ? QString(QLatin1String(layout->key)) : QString();
}

QString LayerTitle(int layer) {
    const CellLayout* layout = LayoutOf(layer);
    return layout ? QString::fromUtf8(layout->title) : QString();
}

// The whole line: the place, what is wrong there, and where it is in the text.
QString Line(const JsonMistake& m, const QString& place, const QString& what, const QString& at,
             const QString& inText) {
    // A negative offset marks a mistake with no position in the text. The place is dropped along
    // with it, so WHAT has to make sense alone.
    if (m.offset < 0)
        return what;
    if (m.IsSyntax())
        return at + QStringLiteral(": ") + what;
    const QString said = place.isEmpty() ? what : place + QStringLiteral(": ") + what;
    return said + inText;
}

// English.

// "1 row", "0 rows", "15 rows".
QString Counted(qint64 count, const char* what) {
    // The plural is made by adding an s, so WHAT has to be a noun that takes one, given in the
    // singular.
    return QStringLiteral("%1 %2%3").arg(count).arg(QLatin1String(what),
                                                    count == 1 ? QString() : QStringLiteral("s"));
}

// Numbers are printed as the place holds them, with nothing added, so whoever fills in a JsonPlace
// decides whether counting starts at 0 or 1. The result has no colon at its end, because Line puts
// one between it and the mistake.
QString EnglishPlace(const JsonPlace& p) {
    // Ends in a colon and a blank for the parts that follow it, so the Level case can't return it
    // and builds its text anew.
    QString level = QStringLiteral("level %1").arg(p.level) + QStringLiteral(": ");
    QString grid = level + LayerKey(p.layer);
    switch (p.part) {
    case JsonPlace::Nowhere:
        return QString();
    case JsonPlace::Levels:
        return QStringLiteral("levels");
    case JsonPlace::Level:
        return QStringLiteral("level %1").arg(p.level);
    case JsonPlace::Name:
        return level + QStringLiteral("name");
    case JsonPlace::NameBytes:
        return level + QStringLiteral("name bytes");
    case JsonPlace::NameByte:
        return level + QStringLiteral("name byte %1").arg(p.index);
    case JsonPlace::Params:
        return level + QStringLiteral("params");
    case JsonPlace::Param:
        return level + QStringLiteral("parameter %1").arg(p.index);
    case JsonPlace::Grid:
        return grid;
    case JsonPlace::Row:
        return grid + QStringLiteral(" row %1").arg(p.row);
    case JsonPlace::Cell:
        return grid + QStringLiteral(" row %1 column %2").arg(p.row).arg(p.index);
    }
    // The switch has no default, so a compiler that checks for it can report a newly added part. A
    // value no case takes ends here as an empty place.
    return QString();
}

// Strings, arrays and objects are named by their type alone, so their contents never get into a
// message. The result stands at the head of a sentence, as in "an array, expected an object".
QString English(const JsonValue& v) {
    switch (v.type) {
    case JsonValue::Null:
        return QStringLiteral("null");
    case JsonValue::False:
        return QStringLiteral("false");
    case JsonValue::True:
        return QStringLiteral("true");
    case JsonValue::Number:
        // An empty number text means there is nothing to quote, and the digit count is shown in
        // its place: "a number of 400 digits".
        return v.number.isEmpty() ? QStringLiteral("a number of %1 digits").arg(v.digits)
                                  : v.number;
    case JsonValue::String:
        return QStringLiteral("a string");
    case JsonValue::Array:
        return QStringLiteral("an array");
    case JsonValue::Object:
        return QStringLiteral("an object");
    }
    return QString();
}

QString English(const JsonFound& f) {
    switch (f.type) {
    case JsonFound::End:
        return QStringLiteral("the end of the text");
    case JsonFound::Control:
        return QStringLiteral("the control character U+%1").arg(CodePoint(f.code));
    case JsonFound::Word:
        // A cut word gets its ellipsis inside the quotes: abcdef cut after four letters reads
        // 'abcd…'. The text is joined on, not passed to arg, so a % in it has no effect.
        return u'\'' + f.text + (f.cut ? QStringLiteral("…'") : QStringLiteral("'"));
    case JsonFound::Character:
        return u'\'' + f.text + u'\'';
    case JsonFound::Byte:
        // At least two hex digits, in lower case: byte 10 gives 0x0a. Code points go through
        // CodePoint instead and come out in upper case with four or more.
        return QStringLiteral("the byte 0x%1").arg(f.code, 2, 16, QChar(u'0'));
    }
    return QString();
}

QString EnglishWhat(const JsonMistake& m) {
    // Both texts are made before the kind is looked at, so also for mistakes that use neither. The
    // functions that make them must therefore cope with a value or a find left at its default.
    const QString value = English(m.value);
    const QString found = English(m.found);
    // Used by NoItemEnd and NoMemberEnd, where a comma is one of the two things allowed. It is
    // empty unless the flag is set, so both can append it without a test.
    const QString comma = m.missingComma ? QStringLiteral(" — a missing comma?") : QString();
    switch (m.kind) {
    case JsonMistake::ByteOrderMark:
        return QStringLiteral("a byte order mark, which JSON text does not begin with");
    case JsonMistake::TextAfterValue:
        return QStringLiteral("expected the end of the text after the JSON value, found ") + found;
    case JsonMistake::EndInside:
        return QStringLiteral("the text ends inside the %1 opened at line %2 column %3")
            .arg(m.inArray ? QStringLiteral("array") : QStringLiteral("object"))
            .arg(m.openLine)
            .arg(m.openColumn);
    case JsonMistake::TooDeep:
        // EXPECTED changes its meaning with the kind: a limit here and for TooManyLevels and
        // NameTooLong, a required count for NumberCount and RowCount, the number to write for
        // NotDigits.
        return QStringLiteral("nested more than %1 deep").arg(m.expected);
    case JsonMistake::NoItemEnd:
        return QStringLiteral("expected ',' or ']' after an item, found ") + found + comma;
    case JsonMistake::ValueAfterComma:
        return QStringLiteral("a value after ',' — a trailing comma?");
    case JsonMistake::KeyAfterComma:
        return QStringLiteral("a key after ',' — a trailing comma?");
    case JsonMistake::NoKey:
        return QStringLiteral("expected a key in double quotes, found ") + found;
    case JsonMistake::NoColon:
        // One arg call fills both markers and looks for them in the pattern alone. With two calls,
        // a key holding "%2" would be taken for the second marker and have FOUND put into it.
        return QStringLiteral("expected ':' after the key %1, found %2").arg(Quoted(m.key), found);
    case JsonMistake::NoMemberEnd:
        return QStringLiteral("expected ',' or '}' after a value, found ") + found + comma;
    case JsonMistake::NoValue:
        return QStringLiteral("expected a value, found ") + found;
    case JsonMistake::NotANumber:
        return QStringLiteral("not a JSON number: '") + m.token + u'\'';
    case JsonMistake::UnclosedString:
        return QStringLiteral("a string with no closing quote");
    case JsonMistake::LineBreakInString:
        return QStringLiteral("a line break inside a string (written \\n), or a missing quote");
    case JsonMistake::ControlInString:
        return QStringLiteral("the control character U+%1 inside a string (written \\u%1)")
            .arg(CodePoint(m.code));
    case JsonMistake::InvalidUtf8:
        return QStringLiteral("invalid UTF-8 in a string");
    case JsonMistake::ShortUnicodeEscape:
        return QStringLiteral("\\u needs four hex digits");
    case JsonMistake::UnknownEscape:
        return QStringLiteral("an unknown escape \\%1 in a string").arg(QChar(char16_t(m.code)));
    case JsonMistake::EmptyEscape:
        return QStringLiteral("a backslash that escapes nothing in a string");
    case JsonMistake::EmptyText:
        return QStringLiteral("empty, expected {\"levels\": [...]}");
    case JsonMistake::NotAnObject:
        return value + QStringLiteral(", expected an object {\"levels\": [...]}");
    case JsonMistake::UnknownTopKey:
        return QStringLiteral("unknown key %1 beside \"levels\"").arg(Quoted(m.key));
    case JsonMistake::MissingKey:
        return QStringLiteral("no ") + Quoted(m.key);
    case JsonMistake::DuplicateKey:
        return QStringLiteral("duplicate key ") + Quoted(m.key);
    case JsonMistake::NotAnArray:
        return value + QStringLiteral(", expected an array");
    case JsonMistake::NoLevel:
        return QStringLiteral("empty; a levels file holds at least one level");
    case JsonMistake::TooManyLevels:
        return QStringLiteral("%1 levels, at most %2").arg(m.count).arg(m.expected);
    case JsonMistake::LevelNotAnObject:
        return value + QStringLiteral(", expected an object");
    case JsonMistake::UnknownKey:
        return QStringLiteral("unknown key ") + Quoted(m.key);
    case JsonMistake::NotNumbers:
        return value + QStringLiteral(", expected an array of %1 numbers").arg(m.expected);
    case JsonMistake::NumberCount:
        return Counted(m.count, "number") + QStringLiteral(", expected %1").arg(m.expected);
    // This kind and the next two keep apart what is wrong with a byte: null is "expected a number
    // from 0 to 255", 2.5 "is no whole number" and 300 "is out of 0..255".
    case JsonMistake::NotAByte:
        return value + QStringLiteral(", expected a number from 0 to 255");
    case JsonMistake::NotWhole:
        return value + QStringLiteral(" is no whole number");
    case JsonMistake::OutOfRange:
        return value + QStringLiteral(" is out of 0..255");
    // Here the value is whole but its spelling is not, and EXPECTED is the spelling to use: "1e1
    // is not written as a whole number (write 10)".
    case JsonMistake::NotDigits:
        return value +
               QStringLiteral(" is not written as a whole number (write %1)").arg(m.expected);
    case JsonMistake::NotRows:
        return value + QStringLiteral(", expected an array of %1 rows").arg(m.expected);
    case JsonMistake::RowCount:
        return Counted(m.count, "row") + QStringLiteral(", expected %1").arg(m.expected);
    case JsonMistake::NameControl:
        // The 16 is part of the text here, under NotAName and in the Russian messages. It is not
        // taken from NameBytes, so a change of that constant has to be repeated in them by hand.
        return QStringLiteral("holds the control character U+%1; write the name as "
                              "{\"bytes\": [16 numbers]}")
            .arg(CodePoint(m.code));
    case JsonMistake::NameSurrogate:
        return QStringLiteral("not valid Unicode text (a lone surrogate)");
    case JsonMistake::NameTooLong:
        // The count is of UTF-8 bytes, not letters. Nine Cyrillic letters take 18 bytes, so with a
        // limit of 16 this reads "18 bytes in UTF-8, at most 16".
        return QStringLiteral("%1 bytes in UTF-8, at most %2").arg(m.count).arg(m.expected);
    case JsonMistake::NotAName:
        return value + QStringLiteral(", expected a string or {\"bytes\": [16 numbers]}");
    }
    return QString();
}

// Russian.

// A count and its noun in the form the count takes: 1 строка, 3 строки,
// 5 строк, 11 строк, 21 строка.
QString Counted(qint64 count, const char* one, const char* few, const char* many) {
    const qint64 tens = count % 100;
    const qint64 units = count % 10;
    // The teens are tested first, on the last two digits, because their last digit would mislead:
    // 12 and 112 end in 2 but take MANY, while 22 takes FEW. The rest goes by the last digit, and
    // 0 takes MANY.
    const char* form = tens >= 11 && tens <= 14   ? many
                       : units == 1               ? one
                       : units >= 2 && units <= 4 ? few
                                                  : many;
    return QString::number(count) + u' ' + QString::fromUtf8(form);
}

// A count after "из", the noun in the genitive: из 1 цифры, из 2 цифр,
// из 11 цифр, из 21 цифры.
QString Of(qint64 count, const char* one, const char* many) {
    // The genitive needs just two forms, so there is no FEW. 101 takes ONE; 111 ends in 1 as well
    // but is ruled out by its last two digits.
    const bool single = count % 10 == 1 && count % 100 != 11;
    return QStringLiteral("из ") + QString::number(count) + u' ' +
           QString::fromUtf8(single ? one : many);
}

QString RussianPlace(const JsonPlace& p) {
    // Has no separator at its end, unlike the English prefix: the parts below bring their own
    // comma, and the Level case can return it as it is.
    QString level = QStringLiteral("уровень %1").arg(p.level);
    QString grid = level + QStringLiteral(", ") + LayerTitle(p.layer);
    switch (p.part) {
    case JsonPlace::Nowhere:
        return QString();
    case JsonPlace::Levels:
        return QStringLiteral("\"levels\"");
    case JsonPlace::Level:
        return level;
    case JsonPlace::Name:
        return level + QStringLiteral(", название");
    case JsonPlace::NameBytes:
        return level + QStringLiteral(", байты названия");
    case JsonPlace::NameByte:
        return level + QStringLiteral(", байт %1 названия").arg(p.index);
    case JsonPlace::Params:
        return level + QStringLiteral(", параметры");
    case JsonPlace::Param:
        return level + QStringLiteral(", параметр %1").arg(p.index);
    case JsonPlace::Grid:
        return grid;
    case JsonPlace::Row:
        return grid + QStringLiteral(", строка %1").arg(p.row);
    case JsonPlace::Cell:
        return grid + QStringLiteral(", строка %1, столбец %2").arg(p.row).arg(p.index);
    }
    return QString();
}

// The nouns are in the nominative, since they lead the sentence: "массив вместо объекта". A
// message that needs another case has to spell out the noun itself, as EndInside does with
// "массива".
QString Russian(const JsonValue& v) {
    switch (v.type) {
    case JsonValue::Null:
        return QStringLiteral("null");
    case JsonValue::False:
        return QStringLiteral("false");
    case JsonValue::True:
        return QStringLiteral("true");
    case JsonValue::Number:
        // Of puts the noun in the genitive to suit the count: "число из 40 цифр", but "число из 41
        // цифры".
        return v.number.isEmpty() ? QStringLiteral("число ") + Of(v.digits, "цифры", "цифр")
                                  : v.number;
    case JsonValue::String:
        return QStringLiteral("текст в кавычках");
    case JsonValue::Array:
        return QStringLiteral("массив");
    case JsonValue::Object:
        return QStringLiteral("объект");
    }
    return QString();
}

QString Russian(const JsonFound& f) {
    switch (f.type) {
    case JsonFound::End:
        return QStringLiteral("конец текста");
    case JsonFound::Control:
        return QStringLiteral("управляющий символ U+%1").arg(CodePoint(f.code));
    case JsonFound::Word:
        return u'«' + f.text + (f.cut ? QStringLiteral("…»") : QStringLiteral("»"));
    case JsonFound::Character:
        return u'«' + f.text + u'»';
    case JsonFound::Byte:
        return QStringLiteral("байт 0x%1").arg(f.code, 2, 16, QChar(u'0'));
    }
    return QString();
}

// Takes the same kinds as EnglishWhat in the same order, so the two can be compared side by side.
// A kind added to one needs a case in the other, or that language's message comes out without its
// words.
QString RussianWhat(const JsonMistake& m) {
    const QString value = Russian(m.value);
    const QString found = Russian(m.found);
    const QString comma = m.missingComma ? QStringLiteral(" — пропущена запятая?") : QString();
    switch (m.kind) {
    case JsonMistake::ByteOrderMark:
        return QStringLiteral("в начале метка порядка байтов (BOM), а текст JSON с неё не "
                              "начинается");
    case JsonMistake::TextAfterValue:
        return QStringLiteral("после значения JSON ожидался конец текста, а здесь ") + found;
    case JsonMistake::EndInside:
        // Both nouns are genitive after "внутри" and masculine, so "открытого" fits either.
        return QStringLiteral("текст кончается внутри %1, открытого в строке %2, столбце %3")
            .arg(m.inArray ? QStringLiteral("массива") : QStringLiteral("объекта"))
            .arg(m.openLine)
            .arg(m.openColumn);
    case JsonMistake::TooDeep:
        return QStringLiteral("глубина вложенности больше %1").arg(m.expected);
    case JsonMistake::NoItemEnd:
        return QStringLiteral("после элемента массива ожидалась «,» или «]», а здесь ") + found +
               comma;
    case JsonMistake::ValueAfterComma:
        return QStringLiteral("после «,» нет значения — лишняя запятая?");
    case JsonMistake::KeyAfterComma:
        return QStringLiteral("после «,» нет ключа — лишняя запятая?");
    case JsonMistake::NoKey:
        return QStringLiteral("ожидался ключ в двойных кавычках, а здесь ") + found;
    case JsonMistake::NoColon:
        // One arg call again, so that a % in the key is left alone.
        return QStringLiteral("после ключа %1 ожидалось «:», а здесь %2").arg(Quoted(m.key), found);
    case JsonMistake::NoMemberEnd:
        return QStringLiteral("после значения ожидалась «,» или «}», а здесь ") + found + comma;
    case JsonMistake::NoValue:
        return QStringLiteral("ожидалось значение, а здесь ") + found;
    case JsonMistake::NotANumber:
        return u'«' + m.token + QStringLiteral("» — не число JSON");
    case JsonMistake::UnclosedString:
        return QStringLiteral("нет закрывающей кавычки");
    case JsonMistake::LineBreakInString:
        return QStringLiteral("перевод строки внутри кавычек (пишется \\n) или пропущена кавычка");
    case JsonMistake::ControlInString:
        return QStringLiteral("управляющий символ U+%1 внутри кавычек (пишется \\u%1)")
            .arg(CodePoint(m.code));
    case JsonMistake::InvalidUtf8:
        return QStringLiteral("неверный UTF-8 внутри кавычек");
    case JsonMistake::ShortUnicodeEscape:
        return QStringLiteral("после \\u нужны четыре шестнадцатеричные цифры");
    case JsonMistake::UnknownEscape:
        return QStringLiteral("неизвестная последовательность \\%1 внутри кавычек")
            .arg(QChar(char16_t(m.code)));
    case JsonMistake::EmptyEscape:
        return QStringLiteral("обратная косая черта внутри кавычек ничего не экранирует");
    case JsonMistake::EmptyText:
        return QStringLiteral("текст пуст, а нужен {\"levels\": [...]}");
    case JsonMistake::NotAnObject:
        return value + QStringLiteral(" вместо объекта {\"levels\": [...]}");
    case JsonMistake::UnknownTopKey:
        return QStringLiteral("неизвестный ключ %1 рядом с \"levels\"").arg(Quoted(m.key));
    case JsonMistake::MissingKey:
        return QStringLiteral("нет ключа ") + Quoted(m.key);
    case JsonMistake::DuplicateKey:
        return QStringLiteral("ключ %1 повторяется").arg(Quoted(m.key));
    case JsonMistake::NotAnArray:
        return value + QStringLiteral(" вместо массива");
    case JsonMistake::NoLevel:
        return QStringLiteral("пустой массив, а нужен хотя бы один уровень");
    case JsonMistake::TooManyLevels:
        // The noun follows the count, as in "21 уровень". The limit stands as a bare number and
        // needs no noun.
        return Counted(m.count, "уровень", "уровня", "уровней") +
               QStringLiteral(", а можно не больше %1").arg(m.expected);
    case JsonMistake::LevelNotAnObject:
        return value + QStringLiteral(" вместо объекта");
    case JsonMistake::UnknownKey:
        return QStringLiteral("неизвестный ключ ") + Quoted(m.key);
    case JsonMistake::NotNumbers:
        return value + QStringLiteral(" вместо массива ") + Of(m.expected, "числа", "чисел");
    case JsonMistake::NumberCount:
        return Counted(m.count, "число", "числа", "чисел") +
               QStringLiteral(" вместо %1").arg(m.expected);
    case JsonMistake::NotAByte:
        return value + QStringLiteral(" вместо числа от 0 до 255");
    case JsonMistake::NotWhole:
        return value + QStringLiteral(" — не целое число");
    case JsonMistake::OutOfRange:
        return value + QStringLiteral(" не входит в 0..255");
    case JsonMistake::NotDigits:
        return value + QStringLiteral(" записано не как целое число (напишите %1)").arg(m.expected);
    case JsonMistake::NotRows:
        return value + QStringLiteral(" вместо массива ") + Of(m.expected, "строки", "строк");
    case JsonMistake::RowCount:
        return Counted(m.count, "строка", "строки", "строк") +
               QStringLiteral(" вместо %1").arg(m.expected);
    case JsonMistake::NameControl:
        return QStringLiteral("управляющий символ U+%1; запишите название как "
                              "{\"bytes\": [16 чисел]}")
            .arg(CodePoint(m.code));
    case JsonMistake::NameSurrogate:
        return QStringLiteral("не текст Юникода (одиночный суррогат)");
    case JsonMistake::NameTooLong:
        // The forms for one and many are alike and only FEW differs: "18 байт", but "22 байта".
        return Counted(m.count, "байт", "байта", "байт") +
               QStringLiteral(" в UTF-8, а можно не больше %1").arg(m.expected);
    case JsonMistake::NotAName:
        return value + QStringLiteral(" вместо текста в кавычках или {\"bytes\": [16 чисел]}");
    }
    return QString();
}

} // namespace

// The position is made once and handed on in two forms, bare for the head of a syntax mistake and
// in brackets for the end of another. Line uses at most one of them, so LINE and COLUMN don't
// matter while the offset is negative.
QString JsonMistake::Text() const {
    const QString at = QStringLiteral("line %1 column %2").arg(line).arg(column);
    return Line(*this, EnglishPlace(place), EnglishWhat(*this), at,
                QStringLiteral(" (") + at + u')');
}

QString JsonMistake::RussianText() const {
    // "Строка" is a row of the grid in RussianPlace but a line of the text here. The words "в
    // тексте" in the brackets below keep the two apart when both stand in one message.
    const QString at = QStringLiteral("строка %1, столбец %2").arg(line).arg(column);
    return Line(*this, RussianPlace(place), RussianWhat(*this), at,
                QStringLiteral(" (в тексте: ") + at + u')');
}
