// Writes the picture sheets' pixels as C++ (draw/SheetPixels.h), read and
// converted as the editor would read them at run time.
// Usage: SheetPixels OUT.cpp SHEET.png...

#include "ResourceImage.h"

#include <QFileInfo>
#include <QImage>
#include <QString>
#include <cstdio>

namespace {
// 64 KiB of pixels.
constexpr long PagePixels = 16384;
} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: SheetPixels OUT.cpp SHEET.png...\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString temporary = out + QStringLiteral(".part");
    std::FILE* file = std::fopen(temporary.toLocal8Bit().constData(), "w");
    if (!file)
        return 1;
    std::fprintf(file, "// Made by SheetPixels from resources/; not to be edited.\n"
                       "#include \"SheetPixels.h\"\n\nnamespace {\n");
    QString table;
    for (int k = 2; k < argc; ++k) {
        const QString path = QString::fromLocal8Bit(argv[k]);
        const QImage sheet = ReadPng(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (sheet.isNull()) {
            std::fprintf(stderr, "SheetPixels: cannot read %s\n", argv[k]);
            std::fclose(file);
            return 1;
        }
        // Each sheet on pages of its own, 64 KiB aligned and padded: a page a
        // program reads is mapped with the cached pages round it in the same
        // 64 KiB (the kernel's fault-around), and sheets next to data read at
        // every start were mapped, and counted, with it.
        const long pixels = long(sheet.width()) * sheet.height();
        const long padded = (pixels + PagePixels - 1) / PagePixels * PagePixels;
        std::fprintf(file, "alignas(%ld) const std::uint32_t Sheet%d[%ld] = {\n", PagePixels * 4, k,
                     padded);
        int column = 0;
        for (int y = 0; y < sheet.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(sheet.constScanLine(y));
            for (int x = 0; x < sheet.width(); ++x) {
                std::fprintf(file, "0x%08xu,%s", unsigned(row[x]), ++column % 8 ? " " : "\n");
            }
        }
        std::fprintf(file, "};\n");
        table += QStringLiteral("    {\"%1\", %2, %3, Sheet%4},\n")
                     .arg(QFileInfo(path).fileName())
                     .arg(sheet.width())
                     .arg(sheet.height())
                     .arg(k);
    }
    std::fprintf(file,
                 "} // namespace\n\nconst SheetPixels BuiltSheets[] = {\n%s};\n"
                 "const int BuiltSheetCount = %d;\n",
                 table.toUtf8().constData(), argc - 2);
    if (std::fclose(file) != 0)
        return 1;
    return std::rename(temporary.toLocal8Bit().constData(), out.toLocal8Bit().constData()) == 0 ? 0
                                                                                                : 1;
}
