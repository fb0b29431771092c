// The picture view through its real window: what it draws, what clicks and
// fills do to the store, and what survives hiding.
#include "TestSupport.h"

#include "CellLayout.h"
#include "LevelDrawing.h"
#include "LevelRecord.h"
#include "LevelStore.h"
#include "PictureSheets.h"
#include "PngFile.h"
#include "windows/Unit1.h"
#include "windows/Unit3.h"

#include <QLineEdit>
#include <QPainter>
#include <QPluginLoader>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#ifdef BUTTON1_PLUGIN
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#endif

namespace {

void ClickView(int x, int y, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers keys = Qt::NoModifier) {
    QTest::mouseClick(Form3, button, keys, QPoint(x, y));
}

QImage Blank() {
    QImage image(ViewArea().size(), QImage::Format_RGB32);
    image.fill(Form3->palette().color(QPalette::Window));
    return image;
}

// What the view must show: the window's face, with picture CODES[i] of the
// layer's sheet at cell i and picture 0 in the cells after the list.
QImage Expected(int layer, QList<int> codes) {
    QImage image = Blank();
    const CellLayout* layout = LayoutOf(layer);
    codes.resize(layout->CellCount(), 0);
    const QImage sheet(QString::fromLatin1(layout->sheet));
    QPainter painter(&image);
    for (int i = 0; i < codes.size(); ++i)
        painter.drawImage(layout->CellX(i), layout->CellY(i), sheet,
                          codes[i] * layout->pictureWidth, 0, layout->pictureWidth,
                          layout->pictureHeight);
    return image;
}

// Two megabytes of rows, which the PNG writer packs in bands.
QImage BandedPicture() {
    QImage big(1001, 701, QImage::Format_RGB32);
    for (int y = 0; y < big.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(big.scanLine(y));
        for (int x = 0; x < big.width(); ++x)
            row[x] = x % 50 < 25 ? qRgb(y & 255, x & 255, (x ^ y) & 255) : qRgb(0xef, 0xef, 0xef);
    }
    return big;
}

QList<int> Codes(const std::uint8_t* cells, int count) {
    QList<int> codes;
    for (int i = 0; i < count; ++i)
        codes.append(cells[i]);
    return codes;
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
        // ">>" opens it beside the main window, inside the screen (tst_viewkeys
        // checks where).
        QVERIFY(Form3->screen()->availableGeometry().contains(Form3->frameGeometry().topLeft()));
        QCOMPARE(Form3->size(), QSize(1148, 634));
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
        EnterLevelNumber(7);
        QCOMPARE(ViewPixels(), Blank());
    }

    // Each sheet is one row of frames of its layout's picture size, with a
    // picture for every code a click can make.
    void sheetsFitTheirLayouts() {
        for (const int layer : {BricksLayer, BonusesLayer, EnemiesLayer}) {
            const CellLayout* layout = LayoutOf(layer);
            const QImage sheet(QString::fromLatin1(layout->sheet));
            QVERIFY2(!sheet.isNull(), layout->sheet);
            QCOMPARE(sheet.height(), layout->pictureHeight);
            QCOMPARE(sheet.width() % layout->pictureWidth, 0);
            int code = 0;
            do {
                QVERIFY2(code < sheet.width() / layout->pictureWidth, layout->sheet);
                code = ClickedCode(layer, std::uint8_t(code));
            } while (code != 0);
        }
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
        EnterLevelNumber(level);
        Click(ShowButton(layer));
        QCOMPARE(ViewMode, layer);
        QList<int> codes(LayoutOf(layer)->CellCount(), 0);
        if (level == 0)
            codes[0] = 1, codes[1] = layer == BricksLayer ? 2 : 1,
            codes[2] = layer == BricksLayer ? 3 : 1;
        QCOMPARE(ViewPixels(), Expected(layer, codes));
    }

    // Slot 0's enemies 7, 8 and 9 have no picture: grey cells with the code.
    void codesWithoutPicture() {
        Click(Form3->Button5);
        const QImage view = ViewPixels();
        const CellLayout* enemies = LayoutOf(EnemiesLayer);
        auto picture = [&](const QImage& image, int cell) {
            return image.copy(enemies->CellX(cell), enemies->CellY(cell), enemies->pictureWidth,
                              enemies->pictureHeight);
        };
        // The column after them as code 0 draws it.
        const QRect fourth(enemies->CellX(3), 0, enemies->pitchX, enemies->AreaHeight());
        QCOMPARE(view.copy(fourth), Expected(EnemiesLayer, {}).copy(fourth));
        const QImage placeholders[] = {picture(view, 0), picture(view, 1), picture(view, 2)};
        for (const QImage& cell : placeholders) {
            QCOMPARE(cell.pixelColor(1, 1), QColor(0xc0, 0xc0, 0xc0));
            QVERIFY(cell != picture(Expected(EnemiesLayer, {0}), 0));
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
        EnterLevelNumber(5);
        Click(ShowButton(layer));
        QByteArray expected = Store();
        expected[5 * LevelRecordSize + LayerRecordOffset(layer) + cell] = char(after);

        ClickView(120, 60, button, keys);
        QCOMPARE(Store(), expected);
        QList<int> codes(LayoutOf(layer)->CellCount(), 0);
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

    // The last cell, at the area's last pixel.
    void sevenClicksCycleTheBrick() {
        EnterLevelNumber(3);
        Click(Form3->Button1);
        const CellLayout* bricks = LayoutOf(BricksLayer);
        const int last = bricks->CellCount() - 1;
        for (int code : {1, 2, 3, 4, 5, 6, 0}) {
            ClickView(bricks->AreaWidth() - 1, bricks->AreaHeight() - 1);
            QCOMPARE(Bricks[3][last], std::uint8_t(code));
            QList<int> codes(bricks->CellCount(), 0);
            codes[last] = code;
            QCOMPARE(ViewPixels(), Expected(BricksLayer, codes));
        }
    }

    // Below the area: the store stays, but the layer is drawn again, here
    // showing the slot entered since the last redraw.
    void clickOutsideRedraws() {
        Click(Form3->Button1);
        EnterLevelNumber(2);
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
        Click(ShowButton(layer));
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
        QCOMPARE(plugin->includeFile(), QStringLiteral("widgets/Button1.h"));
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

    // The picture files' bytes read back as the picture, opaque ones through
    // the quick writer (a big one packed in bands, on threads), one with alpha
    // through Qt's.
    void pngBytes_data() {
        QTest::addColumn<QImage>("picture");
        QImage colours(7, 5, QImage::Format_RGB32);
        for (int y = 0; y < colours.height(); ++y) {
            for (int x = 0; x < colours.width(); ++x)
                colours.setPixel(x, y, qRgb(x * 40, y * 60, (x * y * 37) & 255));
        }
        QTest::newRow("odd size, every pixel its own colour") << colours;
        QImage one(1, 1, QImage::Format_RGB32);
        one.fill(qRgb(1, 2, 3));
        QTest::newRow("one pixel") << one;
        QTest::newRow("a level's picture, RGB888")
            << SheetPicture(BricksLayer, 3).convertToFormat(QImage::Format_RGB888);
        QTest::newRow("two megabytes of rows, in bands") << BandedPicture();
        QImage wide(200000, 1, QImage::Format_RGB32);
        for (int x = 0; x < wide.width(); ++x)
            wide.setPixel(x, 0, qRgb(x & 255, (x >> 8) & 255, 7));
        QTest::newRow("one row in two bands, the first of none") << wide;
        QTest::newRow("alpha") << SheetPicture(BonusesLayer, 2);
    }

    void pngBytes() {
        QFETCH(QImage, picture);
        const QImage read = QImage::fromData(PngBytes(picture), "PNG");
        QCOMPARE(read.size(), picture.size());
        QCOMPARE(read.hasAlphaChannel(), picture.hasAlphaChannel());
        const QImage::Format format =
            picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
        QCOMPARE(read.convertToFormat(format), picture.convertToFormat(format));
    }

    // A picture packed while it is drawn, its rows handed over in pieces and
    // out of order, has the bytes of the finished picture's file: no band is
    // packed before its last row is final.
    void pngWriter() {
        QImage picture = BandedPicture();
        PngWriter writer(picture);
        writer.Final(600, 701);
        writer.Final(0, 100);
        writer.Final(100, 101);
        writer.Final(350, 600);
        for (int y : {101, 349})
            picture.setPixel(500, y, qRgb(1, 2, 3));
        const QByteArray bytes = writer.Bytes();
        QCOMPARE(bytes, PngBytes(picture));

        LevelRecord level{};
        for (int k = 0; k < 8; ++k)
            level[std::size_t(LevelRecordOffset::Name + k)] = std::uint8_t('a' + k);
        // Every layer, codes without a picture too.
        for (int c = LevelRecordOffset::Bricks; c < LevelRecordOffset::Params; ++c)
            level[std::size_t(c)] = std::uint8_t(c * 7);
        QCOMPARE(LevelPng(level, 12, FileStyle()), PngBytes(LevelPicture(level, 12, FileStyle())));
    }

    // "Сохранить картинку…" writes the level the view drew, all three layers
    // one above the other, each picture where the layer's cell lies below
    // its name line.
    void savePicture() {
        QCOMPARE(Form3->savePictureButton->geometry(), QRect(640, 464, 153, 25));
        QCOMPARE(Form3->savePictureButton->text(), QStringLiteral("Сохранить картинку…"));
        QVERIFY(Form3->rect().contains(Form3->savePictureButton->geometry()));
        ScratchDir dir;
        Click(Form3->Button1);
        EnterLevelNumber(5);
        ChooseFile([] { Click(Form3->savePictureButton); }, dir.path(QStringLiteral("level")));
        const QImage saved =
            QImage(dir.path(QStringLiteral("level.png"))).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(saved.size(), QSize(816, 952));
        const QRgb background = qRgb(0xef, 0xef, 0xef);
        // Slot 0, drawn, not slot 5, current: bricks 1 2 3, bonuses 1 1 1, enemies 7 8 9.
        auto cell = [&](int layer, int index, int code) {
            const CellLayout* layout = LayoutOf(layer);
            const QImage picture = SheetPicture(layer, code);
            QImage expected(picture.size(), QImage::Format_RGB32);
            expected.fill(background);
            QPainter(&expected).drawImage(0, 0, picture);
            const int top = layer == BricksLayer ? 48 : layer == BonusesLayer ? 476 : 704;
            return saved.copy(8 + layout->CellX(index), top + layout->CellY(index), picture.width(),
                              picture.height()) == expected;
        };
        QVERIFY(cell(BricksLayer, 0, 1));
        QVERIFY(cell(BricksLayer, 2, 3));
        QVERIFY(cell(BricksLayer, 255, 0));
        QVERIFY(cell(BonusesLayer, 1, 1));
        QVERIFY(cell(BonusesLayer, 63, 0));
        QVERIFY(cell(EnemiesLayer, 9, 0));
        // Enemy 7 has no picture: the grey placeholder; the strip beside it the background.
        QCOMPARE(saved.pixel(8 + 2, 704 + 2), PlaceholderGrey);
        QCOMPARE(saved.pixel(8 + 55, 704 + 15), background);
        QCOMPARE(saved.pixel(4, 500), background);
    }
};

EDITOR_TEST_MAIN(TestPictureView)
#include "tst_pictureview.moc"
