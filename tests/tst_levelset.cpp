// A set of ten levels made as a user with the workspace makes it, counted:
// the view opened beside the main window, each level's bricks, three kinds
// of bonus, two enemies and a name laid in the view, the set saved into a
// new file, the editor started again and the file opened. Every key and
// every mouse gesture goes through one counter; none moves a window.
#include "TestSupport.h"

#include "CellLayout.h"
#include "Commands.h"
#include "LevelRecord.h"
#include "LevelStore.h"
#include "tools/PaintTools.h"
#include "tools/Tool.h"
#include "view/LevelStrip.h"
#include "windows/Unit1.h"
#include "windows/Unit3.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <array>
#include <functional>
#include <map>

namespace {

constexpr QSize ScreenSize(2560, 1440);

// What the user may spend on the whole set.
constexpr int ActionLimit = 200;

struct Placed {
    int code;
    int cell;
};

// One level as it is to come out: a rectangle of one brick, three bonuses
// of three kinds, two enemies of two kinds, a name. An enemy cell of the
// built-in level left over is cleared with the right button.
struct PlannedLevel {
    const char* name;
    int brick;
    QRect bricks; // columns and rows, as the rectangle tool spans them
    std::array<Placed, 3> bonuses;
    std::array<Placed, 2> enemies;
    int clearedEnemy;
};

// Single-digit bonus codes of 5 and above never run together with the one
// typed before them, however fast the digits come; a level's first code is
// the last one's before it, and so is its first enemy's, so that the active
// code the palette frames is already the one wanted.
const std::array<PlannedLevel, 10> Plan = {{
    // Level 0 is the built-in level: its bricks lie under the rectangle, its
    // bonuses under the new ones, two of its enemies under the new ones.
    {"Лёд", 4, QRect(0, 0, 16, 2), {{{5, 0}, {6, 1}, {7, 2}}}, {{{1, 0}, {2, 1}}}, 2},
    {"Сад", 2, QRect(2, 3, 12, 3), {{{7, 9}, {8, 18}, {9, 27}}}, {{{2, 8}, {3, 15}}}, -1},
    {"Дом", 5, QRect(0, 0, 4, 16), {{{9, 36}, {5, 37}, {6, 38}}}, {{{3, 40}, {1, 47}}}, -1},
    {"Мост", 1, QRect(4, 4, 8, 8), {{{6, 7}, {7, 14}, {8, 21}}}, {{{1, 56}, {2, 63}}}, -1},
    {"Лес", 3, QRect(0, 14, 16, 2), {{{8, 56}, {9, 49}, {5, 42}}}, {{{2, 3}, {3, 4}}}, -1},
    {"Луг", 6, QRect(6, 0, 4, 13), {{{5, 10}, {7, 13}, {9, 50}}}, {{{3, 24}, {1, 31}}}, -1},
    {"Мир", 2, QRect(1, 10, 14, 3), {{{9, 0}, {6, 7}, {8, 63}}}, {{{1, 19}, {2, 20}}}, -1},
    {"Сон", 4, QRect(12, 2, 4, 10), {{{8, 27}, {5, 28}, {7, 35}}}, {{{2, 0}, {3, 7}}}, -1},
    {"Дым", 1, QRect(0, 7, 16, 2), {{{7, 1}, {9, 6}, {6, 57}}}, {{{3, 33}, {1, 34}}}, -1},
    {"Пик", 5, QRect(3, 1, 10, 14), {{{6, 20}, {8, 43}, {5, 60}}}, {{{1, 9}, {2, 54}}}, -1},
}};

// The record each level is to be: the plan on an empty level, with the
// built-in level's parameters in slot 0, which nothing here changes.
QByteArray Expected(int level) {
    const PlannedLevel& plan = Plan[std::size_t(level)];
    QByteArray record(LevelRecordSize, '\0');
    const QByteArray name = QByteArray(plan.name);
    record.replace(LevelRecordOffset::Name, int(name.size()), name);
    for (int row = plan.bricks.top(); row <= plan.bricks.bottom(); ++row)
        for (int column = plan.bricks.left(); column <= plan.bricks.right(); ++column)
            record[LevelRecordOffset::Bricks + row * 16 + column] = char(plan.brick);
    for (const Placed& bonus : plan.bonuses)
        record[LevelRecordOffset::Bonuses + bonus.cell] = char(bonus.code);
    for (const Placed& enemy : plan.enemies)
        record[LevelRecordOffset::Enemies + enemy.cell] = char(enemy.code);
    if (level == 0) {
        const char params[] = {1, 50, 0, 0, 1};
        record.replace(LevelRecordOffset::Params, int(sizeof params), params, int(sizeof params));
    }
    return record;
}

QPoint Centre(int layer, int cell) {
    const CellLayout* layout = LayoutOf(layer);
    return {layout->CellX(cell) + layout->pictureWidth / 2,
            layout->CellY(cell) + layout->pictureHeight / 2};
}

QPoint BrickCentre(int column, int row) {
    return Centre(BricksLayer, row * 16 + column);
}

// The one counter of the user's actions: each key (a typed character is
// one) and each mouse gesture (a click, a double click, a drag from press
// to release) is performed here and counted here. After each, no window
// has moved or changed its size.
class Actions {
public:
    int Mouse() const { return mouse_; }
    int Keys() const { return keys_; }
    int Total() const { return mouse_ + keys_; }

    // A key where the keyboard's focus is.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        ++keys_;
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, Qt::Key(key), modifiers);
        CheckPlaces();
    }

    // Each character one key, as a keyboard layout sends it.
    void Type(const QString& text) {
        for (const QChar ch : text) {
            ++keys_;
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            if (ch.unicode() < 0x80)
                QTest::keyClick(focus, ch.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, QString(ch),
                                    Qt::NoModifier);
            CheckPlaces();
        }
    }

    void Click(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        Gesture(widget, [&] { QTest::mouseClick(widget, button, {}, at); });
    }

    // Through the window, as the platform sends it: press, release, press
    // (the double click), release; a widget alone gets the double click only.
    void DoubleClick(QWidget* widget, QPoint at) {
        Gesture(widget, [&] {
            QTest::mouseDClick(widget->window()->windowHandle(), Qt::LeftButton, {},
                               widget->mapTo(widget->window(), at));
        });
    }

    void Drag(QWidget* widget, QPoint from, QPoint to) {
        Gesture(widget, [&] {
            QTest::mousePress(widget, Qt::LeftButton, {}, from);
            QTest::mouseMove(widget, to);
            QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
        });
    }

    // The main window's close button, on its frame (one click), and the
    // editor started again, which is no action in the editor.
    void CloseAndStartAgain() {
        ++mouse_;
        // Nothing to ask: the close ends the editor at once.
        QVERIFY(LevelCommands::Instance().document.UnsavedSlots().empty());
        QVERIFY(!Form1->isWindowModified());
        QVERIFY(Form1->close());
        QVERIFY(!Form1->isVisible());
        StartEditor();
        placed_.clear();
    }

private:
    void Gesture(QWidget* widget, const std::function<void()>& gesture) {
        ++mouse_;
        // A click in another window gives it the keyboard, as window managers do.
        QWidget* window = widget->window();
        if (QApplication::activeWindow() != window) {
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
        }
        gesture();
        CheckPlaces();
    }

    void CheckPlaces() {
        for (QWidget* window : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form3)}) {
            if (!window || !window->isVisible())
                continue;
            const auto [at, first] = placed_.emplace(window, window->frameGeometry());
            if (!first)
                QCOMPARE(window->frameGeometry(), at->second);
        }
    }

    int mouse_ = 0;
    int keys_ = 0;
    std::map<QWidget*, QRect> placed_;
};

} // namespace

class TestLevelSet : public QObject {
    Q_OBJECT
private slots:
    void tenLevelsCounted() {
        ScratchDir dir;
        StartEditor();
        Actions act;
        const auto stop = [] { return QTest::currentTestFailed(); };

        // ">>": the view beside the main window, over no part of it.
        act.Click(Form1->Button9, Form1->Button9->rect().center());
        QVERIFY(QTest::qWaitForWindowActive(Form3));
        QVERIFY(!Form1->frameGeometry().intersects(Form3->frameGeometry()));
        QVERIFY(Form3->screen()->availableGeometry().contains(Form3->frameGeometry()));
        act.Key(Qt::Key_R);
        QCOMPARE(Form3->Tools()->Active().Name(), QStringLiteral("rectangle"));

        const auto choose = [&](int layer, int code) {
            // The palette frames the active code; a digit only when it is another.
            if (Form3->Tools()->Code(layer) != code)
                act.Key(Qt::Key_0 + code);
            QCOMPARE(Form3->Tools()->Code(layer), code);
        };
        const auto show = [&](int layer) {
            if (Form3->DrawnLayer() != layer)
                act.Key(Qt::Key_1 + layer - BricksLayer, Qt::AltModifier);
            QCOMPARE(Form3->DrawnLayer(), layer);
        };

        QStringList spent;
        for (int level = 0; level < int(Plan.size()); ++level) {
            const PlannedLevel& plan = Plan[std::size_t(level)];
            const int mouseBefore = act.Mouse();
            const int keysBefore = act.Keys();
            if (level > 0) {
                // The next level's place in the strip, in sight.
                LevelStrip* strip = Form3->Strip();
                const QRect place = LevelStrip::SlotRect(level);
                QVERIFY(QRect(-strip->pos(), strip->parentWidget()->size()).contains(place));
                act.Click(strip, place.center());
                QCOMPARE(CurrentLevel, level);
            }
            // Odd levels take the layers the other way round, from the one shown.
            const std::array<int, 3> order =
                level % 2 == 0 ? std::array<int, 3>{BricksLayer, BonusesLayer, EnemiesLayer}
                               : std::array<int, 3>{EnemiesLayer, BonusesLayer, BricksLayer};
            for (const int layer : order) {
                show(layer);
                if (layer == BricksLayer) {
                    choose(layer, plan.brick);
                    act.Drag(Form3, BrickCentre(plan.bricks.left(), plan.bricks.top()),
                             BrickCentre(plan.bricks.right(), plan.bricks.bottom()));
                } else {
                    const auto& placed =
                        layer == BonusesLayer
                            ? std::vector<Placed>(plan.bonuses.begin(), plan.bonuses.end())
                            : std::vector<Placed>(plan.enemies.begin(), plan.enemies.end());
                    for (const Placed& one : placed) {
                        choose(layer, one.code);
                        act.Click(Form3, Centre(layer, one.cell));
                    }
                    if (layer == EnemiesLayer && plan.clearedEnemy >= 0)
                        act.Click(Form3, Centre(layer, plan.clearedEnemy), Qt::RightButton);
                }
                if (stop())
                    return;
            }
            act.Key(Qt::Key_F2);
            act.Type(QString::fromUtf8(plan.name));
            act.Key(Qt::Key_Return);
            QVERIFY(Form3->hasFocus());
            QCOMPARE(LevelRecordBytes(level, 1), Expected(level));
            spent << QStringLiteral("level %1: %2 mouse, %3 keys")
                         .arg(level)
                         .arg(act.Mouse() - mouseBefore)
                         .arg(act.Keys() - keysBefore);
        }
        QByteArray made;
        for (int level = 0; level < int(Plan.size()); ++level)
            made += Expected(level);

        // "set" over "levels1" in "Имя файла", Ctrl+Shift+S: a new file.
        act.DoubleClick(Form1->Edit2, Form1->Edit2->rect().center());
        QCOMPARE(Form1->Edit2->selectedText(), QStringLiteral("levels1"));
        act.Type(QStringLiteral("set"));
        act.Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(Form1->Memo1->toPlainText().endsWith(
            QStringLiteral("Сохранено уровней: 10 в «set.skd»")));
        QCOMPARE(dir.entries(), QStringList{QStringLiteral("set.skd")});
        QCOMPARE(ReadFile(dir.path(QStringLiteral("set.skd"))), made);

        // Closed with nothing to ask, started again: the built-in level alone.
        act.CloseAndStartAgain();
        QCOMPARE(LevelRecordBytes(1, 1), QByteArray(LevelRecordSize, '\0'));

        // Ctrl+O, and a double click on the file once the dialog lists it.
        bool picked = false;
        WhileFileDialog([&] { act.Key(Qt::Key_O, Qt::ControlModifier); },
                        [&](QDialog* dialog) {
                            QAbstractItemView* files = nullptr;
                            for (auto* view : dialog->findChildren<QAbstractItemView*>())
                                if (view->isVisible() && view->objectName() == "treeView")
                                    files = view;
                            if (picked || !files)
                                return;
                            const QModelIndexList found = files->model()->match(
                                files->model()->index(0, 0, files->rootIndex()), Qt::DisplayRole,
                                QStringLiteral("set.skd"), 1, Qt::MatchExactly);
                            if (found.isEmpty())
                                return;
                            picked = true;
                            act.DoubleClick(files->viewport(),
                                            files->visualRect(found[0]).center());
                        });
        QVERIFY(picked);
        QCOMPARE(LevelRecordBytes(0, int(Plan.size())), made);
        QCOMPARE(LevelRecordBytes(int(Plan.size()), 1), QByteArray(LevelRecordSize, '\0'));

        for (const QString& line : spent)
            qInfo("%s", qPrintable(line));
        qInfo("ten levels made, saved and opened again: %d mouse actions, %d keys, %d in all",
              act.Mouse(), act.Keys(), act.Total());
        QVERIFY2(act.Total() <= ActionLimit, qPrintable(QString::number(act.Total())));
    }
};

EDITOR_TEST_MAIN_ON_SCREEN(TestLevelSet, ScreenSize.width(), ScreenSize.height())
#include "tst_levelset.moc"
