#include "viewer/slideshow/player_window.h"

#include <algorithm>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

#include "shared/errors/report_errors.h"
#include "shared/pictures/animation.h"

namespace lumipane {

namespace {

const QColor lime(0, 255, 0);

// The picture control: draws its picture stretched over its whole area.
class PictureControl : public QWidget
{
public:
    explicit PictureControl(QWidget *parent)
        : QWidget(parent)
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
        // Transparent parts of a picture show the black of the player.
        if (m_picture.isNull() || m_picture.hasAlphaChannel())
            painter.fillRect(rect(), Qt::black);
        if (!m_picture.isNull())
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
    label->setTextFormat(Qt::PlainText); // file names from show files are never markup
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(8);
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

PlayerWindow::PlayerWindow(
    ShowPrefs &prefs, const Options &options, Prompts &prompts, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_prompts(prompts)
    , m_sequence(prefs, options, prompts)
{
    setObjectName(QStringLiteral("player"));
    setWindowTitle(QStringLiteral("Lumipane Slide Show"));
    // The program ends with its main window, whether or not a show is up.
    setAttribute(Qt::WA_QuitOnClose, false);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::Button, Qt::black);
    palette.setColor(QPalette::ButtonText, lime);
    setPalette(palette);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);

    m_picture = new PictureControl(this);
    m_picture->setObjectName(QStringLiteral("picture"));
    m_fileNameCaption = statsLabel(this, "fileNameCaption", QStringLiteral("FileName: "));
    m_totalFilesCaption = statsLabel(this, "totalFilesCaption", QStringLiteral("Total Files: "));
    m_currentFileCaption = statsLabel(this, "currentFileCaption", QStringLiteral("Current File: "));
    m_fileNameValue = statsLabel(this, "fileNameValue", QString());
    m_totalFilesValue = statsLabel(this, "totalFilesValue", QString());
    m_currentFileValue = statsLabel(this, "currentFileValue", QString());

    m_hotArea = new QLabel(this);
    m_hotArea->setObjectName(QStringLiteral("hotArea"));
    m_hotArea->setAttribute(Qt::WA_TranslucentBackground);
    m_hotArea->setMouseTracking(true);
    m_hotArea->installEventFilter(this);

    m_previousButton = flatButton(this, "previousButton", QSize(23, 22));
    m_previousButton->setIcon(arrowGlyph(true));
    m_nextButton = flatButton(this, "nextButton", QSize(23, 22));
    m_nextButton->setIcon(arrowGlyph(false));
    m_stopButton = flatButton(this, "stopButton", QSize(45, 22));
    m_stopButton->setText(QStringLiteral("&Stop"));
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setBold(true);
    verdana.setPointSize(8);
    m_stopButton->setFont(verdana);
    m_stopButton->setMouseTracking(true);
    m_stopButton->installEventFilter(this);
    setStopButtonColor(lime);
    connectReported(prompts, m_previousButton, &QToolButton::clicked, &m_sequence,
        &ShowSequence::previousEntry);
    connectReported(
        prompts, m_nextButton, &QToolButton::clicked, &m_sequence, &ShowSequence::nextEntry);
    connectReported(
        prompts, m_stopButton, &QToolButton::clicked, &m_sequence, &ShowSequence::toggleTimer);

    PlayerControlSizes sizes;
    sizes.captionWidth = m_fileNameCaption->width();
    sizes.widestCaption = std::max({ m_fileNameCaption->width(), m_totalFilesCaption->width(),
        m_currentFileCaption->width() });
    const QFontMetrics valueMetrics(m_fileNameValue->font());
    // Measured as a label lays out its text, so the value label ends where the layout expects.
    sizes.valueWidth = [valueMetrics](const QString &value) {
        return valueMetrics.size(Qt::TextSingleLine, value).width();
    };
    m_sequence.setControlSizes(sizes);
    connectReported(prompts, &m_sequence, &ShowSequence::changed, this, &PlayerWindow::render);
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

void PlayerWindow::showSinglePicture(const QStringList &paths, int index)
{
    m_sequence.showSinglePicture(paths, index);
}

void PlayerWindow::render()
{
    const PlayerScene &scene = m_sequence.scene();
    m_hotArea->setGeometry(scene.hotArea);
    m_previousButton->move(scene.arrows.previous);
    m_nextButton->move(scene.arrows.next);
    m_stopButton->move(scene.arrows.stop);
    m_previousButton->setVisible(scene.arrowsVisible);
    m_nextButton->setVisible(scene.arrowsVisible);
    m_stopButton->setVisible(scene.stopVisible);
    m_stopButton->setText(scene.stopCaption);

    const std::array<QLabel *, 3> captions { m_fileNameCaption, m_totalFilesCaption,
        m_currentFileCaption };
    const std::array<QLabel *, 3> values { m_fileNameValue, m_totalFilesValue, m_currentFileValue };
    const std::array<QString, 3> texts { scene.fileName, scene.totalFiles, scene.currentFile };
    for (int i = 0; i < 3; ++i) {
        captions[i]->move(scene.stats.captions[i]);
        values[i]->move(scene.stats.values[i]);
        values[i]->setText(texts[i]);
        values[i]->adjustSize();
        captions[i]->setVisible(scene.statsVisible);
        values[i]->setVisible(scene.statsVisible);
    }
    m_picture->setGeometry(scene.pictureRect);
    animate(scene);
    if (!m_movie)
        static_cast<PictureControl *>(m_picture)->setPicture(scene.picture);

    // Stacking: picture, statistics, the hot area, then the buttons on top.
    m_picture->lower();
    m_hotArea->raise();
    m_previousButton->raise();
    m_nextButton->raise();
    m_stopButton->raise();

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
        m_sequence.keyDown(static_cast<QKeyEvent *>(event)->key());
        return true;
    }
    return QWidget::event(event);
}

bool PlayerWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_hotArea) {
        // Each press counts: Qt delivers a quick second press as a double click.
        if (event->type() == QEvent::MouseButtonPress
            || event->type() == QEvent::MouseButtonDblClick) {
            m_sequence.mouseDown(static_cast<QMouseEvent *>(event)->button());
            return true;
        }
        // Leaving the Stop button for the screen around it ends its highlight.
        if (event->type() == QEvent::MouseMove)
            setStopButtonColor(lime);
    } else if (watched == m_stopButton) {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)
            setStopButtonColor(QColor(255, 0, 0));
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

void PlayerWindow::animate(const PlayerScene &scene)
{
    if (!scene.visible || scene.picture.isNull()) {
        m_movie.reset();
        m_animatedPicture = 0;
        return;
    }
    if (scene.picture.cacheKey() == m_animatedPicture)
        return;
    m_animatedPicture = scene.picture.cacheKey();
    m_movie = openAnimation(m_sequence.currentEntryPath());
    if (!m_movie)
        return;
    m_movie->setScaledSize(scene.pictureRect.size());
    connectReported(
        m_prompts, m_movie.get(), &QMovie::frameChanged, this, &PlayerWindow::showFrame);
    m_movie->start();
}

void PlayerWindow::showFrame()
{
    const QImage frame = m_movie->currentImage();
    if (!frame.isNull())
        static_cast<PictureControl *>(m_picture)->setPicture(frame);
}

void PlayerWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_screenSaver.inhibit();
}

void PlayerWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_screenSaver.release();
}

void PlayerWindow::setStopButtonColor(const QColor &color)
{
    QPalette palette = m_stopButton->palette();
    palette.setColor(QPalette::ButtonText, color);
    m_stopButton->setPalette(palette);
}

} // namespace lumipane
