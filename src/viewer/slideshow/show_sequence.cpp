#include "viewer/slideshow/show_sequence.h"

#include <limits>

#include <QGuiApplication>
#include <QScreen>

#include "shared/directory_listing.h"
#include "shared/file_names.h"
#include "shared/prompts.h"
#include "shared/report_errors.h"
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
    explicit ChangeNotice(ShowSequence &sequence) : m_sequence(sequence) { }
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

std::optional<int> ShowTimerInterval(std::int32_t seconds)
{
    if (seconds <= 0)
        return std::nullopt;
    const qint64 ms = qint64(seconds) * 1000;
    return int(std::min<qint64>(ms, std::numeric_limits<int>::max()));
}

ShowSequence::ShowSequence(TShowPrefRec &prefs, const TOptions &options, Prompts &prompts,
                           QObject *parent)
    : QObject(parent), m_prefs(prefs), m_options(options), m_prompts(prompts),
      m_screenSize(primaryScreenSize)
{
    m_timer.setTimerType(Qt::CoarseTimer);
    connect(&m_timer, &QTimer::timeout, this, &ShowSequence::Timer1Timer);
}

bool ShowSequence::timed() const
{
    return m_prefs.AdvanceMode() == QLatin1String("E");
}

void ShowSequence::LayOut()
{
    ChangeNotice notice(*this);
    const QSize screen = screenSize();
    m_scene.hotArea = QRect(QPoint(0, 0), screen);
    m_scene.arrows = PlaceArrows(screen, m_options.NavArrow(), timed(), m_SinglePicture, m_sizes);
    m_scene.stopVisible = m_scene.arrows.stopVisible;
    m_scene.stats = ArrangeStats(
            PlaceStats(screen, m_options.NavArrow(), m_options.StatLoc(), timed(), m_sizes));
}

void ShowSequence::showWindow()
{
    if (m_scene.visible)
        return;
    m_scene.visible = true;
    LayOut();
    m_scene.statsVisible = m_prefs.ShowStats();
    m_scene.arrowsVisible = true;
    m_SinglePicture = false;
}

void ShowSequence::ResetPlayer()
{
    m_Entries.clear();
    m_ShowDirectory.clear();
    m_CurrentIndex = 0;
    m_SinglePicture = false;
    m_scene.fileName.clear();
    m_scene.totalFiles.clear();
    m_scene.currentFile.clear();
    m_timer.stop();
    m_pictures.clear();
}

void ShowSequence::StopShow()
{
    ChangeNotice notice(*this);
    ResetPlayer();
    m_scene.visible = false;
    m_scene.picture = QImage();
}

void ShowSequence::StartShowTimer()
{
    m_scene.stopCaption = QStringLiteral("&Stop");
    // A show of zero or negative seconds only moves by hand; a zero-interval timer would spin.
    m_interval = ShowTimerInterval(m_prefs.Seconds());
    if (m_interval)
        m_timer.start(*m_interval);
}

void ShowSequence::ShowSinglePicture(const QString &path)
{
    ChangeNotice notice(*this);
    showWindow();
    ResetPlayer();
    m_Entries = QStringList { path };
    m_SinglePicture = true;
    m_scene.statsVisible = false;
    m_scene.arrowsVisible = false;
    m_scene.stopVisible = false;
    DisplayEntry(0);
}

void ShowSequence::PlayShowFile(const QString &path)
{
    ChangeNotice notice(*this);
    showWindow();
    ResetPlayer();
    m_Entries = TakeShowPrefs(ReadShowFileLines(path), m_prefs);
    LayOut();
    m_scene.statsVisible = m_prefs.ShowStats();
    if (timed())
        StartShowTimer();
    DisplayEntry(0);
}

void ShowSequence::PlayDirectory(const QString &directory)
{
    ChangeNotice notice(*this);
    showWindow();
    ResetPlayer();
    m_ShowDirectory = WithTrailingSeparator(directory);
    for (const QString &name : ListDirectoryNames(m_ShowDirectory))
        AddIfIncluded(name);
    if (timed())
        StartShowTimer();
    DisplayEntry(0);
}

void ShowSequence::AddIfIncluded(const QString &name)
{
    const QString kind = UpperExtension(name);
    if ((kind == QLatin1String("GIF") && m_prefs.IncludeGIF())
        || (kind == QLatin1String("JPG") && m_prefs.IncludeJPG())
        || (kind == QLatin1String("BMP") && m_prefs.IncludeBMP()))
        m_Entries << name;
}

QString ShowSequence::entryPath(int n) const
{
    return m_ShowDirectory.isEmpty() ? m_Entries.at(n) : m_ShowDirectory + m_Entries.at(n);
}

void ShowSequence::prepareAround(int n)
{
    QStringList keep { entryPath(n) };
    if (n > 0)
        keep << entryPath(n - 1);
    if (n + 1 < m_Entries.size())
        keep << entryPath(n + 1);
    m_pictures.keepOnly(keep);
    if (n + 1 < m_Entries.size())
        m_pictures.prepare(entryPath(n + 1), screenSize());
}

void ShowSequence::DisplayEntry(int n)
{
    ChangeNotice notice(*this);
    if (m_Entries.isEmpty()) {
        emit changed();
        report([this] { m_prompts.error(noPictures); });
        StopShow();
        return;
    }
    m_scene.fileName = m_Entries.at(n);
    m_scene.totalFiles = QString::number(m_Entries.size());
    m_scene.currentFile = QString::number(m_CurrentIndex + 1);
    const QSize screen = screenSize();
    const QString path = entryPath(n);
    try {
        const PreparedPicture picture = m_pictures.take(path, screen);
        m_scene.picture = picture.image;
        m_scene.pictureRect = QRect(CenterPicture(picture.shownSize, screen), picture.shownSize);
    } catch (...) {
        prepareAround(n);
        emit changed();
        throw;
    }
    prepareAround(n);
}

template<typename Body>
void ShowSequence::report(Body &&body)
{
    const bool wasReporting = m_reporting;
    m_reporting = true;
    ReportErrors(m_prompts, std::forward<Body>(body));
    m_reporting = wasReporting;
}

void ShowSequence::step(int delta)
{
    if (delta > 0 && m_CurrentIndex >= m_Entries.size() - 1) {
        StopShow();
        return;
    }
    if (delta < 0 && m_CurrentIndex <= 0)
        return;
    m_CurrentIndex += delta;
    DisplayEntry(m_CurrentIndex);
}

void ShowSequence::NextEntry()
{
    report([this] { step(1); });
}

void ShowSequence::PreviousEntry()
{
    report([this] { step(-1); });
}

void ShowSequence::Timer1Timer()
{
    // While a message box of this show is open, ticks do not pile more boxes on it.
    if (!m_reporting)
        NextEntry();
}

void ShowSequence::ToggleTimer()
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

void ShowSequence::KeyDown(int key)
{
    if (m_SinglePicture || key == Qt::Key_Escape) {
        StopShow();
        return;
    }
    if (m_prefs.AdvanceMode() != QLatin1String("P"))
        return;
    if (key == Qt::Key_Left)
        PreviousEntry();
    else
        NextEntry();
}

void ShowSequence::MouseDown(Qt::MouseButton button)
{
    if (m_SinglePicture) {
        StopShow();
        return;
    }
    if (m_prefs.AdvanceMode() != QLatin1String("C"))
        return;
    if (button == Qt::LeftButton)
        NextEntry();
    else if (button == Qt::RightButton)
        PreviousEntry();
}

} // namespace lumipane
