// Draws the editor's picture sheets (bricks, bonuses, enemies), the picture
// view's tool pictures and its window icon.
// Usage: MakePictures OUTDIR [PREVIEWDIR]
// PREVIEWDIR, if given, receives enlarged copies on a light-grey background for inspection.

#include "CellLayout.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QString>
#include <QTextStream>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Each set's frame size, as the editor cuts its sheet. The drawings below
// are laid out for these sizes.
const int BrickW = LayoutOf(BricksLayer)->pictureWidth;
const int BrickH = LayoutOf(BricksLayer)->pictureHeight;
const int BonusW = LayoutOf(BonusesLayer)->pictureWidth;
const int BonusH = LayoutOf(BonusesLayer)->pictureHeight;
const int EnemyW = LayoutOf(EnemiesLayer)->pictureWidth;
const int EnemyH = LayoutOf(EnemiesLayer)->pictureHeight;
constexpr qreal Pi = 3.14159265358979323846;

// The fill is needed because a new QImage holds uninitialised pixels, which would show wherever a
// drawing leaves its frame uncovered.
QImage newImage(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// Opaque frame that takes index 0 in the brick, bonus and enemy sheets, so the drawn pictures
// there start at index 1. The tool sheet has no such frame.
QImage whiteFrame(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    return img;
}

// Lays the frames side by side in one row, in vector order, so a frame's index fixes its place:
// frame k starts at x = k * w. Each frame must already be w by h, since nothing is scaled here.
// Six 16 x 16 tools make a 96 x 16 sheet.
QImage assembleSheet(const std::vector<QImage>& frames, int w, int h) {
    QImage sheet = newImage(w * int(frames.size()), h);
    QPainter p(&sheet);
    // Source mode copies each frame's pixels with their alpha instead of blending them into the
    // sheet.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (size_t k = 0; k < frames.size(); ++k)
        p.drawImage(int(k) * w, 0, frames[k]);
    return sheet;
}

// Takes the hue in degrees and the rest as 0 to 1. Adding 360 before the remainder lets shifted
// hues go below zero: 2 - 8 = -6 becomes 354, or about 0.983 of the circle. Saturation and value
// are clamped, so callers may scale them freely; alpha is passed on as it is.
QColor hsv(qreal h, qreal s, qreal v, qreal a = 1.0) {
    h = std::fmod(h + 360.0, 360.0) / 360.0;
    return QColor::fromHsvF(float(h), float(std::clamp(s, 0.0, 1.0)),
                            float(std::clamp(v, 0.0, 1.0)), float(a));
}

// Outline first, then fill, so the outline only shows around the shape.
void drawOutlined(QPainter& p, const QPainterPath& path, const QBrush& fill, const QColor& outline,
                  qreal width) {
    // The stroke is centred on the path, so the fill then hides its inner half: a width of 2.6
    // leaves 1.3 pixels visible. This relies on an opaque fill, because a translucent one would
    // let the inner half show through.
    p.strokePath(path, QPen(outline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.fillPath(path, fill);
}

// ---------------------------------------------------------------- bricks

struct Hue {
    // In degrees; hsv() wraps it. The other two run from 0 to 1.
    qreal h;
    qreal s;
    qreal v;
};

// Builds the brick from rectangles painted over one another, so their order matters: each later
// one covers part of the earlier. All shades derive from the one hue, lighter ones by lowering the
// saturation and darker ones by lowering the value.
QImage brickFrame(const Hue& c) {
    QImage img = newImage(BrickW, BrickH);
    QPainter p(&img);
    const QColor edge = hsv(c.h, c.s, c.v * 0.32);
    const QColor bevelLight = hsv(c.h, c.s * 0.35, 1.0);
    const QColor bevelDark = hsv(c.h, c.s, c.v * 0.55);

    // Crisp pixel bevel: strips without antialiasing.
    p.fillRect(0, 0, BrickW, BrickH, edge);
    // Covers everything inside the 1-pixel edge. The strips that follow take the top, left and
    // right, so what stays visible of this colour is mainly the bottom bevel.
    p.fillRect(1, 1, BrickW - 2, BrickH - 2, bevelDark);
    p.fillRect(1, 1, BrickW - 3, 2, bevelLight);
    p.fillRect(1, 1, 2, BrickH - 3, hsv(c.h, c.s * 0.5, 0.97));
    // Starts one row lower than the top strip and overlaps its last column, which gives the
    // top-right corner a stepped, mitred look.
    p.fillRect(BrickW - 3, 2, 2, BrickH - 3, hsv(c.h, c.s, c.v * 0.62));

    // The gradient runs over the same rows as the face rectangle below, from 3 to BrickH - 3.
    // Change both together, or the end colours are cut off or stretched.
    QLinearGradient face(0, 3, 0, BrickH - 3);
    face.setColorAt(0.0, hsv(c.h, c.s * 0.55, 1.0));
    face.setColorAt(0.45, hsv(c.h, c.s, c.v));
    face.setColorAt(1.0, hsv(c.h, c.s, c.v * 0.72));
    p.fillRect(3, 3, BrickW - 6, BrickH - 6, face);

    // Soft gloss on the upper half.
    p.setRenderHint(QPainter::Antialiasing);
    // Spans the gloss rectangle exactly, from y = 4 to 4 + 7 = 11, fading from alpha 150 to 20.
    QLinearGradient gloss(0, 4, 0, 11);
    gloss.setColorAt(0.0, QColor(255, 255, 255, 150));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 20));
    QPainterPath glossPath;
    glossPath.addRoundedRect(QRectF(5, 4, BrickW - 10, 7), 3, 3);
    p.fillPath(glossPath, gloss);
    // A tiny sparkle in the top-left corner.
    p.fillRect(QRectF(6, 5, 4, 1), QColor(255, 255, 255, 210));
    return img;
}

// Produces seven frames, the white one and six hues. main() compares that number with the layer's
// picture count, so adding or removing a hue needs a matching change in the layout.
QImage brickSheet() {
    const Hue hues[] = {
        {2, 0.85, 0.90},   // red
        {28, 0.90, 0.98},  // orange
        {50, 0.90, 0.98},  // yellow
        {122, 0.75, 0.78}, // green
        {212, 0.80, 0.92}, // blue
        {282, 0.65, 0.80}, // purple
    };
    std::vector<QImage> frames{whiteFrame(BrickW, BrickH)};
    for (const Hue& h : hues)
        frames.push_back(brickFrame(h));
    return assembleSheet(frames, BrickW, BrickH);
}

// ---------------------------------------------------------------- bonuses

enum class Sign { Text, Right, Left, Up, Down, Plain };

// The text is read only when the sign is Sign::Text, and is decoded as UTF-8. The other signs are
// drawn as shapes.
struct Bonus {
    Sign sign;
    const char* text;
};

// The size is in pixels, not points, so labels do not depend on the screen's resolution. If the
// named font is not installed, Qt substitutes another and the labels come out with different
// shapes.
QFont labelFont(int pixelSize) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(pixelSize);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Turns the label into a path so that drawOutlined() can stroke and fill it like any other shape.
// Labels of three or more characters, such as "1UP" and "+10", use 11 pixels and a narrower
// stretch; shorter ones use 13.
QPainterPath labelPath(const QString& text, const QPointF& centre) {
    const int size = text.size() >= 3 ? 11 : 13;
    QFont f = labelFont(size);
    if (text.size() >= 3)
        f.setStretch(82); // three glyphs must fit between the rounded ends
    QPainterPath path;
    path.addText(0, 0, f, text);
    const QRectF b = path.boundingRect();
    // addText() put the baseline at the origin, so the glyphs lie mostly above it. Moving the
    // centre of their bounding box centres the visible ink, whatever the glyphs' heights.
    path.translate(centre - b.center());
    return path;
}

// One arrow, drawn pointing right around the origin, serves all four directions by rotation. Right
// needs no case of its own and falls to the default, with angle 0 and scale 1.
QPainterPath arrowPath(Sign sign, const QPointF& centre) {
    const QPolygonF right({{-8, -2}, {1, -2}, {1, -5.5}, {8.5, 0}, {1, 5.5}, {1, 2}, {-8, 2}});
    qreal angle = 0;
    qreal scale = 1.0;
    switch (sign) {
    case Sign::Left:
        angle = 180;
        break;
    case Sign::Up:
        angle = -90;
        scale = 0.8; // vertical room inside the capsule is small
        break;
    case Sign::Down:
        angle = 90;
        scale = 0.8;
        break;
    default:
        break;
    }
    // The calls apply to a point in reverse: scale, rotate, then move. For Up, the tip (8.5, 0)
    // becomes (6.8, 0), then (0, -6.8) as y grows downwards, then (25, 6.2) for the centre (25,
    // 13). Scaled, the arrow is 13.2 long, or 15.4 with its 2.2 outline, and fits the 18-unit
    // capsule; unscaled it would need 18.7.
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.rotate(angle);
    t.scale(scale, scale);
    QPainterPath path;
    path.addPolygon(t.map(right));
    path.closeSubpath();
    return path;
}

// Paints back to front: capsule, outline, reflection, then the sign on top. The coordinates are
// fixed numbers and do not follow BonusW and BonusH, so another frame size means laying out the
// capsule and the centre point again.
QImage bonusFrame(const Hue& c, const Bonus& b) {
    QImage img = newImage(BonusW, BonusH);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // 44 x 19 capsule, centred; half-pixel rect keeps the 1-px outline crisp.
    const QRectF body(3.5, 3.5, 43, 18);
    QPainterPath pill;
    pill.addRoundedRect(body, 9, 9);

    // The darkest stop sits at 0.80, not at the end. The lower rim gets lighter again, from 0.70
    // to 0.85 of the value, which makes the capsule look round.
    QLinearGradient fill(0, body.top(), 0, body.bottom());
    fill.setColorAt(0.0, hsv(c.h, c.s * 0.30, 1.0));
    fill.setColorAt(0.42, hsv(c.h, c.s, c.v));
    fill.setColorAt(0.80, hsv(c.h, c.s, c.v * 0.70));
    fill.setColorAt(1.0, hsv(c.h, c.s * 0.8, c.v * 0.85));
    p.fillPath(pill, fill);
    p.strokePath(pill, QPen(hsv(c.h, c.s, c.v * 0.38), 1.0));

    // Glossy reflection across the top.
    QPainterPath shine;
    shine.addRoundedRect(QRectF(9, 5, 32, 5.5), 2.75, 2.75);
    // Covers the same span as the reflection's rectangle, y = 5 to 5 + 5.5 = 10.5.
    QLinearGradient shineFill(0, 5, 0, 10.5);
    shineFill.setColorAt(0.0, QColor(255, 255, 255, 220));
    shineFill.setColorAt(1.0, QColor(255, 255, 255, 30));
    p.fillPath(shine, shineFill);

    const QPointF centre(25, 13);
    // Saturation and value are constants here, so the outline stays a very dark tint of the hue
    // even for the bright families, and the white sign keeps its contrast.
    const QColor ink = hsv(c.h, 0.9, 0.22);
    if (b.sign == Sign::Text) {
        drawOutlined(p, labelPath(QString::fromUtf8(b.text), centre), Qt::white, ink, 2.6);
    } else if (b.sign != Sign::Plain) {
        drawOutlined(p, arrowPath(b.sign, centre), Qt::white, ink, 2.2);
    } else {
        // Plain capsules get a little jewel so they still read as a pickup.
        QPainterPath gem;
        gem.addEllipse(centre, 3.2, 3.2);
        // The gradient's centre is one unit up and left of the gem's, which places the bright spot
        // off centre like a reflection.
        QRadialGradient g(centre - QPointF(1, 1), 4);
        g.setColorAt(0.0, Qt::white);
        g.setColorAt(1.0, hsv(c.h, c.s * 0.6, 1.0));
        drawOutlined(p, gem, g, ink, 1.6);
    }
    return img;
}

// Produces 51 frames, the white one and 5 * 10 capsules. Family f and column i land at index 1 + f
// * 10 + i, so the "-5" of the red family (f = 4, i = 2) is picture 43. Reordering a table row or
// column therefore changes what existing picture numbers show.
QImage bonusSheet() {
    // Five colour families, ten frames each.
    const Hue families[] = {
        {214, 0.80, 0.95}, // blue
        {312, 0.72, 0.92}, // magenta
        {125, 0.78, 0.78}, // green
        {48, 0.92, 0.98},  // yellow
        {2, 0.85, 0.92},   // red
    };
    using S = Sign;
    // Rows follow the order of the families above, and columns share the index of the shift tables
    // below. The last column is Plain in each row.
    const Bonus bonuses[5][10] = {
        {{S::Text, "S"},
         {S::Text, "L"},
         {S::Text, "+1"},
         {S::Text, "x2"},
         {S::Text, "C"},
         {S::Right, ""},
         {S::Left, ""},
         {S::Text, "?"},
         {S::Text, "1UP"},
         {S::Plain, ""}},
        {{S::Text, "B"},
         {S::Text, "F"},
         {S::Text, "M"},
         {S::Text, "x3"},
         {S::Text, "-1"},
         {S::Up, ""},
         {S::Down, ""},
         {S::Text, "!"},
         {S::Text, "W"},
         {S::Plain, ""}},
        {{S::Text, "E"},
         {S::Text, "G"},
         {S::Text, "+5"},
         {S::Text, "x5"},
         {S::Text, "P"},
         {S::Right, ""},
         {S::Up, ""},
         {S::Text, "N"},
         {S::Text, "2UP"},
         {S::Plain, ""}},
        {{S::Text, "T"},
         {S::Text, "R"},
         {S::Text, "+10"},
         {S::Text, "x4"},
         {S::Text, "D"},
         {S::Left, ""},
         {S::Down, ""},
         {S::Text, "$"},
         {S::Text, "Z"},
         {S::Plain, ""}},
        {{S::Text, "K"},
         {S::Text, "X"},
         {S::Text, "-5"},
         {S::Text, "/2"},
         {S::Text, "H"},
         {S::Left, ""},
         {S::Up, ""},
         {S::Text, "#"},
         {S::Text, "!!"},
         {S::Plain, ""}},
    };
    // Small per-frame shade shifts so neighbouring frames of a family differ.
    const qreal hueShift[10] = {0, 6, -6, 3, -3, 8, -8, 4, -4, 0};
    // Added to the family's value, which can pass 1: yellow at 0.98 plus 0.05 gives 1.03, and the
    // loop brings it back to 1.
    const qreal valueShift[10] = {0, -0.06, 0.03, -0.10, 0.05, -0.03, 0.02, -0.08, 0.04, -0.14};

    std::vector<QImage> frames{whiteFrame(BonusW, BonusH)};
    for (int f = 0; f < 5; ++f) {
        for (int i = 0; i < 10; ++i) {
            // A copy, so the shifts of one column do not add up over the next ones.
            Hue c = families[f];
            c.h += hueShift[i];
            // Clamped before bonusFrame() sees it, because that multiplies the value further: 1.03
            // * 0.70 would pass hsv()'s own clamp as 0.721 instead of 0.70. The hue needs no such
            // care, as hsv() wraps it.
            c.v = std::clamp(c.v + valueShift[i], 0.0, 1.0);
            frames.push_back(bonusFrame(c, bonuses[f][i]));
        }
    }
    return assembleSheet(frames, BonusW, BonusH);
}

// ---------------------------------------------------------------- enemies

void drawEye(QPainter& p, const QPointF& at, qreal rx, qreal ry, const QPointF& look,
             const QColor& rim) {
    // Changes the painter's pen and brush and does not restore them: afterwards there is no pen
    // and the brush is white. Callers set their own before drawing on.
    QPainterPath white;
    white.addEllipse(at, rx, ry);
    drawOutlined(p, white, Qt::white, rim, 1.2);
    // The pupil follows the smaller radius so that it fits a flat or a tall eye. The blob's 4 x
    // 4.6 eye gets 4 * 0.55 = 2.2; moved by its look of (0.9, 1.0), it still lies within the
    // white.
    const qreal pr = std::min(rx, ry) * 0.55;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 30));
    p.drawEllipse(at + look, pr, pr);
    p.setBrush(Qt::white);
    // The glint is placed and sized relative to the pupil, up and to the left, so it moves with
    // the look.
    p.drawEllipse(at + look + QPointF(-pr * 0.4, -pr * 0.45), pr * 0.38, pr * 0.38);
}

// Draws a dome with two eyes and a mouth. The body goes down first and the features over it, all
// in fixed frame coordinates.
QImage blobFrame() {
    QImage img = newImage(EnemyW, EnemyH);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    QPainterPath body;
    body.moveTo(9, 26);
    body.cubicTo(5.5, 14, 13, 3.5, 25, 3.5);
    body.cubicTo(37, 3.5, 44.5, 14, 41, 26);
    // Four curves from right to left form the wavy hem. Each starts and ends at y = 26 with its
    // control point at 29, so it sags halfway, to 27.5.
    body.quadTo(37, 29, 33, 26);
    body.quadTo(29, 29, 25, 26);
    body.quadTo(21, 29, 17, 26);
    body.quadTo(13, 29, 9, 26);
    body.closeSubpath();

    // The last point is the focus. It lies up and left of the gradient's centre, so the light
    // seems to come from there, in line with the highlights below.
    QRadialGradient g(QPointF(19, 9), 24, QPointF(17, 7));
    g.setColorAt(0.0, QColor(0xd4, 0xff, 0xb8));
    g.setColorAt(0.35, QColor(0x6e, 0xdc, 0x4a));
    g.setColorAt(0.8, QColor(0x2a, 0x9a, 0x2c));
    g.setColorAt(1.0, QColor(0x1a, 0x6a, 0x1e));
    p.fillPath(body, g);
    p.strokePath(body,
                 QPen(QColor(0x0e, 0x3e, 0x12), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

    // Wet-looking highlight on the dome.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 190));
    // The move and rotation serve only the tilted highlight. Without the restore, the small dot,
    // the eyes and the mouth would be shifted and turned as well.
    p.save();
    p.translate(16, 8.5);
    p.rotate(-30);
    p.drawEllipse(QPointF(0, 0), 3.6, 1.8);
    p.restore();
    p.drawEllipse(QPointF(12.2, 13), 1, 1);

    const QColor rim(0x0e, 0x3e, 0x12);
    drawEye(p, QPointF(20, 14.5), 4, 4.6, QPointF(0.9, 1.0), rim);
    drawEye(p, QPointF(30, 14.5), 4, 4.6, QPointF(0.9, 1.0), rim);

    QPainterPath mouth;
    mouth.moveTo(21.5, 21);
    // The control point lies below both ends, so the line curves down to 22.75 in the middle and
    // reads as a smile.
    mouth.quadTo(25.5, 24.5, 29.5, 21);
    p.strokePath(mouth, QPen(rim, 1.3, Qt::SolidLine, Qt::RoundCap));
    return img;
}

// Draws a ten-pointed star with a face. The outline is computed, while the face uses fixed
// coordinates around the centre (25, 15), so moving the centre alone would leave the face behind.
QImage spikyFrame() {
    QImage img = newImage(EnemyW, EnemyH);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    const QPointF c(25, 15);
    const int points = 10;
    QPolygonF star;
    // Twenty corners, 18 degrees apart, alternate between the outer radius for tips and the inner
    // one for notches. Starting at -90 degrees puts the first tip straight up at (25, 0.8); i = 10
    // is even too and gives the lowest tip at (25, 29.2).
    for (int i = 0; i < points * 2; ++i) {
        const qreal r = (i % 2 == 0) ? 14.2 : 9.4;
        const qreal a = (-90.0 + i * 180.0 / points) * Pi / 180.0;
        star << c + QPointF(r * std::cos(a), r * std::sin(a));
    }
    QPainterPath starPath;
    starPath.addPolygon(star);
    starPath.closeSubpath();

    QRadialGradient g(c + QPointF(-3, -3), 15, c + QPointF(-4, -5));
    g.setColorAt(0.0, QColor(0xff, 0xf4, 0x90));
    g.setColorAt(0.4, QColor(0xff, 0x9a, 0x22));
    g.setColorAt(0.8, QColor(0xe0, 0x38, 0x18));
    g.setColorAt(1.0, QColor(0xa0, 0x1a, 0x10));
    p.fillPath(starPath, g);
    const QColor rim(0x50, 0x0c, 0x06);
    p.strokePath(starPath, QPen(rim, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));

    // Angry face: slanted brows over the eyes and a jagged grin.
    drawEye(p, QPointF(21.6, 14), 2.7, 2.9, QPointF(0.6, 0.5), rim);
    // The look is mirrored from the other eye's, so both pupils turn towards the middle.
    drawEye(p, QPointF(28.4, 14), 2.7, 2.9, QPointF(-0.6, 0.5), rim);
    const QPen brow(rim, 1.6, Qt::SolidLine, Qt::RoundCap);
    // Must come after the eyes, because drawEye() leaves the painter without a pen and the brows
    // would not appear.
    p.setPen(brow);
    p.drawLine(QPointF(18.6, 9.6), QPointF(23.6, 11.2));
    p.drawLine(QPointF(31.4, 9.6), QPointF(26.4, 11.2));
    QPainterPath grin;
    grin.moveTo(21, 19);
    grin.lineTo(22.5, 20.4);
    grin.lineTo(24, 19);
    grin.lineTo(25.5, 20.4);
    grin.lineTo(27, 19);
    grin.lineTo(28.5, 20.4);
    grin.lineTo(29.5, 19.2);
    p.strokePath(grin, QPen(rim, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    return img;
}

// Paints from back to front: glass, pilot, reflection, dome outline, then the disc and its lights.
// The dome reaches down to y = 24.5 and the disc starts at 13, so the disc has to come later to
// hide the dome's lower part.
QImage saucerFrame() {
    QImage img = newImage(EnemyW, EnemyH);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // Glass dome behind the disc, with a little pilot inside.
    QPainterPath dome;
    dome.addEllipse(QPointF(25, 14.5), 10.5, 10);
    QRadialGradient glass(QPointF(21, 9), 13);
    glass.setColorAt(0.0, QColor(0xea, 0xff, 0xff));
    glass.setColorAt(0.5, QColor(0x78, 0xdc, 0xf0));
    glass.setColorAt(1.0, QColor(0x1c, 0x7c, 0xa0));
    p.fillPath(dome, glass);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x7a, 0xd0, 0x3a));
    p.drawEllipse(QPointF(25, 12.5), 4, 3.8);
    p.setBrush(QColor(20, 20, 30));
    p.drawEllipse(QPointF(23.4, 12.2), 0.9, 1.3);
    p.drawEllipse(QPointF(26.6, 12.2), 0.9, 1.3);
    p.setBrush(QColor(255, 255, 255, 200));
    // As with the blob, the transform is confined to one tilted highlight, so the outline and the
    // disc keep plain frame coordinates.
    p.save();
    p.translate(20.5, 8.5);
    p.rotate(-35);
    p.drawEllipse(QPointF(0, 0), 2.8, 1.4);
    p.restore();
    p.strokePath(dome, QPen(QColor(0x0c, 0x3a, 0x50), 1.1));

    // Disc.
    QPainterPath disc;
    disc.addEllipse(QPointF(25, 19.5), 22, 6.5);
    // Runs over the disc's full height, 19.5 - 6.5 = 13 to 19.5 + 6.5 = 26.
    QLinearGradient metal(0, 13, 0, 26);
    metal.setColorAt(0.0, QColor(0xf4, 0xd8, 0xff));
    metal.setColorAt(0.35, QColor(0xb0, 0x66, 0xe0));
    metal.setColorAt(0.7, QColor(0x6a, 0x2a, 0x9a));
    metal.setColorAt(1.0, QColor(0x3a, 0x12, 0x5a));
    p.fillPath(disc, metal);
    const QColor rim(0x22, 0x08, 0x38);
    p.strokePath(disc, QPen(rim, 1.1));

    // Rim seam and running lights.
    QPainterPath seam;
    seam.moveTo(4, 19.5);
    seam.quadTo(25, 25, 46, 19.5);
    p.strokePath(seam, QPen(QColor(0x3a, 0x12, 0x5a, 200), 0.9));
    const qreal lightsX[] = {11, 18, 25, 32, 39};
    // Paired by index with the x positions. The lights are lowest in the middle, so the row bends
    // the same way as the seam.
    const qreal lightsY[] = {19.6, 21.2, 21.8, 21.2, 19.6};
    for (int i = 0; i < 5; ++i) {
        QPainterPath bulb;
        bulb.addEllipse(QPointF(lightsX[i], lightsY[i]), 1.7, 1.5);
        QRadialGradient lg(QPointF(lightsX[i] - 0.5, lightsY[i] - 0.5), 2);
        lg.setColorAt(0.0, QColor(0xff, 0xff, 0xd0));
        lg.setColorAt(1.0, QColor(0xff, 0xc8, 0x20));
        drawOutlined(p, bulb, lg, rim, 0.9);
    }
    return img;
}

// Fixes the picture numbers: blob 1, spiky 2, saucer 3, after the white frame at 0.
QImage enemySheet() {
    std::vector<QImage> frames{whiteFrame(EnemyW, EnemyH), blobFrame(), spikyFrame(),
                               saucerFrame()};
    return assembleSheet(frames, EnemyW, EnemyH);
}

// ---------------------------------------------------------------- tools

// The picture view's tool buttons, one 16 x 16 frame each, in the order of
// its tools: rule, brush, rectangle, fill, picker.
constexpr int ToolSize = 16;

QImage ruleTool() {
    QImage img = newImage(ToolSize, ToolSize);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A pointer over a cell, which the click turns over.
    p.fillRect(QRectF(7.5, 8.5, 7, 6), hsv(28, 0.9, 0.98));
    // The frame's painter has no brush, so drawRect() adds only the border and keeps the fill
    // below it. The arrow comes last so that it lies over the cell.
    p.setPen(QPen(hsv(28, 0.9, 0.45), 1));
    p.drawRect(QRectF(7.5, 8.5, 7, 6));
    QPainterPath arrow;
    arrow.moveTo(2.5, 1.8);
    arrow.lineTo(2.5, 12.2);
    arrow.lineTo(5.1, 9.8);
    arrow.lineTo(7, 13.8);
    arrow.lineTo(8.8, 13);
    arrow.lineTo(6.9, 9);
    arrow.lineTo(10.4, 9);
    arrow.closeSubpath();
    drawOutlined(p, arrow, Qt::white, Qt::black, 1.6);
    return img;
}

// The tip is painted last and covers the joint with the metal band, as the band covers the end of
// the handle.
QImage brushTool() {
    QImage img = newImage(ToolSize, ToolSize);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A handle from the top right, its bristles painting a blue stroke.
    p.setPen(QPen(hsv(212, 0.75, 0.9), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(1.5, 14.5), QPointF(5, 13.5));
    p.setPen(QPen(hsv(25, 0.7, 0.55), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(14.5, 1.5), QPointF(8.5, 7.5));
    // Flat caps end the metal band squarely; round ones would make it bulge over the handle.
    p.setPen(QPen(QColor(0x70, 0x70, 0x78), 2.6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(9, 7), QPointF(7, 9));
    QPainterPath tip;
    tip.moveTo(7.6, 9.8);
    tip.cubicTo(6.5, 12.8, 4.5, 13.8, 3, 13.4);
    tip.cubicTo(3.3, 11.5, 4.6, 8.8, 6.2, 8.4);
    tip.closeSubpath();
    drawOutlined(p, tip, hsv(212, 0.75, 0.9), hsv(212, 0.8, 0.45), 1.0);
    return img;
}

// Stays without antialiasing, as whole coordinates already give sharp pixels. A 1-pixel pen on a
// 13 x 11 rectangle covers 14 x 12 pixels, so the frame closes tightly around the 12 x 10 fill.
QImage rectangleTool() {
    QImage img = newImage(ToolSize, ToolSize);
    QPainter p(&img);
    // Cells filled edge to edge, inside a dark frame.
    p.fillRect(2, 3, 12, 10, hsv(122, 0.65, 0.85));
    p.setPen(QColor(0xff, 0xff, 0xff, 150));
    p.drawLine(8, 4, 8, 11);
    p.drawLine(3, 8, 13, 8);
    p.setPen(hsv(122, 0.8, 0.35));
    p.drawRect(1, 2, 13, 11);
    return img;
}

QImage selectTool() {
    QImage img = newImage(ToolSize, ToolSize);
    QPainter p(&img);
    // A dashed frame round two cells, black over white as the view draws it.
    p.fillRect(4, 5, 4, 6, hsv(210, 0.55, 0.9));
    p.fillRect(8, 5, 4, 6, hsv(40, 0.7, 0.95));
    // A solid white frame first, then black dashes along the same line, so white shows in the gaps
    // and the frame stands out on dark and light backgrounds alike.
    p.setPen(Qt::white);
    p.drawRect(1, 2, 13, 11);
    QPen dashes(Qt::black, 1, Qt::CustomDashLine);
    // Lengths count in pen widths. With a width of 1 that is two pixels drawn and two left out.
    dashes.setDashPattern({2, 2});
    p.setPen(dashes);
    p.drawRect(1, 2, 13, 11);
    return img;
}

// The tilt is applied to the shapes and not to the painter, so the drop can be drawn upright
// without restoring anything.
QImage fillTool() {
    QImage img = newImage(ToolSize, ToolSize);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A tipped bucket pouring a drop.
    QTransform tilt;
    tilt.translate(7, 7.5);
    tilt.rotate(-35);
    QPainterPath bucket;
    bucket.addRoundedRect(QRectF(-4.2, -3.8, 8.4, 8.6), 1.2, 1.2);
    drawOutlined(p, tilt.map(bucket), QColor(0xd8, 0xd8, 0xdc), QColor(0x40, 0x40, 0x48), 1.4);
    p.setPen(QPen(QColor(0x40, 0x40, 0x48), 1.2));
    // The bucket's top edge, put through the same transform so that it stays on the tilted
    // outline.
    p.drawLine(tilt.map(QLineF(-4.2, -3.8, 4.2, -3.8)));
    QPainterPath drop;
    drop.moveTo(12.8, 9);
    drop.cubicTo(14.8, 12, 15, 13.6, 12.8, 14.6);
    drop.cubicTo(10.6, 13.6, 10.8, 12, 12.8, 9);
    drawOutlined(p, drop, hsv(212, 0.75, 0.95), hsv(212, 0.8, 0.45), 1.0);
    return img;
}

// Draws one line several times with narrowing pens. The dark 3.8 stroke under the light 1.8 one
// leaves a wall of 1 pixel on either side, which makes a glass tube.
QImage pickerTool() {
    QImage img = newImage(ToolSize, ToolSize);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A dropper from the top right, its tip taking up a colour.
    p.setPen(QPen(QColor(0x40, 0x40, 0x48), 3.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3, 13), QPointF(9.5, 6.5));
    p.setPen(QPen(QColor(0xe8, 0xf2, 0xff), 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3, 13), QPointF(9.5, 6.5));
    // Same width as the light core but only part of its length, so the colour seems to fill the
    // tube's tip.
    p.setPen(QPen(hsv(2, 0.85, 0.9), 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3, 13), QPointF(5, 11));
    p.setPen(QPen(QColor(0x40, 0x40, 0x48), 2.2, Qt::SolidLine, Qt::RoundCap));
    // A collar at right angles to the tube, crossing it at (9, 7), just below the bulb.
    p.drawLine(QPointF(7.5, 5.5), QPointF(10.5, 8.5));
    QPainterPath bulb;
    bulb.addEllipse(QPointF(11.8, 4.2), 2.8, 2.8);
    drawOutlined(p, bulb, QColor(0x50, 0x50, 0x58), QColor(0x20, 0x20, 0x24), 1.0);
    return img;
}

// The order sets the frame numbers, with the selection tool at index 5, after the picker. main()
// has no layer to compare this sheet with, so a change of order here raises no error.
QImage toolSheet() {
    std::vector<QImage> frames{ruleTool(), brushTool(),  rectangleTool(),
                               fillTool(), pickerTool(), selectTool()};
    return assembleSheet(frames, ToolSize, ToolSize);
}

// ---------------------------------------------------------------- icon

// The icon is laid out on a 256-unit grid; the SVG and both PNGs share this geometry.
// Edges sit on 4k+2 so the 4-unit outlines land on whole pixels at 64 x 64.
struct IconBrick {
    // In grid units, without the outline, which straddles this edge.
    QRectF rect;
    QColor light;
    // Besides being the middle colour, its name forms the id of the row's SVG gradient. Two rows
    // with the same base would share the first one's gradient.
    QColor base;
    QColor dark;
    QColor edge;
};

// In grid units: 1 pixel at 64 x 64 and 4 pixels at 256 x 256.
const qreal IconOutline = 4;
const QPointF BallCentre(134, 172);
const qreal BallRadius = 16;
const QRectF PaddleRect(62, 214, 132, 24);

// Gives the eight bricks to both the PNG and the SVG writer, so a change here reaches both.
std::vector<IconBrick> iconBricks() {
    // One row per line of bricks, in the order light, base, dark, edge, which is the order the
    // brick's fields are filled in.
    const QColor rows[3][4] = {
        {QColor(0xff, 0xa8, 0x98), QColor(0xe8, 0x2c, 0x1c), QColor(0xa8, 0x14, 0x0c),
         QColor(0x4a, 0x06, 0x04)},
        {QColor(0xff, 0xf2, 0xa0), QColor(0xf8, 0xc0, 0x10), QColor(0xc0, 0x80, 0x04),
         QColor(0x5a, 0x36, 0x00)},
        {QColor(0xa8, 0xd8, 0xff), QColor(0x2a, 0x78, 0xe0), QColor(0x14, 0x44, 0x9c),
         QColor(0x06, 0x1c, 0x4a)},
    };
    std::vector<IconBrick> bricks;
    for (int r = 0; r < 3; ++r) {
        for (int col = 0; col < 3; ++col) {
            if (r == 2 && col == 1)
                continue; // the gap the ball is heading for
            // Steps of 76 and 44 with bricks of 68 x 36 leave gaps of 8 units. The middle column
            // starts at 18 + 76 = 94 and ends at 162, both of the form 4k+2. At 64 x 64 the edge
            // at 18 falls on 4.5, so a 1-pixel outline covers exactly pixel 4.
            const QRectF rect(18 + col * 76, 18 + r * 44, 68, 36);
            bricks.push_back({rect, rows[r][0], rows[r][1], rows[r][2], rows[r][3]});
        }
    }
    return bricks;
}

// The icon's colours, read by both the PNG and the SVG writer.
struct Stop {
    // From 0 to 1, as both Qt and SVG gradients take it.
    qreal offset;
    QColor colour;
};
const Stop BallStops[] = {{0.0, QColor(0xff, 0xff, 0xff)},
                          {0.6, QColor(0xc8, 0xd0, 0xdc)},
                          {1.0, QColor(0x6a, 0x76, 0x8a)}};
const Stop CapStops[] = {{0.0, QColor(0xff, 0xa0, 0x90)},
                         {0.5, QColor(0xe0, 0x30, 0x28)},
                         {1.0, QColor(0x90, 0x14, 0x10)}};
const Stop SteelStops[] = {{0.0, QColor(0xf4, 0xf8, 0xfc)},
                           {0.5, QColor(0x98, 0xa8, 0xbc)},
                           {1.0, QColor(0x50, 0x5e, 0x74)}};
// Outlines the ball as well as the paddle.
const QColor PaddleEdge(0x1e, 0x26, 0x36);
// White highlights over the bricks and the paddle.
const int BrickGlossAlpha = 115;
const int PaddleShineAlpha = 130;

// Takes the array by reference so that its length is deduced, and the colour lists can grow
// without a count to keep in step. svgStops() does the same for the SVG.
template <std::size_t N> void setStops(QGradient& gradient, const Stop (&stops)[N]) {
    for (const Stop& stop : stops)
        gradient.setColorAt(stop.offset, stop.colour);
}

// Converts Qt's 0 to 255 alpha to SVG's 0 to 1, with two significant digits: 115 gives 0.45 and
// 130 gives 0.51.
QString opacity(int alpha) {
    return QString::number(alpha / 255.0, 'g', 2);
}

// Draws the icon at the given size from the grid geometry. iconSvg() writes the same shapes by
// hand, so any change to a radius, an inset or the painting order has to be made in both.
QImage iconImage(int size) {
    QImage img = newImage(size, size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on all coordinates and pen widths are grid units. For 64 the factor is 0.25.
    p.scale(size / 256.0, size / 256.0);

    for (const IconBrick& b : iconBricks()) {
        QPainterPath path;
        path.addRoundedRect(b.rect, 6, 6);
        QLinearGradient g(0, b.rect.top(), 0, b.rect.bottom());
        g.setColorAt(0.0, b.light);
        g.setColorAt(0.5, b.base);
        g.setColorAt(1.0, b.dark);
        p.fillPath(path, g);
        // Stroked after the fill, unlike drawOutlined(), so the full 4 units show, half of them
        // inside the brick.
        p.strokePath(path, QPen(b.edge, IconOutline));
        QPainterPath gloss;
        // Trims the 68 x 36 brick to a 52 x 8 band near its top. iconSvg() repeats the same four
        // insets.
        gloss.addRoundedRect(b.rect.adjusted(8, 6, -8, -22), 4, 4);
        p.fillPath(gloss, QColor(255, 255, 255, BrickGlossAlpha));
    }

    QPainterPath ball;
    ball.addEllipse(BallCentre, BallRadius, BallRadius);
    // The focus lies 6 units up and left of the centre, matching fx and fy in the SVG.
    QRadialGradient bg(BallCentre, BallRadius, BallCentre + QPointF(-6, -6));
    setStops(bg, BallStops);
    p.fillPath(ball, bg);
    p.strokePath(ball, QPen(PaddleEdge, IconOutline));

    // Paddle: red caps under a steel centre, one outline around the whole.
    const QRectF& pr = PaddleRect;
    QLinearGradient capG(0, pr.top(), 0, pr.bottom());
    setStops(capG, CapStops);
    QPainterPath caps;
    caps.addRoundedRect(QRectF(pr.left(), pr.top(), 36, pr.height()), 12, 12);
    caps.addRoundedRect(QRectF(pr.right() - 36, pr.top(), 36, pr.height()), 12, 12);
    p.fillPath(caps, capG);
    QLinearGradient steel(0, pr.top(), 0, pr.bottom());
    setStops(steel, SteelStops);
    // Starts 24 units in while each cap is 36 wide, so it overlaps the caps by 12. That hides
    // their inner rounded corners, whose radius is also 12, and must be painted after them.
    p.fillRect(QRectF(pr.left() + 24, pr.top(), pr.width() - 48, pr.height()), steel);
    QPainterPath outline;
    outline.addRoundedRect(pr, 12, 12);
    p.strokePath(outline, QPen(PaddleEdge, IconOutline));
    QPainterPath shine;
    shine.addRoundedRect(QRectF(pr.left() + 10, pr.top() + 4, pr.width() - 20, 6), 3, 3);
    p.fillPath(shine, QColor(255, 255, 255, PaddleShineAlpha));
    return img;
}

// Six significant digits, with whole numbers written without a decimal part, so 134 stays "134".
// QString::number() ignores the locale, so the separator is a point, as SVG requires.
QString num(qreal v) {
    return QString::number(v, 'g', 6);
}

template <std::size_t N> void svgStops(QTextStream& out, const Stop (&stops)[N]) {
    for (const Stop& stop : stops)
        out << "      <stop offset=\"" << num(stop.offset) << "\" stop-color=\""
            << stop.colour.name() << "\"/>\n";
}

// Writes the icon as text, first the gradients and then the shapes that refer to them by id. SVG
// paints in document order, so the shapes follow the sequence of iconImage().
QString iconSvg() {
    QString s;
    QTextStream out(&s);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"256\" "
           "height=\"256\" viewBox=\"0 0 256 256\">\n"
        << "  <defs>\n";
    const std::vector<IconBrick> bricks = iconBricks();
    // The eight bricks come from three rows, so the ids already written are remembered. An id may
    // occur only once in an XML document.
    QStringList seen;
    for (const IconBrick& b : bricks) {
        // Drops the leading # of the colour name: #e82c1c becomes "bricke82c1c". The fill
        // attribute of the bricks below builds the same id, so the two must agree.
        const QString id = QStringLiteral("brick") + b.base.name().mid(1);
        if (seen.contains(id))
            continue;
        seen << id;
        // One gradient per brick row, in its bounding box so all rows can share it.
        out << "    <linearGradient id=\"" << id << "\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n"
            << "      <stop offset=\"0\" stop-color=\"" << b.light.name() << "\"/>\n"
            << "      <stop offset=\"0.5\" stop-color=\"" << b.base.name() << "\"/>\n"
            << "      <stop offset=\"1\" stop-color=\"" << b.dark.name() << "\"/>\n"
            << "    </linearGradient>\n";
    }
    // User space is needed because the centre and focus are given in grid units. The cap and steel
    // gradients keep the default, where 0 to 1 spans the shape's own box.
    out << "    <radialGradient id=\"ball\" gradientUnits=\"userSpaceOnUse\" cx=\""
        << num(BallCentre.x()) << "\" cy=\"" << num(BallCentre.y()) << "\" r=\"" << num(BallRadius)
        << "\" fx=\"" << num(BallCentre.x() - 6) << "\" fy=\"" << num(BallCentre.y() - 6)
        << "\">\n";
    svgStops(out, BallStops);
    out << "    </radialGradient>\n"
        << "    <linearGradient id=\"cap\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n";
    svgStops(out, CapStops);
    out << "    </linearGradient>\n"
        << "    <linearGradient id=\"steel\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n";
    svgStops(out, SteelStops);
    out << "    </linearGradient>\n"
        << "  </defs>\n";

    out << "  <g id=\"bricks\" stroke-width=\"" << num(IconOutline) << "\">\n";
    for (const IconBrick& b : bricks) {
        const QRectF& r = b.rect;
        // The same highlight band as in iconImage().
        const QRectF g = r.adjusted(8, 6, -8, -22);
        out << "    <rect x=\"" << num(r.x()) << "\" y=\"" << num(r.y()) << "\" width=\""
            << num(r.width()) << "\" height=\"" << num(r.height())
            << "\" rx=\"6\" ry=\"6\" fill=\"url(#brick" << b.base.name().mid(1) << ")\" stroke=\""
            << b.edge.name() << "\"/>\n"
            << "    <rect x=\"" << num(g.x()) << "\" y=\"" << num(g.y()) << "\" width=\""
            << num(g.width()) << "\" height=\"" << num(g.height())
            << "\" rx=\"4\" ry=\"4\" fill=\"#ffffff\" fill-opacity=\"" << opacity(BrickGlossAlpha)
            << "\" stroke=\"none\"/>\n";
    }
    out << "  </g>\n";

    out << "  <circle cx=\"" << num(BallCentre.x()) << "\" cy=\"" << num(BallCentre.y())
        << "\" r=\"" << num(BallRadius) << "\" fill=\"url(#ball)\" stroke=\"" << PaddleEdge.name()
        << "\" stroke-width=\"" << num(IconOutline) << "\"/>\n";

    const QRectF& pr = PaddleRect;
    // Writes one piece of the paddle. They all share its top and height, so only x, width and the
    // remaining attributes vary.
    auto rect = [&](qreal x, qreal w, const char* extra) {
        out << "    <rect x=\"" << num(x) << "\" y=\"" << num(pr.y()) << "\" width=\"" << num(w)
            << "\" height=\"" << num(pr.height()) << "\" " << extra << "/>\n";
    };
    out << "  <g id=\"paddle\">\n";
    rect(pr.left(), 36, "rx=\"12\" ry=\"12\" fill=\"url(#cap)\"");
    rect(pr.right() - 36, 36, "rx=\"12\" ry=\"12\" fill=\"url(#cap)\"");
    rect(pr.left() + 24, pr.width() - 48, "fill=\"url(#steel)\"");
    // The outline has no fill, so it frames the three pieces without covering them. The highlight
    // follows it.
    out << "    <rect x=\"" << num(pr.x()) << "\" y=\"" << num(pr.y()) << "\" width=\""
        << num(pr.width()) << "\" height=\"" << num(pr.height())
        << "\" rx=\"12\" ry=\"12\" fill=\"none\" stroke=\"" << PaddleEdge.name()
        << "\" stroke-width=\"" << num(IconOutline) << "\"/>\n"
        << "    <rect x=\"" << num(pr.left() + 10) << "\" y=\"" << num(pr.top() + 4)
        << "\" width=\"" << num(pr.width() - 20)
        << "\" height=\"6\" rx=\"3\" ry=\"3\" fill=\"#ffffff\" fill-opacity=\""
        << opacity(PaddleShineAlpha) << "\"/>\n"
        << "  </g>\n"
        << "</svg>\n";
    return s;
}

// ---------------------------------------------------------------- output

bool save(const QImage& img, const QDir& dir, const QString& name) {
    const QString path = dir.filePath(name);
    // The format is named outright and so does not depend on the file's extension. A failure is
    // reported here, and the caller only has to remember it.
    if (!img.save(path, "PNG")) {
        std::fprintf(stderr, "MakePictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// The layer's sheet as the resources name it, without their prefix.
QString sheetFile(int layer) {
    // Strips the directories from the layout's path, so the file written bears the name under
    // which the editor looks it up.
    return QFileInfo(QString::fromLatin1(LayoutOf(layer)->sheet)).fileName();
}

// Frames laid out in a grid, enlarged, over the editor's light-grey background.
QImage preview(const QImage& sheet, int frameW, int frameH, int perRow, int scale) {
    const int count = sheet.width() / frameW;
    // Rounds up, so a last row that is only partly filled still counts: 51 bonuses at 10 per row
    // need (51 + 9) / 10 = 6 rows.
    const int rows = (count + perRow - 1) / perRow;
    const int cols = std::min(count, perRow);
    const int gap = 2;
    // The gap follows each frame on the right and below and is enlarged too. Six tools at 5 per
    // row and scale 8 take cells of (16 + 2) * 8 = 144, which gives 720 x 288.
    QImage out(cols * (frameW + gap) * scale, rows * (frameH + gap) * scale,
               QImage::Format_ARGB32_Premultiplied);
    out.fill(QColor(0xe0, 0xe0, 0xe0));
    QPainter p(&out);
    for (int k = 0; k < count; ++k) {
        // Fast transformation repeats pixels instead of smoothing them, so single pixels can be
        // judged in the enlarged copy.
        const QImage frame = sheet.copy(k * frameW, 0, frameW, frameH)
                                 .scaled(frameW * scale, frameH * scale, Qt::IgnoreAspectRatio,
                                         Qt::FastTransformation);
        // Blended over the grey, which therefore shows through the transparent parts.
        p.drawImage((k % perRow) * (frameW + gap) * scale, (k / perRow) * (frameH + gap) * scale,
                    frame);
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    // Fonts need a GUI application; no display is required.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Must follow the platform setting, which is read when the application is constructed, and
    // must come before the bonus labels, which need fonts.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args.size() > 3) {
        std::fprintf(stderr, "usage: MakePictures OUTDIR [PREVIEWDIR]\n");
        return 2;
    }
    QDir dir(args.at(1));
    // Creates the directory itself with any missing parents, and succeeds if it already exists.
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "MakePictures: cannot create %s\n", qPrintable(args.at(1)));
        return 1;
    }

    const QImage bricks = brickSheet();
    const QImage bonuses = bonusSheet();
    const QImage enemies = enemySheet();
    const QImage tools = toolSheet();
    // Each size is drawn from the geometry, not scaled from the other, so the outlines stay sharp
    // at 64 x 64.
    const QImage icon64 = iconImage(64);
    const QImage icon256 = iconImage(256);

    // The editor cuts each sheet into as many pictures as its layer lists.
    const std::pair<int, const QImage*> sheets[] = {
        {BricksLayer, &bricks}, {BonusesLayer, &bonuses}, {EnemiesLayer, &enemies}};
    // Runs before the first save, so a sheet that disagrees with its layer stops the program with
    // nothing written and existing files untouched. For the message, the sheet's width is turned
    // back into a number of pictures.
    for (const auto& [layer, sheet] : sheets) {
        const CellLayout* layout = LayoutOf(layer);
        if (sheet->width() != layout->pictures * layout->pictureWidth) {
            std::fprintf(stderr, "MakePictures: the %s sheet has %d pictures, the layer %d\n",
                         layout->key, sheet->width() / layout->pictureWidth, layout->pictures);
            return 1;
        }
    }

    bool ok = save(bricks, dir, sheetFile(BricksLayer));
    // The call stands before the && so that it runs even after an earlier failure. Written the
    // other way round, the first failed file would skip all the rest.
    ok = save(bonuses, dir, sheetFile(BonusesLayer)) && ok;
    ok = save(enemies, dir, sheetFile(EnemiesLayer)) && ok;
    ok = save(tools, dir, QStringLiteral("ImageList4.png")) && ok;
    ok = save(icon64, dir, QStringLiteral("Editor.png")) && ok;
    ok = save(icon256, dir, QStringLiteral("Editor-256.png")) && ok;

    QFile svg(dir.filePath(QStringLiteral("Editor.svg")));
    if (svg.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // UTF-8, as the XML declaration in the text says.
        svg.write(iconSvg().toUtf8());
    } else {
        std::fprintf(stderr, "MakePictures: cannot write %s\n", qPrintable(svg.fileName()));
        ok = false;
    }

    if (args.size() == 3) {
        QDir pdir(args.at(2));
        // Its result is not needed: if the directory cannot be made, the saves below fail and
        // report it.
        pdir.mkpath(QStringLiteral("."));
        ok = save(preview(bricks, BrickW, BrickH, 7, 4), pdir, QStringLiteral("bricks.png")) && ok;
        // Ten per row, but the white frame takes the first place, so each family is shifted by one
        // and its plain capsule opens the next row.
        ok = save(preview(bonuses, BonusW, BonusH, 10, 4), pdir, QStringLiteral("bonuses.png")) &&
             ok;
        ok =
            save(preview(enemies, EnemyW, EnemyH, 4, 6), pdir, QStringLiteral("enemies.png")) && ok;
        ok =
            save(preview(tools, ToolSize, ToolSize, 5, 8), pdir, QStringLiteral("tools.png")) && ok;
        ok = save(preview(icon64, 64, 64, 1, 4), pdir, QStringLiteral("icon64.png")) && ok;
        ok = save(preview(icon256, 256, 256, 1, 1), pdir, QStringLiteral("icon256.png")) && ok;
    }
    // A failed preview counts like a failed picture. Exit code 1 covers those, while 2 is kept for
    // wrong arguments.
    return ok ? 0 : 1;
}
