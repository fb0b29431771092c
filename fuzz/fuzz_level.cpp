// EnterLevel. Input: the level text, then optionally a newline and a byte
// for the slot selected before.
#include "FuzzSupport.h"

#include "LevelStore.h"

using namespace fuzz;

namespace {

Store before;
Store expected;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Input input = SplitInput(data, size);
    const QString& text = input.text;
    before.Scramble(input.Tail(1, 0));
    before.level = input.Tail(0, 42) % LevelSlots;
    before.ToReal();

    const Thrown thrown = Run([&] { EnterLevel(text); });
    FUZZ_CHECK(RefInStore(CurrentLevel));

    expected = before;
    if (!RefWholeNumber(text)) {
        // No number at all selects slot 0 without a word.
        FUZZ_CHECK(thrown == Thrown::Nothing);
        expected.level = 0;
    } else if (const std::optional<int> level = RefInt(text); level && RefInStore(*level)) {
        FUZZ_CHECK(thrown == Thrown::Nothing);
        expected.level = *level;
    } else {
        FUZZ_CHECK(thrown == Thrown::LevelRange);
    }
    CheckStore(expected, FUZZ_HERE);
    return 0;
}
