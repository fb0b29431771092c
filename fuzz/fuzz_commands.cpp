// Sequences of editing commands, undos and redos, sent through the command
// layer and applied to a shadow store and history kept here by their own
// rules. The whole store, the history's length and place, and the unsaved
// slots are compared after every command, so that a write outside the
// addressed cells or a step that restores the wrong bytes shows; every saved
// file is compared with the shadow's record.
//
// Input: one command a line, its letter first.
//   L<text>              enter a level number
//   C<mode> <x> <y>      click the picture view
//   D<mode> <x0> <y0> <x1> <y1>  press at the first point and drag to the second
//   W<mode> <cell> <code>  set one cell of the current slot
//   K<mode> <x0> <y0> <x1> <y1> <code>  a brush stroke of CODE from the first point
//   A<mode> <cell> <code>  flood-fill CODE from the cell
//   Q<mode> <x> <y> <w> <h> <code>  fill a rectangle of cells with CODE
//   B, N, E              fill the bricks, the bonuses, the enemies
//   F<mode> <axis>       flip the layer (mode 0: every layer) left to right
//                        (axis 0) or top to bottom (1)
//   M<mode> <dx> <dy>    shift the layer, wrapping at its edges
//   G<col> <row> <text>  convert the grid, which holds the slot's bricks but
//                        for the one cell given
//   P<line>              enter a parameter line into the current slot
//   S<name>              save under the name, kept inside the directory
//   U, R                 undo, redo
//   X<seed>              scramble store and shadow alike (setup only)
// Numbers wrap into the range the command covers, a little past the view.
// Saves go to a private directory holding the folders "sub" and "taken.skd".
#include "FuzzSupport.h"

#include "BrickGrid.h"
#include "CellLayout.h"
#include "Commands.h"
#include "LevelFile.h"
#include "ParamLine.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

using namespace fuzz;

namespace {

constexpr int MaxCommands = 256;
constexpr int MaxSaves = 16;
constexpr int RecordSize = 416;

// Where the clickable cells of a layer lie: mode 1 bricks, 2 bonuses, 3 enemies.
struct Layer {
    int columns;
    int pitchX;
    int pitchY;
    int width;
    int height;
    int cells;
};
constexpr Layer Layers[] = {
    {16, 50, 25, 800, 400, 256}, {8, 50, 25, 400, 200, 64}, {8, 60, 30, 480, 240, 64}};

Store shadow;
QString shadowFileName;
bool folderDirty = false;

// The shadow's history: each step is one slot's record before and after.
struct Step {
    int slot;
    QByteArray before;
    QByteArray after;
};
std::vector<Step> steps;
std::size_t stepsDone = 0;
// What each slot held when last saved, or at start.
std::vector<QByteArray> savedRecords;

std::uint8_t* ShadowLayer(int mode) {
    switch (mode) {
    case 1:
        return shadow.bricks[shadow.level];
    case 2:
        return shadow.bonuses[shadow.level];
    default:
        return shadow.enemies[shadow.level];
    }
}

void ShadowBuiltIn() {
    std::memset(&shadow, 0, sizeof shadow);
    std::memcpy(shadow.names[0], "a level", 7);
    const std::uint8_t bricks[] = {1, 2, 3};
    const std::uint8_t bonuses[] = {1, 1, 1};
    const std::uint8_t enemies[] = {7, 8, 9};
    const std::uint8_t params[] = {1, 50, 0, 0, 1};
    std::memcpy(shadow.bricks[0], bricks, sizeof bricks);
    std::memcpy(shadow.bonuses[0], bonuses, sizeof bonuses);
    std::memcpy(shadow.enemies[0], enemies, sizeof enemies);
    std::memcpy(shadow.params[0], params, sizeof params);
    shadow.level = 0;
    shadowFileName = QStringLiteral("levels1.skd");
}

QByteArray ShadowRecord(int s) {
    QByteArray record;
    record.append(reinterpret_cast<const char*>(shadow.names[s]), sizeof shadow.names[s]);
    record.append(reinterpret_cast<const char*>(shadow.bricks[s]), sizeof shadow.bricks[s]);
    record.append(reinterpret_cast<const char*>(shadow.bonuses[s]), sizeof shadow.bonuses[s]);
    record.append(reinterpret_cast<const char*>(shadow.enemies[s]), sizeof shadow.enemies[s]);
    record.append(reinterpret_cast<const char*>(shadow.params[s]), sizeof shadow.params[s]);
    FUZZ_CHECK(record.size() == RecordSize);
    return record;
}

QByteArray ShadowRecord() {
    return ShadowRecord(shadow.level);
}

// The shadow's five rows of slot S against RECORD, without making a copy.
bool SameAsShadow(int s, const QByteArray& record) {
    const char* p = record.constData();
    for (auto [row, size] :
         {std::pair<const std::uint8_t*, std::size_t>{shadow.names[s], NameBytes},
          {shadow.bricks[s], BrickBytes},
          {shadow.bonuses[s], BonusBytes},
          {shadow.enemies[s], EnemyBytes},
          {shadow.params[s], ParamBytes}}) {
        if (std::memcmp(row, p, size) != 0)
            return false;
        p += size;
    }
    return true;
}

void PutShadowRecord(int s, const QByteArray& record) {
    const char* p = record.constData();
    for (auto [row, size] : {std::pair<std::uint8_t*, std::size_t>{shadow.names[s], NameBytes},
                             {shadow.bricks[s], BrickBytes},
                             {shadow.bonuses[s], BonusBytes},
                             {shadow.enemies[s], EnemyBytes},
                             {shadow.params[s], ParamBytes}}) {
        std::memcpy(row, p, size);
        p += size;
    }
}

// Runs CHANGE on the shadow's current slot; a change of any byte is one
// step, and drops what could have been redone.
template <class F> void ShadowStep(F&& change) {
    const int s = shadow.level;
    const QByteArray before = ShadowRecord(s);
    change();
    const QByteArray after = ShadowRecord(s);
    if (after == before)
        return;
    steps.resize(stepsDone);
    steps.push_back({s, before, after});
    stepsDone = steps.size();
}

void UndoCommand() {
    LevelCommands::Instance().document.Undo();
    if (stepsDone == 0)
        return;
    const Step& step = steps[--stepsDone];
    PutShadowRecord(step.slot, step.before);
}

void RedoCommand() {
    LevelCommands::Instance().document.Redo();
    if (stepsDone == steps.size())
        return;
    const Step& step = steps[stepsDone++];
    PutShadowRecord(step.slot, step.after);
}

void CheckHistory(const char* where) {
    const LevelHistory& stack = LevelCommands::Instance().document.History();
    if (std::size_t(stack.count()) != steps.size() || std::size_t(stack.index()) != stepsDone)
        Fail("history differs:", where);
    std::vector<int> unsaved;
    for (int slot = 0; slot < LevelSlots; ++slot) {
        if (!SameAsShadow(slot, savedRecords[std::size_t(slot)]))
            unsaved.push_back(slot);
    }
    if (LevelCommands::Instance().document.UnsavedSlots() != unsaved)
        Fail("unsaved slots differ:", where);
}

// Qt's qHash is seeded anew in every process; inputs must replay alike.
std::uint32_t Fnv1a(std::string_view bytes) {
    std::uint32_t h = 2166136261u;
    for (char c : bytes)
        h = (h ^ std::uint8_t(c)) * 16777619u;
    return h;
}

QString TextOf(std::string_view bytes) {
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

// An optional '-' and digits at POS, then one blank; wrapped into LOW..HIGH.
// No digits read as 0.
int TakeNumber(std::string_view arg, std::size_t& pos, int low, int high) {
    const bool negative = pos < arg.size() && arg[pos] == '-';
    if (negative)
        ++pos;
    long long value = 0;
    for (; pos < arg.size() && arg[pos] >= '0' && arg[pos] <= '9'; ++pos)
        value = std::min(value * 10 + (arg[pos] - '0'), 1000000000LL);
    if (pos < arg.size() && arg[pos] == ' ')
        ++pos;
    if (negative)
        value = -value;
    const long long span = static_cast<long long>(high) - low + 1;
    return int(low + ((value - low) % span + span) % span);
}

void EnterLevelCommand(const QString& text) {
    const Thrown thrown = Run([&] { LevelCommands::Instance().document.EnterLevel(text); });
    const std::optional<int> level = RefInt(text);
    if (!RefWholeNumber(text)) {
        FUZZ_CHECK(thrown == Thrown::Nothing);
        shadow.level = 0;
    } else if (level && RefInStore(*level)) {
        FUZZ_CHECK(thrown == Thrown::Nothing);
        shadow.level = *level;
    } else {
        FUZZ_CHECK(thrown == Thrown::LevelRange);
    }
}

// The click rule at a point, by the shadow's own reckoning; false when the
// point reaches no cell.
bool ShadowClick(int mode, int x, int y) {
    if (mode < 1 || mode > 3)
        return false;
    const Layer& layer = Layers[mode - 1];
    if (x < 0 || y < 0 || x >= layer.width || y >= layer.height)
        return false;
    std::uint8_t& cell = ShadowLayer(mode)[y / layer.pitchY * layer.columns + x / layer.pitchX];
    if (mode == 1)
        cell = cell >= 6 ? 0 : std::uint8_t(cell + 1);
    else
        cell = cell == 0 ? 1 : 0;
    return true;
}

void ClickCommand(std::string_view arg) {
    std::size_t pos = 0;
    const int mode = TakeNumber(arg, pos, 0, 4);
    const int x = TakeNumber(arg, pos, -60, 860);
    const int y = TakeNumber(arg, pos, -60, 460);
    FUZZ_CHECK(Run([&] {
                   LevelCommands::Instance().cells.ClickCell(CurrentLevel, mode,
                                                             CellAt(mode, x, y));
               }) == Thrown::Nothing);
    ShadowStep([&] { ShadowClick(mode, x, y); });
}

// The path is the core's own; what is checked is that it stays in the layer,
// starts and ends under the ends that lie in the area, leaves no gap between
// two such ends, and that the stroke gives the pressed cell's new code to
// those cells and nothing else, as one step with the press.
void StrokeCommand(std::string_view arg) {
    std::size_t pos = 0;
    const int mode = TakeNumber(arg, pos, 0, 4);
    int ends[4];
    for (int& end : ends)
        end = TakeNumber(arg, pos, -2000000000, 2000000000);
    LevelCommands& commands = LevelCommands::Instance();
    std::vector<int> path;
    FUZZ_CHECK(Run([&] { path = CellsAlong(mode, ends[0], ends[1], ends[2], ends[3]); }) ==
               Thrown::Nothing);
    if (mode < 1 || mode > 3) {
        FUZZ_CHECK(path.empty());
        return;
    }
    bool began = false;
    FUZZ_CHECK(Run([&] {
                   began = commands.cells.BeginStroke(CurrentLevel, mode,
                                                      CellAt(mode, ends[0], ends[1]));
                   commands.cells.ExtendStroke(path);
                   commands.cells.EndStroke();
               }) == Thrown::Nothing);
    const Layer& layer = Layers[mode - 1];
    auto inside = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < layer.width && y < layer.height;
    };
    auto cellOf = [&](int x, int y) { return y / layer.pitchY * layer.columns + x / layer.pitchX; };
    const bool fromInside = inside(ends[0], ends[1]);
    const bool toInside = inside(ends[2], ends[3]);
    if (fromInside)
        FUZZ_CHECK(!path.empty() && path.front() == cellOf(ends[0], ends[1]));
    if (toInside)
        FUZZ_CHECK(!path.empty() && path.back() == cellOf(ends[2], ends[3]));
    for (std::size_t i = 0; i < path.size(); ++i) {
        FUZZ_CHECK(path[i] >= 0 && path[i] < layer.cells);
        if (i == 0)
            continue;
        FUZZ_CHECK(path[i] != path[i - 1]);
        // Between two ends in the area the path never leaves it.
        if (fromInside && toInside) {
            const int dc = path[i] % layer.columns - path[i - 1] % layer.columns;
            const int dr = path[i] / layer.columns - path[i - 1] / layer.columns;
            FUZZ_CHECK(dc >= -1 && dc <= 1 && dr >= -1 && dr <= 1);
        }
    }
    ShadowStep([&] {
        const bool pressed = ShadowClick(mode, ends[0], ends[1]);
        FUZZ_CHECK(began == pressed);
        if (!pressed)
            return;
        const std::uint8_t code = ShadowLayer(mode)[cellOf(ends[0], ends[1])];
        for (int index : path)
            ShadowLayer(mode)[index] = code;
    });
}

void SetCellCommand(std::string_view arg) {
    std::size_t pos = 0;
    const int mode = TakeNumber(arg, pos, 0, 4);
    const int cell = TakeNumber(arg, pos, -3, 260);
    const auto code = std::uint8_t(TakeNumber(arg, pos, 0, 255));
    FUZZ_CHECK(Run([&] {
                   LevelCommands::Instance().cells.SetCell(CurrentLevel, mode, cell, code);
               }) == Thrown::Nothing);
    ShadowStep([&] {
        if (mode >= 1 && mode <= 3 && cell >= 0 && cell < Layers[mode - 1].cells)
            ShadowLayer(mode)[cell] = code;
    });
}

void BrushCommand(std::string_view arg) {
    std::size_t pos = 0;
    const int mode = TakeNumber(arg, pos, 0, 4);
    int ends[4];
    for (int& end : ends)
        end = TakeNumber(arg, pos, -100, 900);
    const auto code = std::uint8_t(TakeNumber(arg, pos, 0, 255));
    LevelCommands& commands = LevelCommands::Instance();
    const int start = CellAt(mode, ends[0], ends[1]);
    const std::vector<int> path = CellsAlong(mode, ends[0], ends[1], ends[2], ends[3]);
    bool began = false;
    FUZZ_CHECK(Run([&] {
                   began = commands.cells.BeginStroke(CurrentLevel, mode, start, code);
                   commands.cells.ExtendStroke(path);
                   commands.cells.EndStroke();
               }) == Thrown::Nothing);
    FUZZ_CHECK(began == (start >= 0));
    ShadowStep([&] {
        if (start < 0)
            return;
        ShadowLayer(mode)[start] = code;
        for (int index : path)
            ShadowLayer(mode)[index] = code;
    });
}

// The shadow's own flood: every cell reached through left, right, upper and
// lower neighbours of the same code.
void ShadowFlood(std::uint8_t* cells, const Layer& layer, int row, int column, std::uint8_t from,
                 std::uint8_t to) {
    const int rows = layer.cells / layer.columns;
    if (row < 0 || row >= rows || column < 0 || column >= layer.columns)
        return;
    std::uint8_t& cell = cells[row * layer.columns + column];
    if (cell != from)
        return;
    cell = to;
    ShadowFlood(cells, layer, row, column - 1, from, to);
    ShadowFlood(cells, layer, row, column + 1, from, to);
    ShadowFlood(cells, layer, row - 1, column, from, to);
    ShadowFlood(cells, layer, row + 1, column, from, to);
}

void FloodCommand(std::string_view arg) {
    std::size_t pos = 0;
    const int mode = TakeNumber(arg, pos, 0, 4);
    const int cell = TakeNumber(arg, pos, -3, 260);
    const auto code = std::uint8_t(TakeNumber(arg, pos, 0, 255));
    FUZZ_CHECK(Run([&] {
                   LevelCommands::Instance().cells.FloodFill(CurrentLevel, mode, cell, code);
               }) == Thrown::Nothing);
    ShadowStep([&] {
        if (mode < 1 || mode > 3 || cell < 0 || cell >= Layers[mode - 1].cells)
            return;
        const Layer& layer = Layers[mode - 1];
        std::uint8_t* cells = ShadowLayer(mode);
        const std::uint8_t from = cells[cell];
        // Filling an area with its own code changes nothing and must not recurse for ever.
        if (from != code)
            ShadowFlood(cells, layer, cell / layer.columns, cell % layer.columns, from, code);
    });
}

void RectangleCommand(std::string_view arg) {
    std::size_t pos = 0;
    const int mode = TakeNumber(arg, pos, 0, 4);
    const int x = TakeNumber(arg, pos, -20, 20);
    const int y = TakeNumber(arg, pos, -20, 20);
    const int w = TakeNumber(arg, pos, -2, 20);
    const int h = TakeNumber(arg, pos, -2, 20);
    const auto code = std::uint8_t(TakeNumber(arg, pos, 0, 255));
    FUZZ_CHECK(Run([&] {
                   LevelCommands::Instance().cells.FillRectangle(CurrentLevel, mode,
                                                                 QRect(x, y, w, h), code);
               }) == Thrown::Nothing);
    ShadowStep([&] {
        if (mode < 1 || mode > 3)
            return;
        const Layer& layer = Layers[mode - 1];
        for (int cell = 0; cell < layer.cells; ++cell) {
            const int row = cell / layer.columns;
            const int column = cell % layer.columns;
            if (column >= x && column < x + w && row >= y && row < y + h)
                ShadowLayer(mode)[cell] = code;
        }
    });
}

void FillCommand(int mode) {
    FUZZ_CHECK(Run([&] { LevelCommands::Instance().cells.FillLayer(CurrentLevel, mode); }) ==
               Thrown::Nothing);
    ShadowStep([&] {
        std::memset(ShadowLayer(mode), mode == 1 ? 3 : 1, std::size_t(Layers[mode - 1].cells));
    });
}

// Cell (row, column) of the shadow's layer MODE.
std::uint8_t& ShadowCell(int mode, int row, int column) {
    return ShadowLayer(mode)[row * Layers[mode - 1].columns + column];
}

void FlipCommand(std::string_view arg) {
    std::size_t pos = 0;
    const int mode = TakeNumber(arg, pos, 0, 4);
    const auto axis = FlipAxis(TakeNumber(arg, pos, 0, 1));
    FUZZ_CHECK(Run([&] {
                   if (mode == 0)
                       LevelCommands::Instance().layers.FlipLevel(CurrentLevel, axis);
                   else
                       LevelCommands::Instance().layers.FlipLayer(CurrentLevel, mode, axis);
               }) == Thrown::Nothing);
    ShadowStep([&] {
        for (int m = 1; m <= 3; ++m) {
            if (mode != 0 && mode != m)
                continue;
            const int columns = Layers[m - 1].columns;
            const int rows = Layers[m - 1].cells / columns;
            std::vector<std::uint8_t> old(ShadowLayer(m), ShadowLayer(m) + Layers[m - 1].cells);
            for (int r = 0; r < rows; ++r) {
                for (int c = 0; c < columns; ++c)
                    ShadowCell(m, r, c) = axis == FlipAxis::LeftRight
                                              ? old[std::size_t(r * columns + columns - 1 - c)]
                                              : old[std::size_t((rows - 1 - r) * columns + c)];
            }
        }
    });
}

void ShiftCommand(std::string_view arg) {
    std::size_t pos = 0;
    const int mode = TakeNumber(arg, pos, 0, 4);
    const int dx = TakeNumber(arg, pos, -2000000000, 2000000000);
    const int dy = TakeNumber(arg, pos, -2000000000, 2000000000);
    FUZZ_CHECK(Run([&] {
                   LevelCommands::Instance().layers.ShiftLayer(CurrentLevel, mode, dx, dy);
               }) == Thrown::Nothing);
    ShadowStep([&] {
        if (mode < 1 || mode > 3)
            return;
        const long long columns = Layers[mode - 1].columns;
        const long long rows = Layers[mode - 1].cells / columns;
        std::vector<std::uint8_t> old(ShadowLayer(mode), ShadowLayer(mode) + columns * rows);
        for (long long r = 0; r < rows; ++r) {
            for (long long c = 0; c < columns; ++c)
                ShadowCell(mode, int(((r + dy) % rows + rows) % rows),
                           int(((c + dx) % columns + columns) % columns)) =
                    old[std::size_t(r * columns + c)];
        }
    });
}

void GridCommand(std::string_view arg) {
    std::size_t pos = 0;
    const int column = TakeNumber(arg, pos, -3, 18);
    const int row = TakeNumber(arg, pos, -3, 18);
    const QString text = TextOf(arg.substr(pos));
    const std::optional<int> value = RefInt(text);
    const bool inGrid = column >= 0 && column < 16 && row >= 0 && row < 16;
    const Thrown thrown = Run([&] {
        LevelCommands::Instance().entries.StoreGrid(CurrentLevel, [&](int c, int r) {
            return c == column && r == row ? text : GridCellText(CurrentLevel, c, r);
        });
    });
    FUZZ_CHECK(thrown == (value || !inGrid ? Thrown::Nothing : Thrown::Convert));
    ShadowStep([&] {
        if (value && inGrid)
            shadow.bricks[shadow.level][column * 16 + row] = RefLowByte(*value);
    });
}

void ParamCommand(const QString& line) {
    FUZZ_CHECK(Run([&] { LevelCommands::Instance().entries.EnterParams(CurrentLevel, line); }) ==
               Thrown::Nothing);
    ShadowStep([&] { RefEnterParams(line, shadow.params[shadow.level]); });
}

bool IsPlain(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'_' || c == u'-';
}

// Any text, but every path stays inside the directory: no leading or doubled
// '/', and no part that is dots alone.
QString SaveName(std::string_view arg) {
    const QString text = TextOf(arg).left(300);
    QStringList parts = text.split(u'/', Qt::SkipEmptyParts);
    for (QString& part : parts) {
        if (part.count(u'.') == part.size())
            part.fill(u'_');
    }
    if (text.endsWith(u'/'))
        parts.append(QString()); // an empty last part, as in "sub/.skd"
    return parts.join(u'/');
}

enum class Outcome { Saved, Refused, Either };

Outcome PredictSave(const QString& name) {
    // A control character anywhere is refused before the file system is asked.
    for (QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return Outcome::Refused;
    }
    for (QChar c : name) {
        // Other names can reach folders saved files made, or names the system refuses.
        if (!IsPlain(c) && c != u'/')
            return Outcome::Either;
    }
    const QStringList parts = name.split(u'/');
    const bool folderExists =
        parts.size() == 1 || (parts.size() == 2 && parts[0] == QStringLiteral("sub"));
    if (!folderExists)
        return Outcome::Refused;
    if (parts.size() == 1 && parts[0] == QStringLiteral("taken"))
        return Outcome::Refused; // a folder has that name
    // Any name the file system takes saves, again and again.
    const qsizetype fileNameLength = parts.last().size() + 4;
    return fileNameLength > 255 ? Outcome::Refused : Outcome::Saved;
}

// "sub" to save into, and a folder where the save of "taken" would go.
void MakeFolders() {
    FUZZ_CHECK(std::filesystem::create_directory("sub"));
    FUZZ_CHECK(std::filesystem::create_directory("taken.skd"));
}

// The files go through the system directly: QFile and QDir take a name that
// starts with ':' for one of Qt's resources, QSaveFile writes it to disk.
std::filesystem::path Native(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

std::vector<std::string> Entries(const QString& folder) {
    std::vector<std::string> entries;
    std::error_code error;
    for (std::filesystem::directory_iterator it(Native(folder), error), end; !error && it != end;
         it.increment(error))
        entries.push_back(it->path().filename().string());
    std::sort(entries.begin(), entries.end());
    return entries;
}

std::optional<QByteArray> ReadFile(const QString& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(Native(path), error))
        return std::nullopt;
    std::ifstream file(Native(path), std::ios::binary);
    FUZZ_CHECK(file.is_open());
    const std::string content{std::istreambuf_iterator<char>(file), {}};
    return QByteArray::fromStdString(content);
}

void CheckFile(const QString& path, const QByteArray& expected) {
    const std::optional<QByteArray> content = ReadFile(path);
    if (content == expected)
        return;
    QByteArray detail = path.toUtf8();
    if (!content) {
        detail += " is missing";
    } else {
        qsizetype i = 0;
        while (i < content->size() && i < expected.size() && content->at(i) == expected[i])
            ++i;
        detail += QStringLiteral(" has %1 bytes, first difference at %2")
                      .arg(content->size())
                      .arg(i)
                      .toUtf8();
    }
    Fail("saved file differs:", FUZZ_HERE, detail.constData());
}

void SaveCommand(std::string_view arg) {
    const QString base = SaveName(arg);
    const QString target = base + QStringLiteral(".skd");
    const qsizetype slash = target.lastIndexOf(u'/');
    const QString folder = slash < 0 ? QStringLiteral(".") : target.left(slash);
    const std::string fileName = Native(target.mid(slash + 1)).string();
    const std::vector<std::string> entriesBefore = Entries(folder);
    const std::optional<QByteArray> old = ReadFile(target);
    const Outcome outcome = PredictSave(base);
    folderDirty = true;

    QString message;
    const Thrown thrown = Run([&] {
        try {
            LevelCommands::Instance().document.SaveLevel(base, CurrentLevel);
        } catch (const SaveError& e) {
            message = e.message();
            throw;
        }
    });
    FUZZ_CHECK(thrown == Thrown::Nothing || thrown == Thrown::Save);
    shadowFileName = target;
    const bool saved = thrown == Thrown::Nothing;
    if (outcome != Outcome::Either)
        FUZZ_CHECK(saved == (outcome == Outcome::Saved));

    if (saved) {
        savedRecords[std::size_t(shadow.level)] = ShadowRecord();
        CheckFile(target, ShadowRecord());
        std::vector<std::string> expected = entriesBefore;
        if (std::find(expected.begin(), expected.end(), fileName) == expected.end())
            expected.push_back(fileName);
        std::sort(expected.begin(), expected.end());
        FUZZ_CHECK(Entries(folder) == expected);
        return;
    }
    // The old file, if any, is untouched, and nothing is left behind.
    FUZZ_CHECK(ReadFile(target) == old);
    FUZZ_CHECK(Entries(folder) == entriesBefore);
    const QString prefix =
        QStringLiteral("Не удалось сохранить файл «%1»: ").arg(NameInMessage(target));
    FUZZ_CHECK(message.startsWith(prefix) && message.size() > prefix.size());
}

// Back to the two empty folders, so that an input's outcome does not depend
// on the inputs before it.
void ResetFolder() {
    for (const std::string& name : Entries(QStringLiteral("."))) {
        std::error_code error;
        std::filesystem::remove_all(name, error);
        FUZZ_CHECK(!error);
    }
    MakeFolders();
}

// The fuzzer reads its paths only after this runs: made absolute, they still
// work once the process is in its own directory. Crash files go where the
// fuzzer was started, as they would without the change of directory.
void AbsolutePaths(int* argc, char*** argv) {
    static std::vector<std::string> args;
    static std::vector<char*> pointers;
    const std::string start = QDir::currentPath().toLocal8Bit().toStdString() + '/';
    auto absolute = [&](const std::string& path) {
        return path.empty() || path[0] == '/' ? path : start + path;
    };
    bool prefixGiven = false;
    args.emplace_back((*argv)[0]);
    for (int i = 1; i < *argc; ++i) {
        std::string arg = (*argv)[i];
        if (arg.empty() || arg[0] != '-')
            arg = absolute(arg);
        for (const std::string flag : {"-artifact_prefix=", "-exact_artifact_path=", "-dict="}) {
            if (arg.compare(0, flag.size(), flag) == 0) {
                arg = flag + absolute(arg.substr(flag.size()));
                prefixGiven = prefixGiven || flag == "-artifact_prefix=";
            }
        }
        args.push_back(arg);
    }
    if (!prefixGiven)
        args.push_back("-artifact_prefix=" + start);
    for (std::string& arg : args)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    *argc = int(args.size());
    *argv = pointers.data();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    AbsolutePaths(argc, argv);
    // Removed at exit, unless a crash ends the process.
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/fuzz_commands-XXXXXX"));
    FUZZ_CHECK(folder.isValid());
    FUZZ_CHECK(QDir::setCurrent(folder.path()));
    MakeFolders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (folderDirty) {
        ResetFolder();
        folderDirty = false;
    }
    PrepareLevelData();
    LevelCommands::Instance().Reset();
    LevelCommands::Instance().document.ForgetFiles();
    ShadowBuiltIn();
    steps.clear();
    stepsDone = 0;
    savedRecords.clear();
    for (int slot = 0; slot < LevelSlots; ++slot)
        savedRecords.push_back(ShadowRecord(slot));
    CheckStore(shadow, "start");

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    int saves = 0;
    std::size_t start = 0;
    for (int n = 0; n < MaxCommands && start < input.size(); ++n) {
        const std::size_t end = std::min(input.find('\n', start), input.size());
        const std::string_view line = input.substr(start, end - start);
        start = end + 1;
        if (line.empty())
            continue;
        const std::string_view arg = line.substr(1);
        switch (line[0]) {
        case 'L':
            EnterLevelCommand(TextOf(arg));
            break;
        case 'C':
            ClickCommand(arg);
            break;
        case 'D':
            StrokeCommand(arg);
            break;
        case 'W':
            SetCellCommand(arg);
            break;
        case 'U':
            UndoCommand();
            break;
        case 'R':
            RedoCommand();
            break;
        case 'K':
            BrushCommand(arg);
            break;
        case 'A':
            FloodCommand(arg);
            break;
        case 'Q':
            RectangleCommand(arg);
            break;
        case 'B':
            FillCommand(1);
            break;
        case 'N':
            FillCommand(2);
            break;
        case 'E':
            FillCommand(3);
            break;
        case 'F':
            FlipCommand(arg);
            break;
        case 'M':
            ShiftCommand(arg);
            break;
        case 'G':
            GridCommand(arg);
            break;
        case 'P':
            ParamCommand(TextOf(arg));
            break;
        case 'S':
            if (saves++ < MaxSaves)
                SaveCommand(arg);
            break;
        case 'X':
            // A new start from scrambled levels: no history, all as saved.
            shadow.Scramble(std::uint8_t(Fnv1a(arg)));
            shadow.ToReal();
            LevelCommands::Instance().Reset();
            steps.clear();
            stepsDone = 0;
            for (int slot = 0; slot < LevelSlots; ++slot)
                savedRecords[std::size_t(slot)] = ShadowRecord(slot);
            break;
        default:
            break;
        }
        char where[48];
        std::snprintf(where, sizeof where, "command %d ('%c')", n + 1, line[0]);
        CheckStore(shadow, where);
        CheckHistory(where);
        if (FileName != shadowFileName)
            Fail("FileName changed", where);
        if (ViewMode != 0)
            Fail("ViewMode changed", where);
    }
    return 0;
}
