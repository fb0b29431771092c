// SplitParamLine and EnterParamLine. Input: the line, then optionally a
// newline and two bytes: the slot, and a seed for the store's other content.
#include "FuzzSupport.h"

#include "ParamLine.h"

#include <tuple>

using namespace fuzz;

namespace {

Store before;
Store expected;

// The split hands back a fixed list; the line's fields past it are dropped.
static_assert(std::tuple_size_v<ParamFieldList> == 20);

void CheckSplit(const QString& line) {
    const ParamFieldList fields = SplitParamLine(line);
    const QList<QStringView> parts = QStringView(line).split(u',');
    // Missing fields are empty.
    for (int k = 0; k < ParamFieldCount; ++k)
        FUZZ_CHECK(fields[std::size_t(k)] == (k < parts.size() ? parts[k] : QStringView()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Input input = SplitInput(data, size);
    const QString& line = input.text;
    const int slot = PickSlot(input.Tail(0, 0));
    before.Scramble(input.Tail(1, 0));
    before.level = 0;
    before.ToReal();

    CheckSplit(line);

    ParamTrace trace;
    FUZZ_CHECK(Run([&] { trace = EnterParamLine(line, slot); }) == Thrown::Nothing);

    expected = before;
    if (!RefInStore(slot)) {
        CheckStore(expected, FUZZ_HERE);
        FUZZ_CHECK(trace.echo.isEmpty() && trace.fields.isEmpty() && trace.values.isEmpty());
        return 0;
    }
    const QString looked = RefEnterParams(line, expected.params[slot]);
    CheckStore(expected, FUZZ_HERE);
    FUZZ_CHECK(trace.echo == line);
    FUZZ_CHECK(trace.fields == looked);
    QString values;
    for (std::uint8_t b : expected.params[slot])
        values += QString::number(b) + u' ';
    FUZZ_CHECK(trace.values == values);
    return 0;
}
