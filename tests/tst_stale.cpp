// The lines that say what the grid, the parameter line and the picture view
// show: which level their content came from, and when it no longer is what
// the store holds. Through the real buttons, fields, grid cells and keys.
#include "StoreSupport.h"
#include "TestSupport.h"

#include "Commands.h"
#include "LevelStore.h"
#include "windows/Unit1.h"
#include "windows/Unit3.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <memory>

namespace {

// Any word other than these two means bricks. A new row must spell its layer exactly, because
// Run's unknown-step failure checks only the first word of a step.
int LayerNamed(const QString& name) {
    if (name == QLatin1String("bonuses"))
        return BonusesLayer;
    if (name == QLatin1String("enemies"))
        return EnemiesLayer;
    return BricksLayer;
}

// The cast makes the bricks branch a plain QPushButton*, the type the whole conditional then
// takes.
QPushButton* FillButton(int layer) {
    return layer == BricksLayer    ? static_cast<QPushButton*>(Form3->Button11)
           : layer == BonusesLayer ? Form3->Button8
                                   : Form3->Button7;
}

// The window must be active before the button's focus counts, and a button has no text editing of
// its own to take the key. A failed wait returns from this helper alone; Run still goes on to its
// next step.
void LevelKey(Qt::Key key) {
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    Form1->Button9->setFocus();
    QTest::keyClick(Form1->Button9, key, Qt::ControlModifier);
}

// "grid; level 3; cell 0 0 5; convert" through the windows; a word it does
// not know fails the test.
void Run(const QString& script) {
    // Empty parts are skipped, so the empty script of the "at start" row runs nothing and the row
    // checks the state init leaves.
    for (const QString& step : script.split(u';', Qt::SkipEmptyParts)) {
        QStringList words = step.split(u' ', Qt::SkipEmptyParts);
        // Taking the operation off the list makes words[0] its first argument. A step must hold at
        // least one word, since takeFirst may not be called on an empty list.
        const QString op = words.takeFirst();
        if (op == QLatin1String("grid")) {
            Click(Form1->Button3);
        } else if (op == QLatin1String("convert")) {
            // One row converts a grid with a bad cell, which raises an error box. The same call
            // also serves conversions that raise none, and the box's text is dropped here.
            ErrorBoxText([] { Click(Form1->Button1); });
        } else if (op == QLatin1String("params")) {
            Click(Form1->Button6);
        } else if (op == QLatin1String("enter-params")) {
            Click(Form1->Button5);
        } else if (op == QLatin1String("level")) {
            EnterLevelNumber(words[0].toInt());
        } else if (op == QLatin1String("cell")) {
            // The numbers are the brick's row and column, then the text: "cell 2 7 5" stands for
            // byte 2 * 16 + 7 = 39 of the layer once converted.
            TypeIntoCell(words[0].toInt(), words[1].toInt(), words[2]);
        } else if (op == QLatin1String("line")) {
            // The numbers are joined by commas without spaces, because a space would end the word
            // and the rest would be lost.
            TypeInto(Form1->Edit3, words.value(0));
        } else if (op == QLatin1String("view")) {
            Click(ShowButton(LayerNamed(words[0])));
        } else if (op == QLatin1String("click")) {
            QTest::mouseClick(Form3, Qt::LeftButton, Qt::NoModifier,
                              QPoint(words[0].toInt(), words[1].toInt()));
        } else if (op == QLatin1String("fill")) {
            Click(FillButton(LayerNamed(words[0])));
        } else if (op == QLatin1String("undo")) {
            Click(Form1->undoButton);
        } else if (op == QLatin1String("next")) {
            LevelKey(Qt::Key_PageDown);
        } else if (op == QLatin1String("prev")) {
            LevelKey(Qt::Key_PageUp);
        } else if (op == QLatin1String("open")) {
            // The zeros replace exactly as many bytes as mid() drops, so the record keeps its
            // length.
            const QString file = QStringLiteral("one.skd");
            // A level with no name, so that the view's line holds none.
            WriteFile(file, QByteArray(NameBytes, '\0') + DistinctLevels(1, 1).mid(NameBytes));
            ChooseFile([] { Click(Form1->openButton); }, QDir::current().absoluteFilePath(file));
        } else {
            // This leaves Run only: the remaining steps are skipped, but the calling test goes on
            // to its comparisons.
            QFAIL(qPrintable(QStringLiteral("unknown step ") + op));
        }
    }
}

// Expected both before a level has been shown and after the content has stopped matching its
// level.
const QString NoGrid = QStringLiteral("Сетка: не из уровня");
const QString NoParams = QStringLiteral("Параметры: не из уровня");

// arg() binds to the suffix alone, before the +, so a "%1" inside the drawn text would stay as it
// is.
QString StaleView(const QString& drawn, const char* button) {
    return drawn + QStringLiteral(" — не обновлено, нажмите «%1»").arg(QString::fromUtf8(button));
}

} // namespace

class TestStale : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each data row as well, so a row's steps start from the built-in
    // level and not from what the previous row left.
    void init() {
        StartEditor();
        scratch = std::make_unique<ScratchDir>();
        OpenView();
    }
    // Runs after a failed row too, so the folder never outlives its row.
    void cleanup() { scratch.reset(); }

    // Where the two new lines sit, and that they read as plain text.
    void lines() {
        QCOMPARE(Form1->gridSourceLabel->geometry(), QRect(8, 326, 377, 17));
        QCOMPARE(Form1->paramSourceLabel->geometry(), QRect(592, 168, 92, 57));
        QVERIFY(Form1->paramSourceLabel->wordWrap());
        // QLabel by default guesses rich text from the content, and the view's line carries a
        // level name that the user types.
        for (QLabel* label : {Form1->gridSourceLabel, Form1->paramSourceLabel, Form3->Label1})
            QCOMPARE(label->textFormat(), Qt::PlainText);
        // No first control moved: the grid ends above the line, the
        // buttons beside the other line end left of it.
        QVERIFY(Form1->StringGrid1->geometry().bottom() < Form1->gridSourceLabel->y());
        // bottom() is y + height - 1, here 326 + 17 - 1 = 342, so the button may start at 343,
        // directly under the line.
        QVERIFY(Form1->Button1->y() > Form1->gridSourceLabel->geometry().bottom());
        QVERIFY(Form1->Button6->geometry().right() < Form1->paramSourceLabel->x());
        QVERIFY(Form1->redoButton->geometry().right() < Form1->paramSourceLabel->x());
        QVERIFY(Form1->paramSourceLabel->geometry().bottom() < Form1->Button9->y());
        QVERIFY(Form1->rect().contains(Form1->paramSourceLabel->geometry()));
    }

    // After the steps: the picture view's line, the grid's and the
    // parameter line's.
    void sources_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("params");
        const QString none;
        // The values fill the columns by position, so their order here must match the addColumn
        // calls above.
        auto row = [](const char* name, const char* steps, const QString& view, const QString& grid,
                      const QString& params) {
            QTest::newRow(name) << QString::fromUtf8(steps) << view << grid << params;
        };
        const QString grid0 = QStringLiteral("Сетка: уровень 0");
        const QString params0 = QStringLiteral("Параметры: уровень 0");
        const QString bricks0 = QStringLiteral("Уровень 0 «a level», кирпичи");
        const char* const showBricks = "Смотреть кирпичи";

        row("at start", "", none, NoGrid, NoParams);
        row("grid shown", "grid", none, grid0, NoParams);
        row("grid, another level entered", "grid; level 3", none,
            QStringLiteral("Сетка: уровень 0 (текущий уровень: 3)"), NoParams);
        row("grid typed to differ", "grid; cell 0 0 5", none, NoGrid, NoParams);
        // "01" differs from "1" as text but not as a number, and the grid counts as level 0's
        // again.
        row("grid typed back to the same number", "grid; cell 0 0 5; cell 0 0 01", none, grid0,
            NoParams);
        // The grid was never filled from a level here; storing it is what makes it level 0's
        // content.
        row("grid converted", "cell 2 7 5; convert", none, grid0, NoParams);
        row("grid converted into another level", "level 4; cell 2 7 5; convert", none,
            QStringLiteral("Сетка: уровень 4"), NoParams);
        row("grid conversion stopped by a bad cell", "level 2; cell 0 3 x; convert", none, NoGrid,
            NoParams);
        // The click steps the first brick from 1 to 2 while the grid still holds 1. The view
        // redraws with the click, so its own line stays fresh.
        row("its level changed in the view", "grid; view bricks; click 10 10", bricks0, NoGrid,
            NoParams);
        // The grid's text was not touched; the undo brings the store back to it, and the label
        // names the level again.
        row("that change undone", "grid; view bricks; click 10 10; undo", bricks0, grid0, NoParams);
        row("parameters shown", "params", none, NoGrid, params0);
        row("parameters typed, storing nothing new", "params; line 1,50,0,0,1", none, NoGrid,
            params0);
        row("parameters typed to differ", "params; line 1,50,0,0,2", none, NoGrid, NoParams);
        row("parameters entered", "level 6; line 9,8,7; enter-params", none, NoGrid,
            QStringLiteral("Параметры: уровень 6"));
        row("parameters, another level entered", "params; level 4", none, NoGrid,
            QStringLiteral("Параметры: уровень 0 (текущий уровень: 4)"));
        // The undo restores the level's old parameters but leaves the typed 9 in the line, so the
        // two differ.
        row("parameters entered, then undone", "line 9; enter-params; undo", none, NoGrid,
            NoParams);
        row("view drawn", "view bricks", bricks0, NoGrid, NoParams);
        row("view, its layer filled", "view bricks; fill bricks", StaleView(bricks0, showBricks),
            NoGrid, NoParams);
        row("view, another layer filled", "view bricks; fill bonuses", bricks0, NoGrid, NoParams);
        // Converting makes the grid match level 0 and, by the same write, puts the bricks already
        // drawn out of date.
        row("view, its layer converted from the grid", "grid; view bricks; cell 0 0 6; convert",
            StaleView(bricks0, showBricks), grid0, NoParams);
        row("view, the fill undone", "view bricks; fill bricks; undo", bricks0, NoGrid, NoParams);
        row("view, another level entered", "view bonuses; level 5",
            StaleView(QStringLiteral("Уровень 0 «a level», бонусы (текущий уровень: 5)"),
                      "Смотреть бонусы"),
            NoGrid, NoParams);
        row("view, the next level by key", "grid; view enemies; next",
            StaleView(QStringLiteral("Уровень 0 «a level», враги (текущий уровень: 1)"),
                      "Смотреть врагов"),
            QStringLiteral("Сетка: уровень 0 (текущий уровень: 1)"), NoParams);
        // The drawn level is the current one again and its enemies did not change, so the notice
        // goes without a redraw.
        row("view, back by key", "view enemies; next; prev",
            QStringLiteral("Уровень 0 «a level», враги"), NoGrid, NoParams);
        // Sixteen rows of 25 pixels end at 400, so a click at y = 402 changes no brick yet still
        // redraws the layer.
        row("view redrawn by a click after a fill", "view bricks; fill bricks; click 10 402",
            bricks0, NoGrid, NoParams);
        // The file's only level goes into the current slot, 2, and opening also fills the grid and
        // the parameter line, which no step here asked for.
        row("a file opened", "level 2; view bricks; open", QStringLiteral("Уровень 2, кирпичи"),
            QStringLiteral("Сетка: уровень 2"), QStringLiteral("Параметры: уровень 2"));
    }

    void sources() {
        QFETCH(QString, steps);
        QFETCH(QString, view);
        QFETCH(QString, grid);
        QFETCH(QString, params);
        Run(steps);
        QCOMPARE(Form3->Label1->text(), view);
        QCOMPARE(Form1->gridSourceLabel->text(), grid);
        QCOMPARE(Form1->paramSourceLabel->text(), params);
        // A screen reader reads the same.
        QCOMPARE(Form1->gridSourceLabel->accessibleName(), grid);
        QCOMPARE(Form1->paramSourceLabel->accessibleName(), params);
    }

    // The refresh points stay: the labels follow, the grid, the line
    // and the drawing do not.
    void refreshPointsStay() {
        Run(QStringLiteral("grid; params; view bricks"));
        const QImage drawn = ViewPixels();
        const QString line = Form1->Edit3->text();
        Run(QStringLiteral("fill bricks; level 3"));
        // The fill made level 0's first brick 3, so a 1 here proves the grid was not refilled.
        QCOMPARE(Form1->StringGrid1->item(0, 0)->text(), QStringLiteral("1"));
        QCOMPARE(Form1->Edit3->text(), line);
        QCOMPARE(ViewPixels(), drawn);
        // After the fill the grid matches level 0 no more, so the label drops the level altogether
        // and does not add the current level 3 to it.
        QCOMPARE(Form1->gridSourceLabel->text(), NoGrid);
    }

private:
    // Held by pointer so that cleanup can destroy the folder after each row and init can make a
    // new one.
    std::unique_ptr<ScratchDir> scratch;
};

EDITOR_TEST_MAIN(TestStale)
#include "tst_stale.moc"
