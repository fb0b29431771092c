// skd import's reading of JSON. Input: any bytes as the JSON text. Either it
// is refused with a message that names a place, or the levels it gives export
// to JSON that reads back as the same levels, and that JSON exports unchanged.
#include "FuzzSupport.h"

#include "SkdJson.h"

using namespace fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray json =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    std::vector<LevelRecord> levels;
    try {
        levels = LevelsFromJson(json);
    } catch (const SkdError& e) {
        FUZZ_CHECK(!e.message().isEmpty());
        FUZZ_CHECK(!e.message().contains(u'\n'));
        return 0;
    }
    FUZZ_CHECK(!levels.empty() && levels.size() <= std::size_t(MaxLevels));
    const QByteArray exported = LevelsToJson(levels);
    std::vector<LevelRecord> again;
    try {
        again = LevelsFromJson(exported);
    } catch (const SkdError& e) {
        Fail("exported JSON refused:", FUZZ_HERE, e.what());
    }
    FUZZ_CHECK(again == levels);
    FUZZ_CHECK(LevelsToJson(again) == exported);
    return 0;
}
