/*
 * Moves the viewer's preferences between their fields and the per-user store, and keeps one
 * machine-wide path up to date. Loading and saving both walk visitGroups, which hands over a group
 * name and a generic lambda; loading runs that lambda with a GroupReader, saving with a
 * GroupWriter, so names and value kinds are listed once. Reader and writer borrow the QSettings
 * object of the call, whose current group must be set before they are used. A load leaves the
 * fields of absent groups alone, so the in-class defaults survive a first start.
 */
#include "viewer/settings/options.h"

#include <QSettings>

#include "shared/files/file_names.h"
#include "shared/files/file_replacement.h"
#include "shared/files/native_names.h"
#include "shared/text/integer_text.h"
#include "viewer/settings/shortcuts_location.h"

namespace lumipane {

QString shortcutsFilePath;

namespace {

const QString vendor = QStringLiteral("Tervalunda");

// The per-user store alone. QSettings would read what the user's store lacks from the
// machine-wide store, where only "AppPath" lives.
class UserStore : public QSettings
{
public:
    UserStore()
        : QSettings(QSettings::NativeFormat, QSettings::UserScope, vendor)
    {
        setFallbacksEnabled(false);
    }
};

// Reads values of one existing group; a value of the wrong type keeps the field as it is.
class GroupReader
{
public:
    explicit GroupReader(QSettings &settings)
        : m_settings(settings)
    { }

    // A missing key and a wrong type differ: the first empties the field, the second leaves it.
    // With a "Colors" group that lacks "FTextColor", the file text colour becomes empty and not
    // "clLime".
    void text(const char *name, QString &field)
    {
        const QVariant value = m_settings.value(QLatin1String(name));
        if (!value.isValid())
            field.clear();
        else if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray)
            field = value.toString();
    }

    // A path stored as bytes is a name that is not UTF-8, kept byte for byte.
    void path(const char *name, QString &field)
    {
        const QVariant value = m_settings.value(QLatin1String(name));
        if (value.typeId() == QMetaType::QByteArray)
            field = nameFromNative(value.toByteArray());
        else
            text(name, field);
    }

    template <typename Int> void number(const char *name, Int &field)
    {
        if (const auto n = storedNumber(name))
            field = static_cast<Int>(*n);
    }

    void boolean(const char *name, bool &field)
    {
        if (const auto n = storedNumber(name))
            field = *n != 0;
    }

private:
    std::optional<std::int32_t> storedNumber(const char *name)
    {
        const QVariant value = m_settings.value(QLatin1String(name));
        if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
            return static_cast<std::int32_t>(value.toLongLong());
        if (value.typeId() != QMetaType::QString)
            return std::nullopt;
        const QString text = value.toString();
        // Whole decimal numbers only: "1.5", "0x10" or "true" are of another type.
        bool ok = false;
        const qlonglong n = text.toLongLong(&ok, 10);
        // The bounds take in signed and unsigned 32-bit spellings: 4294967295 passes and becomes
        // -1, while 4294967296 is refused and the field keeps its value.
        if (!ok || n < INT32_MIN || n > 0xFFFFFFFFLL)
            return std::nullopt;
        // Going through the unsigned type keeps the low 32 bits, so 4294967104 comes back as -192
        // and -5 stays -5.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(n));
    }

    QSettings &m_settings;
};

class GroupWriter
{
public:
    explicit GroupWriter(QSettings &settings)
        : m_settings(settings)
    { }
    void text(const char *name, const QString &field)
    {
        m_settings.setValue(QLatin1String(name), field);
    }
    // A path is text, as every version reads it, while its bytes are UTF-8; other bytes would
    // be lost in text and are stored as bytes.
    void path(const char *name, const QString &field)
    {
        const QByteArray bytes = nativeName(field);
        if (bytes.isValidUtf8())
            text(name, field);
        else
            m_settings.setValue(QLatin1String(name), bytes);
    }
    template <typename Int> void number(const char *name, const Int &field)
    {
        // Widening to int gives the 16-bit corner fields the same variant type as the 32-bit ones,
        // one that storedNumber accepts.
        m_settings.setValue(QLatin1String(name), static_cast<int>(field));
    }
    // Written as 1 or 0 because GroupReader::boolean reads numbers; a stored bool would not be
    // read back.
    void boolean(const char *name, const bool &field)
    {
        m_settings.setValue(QLatin1String(name), field ? 1 : 0);
    }

private:
    QSettings &m_settings;
};

// Blank text stays as it is; otherwise a missing path would turn into "/", the root directory.
// "/opt/viewer" becomes "/opt/viewer/", and text that already ends in a slash is unchanged.
QString withSeparatorUnlessBlank(QString text)
{
    if (!text.trimmed().isEmpty() && !text.endsWith(QLatin1Char('/')))
        text += QLatin1Char('/');
    return text;
}

} // namespace

Options::Options()
    : m_lastPath(firstFolder())
{ }

// The lambdas are generic in io, so GroupReader and GroupWriter must both offer text, path, number
// and boolean. The quoted names are the stored format: after a rename, values saved under the old
// name are no longer found. A text value added to a group that users have already saved loads as
// empty, while a new number or boolean keeps its default.
template <typename Visitor> void Options::visitGroups(Visitor &&visit)
{
    visit("Colors", [this](auto &io) {
        io.text("DTextColor", m_directoryTextColor);
        io.text("DBackColor", m_directoryBackColor);
        io.text("FTextColor", m_fileTextColor);
        io.text("FBackColor", m_fileBackColor);
        io.text("TNColor", m_thumbnailAreaColor);
        io.text("PVColor", m_pictureAreaColor);
    });
    visit("Startup", [this](auto &io) {
        io.boolean("SplashScreen", m_splashScreen);
        io.boolean("LastPath", m_rememberLastPath);
        io.text("DefaultTab", m_defaultTab);
        io.path("LastPathData", m_lastPath);
    });
    visit("Display", [this](auto &io) {
        io.number("NavArrow", m_navArrowCorner);
        io.number("StatLoc", m_statsCorner);
    });
    visit("Exit", [this](auto &io) { io.boolean("ExitConf", m_confirmExit); });
    visit("Thumbnails", [this](auto &io) {
        io.number("Height", m_thumbHeight);
        io.number("Width", m_thumbWidth);
        io.boolean("HotTrack", m_thumbHotTrack);
        io.boolean("Flat", m_thumbFlat);
        io.text("Color", m_thumbColor);
        io.text("HColor", m_thumbHighlightColor);
        io.boolean("ConfView", m_confirmNewView);
    });
    visit("Files", [this](auto &io) {
        io.boolean("DelConf", m_confirmDelete);
        io.boolean("CopyConf", m_confirmCopyOverwrite);
        io.boolean("MoveConf", m_confirmMoveOverwrite);
        io.boolean("DelToTrash", m_deleteToTrash);
    });
    visit("View", [this](auto &io) { io.boolean("FitLarge", m_fitLargePictures); });
    visit("Window", [this](auto &io) {
        io.number("Left", m_windowLeft);
        io.number("Top", m_windowTop);
        io.number("Width", m_windowWidth);
        io.number("Height", m_windowHeight);
        io.boolean("Maximized", m_windowMaximized);
        io.number("SideBarWidth", m_sideBarWidth);
    });
}

void Options::loadSettings()
{
    UserStore store;
    // Must come before beginGroup, as childGroups lists the groups below the current one.
    const QStringList groups = store.childGroups();
    m_firstStart = groups.isEmpty();
    visitGroups([&](const char *group, auto &&values) {
        // Skipping an absent group matters for text: GroupReader::text would empty the fields of a
        // group that was never saved.
        if (!groups.contains(QLatin1String(group)))
            return;
        store.beginGroup(QLatin1String(group));
        GroupReader reader(store);
        values(reader);
        store.endGroup();
    });
}

void Options::saveSettings()
{
    UserStore store;
    if (!store.isWritable())
        return;
    visitGroups([&](const char *group, auto &&values) {
        store.beginGroup(QLatin1String(group));
        GroupWriter writer(store);
        values(writer);
        store.endGroup();
    });
    // QSettings saves through QSaveFile too.
    removeLeftoversBeside(store.fileName());
    store.sync();
}

void Options::updateAppPath(const QString &programFile)
{
    QSettings store(QSettings::NativeFormat, QSettings::SystemScope, vendor);
    if (!store.isWritable())
        return;
    // Both sides get the trailing slash before the comparison, so a stored "/opt/viewer" and a
    // program directory "/opt/viewer/" count as equal and cause no write.
    const QString stored
        = withSeparatorUnlessBlank(store.value(QStringLiteral("AppPath")).toString());
    const QString programDir = withSeparatorUnlessBlank(programDirOf(programFile));
    if (stored != programDir) {
        store.setValue(QStringLiteral("AppPath"), programDir);
        removeLeftoversBeside(store.fileName());
        store.sync();
    }
}

void initFilePaths(const QString &programFile)
{
    shortcutsFilePath = shortcutsFileLocation(programDirOf(programFile));
}

} // namespace lumipane
