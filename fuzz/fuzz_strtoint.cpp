// StrToInt and IsWholeNumberText against the reference rules, on the input
// read three ways: as UTF-8, as Latin-1 and as UTF-16.
#include "FuzzSupport.h"

#include "Errors.h"
#include "StrToInt.h"

#include <QString>

using namespace fuzz;

namespace {

void Check(const QString& text) {
    FUZZ_CHECK(IsWholeNumberText(text) == RefWholeNumber(text));
    const std::optional<int> expected = RefInt(text);
    int value = 0;
    QString message;
    const Thrown thrown = Run([&] {
        try {
            value = StrToInt(text);
        } catch (const ConvertError& e) {
            message = e.message();
            throw;
        }
    });
    if (expected) {
        FUZZ_CHECK(thrown == Thrown::Nothing);
        FUZZ_CHECK(value == *expected);
        return;
    }
    FUZZ_CHECK(thrown == Thrown::Convert);
    // The box shows at most the text's first 64 characters.
    const QString shown = text.size() <= 64 ? text : text.left(64) + QChar(0x2026);
    FUZZ_CHECK(message == QStringLiteral("'%1' is not a valid integer value").arg(shown));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Check(Utf8(data, size));
    Check(QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size)));
    QString utf16(qsizetype(size / 2), Qt::Uninitialized);
    for (std::size_t i = 0; i + 1 < size; i += 2)
        utf16[qsizetype(i / 2)] = QChar(char16_t(data[i] | data[i + 1] << 8));
    Check(utf16);
    return 0;
}
