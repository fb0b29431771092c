#pragma once

// Files for tests of the core, the windows and the level tool alike.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>

// The file's bytes, or "<missing>" when it cannot be read.
inline QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(),
             qPrintable(path));
}

// A fresh folder that is the current directory while this lives.
class ScratchDir {
public:
    ScratchDir() : old_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
    ~ScratchDir() { QDir::setCurrent(old_); }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    QString path(const QString& name) const { return dir_.filePath(name); }
    QStringList entries() const {
        return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

private:
    QTemporaryDir dir_;
    QString old_;
};

// The system's text for an error number, as the messages quote it.
inline QString SystemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// A file name as messages show it: longer than 160 characters, its first 79
// and its last 80 around "…".
inline QString ShownName(const QString& file) {
    return file.size() <= 160 ? file : file.left(79) + QChar(0x2026) + file.right(80);
}

// The message of a save of FILE that failed for REASON.
inline QString SaveFailure(const QString& file, const QString& reason) {
    return QStringLiteral("Не удалось сохранить файл «%1»: %2").arg(ShownName(file), reason);
}
