#include "viewer/slideshow/show_sequence.h"

#include <algorithm>
#include <limits>

#include <QGuiApplication>
#include <QScreen>

#include "shared/errors/prompts.h"
#include "shared/errors/report_errors.h"
#include "shared/files/directory_listing.h"
#include "shared/files/file_names.h"
#include "shared/pictures/picture_loading.h"
#include "shared/files/native_names.h"
#include "viewer/settings/options.h"
#include "viewer/slideshow/show_file.h"
#include "viewer/slideshow/show_prefs.h"

namespace lumipane {

namespace {

const QString noPictures = QStringLiteral("No Pictures to View in Current Directory");

// Tells the window to draw the scene when an operation ends, also when it ends by an error.
class ChangeNotice
{
public:
    explicit ChangeNotice(ShowSequence &sequence)
        : m_sequence(sequence)
    { }
    ~ChangeNotice() { emit m_sequence.changed(); }

private:
    ShowSequence &m_sequence;
};

QSize primaryScreenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(640, 480);
}

} // namespace

std::optional<int> showTimerInterval(std::int32_t seconds)
{
    if (seconds <= 0)
        return std::nullopt;
    const qint64 ms = qint64(seconds) * 1000;
    return int(std::min<qint64>(ms, std::numeric_limits<int>::max()));
}

ShowSequence::ShowSequence(
    ShowPrefs &prefs, const Options &options, Prompts &prompts, QObject *parent)
    : QObject(parent)
    , m_prefs(prefs)
    , m_options(options)
    , m_prompts(prompts)
    , m_screenSize(primaryScreenSize)
{
    m_timer.setTimerType(Qt::CoarseTimer);
    connectReported(m_prompts, &m_timer, &QTimer::timeout, this, &ShowSequence::advanceOnTimer);
}

bool ShowSequence::timed() const
{
    return m_prefs.advanceMode() == QLatin1String("E");
}

void ShowSequence::layOut()
{
    ChangeNotice notice(*this);
    const QSize screen = screenSize();
    m_scene.hotArea = QRect(QPoint(0, 0), screen);
    m_scene.arrows
        = placeArrows(screen, m_options.navArrowCorner(), timed(), m_singlePicture, m_sizes);
    m_scene.stopVisible = m_scene.arrows.stopVisible;
    placeStatsBlock();
}

void ShowSequence::placeStatsBlock()
{
    int widestValue = 0;
    if (m_sizes.valueWidth) {
        for (const QString *value :
            { &m_scene.fileName, &m_scene.totalFiles, &m_scene.currentFile })
            widestValue = std::max(widestValue, m_sizes.valueWidth(*value));
    }
    const QPoint topLeft = placeStats(screenSize(), m_options.navArrowCorner(),
        m_options.statsCorner(), timed(), m_sizes, widestValue);
    m_scene.stats = arrangeStats(topLeft, statsValueOffset(m_sizes));
}

void ShowSequence::showWindow()
{
    if (m_scene.visible)
        return;
    m_scene.visible = true;
    layOut();
    m_scene.statsVisible = m_prefs.showStats();
    m_scene.arrowsVisible = true;
    m_singlePicture = false;
}

void ShowSequence::resetPlayer()
{
    m_entries.clear();
    m_showDirectory.clear();
    m_currentIndex = 0;
    m_singlePicture = false;
    m_scene.fileName.clear();
    m_scene.totalFiles.clear();
    m_scene.currentFile.clear();
    m_timer.stop();
    m_pictures.clear();
    ++m_pictureRequests;
}

void ShowSequence::stopShow()
{
    const QString leftPicture = m_singlePicture && m_scene.visible ? currentEntryPath() : QString();
    {
        ChangeNotice notice(*this);
        resetPlayer();
        m_scene.visible = false;
        m_scene.picture = QImage();
    }
    if (!leftPicture.isEmpty())
        emit singlePictureLeft(leftPicture);
}

void ShowSequence::startShowTimer()
{
    m_scene.stopCaption = QStringLiteral("&Stop");
    // A show of zero or negative seconds only moves by hand; a zero-interval timer would spin.
    m_interval = showTimerInterval(m_prefs.seconds());
    if (m_interval)
        m_timer.start(*m_interval);
}

void ShowSequence::showSinglePicture(const QString &path)
{
    showSinglePicture(QStringList { path }, 0);
}

void ShowSequence::showSinglePicture(const QStringList &paths, int index)
{
    ChangeNotice notice(*this);
    showWindow();
    resetPlayer();
    m_entries = paths;
    m_currentIndex = std::clamp(index, 0, std::max(0, int(paths.size()) - 1));
    m_singlePicture = true;
    m_scene.statsVisible = false;
    m_scene.arrowsVisible = false;
    m_scene.stopVisible = false;
    displayEntry(m_currentIndex);
}

void ShowSequence::playShowFile(const QString &path)
{
    ChangeNotice notice(*this);
    showWindow();
    resetPlayer();
    m_entries = takeShowPrefs(readShowFileLines(path), m_prefs);
    layOut();
    m_scene.statsVisible = m_prefs.showStats();
    if (timed())
        startShowTimer();
    displayEntry(0);
}

void ShowSequence::playDirectory(const QString &directory)
{
    ChangeNotice notice(*this);
    showWindow();
    resetPlayer();
    m_showDirectory = withTrailingSeparator(directory);
    // The files the file list would show, every kind, in its order.
    for (const QString &name : listMatchingFiles(m_showDirectory, NameMask()))
        addIfIncluded(name);
    if (timed())
        startShowTimer();
    displayEntry(0);
}

void ShowSequence::addIfIncluded(const QString &name)
{
    const QString kind = upperExtension(name);
    if ((m_prefs.includeAllFormats() && isPictureFileName(name))
        || (kind == QLatin1String("GIF") && m_prefs.includeGif())
        || (kind == QLatin1String("JPG") && m_prefs.includeJpg())
        || (kind == QLatin1String("BMP") && m_prefs.includeBmp()))
        m_entries << name;
}

QString ShowSequence::currentEntryPath() const
{
    return m_currentIndex >= 0 && m_currentIndex < m_entries.size() ? entryPath(m_currentIndex)
                                                                    : QString();
}

QString ShowSequence::entryPath(int n) const
{
    return m_showDirectory.isEmpty() ? m_entries.at(n) : m_showDirectory + m_entries.at(n);
}

void ShowSequence::prepareAround(int n)
{
    QStringList keep { entryPath(n) };
    if (n > 0)
        keep << entryPath(n - 1);
    if (n + 1 < m_entries.size())
        keep << entryPath(n + 1);
    m_pictures.keepOnly(keep);
    if (n + 1 < m_entries.size())
        m_pictures.prepare(entryPath(n + 1), screenSize());
}

void ShowSequence::displayEntry(int n)
{
    ChangeNotice notice(*this);
    if (m_entries.isEmpty()) {
        emit changed();
        report([this] { m_prompts.error(noPictures); });
        stopShow();
        return;
    }
    m_scene.fileName = displayName(m_entries.at(n));
    m_scene.totalFiles = QString::number(m_entries.size());
    m_scene.currentFile = QString::number(m_currentIndex + 1);
    placeStatsBlock();
    const QSize screen = screenSize();
    const QString path = entryPath(n);
    const quint64 request = ++m_pictureRequests;
    try {
        // Keys and ticks handled during the wait may ask for another picture or close the show;
        // then this one is no longer wanted.
        const auto picture = m_pictures.take(
            path, screen, [this, request] { return m_pictureRequests != request; });
        if (!picture)
            return;
        m_scene.picture = picture->image;
        m_scene.pictureRect = QRect(centerPicture(picture->shownSize, screen), picture->shownSize);
    } catch (...) {
        prepareAround(n);
        emit changed();
        throw;
    }
    prepareAround(n);
}

template <typename Body> void ShowSequence::report(Body &&body)
{
    const bool wasReporting = m_reporting;
    m_reporting = true;
    reportErrors(m_prompts, std::forward<Body>(body));
    m_reporting = wasReporting;
}

void ShowSequence::step(int delta)
{
    if (!m_scene.visible)
        return; // a closed player has nothing to move through
    // An empty list has no last entry: the move goes on to say that there is nothing to show.
    if (delta > 0 && !m_entries.isEmpty() && m_currentIndex >= m_entries.size() - 1) {
        stopShow();
        return;
    }
    if (delta < 0 && m_currentIndex <= 0)
        return;
    m_currentIndex += delta;
    displayEntry(m_currentIndex);
}

void ShowSequence::nextEntry()
{
    report([this] { step(1); });
}

void ShowSequence::previousEntry()
{
    report([this] { step(-1); });
}

void ShowSequence::advanceOnTimer()
{
    // While a message box of this show is open, ticks do not pile more boxes on it.
    if (!m_reporting)
        nextEntry();
}

void ShowSequence::toggleTimer()
{
    ChangeNotice notice(*this);
    if (m_scene.stopCaption == QLatin1String("&Stop")) {
        m_timer.stop();
        m_scene.stopCaption = QStringLiteral("&Start");
    } else {
        if (m_interval)
            m_timer.start(*m_interval);
        m_scene.stopCaption = QStringLiteral("&Stop");
    }
}

void ShowSequence::browseTo(int index)
{
    if (!m_scene.visible || index < 0 || index >= m_entries.size() || index == m_currentIndex)
        return;
    m_currentIndex = index;
    displayEntry(index);
}

void ShowSequence::browseKey(int key)
{
    const int last = int(m_entries.size()) - 1;
    switch (key) {
    case Qt::Key_Escape:
    case Qt::Key_F11:
        stopShow();
        return;
    case Qt::Key_Right:
    case Qt::Key_Space:
    case Qt::Key_PageDown:
        report([&] { browseTo(m_currentIndex + 1); });
        return;
    case Qt::Key_Left:
    case Qt::Key_Backspace:
    case Qt::Key_PageUp:
        report([&] { browseTo(m_currentIndex - 1); });
        return;
    case Qt::Key_Home:
        report([&] { browseTo(0); });
        return;
    case Qt::Key_End:
        report([&] { browseTo(last); });
        return;
    default:
        return; // a key of no use here must not throw the user out of the picture
    }
}

void ShowSequence::keyDown(int key)
{
    if (m_singlePicture) {
        browseKey(key);
        return;
    }
    if (key == Qt::Key_Escape) {
        stopShow();
        return;
    }
    if (m_prefs.advanceMode() != QLatin1String("P"))
        return;
    if (key == Qt::Key_Left)
        previousEntry();
    else
        nextEntry();
}

void ShowSequence::mouseDown(Qt::MouseButton button)
{
    if (m_singlePicture) {
        stopShow();
        return;
    }
    if (m_prefs.advanceMode() != QLatin1String("C"))
        return;
    if (button == Qt::LeftButton)
        nextEntry();
    else if (button == Qt::RightButton)
        previousEntry();
}

} // namespace lumipane
