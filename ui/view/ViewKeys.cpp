/*
 * Builds a table of keys with their Russian descriptions: WindowKeyRows gives the first rows, the
 * view's own follow and the palette's comes last. The rows that show a layer carry a key sequence
 * from LayerKey and, when a callback is given, an action to run; the other rows added here are
 * text alone. The tools' row is put together from the tool list, so it follows that list without a
 * change here. Nothing is kept between calls, each of which builds the rows anew.
 */
#include "view/ViewKeys.h"

#include "CellLayout.h"
#include "tools/PaintTools.h"
#include "tools/Tool.h"

#include <QStringList>

QKeySequence LayerKey(int layer) {
    if (!LayoutOf(layer))
        return {};
    // The digit counts from BricksLayer: that layer gives Key_0 + 0 + 1, so Alt+1, and BricksLayer
    // + 2 gives Alt+3. The sum names a digit key only for the first nine layers.
    return QKeySequence(Qt::ALT | Qt::Key(Qt::Key_0 + layer - BricksLayer + 1));
}

std::vector<KeyRow> ViewKeyRows(const PaintTools& tools,
                                const std::function<void(int layer)>& showLayer) {
    const QString view = QStringLiteral("picture view");
    std::vector<KeyRow> rows = WindowKeyRows();
    // The two empty fields are the key and the action, so a row added this way binds nothing. Its
    // text has to be changed together with the keys it describes.
    auto add = [&](const QString& keys, const QString& effect) {
        rows.push_back({view, keys, effect, {}, {}});
    };
    add(QStringLiteral("F1"), QStringLiteral("эта таблица клавиш"));
    for (const int layer : {BricksLayer, BonusesLayer, EnemiesLayer}) {
        const QKeySequence key = LayerKey(layer);
        // Without a callback the action stays empty and the row still names its key. The lambda
        // copies showLayer and layer, since the returned rows outlive both.
        std::function<void()> action;
        if (showLayer)
            action = [showLayer, layer] { showLayer(layer); };
        // The text comes from the same sequence that is bound, so the two cannot differ. The
        // layout is used without a test: a layer in this loop must have one.
        rows.push_back({view, key.toString(),
                        QStringLiteral("показать слой «%1», как его кнопка")
                            .arg(QString::fromUtf8(LayoutOf(layer)->title)),
                        key, action});
    }
    // Both lists are filled in one pass, so the first key belongs to the first caption and so on.
    QStringList keys;
    QStringList captions;
    for (const std::unique_ptr<Tool>& tool : tools.List()) {
        keys << QKeySequence(tool->Key()).toString();
        captions << u'«' + tool->Caption() + u'»';
    }
    add(keys.join(QStringLiteral(", ")),
        QStringLiteral("инструменты: %1").arg(captions.join(QStringLiteral(", "))));
    add(QStringLiteral("0 … 9"),
        QStringLiteral("код слоя: цифры подряд быстрее секунды — одно число (3, 7 — бонус 37); "
                       "при «Правиле» выбирается «Кисть»"));
    add(QStringLiteral("M"), QStringLiteral("зеркало: нет → слева направо → сверху вниз → "
                                            "в четыре стороны"));
    add(QStringLiteral("G"), QStringLiteral("линии между клетками: показать, убрать"));
    add(QStringLiteral("Ctrl+=, Ctrl++, Ctrl+-, Ctrl+0; Ctrl+wheel"),
        QStringLiteral("масштаб: крупнее, мельче, 100 %; колесо с Ctrl — на шаг"));
    add(QStringLiteral("wheel, Shift+wheel"),
        QStringLiteral("прокрутка вверх и вниз, вбок, когда окно меньше рисунка"));
    add(QStringLiteral("F2"), QStringLiteral("название уровня в панели уровня"));
    add(QStringLiteral("arrows"), QStringLiteral("курсор на клетку"));
    add(QStringLiteral("Home, End"), QStringLiteral("курсор в начало, в конец строки"));
    add(QStringLiteral("PageUp, PageDown"), QStringLiteral("курсор вверх, вниз столбца"));
    add(QStringLiteral("Space, Return, Enter"),
        QStringLiteral("инструмент на клетке курсора, как нажатие там"));
    add(QStringLiteral("Escape"), QStringLiteral("сбросить угол прямоугольника и выделение"));
    add(QStringLiteral("Escape, during a stroke"), QStringLiteral("отменить мазок"));
    add(QStringLiteral("Shift+arrows, Ctrl+A"),
        QStringLiteral("выделить от курсора; выделить весь слой"));
    add(QStringLiteral("Delete, Ctrl+C, Ctrl+X, Ctrl+V"),
        QStringLiteral("выделенное: в 0, копировать, вырезать; вставить"));
    add(QStringLiteral("X, Y"), QStringLiteral("«Отразить ↔», «Отразить ↕»"));
    add(QStringLiteral("Shift+X, Shift+Y"), QStringLiteral("«Весь уровень ↔», «Весь уровень ↕»"));
    add(QStringLiteral("Ctrl+Left, Ctrl+Right, Ctrl+Up, Ctrl+Down"),
        QStringLiteral("«Сдвиг ←», «→», «↑», «↓»"));
    // Pushed directly because add would put it under the view's heading.
    rows.push_back({QStringLiteral("palette"),
                    QStringLiteral("arrows, Home, End"),
                    QStringLiteral("палитра: следующий, предыдущий, первый, последний код"),
                    {},
                    {}});
    return rows;
}
