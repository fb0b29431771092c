/*
 * Turns a window's list of key rows into shortcuts and into the F1 sheet that shows them. BindKeys
 * makes shortcuts only for rows with both a key and an action, while the sheet lists the rows
 * whether bound or not. The sheet is a child of its window, built at the first call and found
 * again by its object name later.
 */
#include "shared/KeySheet.h"

#include "shared/ErrorBox.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>
#include <utility>

// Key and action stay empty, so BindKeys passes these rows over and they only fill the sheet; a
// second shortcut on the same keys would make them ambiguous.
std::vector<KeyRow> WindowKeyRows() {
    const QString every = QStringLiteral("every window");
    return {
        {every, QStringLiteral("Ctrl+O"), QStringLiteral("«Открыть…»"), {}, {}},
        {every, QStringLiteral("Ctrl+S"), QStringLiteral("«Сохранить»"), {}, {}},
        {every, QStringLiteral("Ctrl+Shift+S"), QStringLiteral("«Сохранить все»"), {}, {}},
        {every, QStringLiteral("Ctrl+Z"), QStringLiteral("«Отменить»"), {}, {}},
        {every, QStringLiteral("Ctrl+Shift+Z, Ctrl+Y"), QStringLiteral("«Вернуть»"), {}, {}},
        {every,
         QStringLiteral("Ctrl+PageUp, Ctrl+PageDown"),
         QStringLiteral("предыдущий, следующий уровень"),
         {},
         {}},
    };
}

QString SheetKeys(const QString& keys) {
    static const std::pair<const char*, const char*> words[] = {
        {"Shift+arrows", "Shift+стрелки"},
        {"Alt+arrows", "Alt+стрелки"},
        {"arrows", "стрелки"},
        {"during a stroke", "во время мазка"},
        {"during a drag", "во время перетаскивания"},
        {"menu key", "клавиша меню"},
    };
    QString shown = keys;
    // Each phrase is replaced wherever it occurs, so "Alt+1, arrows" becomes "Alt+1, стрелки";
    // text without one of them stays as it is.
    for (const auto& [english, russian] : words)
        shown.replace(QString::fromUtf8(english), QString::fromUtf8(russian));
    return shown;
}

void BindKeys(QWidget* window, const std::vector<KeyRow>& rows) {
    for (const KeyRow& row : rows) {
        if (row.bound.isEmpty() || !row.action)
            continue;
        // The action is copied into the slot, so ROWS may be gone by the time the key is pressed.
        // The shortcut belongs to the window and goes with it.
        QObject::connect(new QShortcut(row.bound, window), &QShortcut::activated, window,
                         [action = row.action] { Guard(action); });
    }
}

QDialog* ShowKeySheet(QWidget* window, const std::vector<KeyRow>& rows) {
    auto* sheet = window->findChild<QDialog*>(QStringLiteral("keySheet"));
    // A sheet made before is shown as it stands, without reading ROWS again.
    if (!sheet) {
        sheet = new QDialog(window);
        sheet->setObjectName(QStringLiteral("keySheet"));
        sheet->setWindowTitle(QStringLiteral("Редактор уровней"));
        auto* table = new QTableWidget(int(rows.size()), 2, sheet);
        table->setObjectName(QStringLiteral("keyTable"));
        table->setAccessibleName(QStringLiteral("Клавиши окна «%1»").arg(window->accessibleName()));
        table->setHorizontalHeaderLabels({QStringLiteral("Клавиши"), QStringLiteral("Действие")});
        table->verticalHeader()->hide();
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setWordWrap(true);
        for (int r = 0; r < int(rows.size()); ++r) {
            table->setItem(r, 0, new QTableWidgetItem(SheetKeys(rows[std::size_t(r)].keys)));
            table->setItem(r, 1, new QTableWidgetItem(rows[std::size_t(r)].effect));
        }
        table->resizeColumnToContents(0);
        table->horizontalHeader()->setStretchLastSection(true);
        // The rows wrap to the width the effects' column has once the sheet
        // is laid out, not the narrow one it has before.
        table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, sheet);
        // Accepting only hides the dialog, so the next call finds it.
        QObject::connect(buttons, &QDialogButtonBox::accepted, sheet, &QDialog::accept);
        auto* layout = new QVBoxLayout(sheet);
        layout->addWidget(table);
        layout->addWidget(buttons);
        sheet->resize(720, 520);
    }
    sheet->show();
    // A sheet already open may lie behind other windows, where show alone changes nothing.
    sheet->raise();
    sheet->activateWindow();
    return sheet;
}

void AddKeySheet(QWidget* window, std::function<std::vector<KeyRow>()> rows) {
    // ROWS runs at each press, not when the key is added, so what it refers to has to live as long
    // as the window.
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_F1), window), &QShortcut::activated, window,
                     [window, rows = std::move(rows)] { ShowKeySheet(window, rows()); });
}
