// Level names through the main window's name field: what it takes as it is
// typed, what it stores, the undo step, and the lines that show the name.
#include "NameRows.h"
#include "TestSupport.h"

#include "Commands.h"
#include "LevelFile.h"
#include "LevelStore.h"
#include "widgets/NameEdit.h"
#include "windows/Unit1.h"
#include "windows/Unit3.h"

#include <QLabel>
#include <QPushButton>

namespace {

QByteArray NameOf(int slot) {
    return QByteArray(reinterpret_cast<const char*>(LevelNames[slot]), NameBytes);
}

void SetName(int slot, const QByteArray& bytes) {
    std::copy(bytes.begin(), bytes.end(), LevelNames[slot]);
}

QString TextOf(const QByteArray& name) {
    QByteArray text = name;
    while (text.endsWith('\0'))
        text.chop(1);
    return QString::fromUtf8(text);
}

// As the lines show a name that is text.
QString Quoted(const QByteArray& name) {
    const QString text = TextOf(name);
    return text.isEmpty() ? QString() : QStringLiteral(" «%1»").arg(text);
}

const QByteArray BytesName("ab\0c\0\0\0\0\0\0\0\0\0\0\0\0", 16);
const QString BytesShown = QStringLiteral("(байты) 97 98 0 99 0 0 0 0 0 0 0 0 0 0 0 0");

} // namespace

class TestNames : public QObject {
    Q_OBJECT
private slots:
    void init() { StartEditor(); }

    // In the free part of the window, in the Tab order where it stands.
    void place() {
        QCOMPARE(Form1->nameLabel->geometry(), QRect(432, 288, 65, 13));
        QCOMPARE(Form1->nameLabel->text(), QStringLiteral("Название"));
        QCOMPARE(Form1->nameEdit->geometry(), QRect(432, 304, 185, 21));
        QVERIFY(Form1->nameEdit->isVisible());
        QCOMPARE(Form1->nameEdit->text(), QStringLiteral("a level"));
        QWidget* next = Form1->Button10->nextInFocusChain();
        while (!(next->focusPolicy() & Qt::TabFocus))
            next = next->nextInFocusChain();
        QCOMPARE(next, Form1->nameEdit);
        for (QWidget* other :
             Form1->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (other != Form1->nameEdit && other != Form1->nameLabel) {
                QVERIFY2(!other->geometry().intersects(Form1->nameEdit->geometry()),
                         qPrintable(other->objectName()));
                QVERIFY2(!other->geometry().intersects(Form1->nameLabel->geometry()),
                         qPrintable(other->objectName()));
            }
        }
    }

    void typedNames_data() { AddNameRows(); }
    void typedNames() {
        QFETCH(QByteArray, before);
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(QByteArray, stored);
        SetName(3, before);
        EnterLevelNumber(3);
        const int steps = LevelCommands::Instance().document.History().count();
        EnterName(Form1->nameEdit, typed, pasted);
        QCOMPARE(Form1->nameEdit->text(), shown);
        QCOMPARE(Form1->nameEdit->isReadOnly(), shown.startsWith(QStringLiteral("(байты)")));
        QTest::keyClick(Form1->nameEdit, Qt::Key_Return);
        QCOMPARE(NameOf(3), stored);
        if (stored == before) {
            QCOMPARE(LevelCommands::Instance().document.History().count(), steps);
            return;
        }
        QCOMPARE(LevelCommands::Instance().document.History().undoText(),
                 QStringLiteral("название, уровень 3"));
        QCOMPARE(Form1->levelLine->text(), QStringLiteral("Уровень: 3") + Quoted(stored));
        OpenView();
        Click(Form3->Button1);
        QCOMPARE(Form3->Label1->text(), QStringLiteral("Уровень 3%1, кирпичи").arg(Quoted(stored)));
        // One step, undone whole; the field and the lines follow.
        Click(Form3->undoButton);
        QCOMPARE(NameOf(3), before);
        if (before == BytesName) {
            // Cut where the bytes would take most of the line.
            QVERIFY2(
                Form3->Label1->text().startsWith(QStringLiteral("Уровень 3 (байты) 97 98 0 99")),
                qPrintable(Form3->Label1->text()));
            QVERIFY(Form3->Label1->text().endsWith(QStringLiteral("…, кирпичи")));
            QCOMPARE(Form1->nameEdit->text(), BytesShown);
            QVERIFY(Form1->nameEdit->isReadOnly());
        } else {
            QCOMPARE(Form3->Label1->text(),
                     QStringLiteral("Уровень 3%1, кирпичи").arg(Quoted(before)));
            QCOMPARE(Form1->nameEdit->text(), TextOf(before));
        }
    }

    // Leaving the field stores it, as Return does; a save or another level
    // while it is being typed takes the typed name.
    void leavingStores() {
        ScratchDir dir;
        TypeInto(Form1->nameEdit, QStringLiteral("first"));
        Form1->Edit3->setFocus(Qt::TabFocusReason);
        QCOMPARE(NameOf(0), Utf8Name("first"));
        QCOMPARE(LevelCommands::Instance().document.History().undoText(),
                 QStringLiteral("название, уровень 0"));

        TypeInto(Form1->nameEdit, QStringLiteral("saved"));
        QTest::keyClick(Form1->nameEdit, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(ReadFile(dir.path("levels1.skd")).left(16), Utf8Name("saved"));
        QVERIFY(!LevelCommands::Instance().document.IsUnsaved(0));

        // The name goes to the level it was typed for.
        TypeInto(Form1->nameEdit, QStringLiteral("zero"));
        EnterLevelNumber(4);
        QCOMPARE(NameOf(0), Utf8Name("zero"));
        QCOMPARE(NameOf(4), Utf8Name(""));
        QCOMPARE(Form1->nameEdit->text(), QString());
        QCOMPARE(Form1->levelLine->text(), QStringLiteral("Уровень: 4"));
    }

    // Another window's change of the current level's name shows at once.
    void followsTheStore() {
        EnterLevelNumber(6);
        LevelCommands::Instance().entries.RenameLevel(6, QStringLiteral("Лёд"));
        QCOMPARE(Form1->nameEdit->text(), QStringLiteral("Лёд"));
        QCOMPARE(Form1->levelLine->text(), QStringLiteral("Уровень: 6 «Лёд»"));
        LevelCommands::Instance().entries.RenameLevel(7, QStringLiteral("other"));
        QCOMPARE(Form1->nameEdit->text(), QStringLiteral("Лёд"));
        LevelCommands::Instance().document.Undo();
        LevelCommands::Instance().document.Undo();
        QCOMPARE(Form1->nameEdit->text(), QString());
        QCOMPARE(Form1->levelLine->text(), QStringLiteral("Уровень: 6"));
    }
};

EDITOR_TEST_MAIN(TestNames)
#include "tst_names.moc"
