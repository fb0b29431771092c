#include "LevelDrawing.h"

#include "CellLayout.h"
#include "LevelName.h"
#include "PictureSheets.h"

#include <QFontDatabase>
#include <QPainter>
#include <QStringList>
#include <mutex>
#include <qpa/qplatformfontdatabase.h>
#include <system_error>
#include <thread>

void SubstituteEditorFont() {
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                QStringLiteral("DejaVu Sans")});
}

void NameEditorFont() {
    const QString family = QStringLiteral("MS Sans Serif");
    const QStringList installed = QFontDatabase::families();
    if (installed.contains(family, Qt::CaseInsensitive))
        return;
    for (const QString& face : QFont::substitutes(family)) {
        if (installed.contains(face, Qt::CaseInsensitive)) {
            QPlatformFontDatabase::registerAliasToFontFamily(face, family);
            QFont::removeSubstitutions(family);
            return;
        }
    }
}

namespace {
std::mutex fontsMutex;
std::thread fontsThread;
} // namespace

FontsAhead::FontsAhead() {
    const std::lock_guard<std::mutex> lock(fontsMutex);
    if (fontsThread.joinable())
        return;
    try {
        fontsThread = std::thread(NameEditorFont);
    } catch (const std::system_error&) {
        // No thread to spare: named here, before any text.
        NameEditorFont();
    }
}

FontsAhead::~FontsAhead() {
    AwaitFonts();
}

void AwaitFonts() {
    const std::lock_guard<std::mutex> lock(fontsMutex);
    if (fontsThread.joinable())
        fontsThread.join();
}

void DrawCell(QPainter& painter, int layer, int index, std::uint8_t code, const QFont& font,
              QImage& bitmap) {
    const CellLayout* layout = LayoutOf(layer);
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

void DrawLine(QPainter& painter, int y, const QString& text, const PictureStyle& style) {
    AwaitFonts();
    painter.setPen(QColor(style.text));
    painter.setFont(style.font);
    painter.drawText(QRect(Margin, y, PictureWidth() - 2 * Margin, LineHeight),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

} // namespace

QPoint LevelPictureOrigin(int layer) {
    int y = Margin + LineHeight;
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
    QImage picture(PictureWidth(), PictureHeight(), QImage::Format_RGB32);
    picture.fill(QColor(style.background));
    QPainter painter(&picture);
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
    // The lines last, since they overlap no cell: the cells need no fonts,
    // which may still be loading (FontsAhead).
    DrawLine(painter, Margin, LevelHeading(number, &record[LevelRecordOffset::Name]), style);
    for (int layer : Layers)
        DrawLine(painter, LevelPictureOrigin(layer).y() - LineHeight,
                 QString::fromUtf8(LayoutOf(layer)->title), style);
    return picture;
}
