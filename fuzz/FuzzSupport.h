#pragma once

// What the fuzz targets share: input decoding, a copy of the whole store, and
// reference rules written apart from the core, so that the two can disagree.

#include "Errors.h"
#include "LevelStore.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iterator>
#include <optional>

namespace fuzz {

[[noreturn]] inline void Fail(const char* what, const char* where, const char* detail = "") {
    std::fprintf(stderr, "fuzz check failed at %s: %s %s\n", where, what, detail);
    std::fflush(stderr);
    std::abort();
}

#define FUZZ_STRINGIFY2(x) #x
#define FUZZ_STRINGIFY(x) FUZZ_STRINGIFY2(x)
#define FUZZ_HERE __FILE__ ":" FUZZ_STRINGIFY(__LINE__)
#define FUZZ_CHECK(cond) ((cond) ? void(0) : fuzz::Fail(#cond, FUZZ_HERE))

inline QString Utf8(const std::uint8_t* data, std::size_t size) {
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The input's text up to its first newline, and the bytes after it, which
// pick slots and cells. Without a newline the whole input is text, so that
// plain lines work as seeds.
struct Input {
    QString text;
    const std::uint8_t* tail = nullptr;
    std::size_t tailSize = 0;

    std::uint8_t Tail(std::size_t i, std::uint8_t fallback) const {
        return i < tailSize ? tail[i] : fallback;
    }
};

inline Input SplitInput(const std::uint8_t* data, std::size_t size) {
    Input input;
    // memchr must not see the null pointer an empty input may come with.
    const void* newline = size ? std::memchr(data, '\n', size) : nullptr;
    if (!newline) {
        input.text = Utf8(data, size);
        return input;
    }
    const auto textSize = std::size_t(static_cast<const std::uint8_t*>(newline) - data);
    input.text = Utf8(data, textSize);
    input.tail = data + textSize + 1;
    input.tailSize = size - textSize - 1;
    return input;
}

// Mostly a slot of the store, sometimes a number well outside it.
inline int PickSlot(std::uint8_t b) {
    static constexpr int outside[] = {-1,          LevelSlots, LevelSlots + 1,
                                      -LevelSlots, INT_MIN,    INT_MAX};
    if (b < 200)
        return b % LevelSlots;
    return outside[std::size_t(b - 200) % std::size(outside)];
}

// A grid column or row: mostly -2..17, sometimes far off.
inline int PickCoordinate(std::uint8_t b) {
    static constexpr int far[] = {-1000, 255, 256, 1000, INT_MIN, INT_MAX};
    if (b < 200)
        return b % 20 - 2;
    return far[std::size_t(b - 200) % std::size(far)];
}

// An optional sign and one or more ASCII digits, of any length.
inline bool RefWholeNumber(QStringView text) {
    if (text.startsWith(u'+') || text.startsWith(u'-'))
        text = text.mid(1);
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return false;
    }
    return true;
}

// A whole number that fits signed 32 bits. Compares digit strings, so that
// no arithmetic on the input can overflow.
inline std::optional<int> RefInt(QStringView text) {
    if (!RefWholeNumber(text))
        return std::nullopt;
    const bool negative = text.startsWith(u'-');
    QStringView digits = text.startsWith(u'+') || negative ? text.mid(1) : text;
    while (digits.size() > 1 && digits.startsWith(u'0'))
        digits = digits.mid(1);
    const QStringView limit = negative ? u"2147483648" : u"2147483647";
    if (digits.size() > limit.size() || (digits.size() == limit.size() && digits > limit))
        return std::nullopt;
    long long value = 0;
    for (QChar c : digits)
        value = value * 10 + (c.unicode() - u'0');
    return int(negative ? -value : value);
}

inline bool RefInStore(int slot) {
    return slot >= 0 && slot < LevelSlots;
}

inline std::uint8_t RefLowByte(int value) {
    return std::uint8_t(std::uint32_t(value) % 256u);
}

// Enters a parameter line into one slot's bytes: fields from the first on,
// until one is no number, which stores 0 and ends. Returns the fields looked
// at, run together.
inline QString RefEnterParams(QStringView line, std::uint8_t (&row)[ParamBytes]) {
    const QList<QStringView> parts = line.split(u',');
    QString looked;
    for (int k = 0; k < ParamBytes; ++k) {
        const QStringView field = k < parts.size() ? parts[k] : QStringView();
        looked += field;
        const std::optional<int> value = RefInt(field);
        if (!value) {
            row[k] = 0;
            break;
        }
        row[k] = RefLowByte(*value);
    }
    return looked;
}

// Every table of every slot and the current slot.
struct Store {
    std::uint8_t names[LevelSlots][NameBytes];
    std::uint8_t bricks[LevelSlots][BrickBytes];
    std::uint8_t bonuses[LevelSlots][BonusBytes];
    std::uint8_t enemies[LevelSlots][EnemyBytes];
    std::uint8_t params[LevelSlots][ParamBytes];
    int level;

    void FromReal() {
        std::memcpy(names, LevelNames, sizeof names);
        std::memcpy(bricks, Bricks, sizeof bricks);
        std::memcpy(bonuses, Bonuses, sizeof bonuses);
        std::memcpy(enemies, Enemies, sizeof enemies);
        std::memcpy(params, Params, sizeof params);
        level = CurrentLevel;
    }

    void ToReal() const {
        std::memcpy(LevelNames, names, sizeof names);
        std::memcpy(Bricks, bricks, sizeof bricks);
        std::memcpy(Bonuses, bonuses, sizeof bonuses);
        std::memcpy(Enemies, enemies, sizeof enemies);
        std::memcpy(Params, params, sizeof params);
        CurrentLevel = level;
    }

    // Bytes that differ from cell to cell and slot to slot, so that a stray
    // write is seen whatever value it writes. The table stays as it was.
    void Scramble(std::uint8_t seed);
};

namespace detail {

inline void ScrambleBytes(std::uint32_t seed, std::uint8_t* bytes, std::size_t n) {
    std::uint32_t x = seed * 2654435761u + 1;
    for (std::size_t i = 0; i < n; ++i) {
        x = x * 1664525u + 1013904223u;
        bytes[i] = std::uint8_t(x >> 24);
    }
}

} // namespace detail

// Each pattern is made once: making it costs more than a whole run of a target.
inline void Store::Scramble(std::uint8_t seed) {
    static Store made[256];
    static bool done[256];
    Store& pattern = made[seed];
    if (!done[seed]) {
        detail::ScrambleBytes(seed, &pattern.names[0][0], sizeof names);
        detail::ScrambleBytes(seed + 256u, &pattern.bricks[0][0], sizeof bricks);
        detail::ScrambleBytes(seed + 512u, &pattern.bonuses[0][0], sizeof bonuses);
        detail::ScrambleBytes(seed + 768u, &pattern.enemies[0][0], sizeof enemies);
        detail::ScrambleBytes(seed + 1024u, &pattern.params[0][0], sizeof params);
        done[seed] = true;
    }
    const int keep = level;
    *this = pattern;
    level = keep;
}

// Aborts, naming the first differing byte, unless the real store equals EXPECTED.
inline void CheckStore(const Store& expected, const char* where) {
    struct Table {
        const char* name;
        const std::uint8_t* want;
        const std::uint8_t* have;
        std::size_t rowSize;
    };
    const Table tables[] = {
        {"LevelNames", &expected.names[0][0], &LevelNames[0][0], NameBytes},
        {"Bricks", &expected.bricks[0][0], &Bricks[0][0], BrickBytes},
        {"Bonuses", &expected.bonuses[0][0], &Bonuses[0][0], BonusBytes},
        {"Enemies", &expected.enemies[0][0], &Enemies[0][0], EnemyBytes},
        {"Params", &expected.params[0][0], &Params[0][0], ParamBytes},
    };
    for (const Table& t : tables) {
        const std::size_t size = t.rowSize * LevelSlots;
        if (std::memcmp(t.want, t.have, size) == 0)
            continue;
        std::size_t i = 0;
        while (t.want[i] == t.have[i])
            ++i;
        char detail[160];
        std::snprintf(detail, sizeof detail, "%s[%zu][%zu] is %d, expected %d", t.name,
                      i / t.rowSize, i % t.rowSize, t.have[i], t.want[i]);
        Fail("store differs:", where, detail);
    }
    if (CurrentLevel != expected.level) {
        char detail[80];
        std::snprintf(detail, sizeof detail, "CurrentLevel is %d, expected %d", CurrentLevel,
                      expected.level);
        Fail("store differs:", where, detail);
    }
}

// Which of the exceptions the core documents came out of a call.
enum class Thrown { Nothing, Convert, LevelRange, Save };

// Runs F; any exception the core does not document aborts.
template <class F> Thrown Run(F&& f) {
    try {
        f();
        return Thrown::Nothing;
    } catch (const ConvertError&) {
        return Thrown::Convert;
    } catch (const LevelRangeError&) {
        return Thrown::LevelRange;
    } catch (const SaveError&) {
        return Thrown::Save;
    } catch (const std::exception& e) {
        Fail("unexpected exception:", FUZZ_HERE, e.what());
    } catch (...) {
        Fail("unexpected exception", FUZZ_HERE);
    }
}

} // namespace fuzz
