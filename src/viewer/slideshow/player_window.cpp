#include "viewer/slideshow/player_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace lumipane {

namespace {

const QColor lime(0, 255, 0);

// The picture control: draws its picture stretched over its whole area.
class PictureControl : public QWidget
{
public:
    explicit PictureControl(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    void setPicture(const QImage &picture)
    {
        if (picture.cacheKey() == m_picture.cacheKey())
            return;
        m_picture = picture;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (m_picture.isNull())
            painter.fillRect(rect(), Qt::black);
        else
            painter.drawImage(rect(), m_picture);
    }

private:
    QImage m_picture;
};

// A lime triangle on black pointing left or right.
QIcon arrowGlyph(bool pointsLeft)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::black);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(lime);
    const QPolygonF triangle = pointsLeft
            ? QPolygonF({ QPointF(4, 8), QPointF(12, 2), QPointF(12, 14) })
            : QPolygonF({ QPointF(12, 8), QPointF(4, 2), QPointF(4, 14) });
    painter.drawPolygon(triangle);
    return QIcon(pixmap);
}

QLabel *statsLabel(QWidget *parent, const char *name, const QString &caption)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(8); // the value column starts 76 pixels right of the captions

    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, lime);
    label->setPalette(palette);
    label->adjustSize();
    return label;
}

QToolButton *flatButton(QWidget *parent, const char *name, const QSize &size)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoRaise(true);
    button->setFixedSize(size);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

PlayerWindow::PlayerWindow(ShowPrefs &prefs, const Options &options, Prompts &prompts, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_sequence(prefs, options, prompts)
{
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Lumipane Slide Show"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::Button, Qt::black);
    palette.setColor(QPalette::ButtonText, lime);
    setPalette(palette);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);

    Image1 = new PictureControl(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    lblFileNameL = statsLabel(this, "lblFileNameL", QStringLiteral("FileName: "));
    lblTotalFilesL = statsLabel(this, "lblTotalFilesL", QStringLiteral("Total Files: "));
    lblCurrentFileL = statsLabel(this, "lblCurrentFileL", QStringLiteral("Current File: "));
    lblFileName = statsLabel(this, "lblFileName", QString());
    lblTotalFiles = statsLabel(this, "lblTotalFiles", QString());
    lblCurrentFile = statsLabel(this, "lblCurrentFile", QString());

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAttribute(Qt::WA_TranslucentBackground);
    Label1->setMouseTracking(true);
    Label1->installEventFilter(this);

    SpeedButton1 = flatButton(this, "SpeedButton1", QSize(23, 22));
    SpeedButton1->setIcon(arrowGlyph(true));
    SpeedButton2 = flatButton(this, "SpeedButton2", QSize(23, 22));
    SpeedButton2->setIcon(arrowGlyph(false));
    SpeedButton3 = flatButton(this, "SpeedButton3", QSize(45, 22));
    SpeedButton3->setText(QStringLiteral("&Stop"));
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setBold(true);
    verdana.setPointSize(8);
    SpeedButton3->setFont(verdana);
    SpeedButton3->setMouseTracking(true);
    SpeedButton3->installEventFilter(this);
    setStopButtonColor(lime);
    connect(SpeedButton1, &QToolButton::clicked, this, &PlayerWindow::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &PlayerWindow::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &PlayerWindow::SpeedButton3Click);

    PlayerControlSizes sizes;
    sizes.captionWidth = lblFileNameL->width();
    m_sequence.setControlSizes(sizes);
    connect(&m_sequence, &ShowSequence::changed, this, &PlayerWindow::render);
}

PlayerWindow::~PlayerWindow() = default;

void PlayerWindow::setScreenSize(std::function<QSize()> screenSize)
{
    m_sequence.setScreenSize(std::move(screenSize));
}

void PlayerWindow::playShowFile(const QString &path)
{
    m_sequence.playShowFile(path);
}

void PlayerWindow::playDirectory(const QString &directory)
{
    m_sequence.playDirectory(directory);
}

void PlayerWindow::showSinglePicture(const QString &path)
{
    m_sequence.showSinglePicture(path);
}

void PlayerWindow::render()
{
    const PlayerScene &scene = m_sequence.scene();
    Label1->setGeometry(scene.hotArea);
    SpeedButton1->move(scene.arrows.previous);
    SpeedButton2->move(scene.arrows.next);
    SpeedButton3->move(scene.arrows.stop);
    SpeedButton1->setVisible(scene.arrowsVisible);
    SpeedButton2->setVisible(scene.arrowsVisible);
    SpeedButton3->setVisible(scene.stopVisible);
    SpeedButton3->setText(scene.stopCaption);

    const std::array<QLabel *, 3> captions { lblFileNameL, lblTotalFilesL, lblCurrentFileL };
    const std::array<QLabel *, 3> values { lblFileName, lblTotalFiles, lblCurrentFile };
    const std::array<QString, 3> texts { scene.fileName, scene.totalFiles, scene.currentFile };
    for (int i = 0; i < 3; ++i) {
        captions[i]->move(scene.stats.captions[i]);
        values[i]->move(scene.stats.values[i]);
        values[i]->setText(texts[i]);
        values[i]->adjustSize();
        captions[i]->setVisible(scene.statsVisible);
        values[i]->setVisible(scene.statsVisible);
    }
    Image1->setGeometry(scene.pictureRect);
    static_cast<PictureControl *>(Image1)->setPicture(scene.picture);

    // Stacking: picture, statistics, the hot area, then the buttons on top.
    Image1->lower();
    Label1->raise();
    SpeedButton1->raise();
    SpeedButton2->raise();
    SpeedButton3->raise();

    if (!scene.visible) {
        hide();
    } else if (!isVisible()) {
        setGeometry(QRect(QPoint(0, 0), m_sequence.screenSize()));
        showFullScreen();
        raise();
        activateWindow();
    }
}

bool PlayerWindow::event(QEvent *event)
{
    // Every key comes here before any control sees it, Tab included.
    if (event->type() == QEvent::KeyPress) {
        FormKeyDown(static_cast<QKeyEvent *>(event)->key());
        return true;
    }
    return QWidget::event(event);
}

bool PlayerWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label1) {
        if (event->type() == QEvent::MouseButtonPress) {
            Label1MouseDown(static_cast<QMouseEvent *>(event)->button());
            return true;
        }
        if (event->type() == QEvent::MouseMove)
            Label1MouseMove();
    } else if (watched == SpeedButton3) {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)
            SpeedButton3MouseMove();
    }
    return QWidget::eventFilter(watched, event);
}

void PlayerWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_sequence.scene().visible)
        m_sequence.layOut();
}

void PlayerWindow::closeEvent(QCloseEvent *event)
{
    // Closing by the window system ends the show like Esc does.
    event->ignore();
    m_sequence.stopShow();
}

void PlayerWindow::FormKeyDown(int key)
{
    m_sequence.keyDown(key);
}

void PlayerWindow::Label1MouseDown(Qt::MouseButton button)
{
    m_sequence.mouseDown(button);
}

void PlayerWindow::SpeedButton1Click()
{
    m_sequence.previousEntry();
}

void PlayerWindow::SpeedButton2Click()
{
    m_sequence.nextEntry();
}

void PlayerWindow::SpeedButton3Click()
{
    m_sequence.toggleTimer();
}

void PlayerWindow::SpeedButton3MouseMove()
{
    setStopButtonColor(QColor(255, 0, 0));
}

void PlayerWindow::Label1MouseMove()
{
    setStopButtonColor(lime);
}

void PlayerWindow::setStopButtonColor(const QColor &color)
{
    QPalette palette = SpeedButton3->palette();
    palette.setColor(QPalette::ButtonText, color);
    SpeedButton3->setPalette(palette);
}

} // namespace lumipane
