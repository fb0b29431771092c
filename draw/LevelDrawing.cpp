#include "LevelDrawing.h"

#include "CellLayout.h"
#include "FontsAhead.h"
#include "LevelName.h"
#include "PictureSheets.h"
#include "PngFile.h"

#include <QPainter>
#include <array>
#include <functional>
#include <sys/mman.h>

void SubstituteEditorFont() {
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                QStringLiteral("DejaVu Sans")});
}

void DrawCell(QPainter& painter, int layer, int index, std::uint8_t code, const QFont& font,
              QImage& bitmap) {
    const CellLayout* layout = LayoutOf(layer);
    // QImage shares its pixels on assignment, so the cached picture is not copied here.
    bitmap = PictureSheets::Instance().Picture(layer, code, font);
    painter.drawImage(layout->CellX(index), layout->CellY(index), bitmap);
}

void DrawLayerCells(QPainter& painter, int layer, const std::uint8_t* cells, const QFont& font,
                    QImage& bitmap) {
    const CellLayout* layout = LayoutOf(layer);
    for (int i = 0; i < layout->CellCount(); ++i)
        DrawCell(painter, layer, i, cells[i], font, bitmap);
}

PictureStyle FileStyle() {
    // 8 points are 8 * 96 / 72 = 10.67 pixels, rounded to 11. A pixel size keeps the text
    // independent of the screen's own dpi.
    QFont font(QStringLiteral("MS Sans Serif"));
    // 8 points on a 96-dpi screen, as the windows ask for.
    font.setPixelSize(11);
    return {qRgb(0xef, 0xef, 0xef), qRgb(0, 0, 0), font};
}

namespace {

using namespace LevelPictureLayout;

constexpr int Layers[] = {BricksLayer, BonusesLayer, EnemiesLayer};

// The widest layer sets the width.
int PictureWidth() {
    return Margin + LayoutOf(BricksLayer)->AreaWidth() + Margin;
}

int PictureHeight() {
    int height = Margin + LineHeight;
    for (int layer : Layers)
        height += LineHeight + LayoutOf(layer)->AreaHeight() + Margin;
    return height;
}

// A line's text stays within its rows, which may be packed once the others are.
void DrawLine(QPainter& painter, int y, const QString& text, const PictureStyle& style) {
    AwaitFonts();
    const QRect line(Margin, y, PictureWidth() - 2 * Margin, LineHeight);
    painter.save();
    painter.setClipRect(line);
    painter.setPen(QColor(style.text));
    painter.setFont(style.font);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter.restore();
}

// The top of each line, from the top.
std::array<int, 4> LineTops() {
    return {Margin, LevelPictureOrigin(BricksLayer).y() - LineHeight,
            LevelPictureOrigin(BonusesLayer).y() - LineHeight,
            LevelPictureOrigin(EnemiesLayer).y() - LineHeight};
}

qsizetype PictureBytes() {
    return qsizetype(PictureWidth()) * PictureHeight() * 4;
}

// Every byte of the picture is written: its pages are mapped all at once,
// each at a fraction of the cost of its own page fault (several microseconds
// on a virtual machine), which also keeps the memory map free for the
// threads that load the fonts and pack the rows meanwhile.
QImage ClearLevelPicture(const PictureStyle& style) {
    QImage picture;
#if defined(MAP_POPULATE)
    void* memory = ::mmap(nullptr, std::size_t(PictureBytes()), PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (memory != MAP_FAILED)
        picture = QImage(
            static_cast<uchar*>(memory), PictureWidth(), PictureHeight(), PictureWidth() * 4,
            QImage::Format_RGB32, [](void* m) { ::munmap(m, std::size_t(PictureBytes())); },
            memory);
#endif
    if (picture.isNull())
        picture = QImage(PictureWidth(), PictureHeight(), QImage::Format_RGB32);
    picture.fill(QColor(style.background));
    return picture;
}

// The cells, then the lines, which overlap no cell: the cells need no fonts,
// which may still be loading (FontsAhead). DRAWN is told of rows once they
// are final: those without a line once the cells are drawn, then each line's.
void DrawLevel(QPainter& painter, const LevelRecord& record, int number, const PictureStyle& style,
               const std::function<void(int first, int end)>& drawn) {
    QImage bitmap;
    for (int layer : Layers) {
        const CellLayout* layout = LayoutOf(layer);
        // As the view shows it, its cells drawn over a clear canvas and the
        // canvas over the window's background: no picture is larger than
        // its cell, so each drawn straight over the background gives the
        // same pixels, without a canvas of a megabyte to clear and copy.
        painter.save();
        painter.translate(LevelPictureOrigin(layer));
        DrawLayerCells(painter, layer, &record[std::size_t(layout->recordOffset)], style.font,
                       bitmap);
        painter.restore();
    }
    const std::array<int, 4> tops = LineTops();
    int from = 0;
    for (int top : tops) {
        drawn(from, top);
        from = top + LineHeight;
    }
    drawn(from, PictureHeight());
    for (std::size_t k = 0; k < tops.size(); ++k) {
        DrawLine(painter, tops[k],
                 k == 0 ? LevelHeading(number, &record[LevelRecordOffset::Name])
                        : QString::fromUtf8(LayoutOf(Layers[k - 1])->title),
                 style);
        drawn(tops[k], tops[k] + LineHeight);
    }
}

} // namespace

QPoint LevelPictureOrigin(int layer) {
    int y = Margin + LineHeight;
    // The origin lies below the layer's title line. For BricksLayer that is 8 + 20 for the margin
    // and heading, plus 20 for the title: y = 48.
    for (int shown : Layers) {
        y += LineHeight;
        if (shown == layer)
            break;
        y += LayoutOf(shown)->AreaHeight() + Margin;
    }
    return {Margin, y};
}

QString LevelHeading(int number, const std::uint8_t* name) {
    const QString piece = NameInLine(name);
    const QString heading = QStringLiteral("Уровень %1").arg(number);
    return piece.isEmpty() ? heading : heading + u' ' + piece;
}

QImage LevelPicture(const LevelRecord& record, int number, const PictureStyle& style) {
    QImage picture = ClearLevelPicture(style);
    QPainter painter(&picture);
    DrawLevel(painter, record, number, style, [](int, int) {});
    return picture;
}

QByteArray LevelPng(const LevelRecord& record, int number, const PictureStyle& style) {
    QImage picture = ClearLevelPicture(style);
    QPainter painter(&picture);
    PngWriter png(picture);
    DrawLevel(painter, record, number, style,
              [&png](int first, int end) { png.Final(first, end); });
    painter.end();
    return png.Bytes();
}
