// The picture view through its real window: what it draws, what clicks and
// fills do to the store, and what survives hiding.
#include "TestSupport.h"

#include "CellLayout.h"
#include "LevelStore.h"
#include "Unit1.h"
#include "Unit3.h"

#include <QLineEdit>
#include <QPainter>
#include <QPluginLoader>
#include <QPushButton>
#include <QTemporaryDir>
#ifdef BUTTON1_PLUGIN
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#endif

namespace {

struct Sheet {
    const char* file;
    int width;
    int height;
    int columns;
    int pitchX;
    int pitchY;
};

// The sheets and the cell geometry, as the window must use them.
const Sheet Sheets[] = {
    {},
    {":/ImageList3.png", 50, 25, 16, 50, 25},
    {":/ImageList1.png", 50, 25, 8, 50, 25},
    {":/ImageList2.png", 50, 30, 8, 60, 30},
};

void ClickView(int x, int y, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers keys = Qt::NoModifier) {
    QTest::mouseClick(Form3, button, keys, QPoint(x, y));
}

// The pictures alone: the keyboard cursor's frame shows only while the view
// has focus.
QImage ViewPixels() {
    Form3->clearFocus();
    return Form3->grab(QRect(0, 0, 800, 400)).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage Blank() {
    QImage image(800, 400, QImage::Format_RGB32);
    image.fill(Form3->palette().color(QPalette::Window));
    return image;
}

// What the view must show: the window's face, with picture CODES[i] of the
// layer's sheet at cell i and picture 0 in the cells after the list.
QImage Expected(int layer, QList<int> codes) {
    QImage image = Blank();
    const Sheet& s = Sheets[layer];
    codes.resize(layer == BricksLayer ? 256 : 64, 0);
    const QImage sheet(QString::fromLatin1(s.file));
    QPainter painter(&image);
    for (int i = 0; i < codes.size(); ++i)
        painter.drawImage(i % s.columns * s.pitchX, i / s.columns * s.pitchY, sheet,
                          codes[i] * s.width, 0, s.width, s.height);
    return image;
}

QList<int> Codes(const std::uint8_t* cells, int count) {
    QList<int> codes;
    for (int i = 0; i < count; ++i)
        codes.append(cells[i]);
    return codes;
}

void OpenView() {
    Click(Form1->Button9);
    QVERIFY(QTest::qWaitForWindowExposed(Form3));
}

void EnterLevel(int level) {
    TypeInto(Form1->Edit1, QString::number(level));
    Click(Form1->Button4);
    QCOMPARE(CurrentLevel, level);
}

QByteArray Store() {
    QByteArray all;
    all.append(reinterpret_cast<const char*>(Bricks), sizeof Bricks);
    all.append(reinterpret_cast<const char*>(Bonuses), sizeof Bonuses);
    all.append(reinterpret_cast<const char*>(Enemies), sizeof Enemies);
    all.append(reinterpret_cast<const char*>(Params), sizeof Params);
    return all;
}

} // namespace

class TestPictureView : public QObject {
    Q_OBJECT
private slots:
    void init() {
        StartEditor();
        OpenView();
    }

    void window() {
        QCOMPARE(Form3->windowTitle(), QStringLiteral("Form3"));
        QCOMPARE(Form3->pos(), QPoint(171, 114));
        QCOMPARE(Form3->size(), QSize(810, 499));
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(qobject_cast<TButton1*>(Form3->Button11));
        const QStringList order = {"Button1", "Button3", "Button5",
                                   "Button7", "Button8", "Button11"};
        const QList<QRect> places = {{16, 408, 105, 25},  {152, 408, 113, 25}, {304, 408, 97, 25},
                                     {288, 432, 129, 25}, {144, 432, 129, 25}, {8, 432, 121, 25}};
        const QStringList captions = {"Смотреть кирпичи",    "Смотреть бонусы",
                                      "Смотреть врагов",     "Включить всех врагов",
                                      "Включить все бонусы", "Включить все кирпичи"};
        QWidget* w = Form3->Button1;
        for (int i = 0; i < order.size(); ++i) {
            auto* button = Form3->findChild<QPushButton*>(order[i]);
            QVERIFY(button);
            QCOMPARE(button->geometry(), places[i]);
            QCOMPARE(button->text(), captions[i]);
            QCOMPARE(w, static_cast<QWidget*>(button));
            w = w->nextInFocusChain();
        }
        // The main window still takes input while the view is open.
        EnterLevel(7);
        QCOMPARE(ViewPixels(), Blank());
    }

    void showsLayer_data() {
        QTest::addColumn<int>("layer");
        QTest::addColumn<int>("level");
        QTest::newRow("bricks after start") << int(BricksLayer) << 0;
        QTest::newRow("bonuses after start") << int(BonusesLayer) << 0;
        QTest::newRow("bricks of slot 12") << int(BricksLayer) << 12;
    }
    void showsLayer() {
        QFETCH(int, layer);
        QFETCH(int, level);
        EnterLevel(level);
        QPushButton* show[] = {nullptr, Form3->Button1, Form3->Button3, Form3->Button5};
        Click(show[layer]);
        QCOMPARE(ViewMode, layer);
        const int count = layer == BricksLayer ? 256 : 64;
        QList<int> codes(count, 0);
        if (level == 0)
            codes[0] = 1, codes[1] = layer == BricksLayer ? 2 : 1,
            codes[2] = layer == BricksLayer ? 3 : 1;
        QCOMPARE(ViewPixels(), Expected(layer, codes));
    }

    // Slot 0's enemies 7, 8 and 9 have no picture: grey cells with the code.
    void codesWithoutPicture() {
        Click(Form3->Button5);
        const QImage view = ViewPixels();
        QCOMPARE(view.copy(180, 0, 60, 240),
                 Expected(EnemiesLayer, QList<int>(64, 0)).copy(180, 0, 60, 240));
        const QImage placeholders[] = {view.copy(0, 0, 50, 30), view.copy(60, 0, 50, 30),
                                       view.copy(120, 0, 50, 30)};
        for (const QImage& cell : placeholders) {
            QCOMPARE(cell.pixelColor(1, 1), QColor(0xc0, 0xc0, 0xc0));
            QVERIFY(cell != Expected(EnemiesLayer, {0}).copy(0, 0, 50, 30));
        }
        QVERIFY(placeholders[0] != placeholders[1]);
        QVERIFY(placeholders[1] != placeholders[2]);
        // A brick code from the grid beyond the set shows the same way.
        Bricks[0][0] = 9;
        Click(Form3->Button1);
        QCOMPARE(ViewPixels().pixelColor(1, 1), QColor(0xc0, 0xc0, 0xc0));
    }

    void clickChangesOneCell_data() {
        QTest::addColumn<int>("layer");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<Qt::KeyboardModifiers>("keys");
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("after");
        QTest::newRow("brick, left")
            << int(BricksLayer) << Qt::LeftButton << Qt::KeyboardModifiers() << 34 << 1;
        QTest::newRow("brick, right with shift")
            << int(BricksLayer) << Qt::RightButton << Qt::KeyboardModifiers(Qt::ShiftModifier) << 34
            << 1;
        QTest::newRow("bonus, middle with ctrl")
            << int(BonusesLayer) << Qt::MiddleButton << Qt::KeyboardModifiers(Qt::ControlModifier)
            << 18 << 1;
        QTest::newRow("enemy, left with alt") << int(EnemiesLayer) << Qt::LeftButton
                                              << Qt::KeyboardModifiers(Qt::AltModifier) << 18 << 1;
    }
    // A click at (120, 60) in slot 5: the cell under it changes, nothing else.
    void clickChangesOneCell() {
        QFETCH(int, layer);
        QFETCH(Qt::MouseButton, button);
        QFETCH(Qt::KeyboardModifiers, keys);
        QFETCH(int, cell);
        QFETCH(int, after);
        EnterLevel(5);
        QPushButton* show[] = {nullptr, Form3->Button1, Form3->Button3, Form3->Button5};
        Click(show[layer]);
        QByteArray expected = Store();
        const qsizetype offset = layer == BricksLayer    ? 5 * 256
                                 : layer == BonusesLayer ? sizeof Bricks + 5 * 64
                                                         : sizeof Bricks + sizeof Bonuses + 5 * 64;
        expected[offset + cell] = char(after);

        ClickView(120, 60, button, keys);
        QCOMPARE(Store(), expected);
        QList<int> codes(layer == BricksLayer ? 256 : 64, 0);
        codes[cell] = after;
        QCOMPARE(ViewPixels(), Expected(layer, codes));
    }

    // Each of the two presses of a double click applies the rule once; the
    // presses go through the window system, which adds the double click.
    void doubleClickIsTwoPresses() {
        Click(Form3->Button1);
        QTest::mouseDClick(Form3->windowHandle(), Qt::LeftButton, {}, QPoint(120, 60));
        QCOMPARE(Bricks[0][34], std::uint8_t(2));
    }

    void sevenClicksCycleTheBrick() {
        EnterLevel(3);
        Click(Form3->Button1);
        for (int code : {1, 2, 3, 4, 5, 6, 0}) {
            ClickView(799, 399);
            QCOMPARE(Bricks[3][255], std::uint8_t(code));
            QList<int> codes(256, 0);
            codes[255] = code;
            QCOMPARE(ViewPixels(), Expected(BricksLayer, codes));
        }
    }

    // Below the area: the store stays, but the layer is drawn again, here
    // showing the slot entered since the last redraw.
    void clickOutsideRedraws() {
        Click(Form3->Button1);
        EnterLevel(2);
        Bricks[2][1] = 6;
        const QByteArray before = Store();
        QCOMPARE(ViewPixels(), Expected(BricksLayer, {1, 2, 3}));
        ClickView(120, 402);
        QCOMPARE(Store(), before);
        QCOMPARE(ViewPixels(), Expected(BricksLayer, {0, 6}));
    }

    void fillShowsAtNextClick_data() {
        QTest::addColumn<int>("layer");
        QTest::addColumn<QString>("fill");
        QTest::addColumn<int>("value");
        QTest::newRow("bricks") << int(BricksLayer) << "Button11" << 3;
        QTest::newRow("bonuses") << int(BonusesLayer) << "Button8" << 1;
        QTest::newRow("enemies") << int(EnemiesLayer) << "Button7" << 1;
    }
    void fillShowsAtNextClick() {
        QFETCH(int, layer);
        QFETCH(QString, fill);
        QFETCH(int, value);
        QPushButton* show[] = {nullptr, Form3->Button1, Form3->Button3, Form3->Button5};
        Click(show[layer]);
        const QImage shown = ViewPixels();
        Click(Form3->findChild<QPushButton*>(fill));
        const CellLayout* layout = LayoutOf(layer);
        const QList<int> filled(layout->CellCount(), value);
        QCOMPARE(Codes(layout->SlotCells(0), layout->CellCount()), filled);
        QCOMPARE(ViewMode, layer);
        QCOMPARE(ViewPixels(), shown);

        ClickView(120, 60);
        QList<int> codes = filled;
        codes[CellAt(layer, 120, 60)] = layer == BricksLayer ? 4 : 0;
        QCOMPARE(ViewPixels(), Expected(layer, codes));
    }

    // Mouse edits of slot 0 in all three layers reach the saved record.
    void editsReachTheSavedFile() {
        QTemporaryDir dir;
        const QString base = dir.filePath(QStringLiteral("mouse"));
        TypeInto(Form1->Edit2, base);
        Click(Form1->BitBtn1);
        QByteArray expected = ReadFile(base + ".skd");
        QCOMPARE(expected.size(), 416);

        Click(Form3->Button1);
        ClickView(120, 60); // brick 34: 0 -> 1
        Click(Form3->Button3);
        ClickView(10, 10); // bonus 0: 1 -> 0
        Click(Form3->Button5);
        ClickView(479, 239); // enemy 63: 0 -> 1
        Click(Form1->BitBtn1);
        expected[16 + 34] = 1;
        expected[272 + 0] = 0;
        expected[336 + 63] = 1;
        QCOMPARE(ReadFile(base + ".skd"), expected);
    }

    // What was drawn stays through repaints; closing the view forgets it.
    void hideAndShow() {
        Click(Form3->Button3);
        const QImage shown = Expected(BonusesLayer, {1, 1, 1});
        Form3->repaint();
        QCOMPARE(ViewPixels(), shown);

        Form3->close();
        QVERIFY(!Form3->isVisible());
        QVERIFY(Form1->isVisible());
        OpenView();
        QCOMPARE(ViewMode, int(BonusesLayer));
        QCOMPARE(ViewPixels(), Blank());
        ClickView(10, 300);
        QCOMPARE(ViewPixels(), shown);
    }

    // Designer's plugin files TButton1 under "Custom" and makes real ones.
    void designerPlugin() {
#ifdef BUTTON1_PLUGIN
        QPluginLoader loader(QStringLiteral(BUTTON1_PLUGIN));
        auto* plugin = qobject_cast<QDesignerCustomWidgetInterface*>(loader.instance());
        QVERIFY2(plugin, qPrintable(loader.errorString()));
        QCOMPARE(plugin->name(), QStringLiteral("TButton1"));
        QCOMPARE(plugin->group(), QStringLiteral("Custom"));
        QCOMPARE(plugin->includeFile(), QStringLiteral("Button1.h"));
        QVERIFY(plugin->domXml().contains(QLatin1String("class=\"TButton1\"")));
        QWidget parent;
        // The plugin carries its own copy of the class, so compare by name.
        QWidget* button = plugin->createWidget(&parent);
        QVERIFY(qobject_cast<QPushButton*>(button));
        QCOMPARE(button->metaObject()->className(), "TButton1");
#else
        QSKIP("Designer's development files were not found at build time");
#endif
    }

    void noLayerDrawsNothing() {
        const QByteArray before = Store();
        ClickView(10, 10);
        QCOMPARE(Store(), before);
        QCOMPARE(ViewPixels(), Blank());
    }
};

EDITOR_TEST_MAIN(TestPictureView)
#include "tst_pictureview.moc"
