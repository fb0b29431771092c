#pragma once

// Tables that the core's tests and the windows' tests both run: the core
// answers each row, the window shows that answer.
#include "TestFiles.h"

#include <QDirIterator>
#include <cerrno>

inline const QString LevelRefusal = QStringLiteral("Номер уровня должен быть от 0 до 99");

// Text entered as a level number and the slot it selects; -1 where it is
// refused with LevelRefusal, the slot unchanged.
inline void AddLevelNumberRows() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("slot");
    QTest::newRow("twelve") << "12" << 12;
    QTest::newRow("last") << "99" << 99;
    QTest::newRow("plus five") << "+5" << 5;
    QTest::newRow("letters") << "abc" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("blanks") << "   " << 0;
    QTest::newRow("blank around") << " 7 " << 0;
    QTest::newRow("minus one") << "-1" << -1;
    QTest::newRow("hundred") << "100" << -1;
    QTest::newRow("2^31") << "2147483648" << -1;
    QTest::newRow("eleven digits") << "99999999999" << -1;
    QTest::newRow("min int") << "-2147483648" << -1;
}

// Names a save refuses, in a folder holding EXISTING (a folder with a file
// in it) where that is not empty, and the reason the message gives; "%1" in
// it stands for the file's name.
inline void AddFailedSaveRows() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing folder") << "no/such/folder/level"
                                    << "" << SystemReason(ENOENT);
    QTest::newRow("name is a directory")
        << "taken"
        << "taken.skd" << QStringLiteral("«%1» не является обычным файлом");
    QTest::newRow("name too long") << QString(300, u'л') << "" << SystemReason(ENAMETOOLONG);
    // Cut at the null character, the name would be "ab", with no ".skd".
    QTest::newRow("null character")
        << QStringLiteral("ab") + QChar(u'\0') + QStringLiteral("cd") << ""
        << "the name holds a null character";
    QTest::newRow("line end") << "levels2\n"
                              << ""
                              << "the name holds a control character (U+000A)";
    QTest::newRow("tab") << "a\tb"
                         << ""
                         << "the name holds a control character (U+0009)";
    QTest::newRow("delete character") << "ab\x7f"
                                      << ""
                                      << "the name holds a control character (U+007F)";
    // A name must land as shown: UTF-8 has no form for a lone surrogate.
    QTest::newRow("lone surrogate")
        << QStringLiteral("half") + QChar(0xd800) << ""
        << "the name holds a character that no file name can keep (U+D800)";
    // Markup is shown as typed; "</b>" makes a folder "<b>bold<" that is missing.
    QTest::newRow("markup in the name") << "<b>bold</b>"
                                        << "" << SystemReason(ENOENT);
}

// Makes the row's EXISTING folder in DIR, with a file of its own.
inline void MakeExisting(const QString& dir, const QString& existing) {
    if (existing.isEmpty())
        return;
    QVERIFY(QDir(dir).mkpath(existing));
    WriteFile(QDir(dir).filePath(existing + QStringLiteral("/keep")), "mine");
}

// Everything under DIR, files with their bytes, to see that a refused save
// left it as it was.
inline QStringList FolderListing(const QString& dir) {
    QStringList listing;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QString entry = QDir(dir).relativeFilePath(path);
        if (it.fileInfo().isFile())
            entry += QStringLiteral(": ") + QString::fromLatin1(ReadFile(path).toHex());
        listing << entry;
    }
    listing.sort();
    return listing;
}
