#include "viewer/regions/splash_window.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QWindow>

namespace lumipane {

namespace {

// The picture lies one pixel up and left of the window, so its white margin falls outside.
constexpr QPoint PictureOffset(-1, -1);
constexpr QSize ClientSize(343, 426);
constexpr int ShownMs = 2000;
// How long the window system may take to put the window on screen.
constexpr int ShowingMs = 1000;

QImage withWhiteTransparent(const QImage &picture)
{
    QImage shown = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < shown.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(shown.scanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            if ((line[x] & RGB_MASK) == (qRgb(255, 255, 255) & RGB_MASK))
                line[x] = 0;
        }
    }
    return shown;
}

} // namespace

QImage splashPicture()
{
    return QImage(QStringLiteral(":/splash/splash.png")).convertToFormat(QImage::Format_RGB32);
}

SplashWindow::SplashWindow(Prompts &prompts)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
    , m_formRegion(this, prompts)
    , m_outline(regionHostOf(this, QStringLiteral("PictureRegion")), QStringLiteral("PictExtRgn1"))
{
    setObjectName(QStringLiteral("splash"));
    setWindowTitle(QStringLiteral("Lumipane"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(ClientSize);
    const QImage picture = splashPicture();
    m_shown = withWhiteTransparent(picture);
    m_outline.setPicture(picture);
    m_outline.setTransparentColor(Qt::white);
    // The text names only the picture region made above, so building it asks nothing.
    m_formRegion.setRegion(QStringLiteral("TLT0,0,PictExtRgn1"));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void SplashWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.drawImage(PictureOffset, m_shown);
}

void showSplashScreen(Prompts &prompts)
{
    SplashWindow splash(prompts);
    splash.show();
    // The picture must be on screen before start-up blocks, and an X server shows a window
    // only some time after it is asked to.
    QElapsedTimer showing;
    showing.start();
    QCoreApplication::processEvents();
    while (!(splash.windowHandle() && splash.windowHandle()->isExposed())
        && showing.elapsed() < ShowingMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    splash.repaint();
    QCoreApplication::processEvents();
    QThread::msleep(ShownMs);
}

} // namespace lumipane
