// skd export then import. Input: any bytes; the whole records in it (at most
// a full set) are a levels file, which must come back byte for byte. show and
// check take the same levels without fault.
#include "FuzzSupport.h"

#include "SkdJson.h"
#include "SkdText.h"

#include <algorithm>

using namespace fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t count = std::min(size / LevelRecordSize, std::size_t(MaxLevels));
    if (count == 0)
        return 0;
    std::vector<LevelRecord> levels(count);
    for (std::size_t i = 0; i < count; ++i)
        std::memcpy(levels[i].data(), data + i * LevelRecordSize, LevelRecordSize);

    const QByteArray json = LevelsToJson(levels);
    std::vector<LevelRecord> back;
    try {
        back = LevelsFromJson(json);
    } catch (const SkdError& e) {
        Fail("exported JSON refused:", FUZZ_HERE, e.what());
    }
    FUZZ_CHECK(back == levels);
    const QByteArray bytes = JoinLevelRecords(back);
    FUZZ_CHECK(bytes.size() == qsizetype(count * LevelRecordSize));
    FUZZ_CHECK(std::memcmp(bytes.constData(), data, std::size_t(bytes.size())) == 0);

    for (std::size_t i = 0; i < count; ++i) {
        FUZZ_CHECK(LevelText(levels[i], int(i)).count('\n') == 1 + 1 + 3 + 16 + 8 + 8 + 2);
        for (const QByteArray& problem : LevelProblems(levels[i], int(i)))
            FUZZ_CHECK(!problem.contains('\n'));
    }
    return 0;
}
