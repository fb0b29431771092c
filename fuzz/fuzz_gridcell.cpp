// StoreGridCell and GridCellText. Input: the cell's text, then optionally a
// newline and four bytes: slot, column, row, and a seed for the store.
#include "FuzzSupport.h"

#include "BrickGrid.h"

using namespace fuzz;

namespace {

Store before;
Store expected;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Input input = SplitInput(data, size);
    const QString& text = input.text;
    const int slot = PickSlot(input.Tail(0, 0));
    const int column = PickCoordinate(input.Tail(1, 2));
    const int row = PickCoordinate(input.Tail(2, 2));
    before.Scramble(input.Tail(3, 0));
    before.level = 0;
    before.ToReal();

    const bool inside = RefInStore(slot) && column >= 0 && column < 16 && row >= 0 && row < 16;
    const std::optional<int> value = RefInt(text);
    const Thrown thrown = Run([&] { StoreGridCell(slot, column, row, text); });
    FUZZ_CHECK(thrown == (value ? Thrown::Nothing : Thrown::Convert));

    expected = before;
    // Grid column c, row r is the layer's row c, column r.
    if (value && inside)
        expected.bricks[slot][column * 16 + row] = RefLowByte(*value);
    CheckStore(expected, FUZZ_HERE);

    const QString shown = GridCellText(slot, column, row);
    if (inside)
        FUZZ_CHECK(shown == QString::number(expected.bricks[slot][column * 16 + row]));
    else
        FUZZ_CHECK(shown.isNull());
    return 0;
}
