// The picture view's selection and the clipboard through the real windows:
// the selection tool's drags and keys, moves, deletes, cuts and pastes in a
// level and across levels, the clipboard's two forms, and whole levels
// through the overview's keys, also as JSON text that the level tool imports.

#include "TestSupport.h"

#include "CellLayout.h"
#include "Commands.h"
#include "LevelStore.h"
#include "StoreSupport.h"
#include "shared/Clipboard.h"
#include "tools/PaintTools.h"
#include "tools/Tool.h"
#include "view/CellSelection.h"
#include "windows/Unit1.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QMimeData>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>

namespace {

// The bonuses of the slot under test, row by row: cell (c, r) holds
// (r + c) % 8 + 1, so that no cell is 0 and every move shows.
const char* const Fixture = "12345678/23456781/34567812/45678123/56781234/67812345/78123456/"
                            "81234567";

constexpr int Slot = 2;

int CellOf(int column, int row) {
    return row * LayoutOf(BonusesLayer)->columns + column;
}

QPoint Centre(int layer, int cell) {
    const CellLayout* layout = LayoutOf(layer);
    return {layout->CellX(cell) + layout->pictureWidth / 2,
            layout->CellY(cell) + layout->pictureHeight / 2};
}

void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers keys = {}) {
    QTest::mousePress(Form3, Qt::LeftButton, keys,
                      Centre(BonusesLayer, CellOf(from.x(), from.y())));
    QTest::mouseMove(Form3, Centre(BonusesLayer, CellOf(to.x(), to.y())));
    QTest::mouseRelease(Form3, Qt::LeftButton, keys, Centre(BonusesLayer, CellOf(to.x(), to.y())));
}

void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, Qt::Key(key), modifiers);
}

void Draw(std::uint8_t* cells, const QString& picture) {
    int i = 0;
    for (const QChar c : picture) {
        if (c != u'/')
            cells[i++] = std::uint8_t(c.digitValue());
    }
}

// The store as it would be with the slot's bonuses drawn as PICTURE.
QByteArray WithBonuses(QByteArray store, int slot, const QString& picture) {
    std::uint8_t cells[BonusBytes];
    Draw(cells, picture);
    store.replace(slot * LevelRecordSize + LayerRecordOffset(BonusesLayer), BonusBytes,
                  QByteArray(reinterpret_cast<const char*>(cells), BonusBytes));
    return store;
}

void LoadStore(const QByteArray& bytes) {
    for (int slot = 0; slot < LevelSlots; ++slot) {
        LevelRecord record;
        std::copy_n(bytes.constData() + slot * LevelRecordSize, LevelRecordSize, record.begin());
        ApplyLevelRecord(slot, record);
    }
}

LevelHistory& History() {
    return LevelCommands::Instance().document.History();
}

QRect Selected(int slot = Slot) {
    return Form3->Selection()->On(slot, BonusesLayer);
}

void ShowBonuses() {
    Click(ShowButton(BonusesLayer));
    Form3->setFocus(Qt::TabFocusReason);
    QVERIFY(Form3->hasFocus());
}

void ChooseSelectTool() {
    QTest::mouseClick(Form3->findChild<QAbstractButton*>(QStringLiteral("selectToolButton")),
                      Qt::LeftButton);
    QCOMPARE(Form3->Tools()->Active().Name(), QStringLiteral("select"));
    Form3->setFocus(Qt::TabFocusReason);
}

// The pointer leaves the view, so that a paste goes to the cursor.
void Leave() {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Form3, &leave);
}

// The overview active with its thumbnails focused, for its keys.
void FocusOverview() {
    Form4->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form4));
    Form4->levelsPaintBox->setFocus();
}

void SetClipboardText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

} // namespace

class TestSelection : public QObject {
    Q_OBJECT
private slots:
    // Slots 0-5 and 98-99 distinct in every byte, the bonuses of the slot
    // under test drawn; the view shows them with the selection tool.
    void init() {
        StartEditor();
        LoadStore(WithBonuses(DistinctStore(), Slot, QString::fromLatin1(Fixture)));
        LevelCommands::Instance().Reset();
        EnterLevelNumber(Slot);
        OpenView();
        ShowBonuses();
        ChooseSelectTool();
    }

    void selectByDrag_data() {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::newRow("down and right") << QPoint(1, 1) << QPoint(3, 2);
        QTest::newRow("up and left") << QPoint(3, 2) << QPoint(1, 1);
        QTest::newRow("down and left") << QPoint(3, 1) << QPoint(1, 2);
        QTest::newRow("up and right") << QPoint(1, 2) << QPoint(3, 1);
    }

    // Any direction selects the same cells; selecting is no step.
    void selectByDrag() {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        const QByteArray before = Store();
        Drag(from, to);
        QCOMPARE(Selected(), QRect(1, 1, 3, 2));
        QCOMPARE(Store(), before);
        QCOMPARE(History().count(), 0);
        // A click outside it, or Escape, drops it.
        Drag(QPoint(6, 6), QPoint(6, 6));
        QVERIFY(Selected().isEmpty());
        Drag(from, to);
        Key(Qt::Key_Escape);
        QVERIFY(Selected().isEmpty());
    }

    void selectByKeys() {
        // The click places the cursor and selects nothing.
        Drag(QPoint(1, 1), QPoint(1, 1));
        QVERIFY(Selected().isEmpty());
        Key(Qt::Key_Right, Qt::ShiftModifier);
        Key(Qt::Key_Right, Qt::ShiftModifier);
        Key(Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(Selected(), QRect(1, 1, 3, 2));
        Key(Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(Selected(), QRect(1, 1, 2, 2));
        Key(Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(Selected(), QRect(0, 0, 8, 8));
        // Another layer or level drops it.
        Click(ShowButton(BricksLayer));
        QVERIFY(Form3->Selection()->On(Slot, BricksLayer).isEmpty());
        QVERIFY(Selected().isEmpty());
    }

    void edits_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QRect>("selected");
        const QString title = QStringLiteral(", уровень 2");
        QTest::newRow("move") << "move"
                              << "12345678/20056781/30067812/45673423/56784534/67812345/78123456/"
                                 "81234567"
                              << "перемещение фрагмента" + title << QRect(4, 3, 2, 2);
        QTest::newRow("move with Ctrl") << "copy"
                                        << "12345678/23456781/34567812/45673423/56784534/"
                                           "67812345/78123456/81234567"
                                        << "копирование фрагмента" + title << QRect(4, 3, 2, 2);
        QTest::newRow("move past the left edge")
            << "left"
            << "12345678/40056781/50067812/45678123/56781234/67812345/78123456/81234567"
            << "перемещение фрагмента" + title << QRect(0, 1, 1, 2);
        QTest::newRow("delete") << "delete"
                                << "12345678/20056781/30067812/45678123/56781234/67812345/"
                                   "78123456/81234567"
                                << "удаление фрагмента" + title << QRect(1, 1, 2, 2);
        QTest::newRow("cut") << "cut"
                             << "12345678/20056781/30067812/45678123/56781234/67812345/78123456/"
                                "81234567"
                             << "вырезание фрагмента" + title << QRect(1, 1, 2, 2);
        QTest::newRow("paste at the cursor, clipped right and below")
            << "paste cursor"
            << "12345678/23456781/34567812/45678123/56781234/67812345/78123499/81234599"
            << "вставка фрагмента" + title << QRect(6, 6, 2, 2);
        QTest::newRow("paste under the pointer, clipped below")
            << "paste pointer"
            << "12345678/23456781/34567812/45678123/56781234/67812345/78123456/99934567"
            << "вставка фрагмента" + title << QRect(0, 7, 3, 1);
        QTest::newRow("flip of the selection")
            << "flip"
            << "12345678/24356781/35467812/45678123/56781234/67812345/78123456/81234567"
            << QString() << QRect(1, 1, 2, 2);
    }

    // Each edit is one step named with the slot, leaving every other byte
    // of every slot, the other layers too, as it was; the moved or pasted
    // cells stay selected.
    void edits() {
        QFETCH(QString, action);
        QFETCH(QString, after);
        QFETCH(QString, step);
        QFETCH(QRect, selected);
        const QByteArray before = Store();
        // Cells (1, 1) to (2, 2): 3 4 / 4 5.
        Drag(QPoint(1, 1), QPoint(2, 2));
        QCOMPARE(Selected(), QRect(1, 1, 2, 2));
        if (action == QLatin1String("move"))
            Drag(QPoint(1, 1), QPoint(4, 3));
        else if (action == QLatin1String("copy"))
            Drag(QPoint(2, 2), QPoint(5, 4), Qt::ControlModifier);
        else if (action == QLatin1String("left"))
            Drag(QPoint(2, 2), QPoint(0, 2));
        else if (action == QLatin1String("delete"))
            Key(Qt::Key_Delete);
        else if (action == QLatin1String("cut"))
            Key(Qt::Key_X, Qt::ControlModifier);
        else if (action == QLatin1String("flip"))
            Key(Qt::Key_X);
        else {
            SetClipboardText(QStringLiteral("9\t9\t9\n9\t9\t9\n"));
            if (action == QLatin1String("paste cursor")) {
                Leave();
                for (int i = 0; i < 5; ++i) {
                    Key(Qt::Key_Right);
                    Key(Qt::Key_Down);
                }
            } else {
                QMouseEvent move(QEvent::MouseMove, Centre(BonusesLayer, CellOf(0, 7)),
                                 Form3->mapToGlobal(Centre(BonusesLayer, CellOf(0, 7))),
                                 Qt::NoButton, Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(Form3, &move);
            }
            Key(Qt::Key_V, Qt::ControlModifier);
        }
        const QByteArray expected = WithBonuses(before, Slot, after);
        QCOMPARE(Store(), expected);
        QCOMPARE(History().count(), 1);
        if (!step.isEmpty())
            QCOMPARE(History().text(0), step);
        QCOMPARE(Selected(), selected);
        Click(Form3->undoButton);
        QCOMPARE(Store(), before);
        Click(Form3->redoButton);
        QCOMPARE(Store(), expected);
        if (action == QLatin1String("cut"))
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("3\t4\n4\t5\n"));
    }

    void frameFollowsDrag_data() {
        QTest::addColumn<int>("layer");
        QTest::newRow("bonuses") << int(BonusesLayer);
        QTest::newRow("enemies, narrower than their pitch") << int(EnemiesLayer);
    }

    // The frame is repainted piece by piece as a drag moves it: what the
    // window holds after each move is what a repaint of the whole window
    // leaves there, at any scale, and a frame pushed past the edges ends at
    // the last cells kept.
    void frameFollowsDrag() {
        QFETCH(int, layer);
        if (layer != BonusesLayer)
            Click(ShowButton(layer));
        const CellLayout* layout = LayoutOf(layer);
        Form3->Selection()->Select(Slot, layer, QRect(1, 1, 2, 2));
        QTest::mousePress(Form3, Qt::LeftButton, {}, Centre(layer, CellOf(1, 1)));
        const QRect area(0, 0, layout->AreaWidth(), layout->AreaHeight());
        const qreal scale = Form3->devicePixelRatioF();
        // The device pixel at the middle of logical pixel (X, Y).
        const auto pixel = [scale](const QImage& image, int x, int y) {
            return image.pixel(int((x + 0.5) * scale), int((y + 0.5) * scale));
        };
        const QPoint path[] = {{2, 1}, {3, 2}, {7, 2}, {7, 7}, {4, 6}};
        for (const QPoint to : path) {
            QTest::mouseMove(Form3, Centre(layer, CellOf(to.x(), to.y())));
            QCoreApplication::processEvents();
            const auto onScreen = [&] {
                return Form3->screen()
                    ->grabWindow(Form3->winId(), 0, 0, area.width(), area.height())
                    .toImage()
                    .convertToFormat(QImage::Format_RGB32);
            };
            const QImage shown = onScreen();
            Form3->repaint();
            const QImage whole = onScreen();
            QCOMPARE(shown, whole);
            // The frame's corner, black, where the moved cells would begin.
            const int x = layout->CellX(CellOf(to.x(), to.y()));
            const int y = layout->CellY(CellOf(to.x(), to.y()));
            QCOMPARE(pixel(shown, x, y), qRgb(0, 0, 0));
            // Its right side, white four pixels down, on the last column's picture.
            if (to.x() == 7) {
                const int right = layout->CellX(CellOf(7, 0)) + layout->pictureWidth - 1;
                QCOMPARE(pixel(shown, right, y + 4), qRgb(255, 255, 255));
                if (right < area.width() - 1)
                    QVERIFY(pixel(shown, area.width() - 1, y + 4) != qRgb(255, 255, 255));
            }
        }
        QTest::mouseRelease(Form3, Qt::LeftButton, {}, Centre(layer, CellOf(4, 6)));
        QCOMPARE(Form3->Selection()->On(Slot, layer), QRect(4, 6, 2, 2));
    }

    // Both forms on the clipboard; copying is no step.
    void copyForms() {
        const QByteArray before = Store();
        Drag(QPoint(1, 1), QPoint(2, 2));
        Key(Qt::Key_C, Qt::ControlModifier);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data);
        QCOMPARE(data->data(PieceMimeType), QByteArray("\x02\x02\x02\x03\x04\x04\x05", 7));
        QCOMPARE(data->text(), QStringLiteral("3\t4\n4\t5\n"));
        QCOMPARE(Store(), before);
        QCOMPARE(History().count(), 0);
    }

    // Copied in one level, pasted in another at the cursor, which stays at
    // the cell pressed: only the other slot changes.
    void pasteIntoAnotherLevel() {
        const QByteArray before = Store();
        Drag(QPoint(1, 1), QPoint(2, 2));
        Key(Qt::Key_C, Qt::ControlModifier);
        EnterLevelNumber(7);
        ShowBonuses();
        Leave();
        Key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Store(), WithBonuses(before, 7,
                                      QStringLiteral("00000000/03400000/04500000/00000000/"
                                                     "00000000/00000000/00000000/00000000")));
        QCOMPARE(History().count(), 1);
        QCOMPARE(History().text(0), QStringLiteral("вставка фрагмента, уровень 7"));
        QCOMPARE(Selected(7), QRect(1, 1, 2, 2));
    }

    void refused_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("box");
        QTest::newRow("bricks into bonuses")
            << QString()
            << "Фрагмент слоя «кирпичи» нельзя вставить в слой «бонусы»: коды в них "
               "значат разное";
        QTest::newRow("a word") << "стена"
                                << "Текст не является блоком кодов: строка 1, столбец 1: «стена» "
                                   "не является числом от 0 до 255";
        QTest::newRow("a code above 255") << "1\t256\n"
                                          << "Текст не является блоком кодов: строка 1, столбец "
                                             "3: «256» не является числом от 0 до 255";
        QTest::newRow("ragged rows") << "1\t2\r\n3\r\n"
                                     << "Текст не является блоком кодов: строка 2, столбец 1: в "
                                        "строке 1 кодов, в первой строке 2";
    }

    // A refused paste shows a box and changes nothing.
    void refused() {
        QFETCH(QString, text);
        QFETCH(QString, box);
        if (text.isEmpty()) {
            Click(ShowButton(BricksLayer));
            Form3->setFocus(Qt::TabFocusReason);
            Key(Qt::Key_A, Qt::ControlModifier);
            Key(Qt::Key_C, Qt::ControlModifier);
            ShowBonuses();
        } else {
            SetClipboardText(text);
        }
        const QByteArray before = Store();
        QCOMPARE(ErrorBoxText([] { Key(Qt::Key_V, Qt::ControlModifier); }), box);
        QCOMPARE(Store(), before);
        QCOMPARE(History().count(), 0);
    }

    // A spreadsheet's block: CR LF line ends and a final line break.
    void spreadsheetText() {
        const QByteArray before = Store();
        SetClipboardText(QStringLiteral("9\t8\r\n7\t6\r\n"));
        Key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Store(), WithBonuses(before, Slot,
                                      QStringLiteral("98345678/76456781/34567812/45678123/"
                                                     "56781234/67812345/78123456/81234567")));
        QCOMPARE(History().count(), 1);
    }

    // The overview's Ctrl+C gives the level as the level tool's JSON, which
    // `skd import` turns into the level's bytes; Ctrl+V puts it into the
    // framed slot, Ctrl+Z there undoes it, Ctrl+X clears.
    void overviewLevels() {
        Click(Form1->levelsButton);
        QVERIFY(Form4);
        QVERIFY(QTest::qWaitForWindowExposed(Form4));
        FocusOverview();
        const QByteArray before = Store();
        const QByteArray level = before.mid(Slot * LevelRecordSize, LevelRecordSize);
        Key(Qt::Key_C, Qt::ControlModifier);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QCOMPARE(data->data(LevelMimeType), level);
        const QString json = data->text();
        QVERIFY(json.startsWith(u'{'));

        QTemporaryDir dir;
        QFile in(dir.filePath(QStringLiteral("level.json")));
        QVERIFY(in.open(QIODevice::WriteOnly));
        in.write(json.toUtf8());
        in.close();
        QProcess skd;
        skd.start(QStringLiteral(SKD_PATH),
                  {QStringLiteral("import"), in.fileName(), QStringLiteral("-o"),
                   dir.filePath(QStringLiteral("level.skd"))});
        QVERIFY(skd.waitForFinished(30000));
        QCOMPARE(skd.exitCode(), 0);
        QFile out(dir.filePath(QStringLiteral("level.skd")));
        QVERIFY(out.open(QIODevice::ReadOnly));
        QCOMPARE(out.readAll(), level);

        // The JSON alone, as from a message, into slot 9.
        SetClipboardText(json);
        EnterLevelNumber(9);
        FocusOverview();
        Key(Qt::Key_V, Qt::ControlModifier);
        QByteArray pasted = before;
        pasted.replace(9 * LevelRecordSize, LevelRecordSize, level);
        QCOMPARE(Store(), pasted);
        QCOMPARE(History().count(), 1);
        Key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Store(), before);
        Key(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(Store(), pasted);
        Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Store(), pasted);

        // Text that is no level changes nothing.
        SetClipboardText(QStringLiteral("стена"));
        QVERIFY(ErrorBoxText([] {
                    Key(Qt::Key_V, Qt::ControlModifier);
                }).startsWith(QStringLiteral("Текст в буфере обмена не является уровнем: ")));
        QCOMPARE(Store(), pasted);

        EnterLevelNumber(Slot);
        FocusOverview();
        Key(Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->data(LevelMimeType), level);
        QByteArray cleared = pasted;
        cleared.replace(Slot * LevelRecordSize, LevelRecordSize, QByteArray(LevelRecordSize, 0));
        QCOMPARE(Store(), cleared);
        QCOMPARE(History().count(), 2);
    }
};

EDITOR_TEST_MAIN(TestSelection)
#include "tst_selection.moc"
