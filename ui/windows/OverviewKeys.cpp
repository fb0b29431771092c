/*
 * Builds a table of key rows: the rows from WindowKeyRows come first, then the overview's own in
 * the order they are written here. Two helpers append to the same vector: bound makes a row that
 * carries a key sequence and the action to run on it, add makes a row of text alone. A row from
 * add therefore describes its keys without binding them.
 */
#include "windows/OverviewKeys.h"

std::vector<KeyRow> OverviewKeyRows(const OverviewActions& actions) {
    const QString overview = QStringLiteral("overview");
    std::vector<KeyRow> rows = WindowKeyRows();
    auto bound = [&](const QKeySequence& key, const QString& effect, std::function<void()> action) {
        // The shown text is derived from the key sequence itself, so the two cannot disagree:
        // Qt::CTRL | Qt::Key_C gives "Ctrl+C".
        rows.push_back({overview, key.toString(), effect, key, std::move(action)});
    };
    auto add = [&](const QString& keys, const QString& effect) {
        rows.push_back({overview, keys, effect, {}, {}});
    };
    add(QStringLiteral("F1"), QStringLiteral("эта таблица клавиш"));
    // The menu's F2 acts while the menu is open; elsewhere in the window it
    // renames the current level, the one framed.
    bound(QKeySequence(Qt::Key_F2), QStringLiteral("«Переименовать…» текущего уровня"),
          actions.rename);
    bound(QKeySequence(Qt::CTRL | Qt::Key_C), QStringLiteral("текущий уровень в буфер обмена"),
          actions.copy);
    bound(QKeySequence(Qt::CTRL | Qt::Key_X),
          QStringLiteral("текущий уровень в буфер обмена, на его месте пусто"), actions.cut);
    bound(QKeySequence(Qt::CTRL | Qt::Key_V),
          QStringLiteral("уровень из буфера обмена на место текущего"), actions.paste);
    add(QStringLiteral("Ctrl+Z, Ctrl+Shift+Z, Ctrl+Y"), QStringLiteral("отменить, вернуть"));
    add(QStringLiteral("arrows, Home, End"), QStringLiteral("рамка с уровня на уровень"));
    add(QStringLiteral("Return, Enter, Space"),
        QStringLiteral("выбрать уровень в рамке, как щелчок"));
    add(QStringLiteral("Shift+F10, menu key"), QStringLiteral("меню уровня в рамке"));
    add(QStringLiteral("Alt+arrows"),
        QStringLiteral("передвинуть уровень в рамке на одно место, один шаг отмены"));
    add(QStringLiteral("Escape, during a drag"), QStringLiteral("бросить перетаскивание"));
    return rows;
}
