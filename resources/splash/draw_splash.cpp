// Draws the splash picture, resources/splash/splash.png: a window with a landscape in its panes
// above the name, on pure white. The outline of the splash window is cut along the white, so
// every edge towards the white ends on a solid colour: nothing near-white is left to fray it.
// Usage: draw_splash OUTPUT.png
#include <array>
#include <cstdio>
#include <initializer_list>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

const QColor Frame(0x2a, 0x6f, 0xb0);
const QColor FrameDark(0x1c, 0x4f, 0x84);

void drawHill(QPainter &p, const QRectF &glass, const QColor &colour, double startHeight,
    std::initializer_list<std::array<double, 6>> segments)
{
    const auto at = [&](double fraction, double height) {
        return QPointF(glass.left() + glass.width() * fraction, glass.bottom() - height);
    };
    QPainterPath hill;
    hill.moveTo(at(0, startHeight));
    for (const auto &s : segments)
        hill.cubicTo(at(s[0], s[1]), at(s[2], s[3]), at(s[4], s[5]));
    hill.lineTo(glass.bottomRight());
    hill.lineTo(glass.bottomLeft());
    p.setBrush(colour);
    p.drawPath(hill);
}

void drawLandscape(QPainter &p, const QRectF &glass)
{
    QLinearGradient sky(glass.topLeft(), glass.bottomLeft());
    sky.setColorAt(0, QColor(0x4f, 0x9d, 0xdc));
    sky.setColorAt(0.62, QColor(0xc9, 0xe6, 0xfa));
    p.fillRect(glass, sky);

    const QPointF sun(glass.left() + glass.width() * 0.76, glass.top() + 66);
    QRadialGradient halo(sun, 58);
    halo.setColorAt(0, QColor(0xff, 0xe2, 0x8a, 230));
    halo.setColorAt(1, QColor(0xff, 0xe2, 0x8a, 0));
    p.setBrush(halo);
    p.setPen(Qt::NoPen);
    p.drawEllipse(sun, 58, 58);
    p.setBrush(QColor(0xff, 0xc9, 0x33));
    p.drawEllipse(sun, 27, 27);

    // Hills, far to near: the height of their left end, then the cubic segments as control
    // points and end point, each as (fraction of the width, height above the bottom).
    const QColor far(0x86, 0xc3, 0x7f), near(0x3c, 0x9a, 0x4d), front(0x2c, 0x7a, 0x3c);
    drawHill(
        p, glass, far, 96, { { 0.22, 138, 0.38, 124, 0.52, 100 }, { 0.66, 80, 0.8, 124, 1, 106 } });
    drawHill(p, glass, near, 52, { { 0.25, 92, 0.5, 34, 0.7, 64 }, { 0.82, 82, 0.92, 70, 1, 58 } });
    drawHill(p, glass, front, 22, { { 0.3, 44, 0.6, 8, 1, 30 } });

    const double l = glass.left(), b = glass.bottom();
    // Light on the glass.
    QPainterPath streak;
    streak.moveTo(l + 20, b);
    streak.lineTo(l + 120, glass.top());
    streak.lineTo(l + 150, glass.top());
    streak.lineTo(l + 50, b);
    streak.closeSubpath();
    p.setBrush(QColor(255, 255, 255, 46));
    p.drawPath(streak);
}

void drawWindow(QPainter &p)
{
    const QRectF outer(18, 1, 308, 292);
    QLinearGradient frame(outer.topLeft(), outer.bottomLeft());
    frame.setColorAt(0, Frame);
    frame.setColorAt(1, FrameDark);
    QPainterPath outline;
    outline.addRoundedRect(outer, 26, 26);
    p.setPen(Qt::NoPen);
    p.setBrush(frame);
    p.drawPath(outline);

    const QRectF glass = outer.adjusted(19, 19, -19, -19);
    QPainterPath glassPath;
    glassPath.addRoundedRect(glass, 9, 9);
    p.save();
    p.setClipPath(glassPath);
    drawLandscape(p, glass);
    p.restore();

    // Mullions: four panes.
    p.setBrush(frame);
    p.drawRect(QRectF(glass.center().x() - 6, glass.top(), 12, glass.height()));
    p.drawRect(QRectF(glass.left(), glass.center().y() - 6, glass.width(), 12));

    // The sill is a strip of film; the desktop shows through its holes.
    QPainterPath strip;
    strip.addRoundedRect(QRectF(1, 289, 342, 30), 5, 5);
    for (int x = 8; x + 6 <= 338; x += 10) {
        strip.addRect(QRectF(x, 293, 6, 6));
        strip.addRect(QRectF(x, 309, 6, 6));
    }
    p.setBrush(QColor(0x1a, 0x2b, 0x40));
    p.drawPath(strip);
}

// Bold text of that pixel size and letter spacing, centred on a point.
QPainterPath centredText(const QString &text, int pixelSize, int spacing, QPointF centre)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(pixelSize);
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    QPainterPath path;
    path.addText(0, 0, font, text);
    path.translate(centre - path.boundingRect().center());
    return path;
}

void drawName(QPainter &p)
{
    QLinearGradient ink(QPointF(0, 340), QPointF(0, 405));
    ink.setColorAt(0, Frame);
    ink.setColorAt(1, FrameDark);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(centredText(QStringLiteral("Lumipane"), 60, 1, QPointF(172, 365)));
    p.setBrush(QColor(0x2c, 0x7a, 0x3c));
    p.drawPath(centredText(QStringLiteral("PICTURES AND SLIDE SHOWS"), 16, 2, QPointF(172, 417)));
}

// Every pixel ends up pure white or opaque: a pixel half covered or more takes its colour
// whole, a pixel covered less becomes white.
QImage onWhite(const QImage &drawn)
{
    QImage picture(drawn.size(), QImage::Format_RGB32);
    const QImage straight = drawn.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < drawn.height(); ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(straight.constScanLine(y));
        QRgb *out = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < drawn.width(); ++x)
            out[x] = qAlpha(in[x]) >= 128 ? (in[x] | 0xff000000) : qRgb(255, 255, 255);
    }
    return picture;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_splash OUTPUT.png\n");
        return 2;
    }
    QImage drawn(346, 429, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    QPainter p(&drawn);
    p.setRenderHint(QPainter::Antialiasing);
    drawWindow(p);
    drawName(p);
    p.end();
    const QImage picture = onWhite(drawn).convertToFormat(QImage::Format_RGB888);
    return picture.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
