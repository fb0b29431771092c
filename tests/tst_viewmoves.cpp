// Flips and shifts through the picture view's real buttons and keys: the
// bytes of the three layers, one undo step each, and what the view shows.
#include "MoveRows.h"
#include "TestSupport.h"

#include "CellLayout.h"
#include "Commands.h"
#include "LevelRecord.h"
#include "LevelStore.h"
#include "windows/Unit1.h"
#include "windows/Unit3.h"

#include <QPushButton>

namespace {

// The button, key and step name of a row's move.
struct ViewMove {
    const char* button;
    QKeyCombination key;
    const char* step;
};

ViewMove MoveOf(const QString& move, const QString& layer) {
    const bool all = layer == QLatin1String("all");
    if (move == QLatin1String("x"))
        return all ? ViewMove{"flipLevelAcrossButton", Qt::SHIFT | Qt::Key_X,
                              "отражение всех слоёв слева направо"}
                   : ViewMove{"flipLayerAcrossButton", QKeyCombination(Qt::Key_X),
                              "отражение слева направо"};
    if (move == QLatin1String("y"))
        return all ? ViewMove{"flipLevelDownButton", Qt::SHIFT | Qt::Key_Y,
                              "отражение всех слоёв сверху вниз"}
                   : ViewMove{"flipLayerDownButton", QKeyCombination(Qt::Key_Y),
                              "отражение сверху вниз"};
    if (move == QLatin1String("-1,0"))
        return {"shiftLeftButton", Qt::CTRL | Qt::Key_Left, "сдвиг влево"};
    if (move == QLatin1String("1,0"))
        return {"shiftRightButton", Qt::CTRL | Qt::Key_Right, "сдвиг вправо"};
    if (move == QLatin1String("0,-1"))
        return {"shiftUpButton", Qt::CTRL | Qt::Key_Up, "сдвиг вверх"};
    return {"shiftDownButton", Qt::CTRL | Qt::Key_Down, "сдвиг вниз"};
}

int LayerOf(const QString& key) {
    for (int layer = BricksLayer; layer <= EnemiesLayer; ++layer) {
        if (key == QLatin1String(LayoutOf(layer)->key))
            return layer;
    }
    return BricksLayer; // a whole level: the bricks shown
}

QPushButton* Button(const char* name) {
    return Form3->findChild<QPushButton*>(QString::fromLatin1(name));
}

// Slot SLOT holding RECORD, with no step for it.
void PutSlot(int slot, const QByteArray& record) {
    ApplyLevelRecord(slot, SplitLevelRecords(record).at(0));
    LevelCommands::Instance().Reset();
}

QByteArray WithSlot(QByteArray store, int slot, const QByteArray& record) {
    return store.replace(slot * LevelRecordSize, LevelRecordSize, record);
}

// A key as the focused control gets it; the view's keys are the window's.
void Press(QKeyCombination key) {
    QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
}

// What the view shows against what a full redraw of the same layer shows.
void ShowsWhatAFullRedrawShows() {
    const QImage shown = ViewPixels();
    Form3->RedrawView(ViewMode);
    QCOMPARE(shown, ViewPixels());
}

LevelHistory& Stack() {
    return LevelCommands::Instance().document.History();
}

} // namespace

class TestViewMoves : public QObject {
    Q_OBJECT
private slots:
    void init() {
        StartEditor();
        OpenView();
    }

    // The bottom row, left to right, after the window's first buttons in the tab order.
    void buttons() {
        QCOMPARE(Form3->size(), QSize(1148, 634));
        const QStringList order = {"flipLayerAcrossButton", "flipLayerDownButton",
                                   "flipLevelAcrossButton", "flipLevelDownButton",
                                   "shiftLeftButton",       "shiftRightButton",
                                   "shiftUpButton",         "shiftDownButton"};
        const int left[] = {8, 88, 172, 274, 384, 444, 504, 564};
        const int width[] = {76, 76, 98, 98, 56, 56, 56, 56};
        const QStringList captions = {"Отразить ↔",     "Отразить ↕", "Весь уровень ↔",
                                      "Весь уровень ↕", "Сдвиг ←",    "Сдвиг →",
                                      "Сдвиг ↑",        "Сдвиг ↓"};
        const QStringList names = {"Отразить слой слева направо",
                                   "Отразить слой сверху вниз",
                                   "Отразить уровень слева направо",
                                   "Отразить уровень сверху вниз",
                                   "Сдвинуть слой влево",
                                   "Сдвинуть слой вправо",
                                   "Сдвинуть слой вверх",
                                   "Сдвинуть слой вниз"};
        const QStringList keys = {"X",      "Y",      "Shift+X", "Shift+Y",
                                  "Ctrl+←", "Ctrl+→", "Ctrl+↑",  "Ctrl+↓"};
        QWidget* w = Form3->redoButton->nextInFocusChain();
        for (int i = 0; i < order.size(); ++i) {
            QPushButton* button = Button(qPrintable(order[i]));
            QVERIFY(button);
            QCOMPARE(button->geometry(), QRect(left[i], 464, width[i], 25));
            QCOMPARE(button->text(), captions[i]);
            QCOMPARE(button->accessibleName(), names[i]);
            QCOMPARE(button->toolTip(), names[i] + " (" + keys[i] + ")");
            QVERIFY(button->accessibleDescription().endsWith(" (" + keys[i] + ")"));
            QCOMPARE(w, static_cast<QWidget*>(button));
            w = w->nextInFocusChain();
        }
    }

    // Slot 3 marked as the row says, the layer shown, then the key or the
    // button: the bytes, one step named with the slot, the view drawn again,
    // and the undo giving every byte back.
    void moves_data() { AddMoveRows({"key", "button"}); }
    void moves() {
        QFETCH(QString, move);
        QFETCH(QString, layer);
        QFETCH(QList<CellMark>, marks);
        QFETCH(QString, way);
        EnterLevelNumber(3);
        PutSlot(3, MarkedLevel(marks, false));
        Click(ShowButton(LayerOf(layer)));
        const QImage shown = ViewPixels();
        const QByteArray before = Store();
        const ViewMove chosen = MoveOf(move, layer);

        if (way == QLatin1String("key"))
            Press(chosen.key);
        else
            Click(Button(chosen.button));
        QCOMPARE(Store(), WithSlot(before, 3, MarkedLevel(marks, true)));
        QCOMPARE(Stack().count(), 1);
        QCOMPARE(Stack().text(0), QString::fromUtf8(chosen.step) + ", уровень 3");
        QVERIFY(ViewPixels() != shown);
        ShowsWhatAFullRedrawShows();

        LevelCommands::Instance().document.Undo();
        QCOMPARE(Store(), before);
    }

    // A layer that is its own mirror image, or all one code, changes no byte:
    // no step.
    void noChangeIsNoStep_data() {
        QTest::addColumn<QString>("button");
        for (const char* button :
             {"flipLayerAcrossButton", "flipLayerDownButton", "flipLevelAcrossButton",
              "flipLevelDownButton", "shiftLeftButton", "shiftRightButton", "shiftUpButton",
              "shiftDownButton"})
            QTest::newRow(button) << QString::fromLatin1(button);
    }
    void noChangeIsNoStep() {
        QFETCH(QString, button);
        EnterLevelNumber(5);
        Click(Form3->Button5);
        const QByteArray before = Store();
        Click(Form3->findChild<QPushButton*>(button));
        QCOMPARE(Store(), before);
        QCOMPARE(Stack().count(), 0);
    }

    void symmetricLayerIsNoStep() {
        QByteArray record(LevelRecordSize, '\0');
        for (int row = 0; row < 16; ++row)
            record[LevelRecordOffset::Bricks + row * 16] =
                record[LevelRecordOffset::Bricks + row * 16 + 15] = char(row);
        EnterLevelNumber(5);
        PutSlot(5, record);
        Click(Form3->Button1);
        const QByteArray before = Store();
        Press(QKeyCombination(Qt::Key_X));
        QCOMPARE(Store(), before);
        QCOMPARE(Stack().count(), 0);
        Press(QKeyCombination(Qt::Key_Y));
        QVERIFY(Store() != before);
        QCOMPARE(Stack().count(), 1);
    }

    // The keys act wherever the focus is in the view; on the view itself
    // Ctrl+arrows shift the layer and leave the cursor alone.
    void keysOnTheView() {
        Click(Form3->Button1);
        Form3->setFocus(Qt::TabFocusReason);
        QVERIFY(Form3->hasFocus());
        Press(Qt::CTRL | Qt::Key_Right);
        // The cursor's cell, now holding what came in from the right edge.
        QCOMPARE(Form3->accessibleDescription(), QStringLiteral("кирпич, строка 0, столбец 0: 0"));
        QCOMPARE(QList<int>({Bricks[0][0], Bricks[0][1], Bricks[0][2], Bricks[0][3]}),
                 QList<int>({0, 1, 2, 3}));
        Press(QKeyCombination(Qt::Key_X));
        QCOMPARE(QList<int>({Bricks[0][12], Bricks[0][13], Bricks[0][14], Bricks[0][15]}),
                 QList<int>({3, 2, 1, 0}));
        QVERIFY(Form3->hasFocus());
    }

    // Before a layer is shown there is no layer to flip or shift; the whole
    // level still flips.
    void noLayerShown() {
        const QByteArray before = Store();
        for (QKeyCombination key : {QKeyCombination(Qt::Key_X), QKeyCombination(Qt::Key_Y),
                                    Qt::CTRL | Qt::Key_Left, Qt::CTRL | Qt::Key_Down})
            Press(key);
        QCOMPARE(Store(), before);
        Press(Qt::SHIFT | Qt::Key_X);
        QCOMPARE(int(Bricks[0][15]), 1);
        QCOMPARE(int(Bonuses[0][7]), 1);
        QCOMPARE(int(Enemies[0][7]), 7);
        QCOMPARE(Stack().count(), 1);
    }

    // A held flip key flips once; a held shift key goes on shifting.
    void heldKeys() {
        Click(Form3->Button1);
        QWidget* focus = QApplication::focusWidget();
        for (int i = 0; i < 3; ++i)
            QTest::simulateEvent(focus, true, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"),
                                 i > 0);
        QTest::simulateEvent(focus, false, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"), false);
        QCOMPARE(int(Bricks[0][15]), 1);
        for (int i = 0; i < 3; ++i)
            QTest::simulateEvent(focus, true, Qt::Key_Left, Qt::ControlModifier, QString(), i > 0);
        QTest::simulateEvent(focus, false, Qt::Key_Left, Qt::ControlModifier, QString(), false);
        QCOMPARE(int(Bricks[0][12]), 1);
        QCOMPARE(Stack().count(), 4);
    }

    // The unsaved mark and the history's buttons follow.
    void followsTheLevel() {
        Click(Form3->Button3);
        Click(Form3->flipLayerAcrossButton);
        QVERIFY(LevelCommands::Instance().document.IsUnsaved(0));
        QCOMPARE(Form3->undoButton->toolTip(),
                 QStringLiteral("Отменить: отражение слева направо, уровень 0"));
        Click(Form3->flipLayerAcrossButton);
        QVERIFY(!LevelCommands::Instance().document.IsUnsaved(0));
    }
};

EDITOR_TEST_MAIN(TestViewMoves)
#include "tst_viewmoves.moc"
