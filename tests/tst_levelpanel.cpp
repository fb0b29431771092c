// The picture view's level panel and strip of levels through the real
// window: the level stepped, entered and named, its parameters typed, each
// change one step in the store, the history and the saved file, and a piece
// carried from one level to another.
#include "TestSupport.h"

#include "CellLayout.h"
#include "Commands.h"
#include "LevelName.h"
#include "LevelRecord.h"
#include "LevelSlots.h"
#include "LevelStore.h"
#include "Thumbnails.h"
#include "accessibility/AccessibleNotices.h"
#include "view/LevelPanel.h"
#include "view/LevelStrip.h"
#include "widgets/NameEdit.h"
#include "windows/Unit1.h"
#include "windows/Unit3.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <cstring>
#include <functional>
#include <vector>

namespace {

template <class T> T* Child(const QString& name) {
    T* found = Form3->findChild<T*>(name);
    if (!found)
        qWarning("no %s", qPrintable(name));
    return found;
}

QSpinBox* Param(int k) {
    return Child<QSpinBox>(QStringLiteral("paramField%1").arg(k));
}

QPushButton* Step(bool next) {
    return Child<QPushButton>(next ? QStringLiteral("nextLevelButton")
                                   : QStringLiteral("previousLevelButton"));
}

void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, Qt::Key(key), modifiers);
}

// The field's text replaced by typing, then Return.
void TypeNumber(QSpinBox* field, const QString& text) {
    QTest::mouseClick(field, Qt::LeftButton);
    QVERIFY(field->hasFocus());
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

QString UndoText() {
    return LevelCommands::Instance().document.History().undoText();
}

int Steps() {
    return LevelCommands::Instance().document.History().count();
}

QPoint CellCentre(int column, int row) {
    const CellLayout* layout = LayoutOf(BricksLayer);
    const int cell = row * layout->columns + column;
    return {layout->CellX(cell) + layout->pictureWidth / 2,
            layout->CellY(cell) + layout->pictureHeight / 2};
}

} // namespace

class TestLevelPanel : public QObject {
    Q_OBJECT
private slots:
    void init() {
        StartEditor();
        OpenView();
    }

    // Under the palette and the bottom buttons, over no other control, in
    // the Tab order after the bottom row; the palette stays next to the drawing.
    void places() {
        QCOMPARE(Form3->size(), QSize(1148, 634));
        const QRect palette = Child<QWidget>(QStringLiteral("palette"))->geometry();
        const QRect panel(LevelPanel::Left, palette.bottom() + 1, LevelPanel::Width,
                          Form3->height() - palette.bottom() - 1);
        QStringList mine = {"previousLevelButton", "levelField", "nextLevelButton",
                            "levelNameLabel", "levelNameEdit"};
        for (int k = 0; k < ParamBytes; ++k)
            mine << QStringLiteral("paramLabel%1").arg(k) << QStringLiteral("paramField%1").arg(k);
        QList<QWidget*> children =
            Form3->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        QWidget* strip = Form3->Strip()->ScrollArea();
        QVERIFY(strip->geometry().top() > Form3->shiftDownButton->geometry().bottom());
        QVERIFY(strip->geometry().right() < LevelPanel::Left);
        QVERIFY(Form3->rect().contains(strip->geometry()));
        for (const QString& name : mine) {
            QWidget* control = Child<QWidget>(name);
            QVERIFY2(control, qPrintable(name));
            QVERIFY2(panel.contains(control->geometry()), qPrintable(name));
        }
        for (QWidget* control : children) {
            const bool isMine = mine.contains(control->objectName()) || control == strip;
            for (QWidget* other : children) {
                if (isMine && other != control && other->isVisible())
                    QVERIFY2(!control->geometry().intersects(other->geometry()),
                             qPrintable(control->objectName() + u' ' + other->objectName()));
            }
        }
        for (int k = 0; k < ParamBytes; ++k) {
            auto* label = Child<QLabel>(QStringLiteral("paramLabel%1").arg(k));
            QCOMPARE(label->text(), QString::number(k));
            QCOMPARE(label->buddy(), static_cast<QWidget*>(Param(k)));
            QCOMPARE(Param(k)->accessibleName(), QStringLiteral("параметр %1").arg(k));
            QCOMPARE(Param(k)->minimum(), 0);
            QCOMPARE(Param(k)->maximum(), 255);
            QCOMPARE(Param(k)->locale(), QLocale::c());
        }
        QCOMPARE(Step(false)->text(), QStringLiteral("◀ Предыдущий"));
        QCOMPARE(Step(true)->text(), QStringLiteral("Следующий ▶"));
        QCOMPARE(Step(true)->toolTip(), QStringLiteral("Следующий уровень (Ctrl+PgDown)"));

        QList<QWidget*> order = {Form3->Strip(), Step(false), Child<QWidget>("levelField"),
                                 Step(true), Form3->Level()->NameField()};
        for (int k = 0; k < ParamBytes; ++k)
            order << Param(k);
        order << Form3->savePictureButton;
        QWidget* at = Form3->shiftDownButton;
        for (QWidget* next : order) {
            do
                at = at->nextInFocusChain();
            while (!(at->focusPolicy() & Qt::TabFocus) ||
                   qobject_cast<QAbstractSpinBox*>(at->parentWidget()));
            QCOMPARE(at, next);
        }
    }

    // The buttons and the number field enter a level as Ctrl+PageUp and
    // Ctrl+PageDown do; the main window's field follows, the shown layer is
    // drawn from the level entered.
    void stepsLevels() {
        Click(Form3->Button1);
        auto* number = Child<QSpinBox>(QStringLiteral("levelField"));
        QCOMPARE(number->text(), QStringLiteral("Уровень 0"));
        QVERIFY(!Step(false)->isEnabled());
        Click(Step(true));
        QCOMPARE(CurrentLevel, 1);
        QCOMPARE(Form1->Edit1->text(), QStringLiteral("1"));
        QCOMPARE(number->value(), 1);
        QVERIFY2(Form3->Label1->text().contains(QStringLiteral("Уровень 1")),
                 qPrintable(Form3->Label1->text()));
        QVERIFY(!Form3->Label1->text().contains(QStringLiteral("не обновлено")));
        Click(Step(false));
        QCOMPARE(CurrentLevel, 0);
        TypeNumber(number, QStringLiteral("99"));
        QCOMPARE(CurrentLevel, 99);
        QVERIFY(!Step(true)->isEnabled());
        QVERIFY(Step(false)->isEnabled());
        // Another window's choice shows here.
        EnterLevelNumber(42);
        QCOMPARE(number->value(), 42);
        QCOMPARE(Steps(), 0);
    }

    // F2 puts the focus on the name with its text selected; Return stores
    // it as the main window's field does, one step, and goes back to the drawing.
    void name() {
        EnterLevelNumber(4);
        Click(Form3->Button1);
        Form3->setFocus(Qt::OtherFocusReason);
        std::memcpy(LevelNames[4], "old", 4);
        LevelCommands::Instance().document.SelectLevel(5);
        LevelCommands::Instance().document.SelectLevel(4);
        NameEdit* field = Form3->Level()->NameField();
        Key(Qt::Key_F2);
        QVERIFY(field->hasFocus());
        QCOMPARE(field->selectedText(), QStringLiteral("old"));
        for (const QChar ch : QStringLiteral("Ледяной"))
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(DisplayedName(LevelNames[4]), QStringLiteral("Ледяной"));
        QCOMPARE(UndoText(), QStringLiteral("название, уровень 4"));
        QCOMPARE(Steps(), 1);
        QVERIFY(Form3->hasFocus());
        QCOMPARE(Form1->nameEdit->text(), QStringLiteral("Ледяной"));
        QVERIFY(Form1->levelLine->text().contains(QStringLiteral("«Ледяной»")));
        // A name too long for its bytes is not taken.
        Key(Qt::Key_F2);
        QTest::keyClicks(field, QStringLiteral("abcdefghijklmnopqrstu"));
        QCOMPARE(field->text().toUtf8().size(), NameBytes);
        // Escape gives the stored name back and the focus to the drawing.
        Key(Qt::Key_Escape);
        QVERIFY(Form3->hasFocus());
        QCOMPARE(field->text(), QStringLiteral("Ледяной"));
        QCOMPARE(Steps(), 1);
        QTest::keyClick(Form3, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(DisplayedName(LevelNames[4]), QStringLiteral("old"));
        QCOMPARE(field->text(), QStringLiteral("old"));
    }

    // Each field is one parameter: a change is one step named after it, in
    // the store and the saved file, undone by Ctrl+Z; the main window's
    // parameter line's source follows.
    void params_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("level");
        QTest::newRow("first") << 0 << 3;
        QTest::newRow("middle") << 7 << 0;
        QTest::newRow("last") << 15 << 99;
    }
    void params() {
        QFETCH(int, k);
        QFETCH(int, level);
        ScratchDir dir;
        EnterLevelNumber(level);
        const int before = Params[level][k];
        const int value = before == 200 ? 201 : 200;
        Click(Form1->Button6); // the parameter line shown from the level
        TypeNumber(Param(k), QString::number(value));
        QCOMPARE(int(Params[level][k]), value);
        QCOMPARE(Steps(), 1);
        QCOMPARE(UndoText(), QStringLiteral("параметр %1, уровень %2").arg(k).arg(level));
        QCOMPARE(Param(k)->text(), QString::number(value));
        QVERIFY(Form1->paramSourceLabel->text().endsWith(QStringLiteral("не из уровня")));
        // The arrow is a step too.
        QTest::keyClick(Param(k), Qt::Key_Down);
        QCOMPARE(int(Params[level][k]), value - 1);
        QCOMPARE(Steps(), 2);

        Click(Form1->BitBtn1);
        const QByteArray saved = ReadFile(dir.path(QStringLiteral("levels1.skd")));
        QCOMPARE(saved.size(), LevelRecordSize);
        QCOMPARE(int(std::uint8_t(saved[LevelRecordOffset::Params + k])), value - 1);

        Form3->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(Form3, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(Form3, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(int(Params[level][k]), before);
        QCOMPARE(Param(k)->value(), before);
        // The main window's line, entered, shows in the fields.
        TypeInto(Form1->Edit3, QStringLiteral("9,8,7,6,5,4,3,2,1,0,11,12,13,14,15,16"));
        Click(Form1->Button5);
        QCOMPARE(Param(k)->value(), int(Params[level][k]));
        QCOMPARE(Param(15)->value(), 16);
    }

    // The strip names each level as the overview does, frames the current
    // one, draws a changed level again and enters the level clicked.
    void strip() {
        LevelStrip* strip = Form3->Strip();
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(strip);
        QVERIFY(list);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->childCount(), LevelSlots);
        LevelCommands::Instance().cells.FillLayer(7, BricksLayer);
        QAccessibleInterface* seven = list->child(7);
        QCOMPARE(seven->role(), QAccessible::ListItem);
        QCOMPARE(seven->text(QAccessible::Name), LevelItemName(7));
        QVERIFY(seven->text(QAccessible::Name).startsWith(QStringLiteral("уровень 7: ")));
        QVERIFY(!seven->state().selected);

        // Drawn as the overview draws a place.
        const auto place = [strip](int slot) {
            return strip->grab(LevelStrip::SlotRect(slot))
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        };
        const auto expected = [strip](int slot) {
            const ThumbnailPainter painter(strip->palette().color(QPalette::Window).rgb());
            QImage image = ThumbnailPainter::NewPlace();
            painter.DrawBricks(image, Bricks[slot]);
            painter.DrawLabel(image, slot, DisplayedName(LevelNames[slot]), IsEmptyLevel(slot),
                              LevelCommands::Instance().document.IsUnsaved(slot),
                              strip->palette().color(QPalette::WindowText).rgb(), strip->font());
            return image;
        };
        QCOMPARE(place(7), expected(7));
        LevelCommands::Instance().cells.SetCell(7, BricksLayer, 17, 5);
        QCOMPARE(place(7), expected(7));

        QTest::mouseClick(strip, Qt::LeftButton, {}, LevelStrip::SlotRect(7).center());
        QCOMPARE(CurrentLevel, 7);
        QVERIFY(seven->state().selected);
        // Framed in black, white and black round the picture, as the overview frames it.
        const auto framed = [&expected](int slot) {
            QImage image = expected(slot);
            QPainter painter(&image);
            const QRect picture =
                LevelStrip::PictureRect(slot).translated(-LevelStrip::SlotRect(slot).topLeft());
            DrawFrame(painter, picture, 1, Qt::black);
            DrawFrame(painter, picture.adjusted(-1, -1, 1, 1), 1, Qt::white);
            DrawFrame(painter, picture.adjusted(-2, -2, 2, 2), 1, Qt::black);
            return image;
        };
        QCOMPARE(place(7), framed(7));
        LevelCommands::Instance().cells.SetCell(7, BricksLayer, 18, 6);
        QCOMPARE(place(7), framed(7));
        // And so it reaches the window.
        QCoreApplication::processEvents();
        const QRect area(strip->mapTo(Form3, LevelStrip::SlotRect(7).topLeft()),
                         LevelStrip::SlotRect(7).size());
        QCOMPARE(Form3->screen()
                     ->grabWindow(Form3->winId(), area.x(), area.y(), area.width(), area.height())
                     .toImage()
                     .convertToFormat(QImage::Format_RGB32),
                 framed(7));
        QVERIFY(!strip->hasFocus());
        // The current level is scrolled into sight, also one entered while
        // the view was closed.
        const auto inSight = [strip](int slot) {
            return QRect(-strip->pos(), strip->parentWidget()->size())
                .contains(LevelStrip::SlotRect(slot));
        };
        EnterLevelNumber(90);
        QVERIFY(inSight(90));
        QCOMPARE(place(7), expected(7));
        QCOMPARE(place(90), framed(90));
        Form3->close();
        EnterLevelNumber(40);
        OpenView();
        QVERIFY(inSight(40));
        EnterLevelNumber(90);
        // And the keys walk it.
        strip->setFocus(Qt::TabFocusReason);
        Key(Qt::Key_Left);
        Key(Qt::Key_Return);
        QCOMPARE(CurrentLevel, 89);
    }

    // A piece of level 3 into level 7 from the view alone: S, a drag,
    // Ctrl+C, a click on 7 in the strip, Ctrl+V.
    void pieceToAnotherLevel() {
        for (int cell = 0; cell < BrickBytes; ++cell) {
            Bricks[3][cell] = std::uint8_t(cell % 6 + 1);
            Bricks[7][cell] = 0;
        }
        EnterLevelNumber(3);
        Click(Form3->Button1);
        Form3->setFocus(Qt::OtherFocusReason);
        const std::vector<std::function<void()>> actions = {
            [] { Key(Qt::Key_S); },
            [] {
                QTest::mousePress(Form3, Qt::LeftButton, {}, CellCentre(2, 1));
                QTest::mouseMove(Form3, CellCentre(4, 2));
                QTest::mouseRelease(Form3, Qt::LeftButton, {}, CellCentre(4, 2));
            },
            [] { Key(Qt::Key_C, Qt::ControlModifier); },
            [] {
                QTest::mouseClick(Form3->Strip(), Qt::LeftButton, {},
                                  LevelStrip::SlotRect(7).center());
            },
            [] { Key(Qt::Key_V, Qt::ControlModifier); },
        };
        QCOMPARE(int(actions.size()), 5);
        for (const auto& action : actions)
            action();
        QCOMPARE(CurrentLevel, 7);
        QCOMPARE(UndoText(), QStringLiteral("вставка фрагмента, уровень 7"));
        for (int row = 0; row < 16; ++row) {
            for (int column = 0; column < 16; ++column) {
                const bool inside = column >= 2 && column <= 4 && row >= 1 && row <= 2;
                QCOMPARE(int(Bricks[7][row * 16 + column]),
                         inside ? int(Bricks[3][row * 16 + column]) : 0);
            }
        }
        QVERIFY(!Form3->Label1->text().contains(QStringLiteral("не обновлено")));
    }
};

EDITOR_TEST_MAIN(TestLevelPanel)
#include "tst_levelpanel.moc"
