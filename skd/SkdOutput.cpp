#include "SkdOutput.h"

#include "Errors.h"
#include "LevelFile.h"
#include "SafeFile.h"

#include <QCommandLineParser>
#include <cstdio>

QByteArray OneLine(const QString& text) {
    QByteArray line = text.toUtf8();
    for (char& c : line) {
        if (static_cast<unsigned char>(c) < 0x20)
            c = '?';
    }
    return line + '\n';
}

void Out(const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
}

void Complain(const QString& message) {
    const QByteArray line = OneLine(message);
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stderr);
}

int Finish(int status) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        Complain(QStringLiteral("skd: cannot write to standard output"));
        return Refused;
    }
    return status;
}

void PrintHelp(const QCommandLineParser& parser, const QString& usage) {
    QString text = parser.helpText();
    text.replace(0, text.indexOf(u'\n'), QStringLiteral("Usage: ") + usage);
    Out(text.toUtf8());
}

int UsageError(const QString& where, const QString& what) {
    Complain(QStringLiteral("%1: %2 See %1 --help.").arg(where, what));
    return WrongUsage;
}

bool Load(const QString& path, std::vector<LevelRecord>& records) {
    try {
        records = ReadLevelFile(path, 0);
        return true;
    } catch (const LoadError& e) {
        Complain(e.message());
        return false;
    }
}

bool Save(const QString& path, const QByteArray& bytes) {
    try {
        WriteFileSafely(path, bytes);
        return true;
    } catch (const SaveError& e) {
        Complain(e.message());
        return false;
    }
}
