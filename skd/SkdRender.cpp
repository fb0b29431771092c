// skd render: pictures of levels, drawn as the editor draws them, on a
// machine without a display. A program of its own that `skd render` starts:
// it alone needs QtGui, so the other commands start without loading it.
#include "FontsAhead.h"
#include "LevelDrawing.h"
#include "PngFile.h"
#include "SkdJson.h"
#include "SkdOutput.h"
#include "Thumbnails.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QStringList>
#include <exception>

namespace {

const QString Where = QStringLiteral("skd render");

// Qt's own chatter while the platform starts (no runtime folder on a build
// server, say) is no message of the tool's.
void Quiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        Complain(message);
}

int Render(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Draws the levels of FILE as the editor does, into the PNG picture OUT.png,\n"
        "through a temporary file: with --level N, level N (counted from 0) as the\n"
        "picture view shows its bricks, bonuses and enemies, one above the other; without\n"
        "it, every level as the overview shows it, ten to a row with its number and name.\n"
        "Needs no display."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("Write the picture to OUT.png (needed)."),
                                    QStringLiteral("OUT.png"));
    const QCommandLineOption level(QStringLiteral("level"),
                                   QStringLiteral("Draw only level N, counted from 0."),
                                   QStringLiteral("N"));
    parser.addOption(help);
    parser.addOption(output);
    parser.addOption(level);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A levels file."));
    if (!parser.parse(QStringList{Where} + arguments))
        return UsageError(Where, parser.errorText());
    if (parser.isSet(help)) {
        PrintHelp(parser, Where + QStringLiteral(" [options] FILE [--level N] -o OUT.png"));
        return Done;
    }
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty())
        return UsageError(Where, QStringLiteral("Missing FILE."));
    if (files.size() > 1)
        return UsageError(Where, QStringLiteral("Too many arguments."));
    const Path out = PathOf(parser.value(output));
    if (out.native.isEmpty())
        return UsageError(Where, QStringLiteral("-o OUT.png is needed."));
    int only = -1;
    if (!LevelOption(parser, Where, only))
        return WrongUsage;

    // The font database loads meanwhile: reading the file, clearing the
    // picture and drawing a level's cells or the sheet's bricks need no fonts.
    const FontsAhead fonts;
    const Path file = PathOf(files[0]);
    std::vector<LevelRecord> records;
    if (!Load(file, records, only))
        return Refused;
    const PictureStyle style = FileStyle();
    const QByteArray png = only >= 0 ? LevelPng(records[std::size_t(only)], only, style)
                                     : PngBytes(LevelSheet(records, style));
    if (IsAnInput(out, {file}))
        return Refused;
    return Save(out, png) ? Done : Refused;
}

} // namespace

int main(int argc, char** argv) {
    // The arguments are read here: the application would take some of them
    // (-platform, -reverse, ...) for itself.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLatin1(argv[i])); // bytes: a name need not be UTF-8
    // Text is drawn through the platform's fonts; the offscreen platform has
    // them without any display, and the user need set nothing up.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QtMessageHandler previous = qInstallMessageHandler(Quiet);
    int appArgc = 1;
    QGuiApplication app(appArgc, argv);
    qInstallMessageHandler(previous);
    SubstituteEditorFont();
    try {
        return Finish(Render(arguments));
    } catch (const std::exception& e) {
        // Nothing expected comes here; still a message and a failure, never a crash.
        Complain(QStringLiteral("skd render: ") + QString::fromLocal8Bit(e.what()));
        return Finish(Refused);
    }
}
