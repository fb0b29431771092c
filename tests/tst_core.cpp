// The level store, the integer conversion, level entry and the level file,
// without any window.
#include "BuiltInRecord.h"
#include "Errors.h"
#include "LevelFile.h"
#include "LevelStore.h"
#include "SharedRows.h"
#include "StrToInt.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Checks the parts below the user interface: the global level tables, strict text to integer
// conversion, level number entry and the saved record file. The tests write straight to the tables
// and then read them back through MakeLevelRecord, WriteLevelRecord or SaveLevelFile, so a wrong
// offset shows up as a wrong byte. Refused input is checked both by its exact message and by what
// must stay unchanged afterwards. The tables, the current level and the file name are global, so
// they are prepared anew before each test and data row.
class TestCore : public QObject {
    Q_OBJECT
private slots:
    // The tests below change the tables freely and do not clean up after themselves; this call is
    // what keeps them independent.
    void init() { PrepareLevelData(); }

    void builtInContentAndSlotIsolation() {
        // The length is given explicitly, so the zero bytes after the name are compared too and
        // not taken as the end of the text.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(LevelNames[0]), 16),
                 QByteArray("a level\0\0\0\0\0\0\0\0\0", 16));
        QCOMPARE(int(Bricks[0][0]), 1);
        QCOMPARE(int(Bricks[0][2]), 3);
        QCOMPARE(int(Bricks[0][3]), 0);
        QCOMPARE(int(Enemies[0][2]), 9);
        for (int i = 0; i < BrickBytes; ++i)
            QCOMPARE(int(Bricks[1][i]), 0);
        QCOMPARE(FileName, QStringLiteral("levels1.skd"));
        QCOMPARE(CurrentLevel, 0);

        // Rows lie back to back: slot 99 is the table's last 256 bytes.
        const auto* base = &Bricks[0][0];
        // Slot 99 starts at 99 * 256 = 25344 and ends at 25599, one below the table size of 25600.
        // A gap between rows would shift these numbers.
        QCOMPARE(&Bricks[99][0] - base, 25344);
        QCOMPARE(&Bricks[99][255] - base, 25599);
        QCOMPARE(int(sizeof Bricks), 25600);

        QList<QByteArray> before;
        for (int s = 0; s < LevelSlots; ++s)
            before.append(MakeRecordBytes(s));
        // Writes in the middle or at the edge of all four tables of slot 5. A write that strayed
        // into a neighbour would show in that slot's record.
        Bricks[5][17] = 200;
        Bonuses[5][0] = 1;
        Enemies[5][63] = 1;
        Params[5][15] = 9;
        for (int s = 0; s < LevelSlots; ++s) {
            if (s != 5)
                QCOMPARE(MakeRecordBytes(s), before[s]);
        }
        QVERIFY(MakeRecordBytes(5) != before[5]);
    }

    // The value in a refused row is a filler that is not compared.
    void strToInt_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");
        QTest::newRow("zero") << "0" << true << 0;
        QTest::newRow("plus") << "+5" << true << 5;
        QTest::newRow("minus") << "-1" << true << -1;
        QTest::newRow("leading zeros") << "007" << true << 7;
        QTest::newRow("max") << "2147483647" << true << 2147483647;
        // Written as a subtraction because 2147483648 does not fit an int, so the negated literal
        // would have a wider type.
        QTest::newRow("min") << "-2147483648" << true << int(-2147483647 - 1);
        QTest::newRow("max+1") << "2147483648" << false << 0;
        QTest::newRow("min-1") << "-2147483649" << false << 0;
        // Far above the 32-bit range. These rows require a refusal, not a number wrapped round to
        // fit.
        QTest::newRow("eleven digits") << "99999999999" << false << 0;
        QTest::newRow("forty digits") << QString(40, u'9') << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("sign only") << "-" << false << 0;
        QTest::newRow("two signs") << "+-1" << false << 0;
        QTest::newRow("leading blank") << " 5" << false << 0;
        QTest::newRow("trailing blank") << "5 " << false << 0;
        QTest::newRow("letters") << "abc" << false << 0;
        // The prefixes are refused even though the digits after them would be valid hexadecimal.
        QTest::newRow("hex") << "$1F" << false << 0;
        QTest::newRow("0x") << "0x1F" << false << 0;
        QTest::newRow("decimal point") << "1.0" << false << 0;
        QTest::newRow("cyrillic") << "пять" << false << 0;
        // Unicode counts this and the next row's character as decimal digits, so a check based on
        // Unicode digit properties would let them in; the conversion accepts just 0 to 9.
        QTest::newRow("arabic-indic digit") << QString(QChar(0x0665)) << false << 0;
        QTest::newRow("fullwidth digit") << QString(QChar(0xFF15)) << false << 0;
    }
    void strToInt() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, value);
        if (valid) {
            QCOMPARE(StrToInt(text), value);
            return;
        }
        try {
            StrToInt(text);
            // QFAIL records the failure and returns; it does not throw, so the handler below does
            // not catch it.
            QFAIL("no ConvertError");
        } catch (const ConvertError& e) {
            QCOMPARE(e.message(), QStringLiteral("'%1' is not a valid integer value").arg(text));
        }
    }

    // The message quotes the input, so a text of 100001 characters has to be cut. The start is
    // kept, an ellipsis marks the cut, and the closing quote and the wording still follow.
    void convertErrorShortensHugeText() {
        const QString huge(100000, u'7');
        try {
            StrToInt(huge + QStringLiteral("x"));
            QFAIL("no ConvertError");
        } catch (const ConvertError& e) {
            QVERIFY(e.message().size() < 200);
            QVERIFY(e.message().startsWith(QStringLiteral("'777")));
            QVERIFY(e.message().endsWith(QStringLiteral("…' is not a valid integer value")));
        }
    }

    // The result is the value modulo 256, also for negatives: 300 - 256 = 44, and -1 gives 255.
    // The smallest int has eight zero low bits, the largest has eight set ones.
    void lowByte_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("byte");
        QTest::newRow("255") << 255 << 255;
        QTest::newRow("256") << 256 << 0;
        QTest::newRow("300") << 300 << 44;
        QTest::newRow("-1") << -1 << 255;
        QTest::newRow("min") << int(-2147483647 - 1) << 0;
        QTest::newRow("max") << 2147483647 << 255;
    }
    void lowByte() {
        QFETCH(int, value);
        QFETCH(int, byte);
        QCOMPARE(int(LowByte(value)), byte);
    }

    void enterLevel_data() { AddLevelNumberRows(); }
    void enterLevel() {
        QFETCH(QString, text);
        QFETCH(int, slot);
        // A starting value that a refused entry must leave in place, as the last line checks. A
        // negative slot in the data marks a refusal.
        CurrentLevel = 42;
        if (slot >= 0) {
            EnterLevel(text);
            QCOMPARE(CurrentLevel, slot);
            return;
        }
        try {
            EnterLevel(text);
            QFAIL("not refused");
        } catch (const LevelRangeError& e) {
            QCOMPARE(e.message(), LevelRefusal);
        }
        QCOMPARE(CurrentLevel, 42);
    }

    // Pins the record layout by offset: bricks from 16, bonuses from 272, enemies from 336 and
    // parameters from 400, for 416 bytes in all. Marks at the edges, such as 272 + 63 = 335 and
    // 400 + 15 = 415, would expose a part that is one byte off.
    void recordOfASlot() {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(WriteLevelRecord(buffer, 0));
        QCOMPARE(buffer.data(), BuiltInRecord());

        Bricks[3][0] = 6;
        Bonuses[3][63] = 1;
        Enemies[3][8] = 1;
        Params[3][15] = 255;
        QBuffer second;
        second.open(QIODevice::WriteOnly);
        QVERIFY(WriteLevelRecord(second, 3));
        QByteArray expected(416, '\0');
        expected[16] = 6;
        expected[272 + 63] = 1;
        expected[336 + 8] = 1;
        expected[400 + 15] = char(255);
        QCOMPARE(second.data(), expected);
    }

    void saveWritesOneRecord() {
        QTemporaryDir dir;
        const QString base = dir.filePath(QStringLiteral("0"));
        // The extension is added by the save itself, and the global file name then holds the full
        // name.
        SaveLevelFile(base, 0);
        QCOMPARE(FileName, base + QStringLiteral(".skd"));
        QCOMPARE(ReadFile(base + QStringLiteral(".skd")), BuiltInRecord());

        // The last brick, at byte 16 + 255 = 271. The second save must replace the file, not
        // append to it, and the folder listing shows that no helper file stays behind.
        Bricks[0][255] = 6;
        SaveLevelFile(base, 0);
        QByteArray second = BuiltInRecord();
        second[16 + 255] = 6;
        QCOMPARE(ReadFile(base + QStringLiteral(".skd")), second);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("0.skd")});
    }

    // The message, and nothing left behind, the folder as it was.
    void failedSave_data() { AddFailedSaveRows(); }
    void failedSave() {
        QFETCH(QString, name);
        QFETCH(QString, existing);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        MakeExisting(dir.path(), existing);
        // Taken after the existing entries are set up, so the later comparison shows what the
        // failed save did and nothing else.
        const QStringList before = FolderListing(dir.path());
        const QString file = dir.filePath(name) + QStringLiteral(".skd");
        try {
            SaveLevelFile(dir.filePath(name), 0);
            QFAIL("save reported success");
        } catch (const SaveError& e) {
            // A reason may mention the file through %1. Replacing the text leaves a reason without
            // the mark unchanged, whereas arg() would warn about the missing mark.
            QCOMPARE(e.message(),
                     SaveFailure(file, QString(reason).replace(QStringLiteral("%1"), file)));
        }
        // The global name changes even though the save failed.
        QCOMPARE(FileName, file);
        QCOMPARE(FolderListing(dir.path()), before);
    }

private:
    // Copies the record into a QByteArray, which has a readable comparison and can outlive the
    // local record.
    static QByteArray MakeRecordBytes(int slot) {
        const LevelRecord r = MakeLevelRecord(slot);
        return QByteArray(reinterpret_cast<const char*>(r.data()), int(r.size()));
    }
};

QTEST_GUILESS_MAIN(TestCore)
#include "tst_core.moc"
