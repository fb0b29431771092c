/*
 * Collects the short texts announced for each window and speaks them together once control returns
 * to the event loop. Announce fills a pending list, and the first entry in an empty list starts a
 * zero timer, whose SayPending hands the joined texts to each window's Announcer. Cursor changes
 * skip the list and go straight to the widget's own interface. Both paths do nothing while
 * accessibility is inactive.
 */
#include "accessibility/AccessibleNotices.h"

#include "CellLayout.h"
#include "LevelSlots.h"
#include "LevelStore.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// What each window is to say when the command now running has ended; a
// window closed for good before then says nothing.
struct Said {
    QPointer<QWidget> window;
    QStringList texts;
};

std::vector<Said>& Pending() {
    static std::vector<Said> pending;
    return pending;
}

void SayPending() {
    // The list is swapped out before anything is spoken, so a text announced meanwhile starts a
    // new list and timer instead of changing the one being walked.
    for (const Said& said : std::exchange(Pending(), {})) {
        if (!said.window)
            continue;
        auto* window = dynamic_cast<Announcer*>(QAccessible::queryAccessibleInterface(said.window));
        if (window)
            window->Announce(said.texts.join(QStringLiteral(". ")));
    }
}

} // namespace

CursorOwner* OwnerOf(QWidget* widget) {
    return dynamic_cast<CursorOwner*>(QAccessible::queryAccessibleInterface(widget));
}

void Announce(QWidget* window, const QString& text) {
    if (!QAccessible::isActive() || !window || text.isEmpty())
        return;
    std::vector<Said>& pending = Pending();
    if (pending.empty())
        QTimer::singleShot(0, qApp, SayPending);
    auto said = std::find_if(pending.begin(), pending.end(),
                             [window](const Said& s) { return s.window == window; });
    if (said == pending.end())
        said = pending.insert(pending.end(), {window, {}});
    if (!said->texts.contains(text))
        said->texts.append(text);
}

void AccessibleStateChanged(QWidget* widget) {
    if (!QAccessible::isActive())
        return;
    if (CursorOwner* owner = OwnerOf(widget))
        owner->Update();
}

QString LevelItemName(int slot) {
    if (IsEmptyLevel(slot))
        return QStringLiteral("уровень %1: пусто").arg(slot);
    auto count = [slot](int layer) {
        const CellLayout* layout = LayoutOf(layer);
        const std::uint8_t* cells = layout->SlotCells(slot);
        return std::count_if(cells, cells + layout->CellCount(), [](std::uint8_t c) { return c; });
    };
    const auto* bytes = reinterpret_cast<const char*>(LevelNames[slot]);
    // The name may fill all NameBytes without a terminating zero, so the scan for its end is
    // bounded.
    const QString name =
        QString::fromUtf8(bytes, static_cast<qsizetype>(qstrnlen(bytes, NameBytes)));
    QString text = QStringLiteral("уровень %1: ").arg(slot);
    if (!name.isEmpty())
        text += QStringLiteral("«%1», ").arg(name);
    // The counts fill this literal alone, before it is joined to text, so a level name that
    // contains %1 stays as it is.
    return text + QStringLiteral("кирпичей %1, бонусов %2, врагов %3")
                      .arg(count(BricksLayer))
                      .arg(count(BonusesLayer))
                      .arg(count(EnemiesLayer));
}
