#include "accessibility/SpokenChanges.h"

#include "CellLayout.h"
#include "Commands.h"
#include "LevelName.h"
#include "LevelSlots.h"
#include "LevelStore.h"
#include "accessibility/AccessibleNotices.h"
#include "tools/PaintTools.h"
#include "tools/Tool.h"
#include "view/CellCursor.h"
#include "view/MirrorToggle.h"
#include "windows/Unit3.h"

#include <QAccessible>
#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

LevelCommands* spokenCommands = nullptr;

// What the command now running changed, worded when it has ended.
struct Turn {
    std::vector<LevelChange> changes;
    bool replaced = false; // an undo, a redo or a file: the trace box says it
    bool queued = false;
};

Turn& Current() {
    static Turn turn;
    return turn;
}

using Name = std::array<std::uint8_t, NameBytes>;

std::vector<Name>& SpokenNames() {
    static std::vector<Name> names(LevelSlots);
    return names;
}

void KeepName(int slot) {
    std::memcpy(SpokenNames()[std::size_t(slot)].data(), LevelNames[slot], NameBytes);
}

// The window the user is in, if it speaks; the main window otherwise.
QWidget* Speaker() {
    QWidget* active = QApplication::activeWindow();
    if (active && dynamic_cast<Announcer*>(QAccessible::queryAccessibleInterface(active)))
        return active;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->inherits("TForm1"))
            return window;
    }
    return active;
}

QString Span(const char* one, const char* many, int first, int last) {
    if (first == last)
        return QStringLiteral("%1 %2").arg(QString::fromUtf8(one)).arg(first);
    return QStringLiteral("%1 %2–%3").arg(QString::fromUtf8(many)).arg(first).arg(last);
}

// "бонус, строка 2, столбец 5: 37"; a block of cells that all hold one code
// "кирпич, строка 2, столбцы 0–15: 4".
QString CellsText(const LevelChange& change) {
    const CellLayout* layout = LayoutOf(change.layer);
    const QRect& r = change.cells;
    const std::uint8_t* cells = layout->SlotCells(change.slot);
    QString text;
    if (r.width() == 1 && r.height() == 1) {
        const int cell = r.top() * layout->columns + r.left();
        text = CellCursor::CellText(change.layer, cell, cells[cell]);
    } else {
        const int first = cells[r.top() * layout->columns + r.left()];
        bool same = true;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                same = same && cells[y * layout->columns + x] == first;
        text = QStringLiteral("%1, %2, %3")
                   .arg(QString::fromUtf8(layout->cellTitle),
                        Span("строка", "строки", r.top(), r.bottom()),
                        Span("столбец", "столбцы", r.left(), r.right()));
        text += same ? QStringLiteral(": %1").arg(first) : QStringLiteral(": изменены");
    }
    if (change.slot != CurrentLevel)
        text = QStringLiteral("Уровень %1, %2").arg(change.slot).arg(text);
    return text;
}

QString LevelLine(int slot) {
    const QString name = NameInLine(LevelNames[slot]);
    QString line = QStringLiteral("Уровень: %1").arg(slot);
    return name.isEmpty() ? line : line + u' ' + name;
}

void SayTurn() {
    Turn turn = std::exchange(Current(), {});
    std::vector<int> renamed;
    for (int slot = 0; slot < LevelSlots; ++slot) {
        if (std::memcmp(SpokenNames()[std::size_t(slot)].data(), LevelNames[slot], NameBytes)) {
            renamed.push_back(slot);
            KeepName(slot);
        }
    }
    if (turn.replaced)
        return;
    QWidget* window = Speaker();
    std::vector<LevelChange> cells;
    std::copy_if(turn.changes.begin(), turn.changes.end(), std::back_inserter(cells),
                 [](const LevelChange& c) { return c.layer != NoLayer && !c.cells.isEmpty(); });
    const bool oneSlot =
        std::all_of(turn.changes.begin(), turn.changes.end(),
                    [&](const LevelChange& c) { return c.slot == turn.changes.front().slot; });
    if (!oneSlot || cells.size() > 1) {
        // Whole levels or several layers: the step's name with the slots
        // this command changed (a step may go on over several commands).
        QString name = spokenCommands->document.History().undoText();
        const qsizetype suffix = name.lastIndexOf(QStringLiteral(", уровн"));
        if (suffix > 0)
            name.truncate(suffix);
        const auto [first, last] = std::minmax_element(
            turn.changes.begin(), turn.changes.end(),
            [](const LevelChange& a, const LevelChange& b) { return a.slot < b.slot; });
        static QString lastStep;
        const QString step = LevelHistory::StepTitle(name, first->slot, last->slot);
        if (step != lastStep)
            Announce(window, step);
        lastStep = step;
        return;
    }
    for (int slot : renamed)
        Announce(window, LevelLine(slot));
    if (!cells.empty())
        Announce(window, CellsText(cells.front()));
}

void Queue() {
    Turn& turn = Current();
    if (turn.queued)
        return;
    turn.queued = true;
    QTimer::singleShot(0, qApp, SayTurn);
}

// "Кисть: бонус 37"; the tools that do not paint by their name alone, or
// with WITHCODE as "Код: бонус 37".
QString ToolText(const TForm3* view, bool withCode) {
    const PaintTools* tools = view->Tools();
    const int layer = view->DrawnLayer();
    const bool paints = tools->Active().Paints();
    if (!LayoutOf(layer) || (!paints && !withCode))
        return tools->Active().Caption();
    const QString code = CodeTitle(layer, tools->Code(layer));
    return (paints ? tools->Active().Caption() : QStringLiteral("Код")) + QStringLiteral(": ") +
           code;
}

// Worded once the key or click that changed it is through, as it then is.
void SayTool(TForm3* view, bool withCode) {
    QTimer::singleShot(0, view, [view, withCode] { Announce(view, ToolText(view, withCode)); });
}

} // namespace

void InstallSpokenChanges(LevelCommands& commands) {
    for (int slot = 0; slot < LevelSlots; ++slot)
        KeepName(slot);
    spokenCommands = &commands;
    QObject::connect(&commands.document, &LevelDocument::levelChanged, qApp,
                     [](const LevelChange& change) {
                         // An undo's cells are not said: its historyApplied
                         // gives the trace box's line the turn.
                         if (!QAccessible::isActive() || change.fromHistory)
                             return;
                         Current().changes.push_back(change);
                         Queue();
                     });
    // What the trace box says instead; as with the cells, nothing is kept
    // for a screen reader while none listens.
    const auto replaced = [] {
        if (!QAccessible::isActive())
            return;
        Current().replaced = true;
        Queue();
    };
    QObject::connect(&commands.document, &LevelDocument::levelsReplaced, qApp, replaced);
    QObject::connect(&commands.document, &LevelDocument::historyApplied, qApp, replaced);
}

void SpeakToolChanges(TForm3* view) {
    PaintTools* tools = view->Tools();
    QObject::connect(tools, &PaintTools::toolChanged, view, [view] { SayTool(view, false); });
    QObject::connect(tools, &PaintTools::codeChanged, view, [view](int layer) {
        if (layer == view->DrawnLayer())
            SayTool(view, true);
    });
    QObject::connect(tools, &PaintTools::mirrorChanged, view,
                     [view] { Announce(view, MirrorName(view->Tools()->Mirror())); });
}
