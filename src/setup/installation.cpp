#include "setup/installation.h"

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <pwd.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include "setup/desktop_entry.h"
#include "shared/errors/errors.h"
#include "shared/files/file_replacement.h"
#include "shared/files/native_names.h"

namespace setup {

namespace {

using lumipane::displayName;
using lumipane::isDirectory;

constexpr unsigned RunPermissions = 0755;
constexpr unsigned ReadPermissions = 0644;

QString systemText(int error = errno)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Makes one folder level; an existing folder is no error. Gives the system's text on failure.
std::optional<QString> makeFolder(const QString &folder)
{
    if (::mkdir(lumipane::nativeName(folder).constData(), 0777) == 0)
        return std::nullopt;
    const int error = errno;
    if (isDirectory(folder))
        return std::nullopt;
    return systemText(error);
}

// While it lives, this thread makes and opens files as another account, with that account's
// rights and no more: what root writes into a user's home is the user's, and a link the user
// placed there leads nowhere the user could not write.
class FilesAs
{
public:
    explicit FilesAs(const Account &account)
        : m_gid(::setfsgid(account.gid))
        , m_uid(::setfsuid(account.uid))
        // Asked with an id that cannot be set, the call answers the one in force.
        , m_holds(uid_t(::setfsuid(uid_t(-1))) == account.uid
              && gid_t(::setfsgid(gid_t(-1))) == account.gid)
    { }
    ~FilesAs()
    {
        ::setfsuid(m_uid);
        ::setfsgid(m_gid);
    }
    FilesAs(const FilesAs &) = delete;
    FilesAs &operator=(const FilesAs &) = delete;
    bool holds() const { return m_holds; }

private:
    gid_t m_gid;
    uid_t m_uid;
    bool m_holds;
};

// Fills a new file beside target through write, then renames it onto the name: a symbolic
// link of that name is replaced, never written through.
void replaceFileBy(const QString &target, unsigned permissions,
    const std::function<std::error_code(int descriptor)> &write)
{
    // Every name the installer writes is its own: what a killed install left beside it goes.
    const QByteArray name = lumipane::nativeFolderAndName(target).second;
    lumipane::removeLeftovers(
        QFileInfo(target).path(), [&](QByteArrayView saved) { return saved == name; });
    lumipane::FileReplacement file(target, permissions);
    std::error_code error = file.error();
    if (!error)
        error = write(file.descriptor());
    if (!error)
        error = file.commit();
    if (error)
        throw lumipane::FileCreateError(target, systemText(error.value()));
}

QString cannotMakeFolder(const QString &folder, const QString &reason)
{
    return QStringLiteral("the folder %1 cannot be made: %2").arg(displayName(folder), reason);
}

// Writes a file of the menu or the desktop; gives what went wrong, if anything.
std::optional<QString> writeEntryFile(
    const QByteArray &text, const QString &path, unsigned permissions)
{
    try {
        replaceFileWith(text, path, permissions);
    } catch (const lumipane::Exception &e) {
        return e.message();
    }
    return std::nullopt;
}

std::optional<QString> writeLink(const DesktopEntry &entry, const QString &folder)
{
    return writeEntryFile(
        desktopEntryText(entry), folder + QLatin1Char('/') + LinkFileName, RunPermissions);
}

// The desktop folder is made when missing (one level), as the user asked for a link on it.
std::optional<QString> makeDesktopLink(const DesktopEntry &entry, const QString &desktop)
{
    if (desktop.isEmpty())
        return QStringLiteral("there is no desktop folder");
    if (const auto failure = makeFolder(desktop))
        return cannotMakeFolder(desktop, *failure);
    return writeLink(entry, desktop);
}

std::optional<QString> makeDesktopLinkAs(
    const std::optional<Account> &owner, const DesktopEntry &entry, const QString &desktop)
{
    if (!owner)
        return makeDesktopLink(entry, desktop);
    const FilesAs asOwner(*owner);
    if (!asOwner.holds())
        return QStringLiteral("it cannot be made as its owner");
    return makeDesktopLink(entry, desktop);
}

// A folder of menu entries is no group in a menu: a menu file merged into the applications menu
// makes one, holding the entry by its desktop file id, with the name and icon of a directory
// entry.
std::optional<QString> makeGroup(const DesktopEntry &entry, const InstallationPlaces &places)
{
    const QStringList folders { places.applicationsFolder, places.directoriesFolder,
        places.mergedMenusFolder };
    if (folders.contains(QString()))
        return QStringLiteral("there is no folder for the applications menu");
    for (const QString &folder : folders) {
        if (!QDir().mkpath(folder))
            return cannotMakeFolder(folder, systemText());
    }
    const QString group = places.applicationsFolder + QLatin1Char('/') + GroupFolderName;
    if (const auto failure = makeFolder(group))
        return cannotMakeFolder(group, *failure);
    if (const auto failure = writeLink(entry, group))
        return failure;
    if (const auto failure = writeEntryFile(directoryEntryText(GroupFolderName, entry.icon),
            places.directoriesFolder + QLatin1Char('/') + GroupDirectoryFileName, ReadPermissions))
        return failure;
    // The id of an entry in a folder below applications/ joins the folder and file names by "-".
    const QString entryId = GroupFolderName + QLatin1Char('-') + LinkFileName;
    return writeEntryFile(mergedMenuText(GroupFolderName, GroupDirectoryFileName, entryId),
        places.mergedMenusFolder + QLatin1Char('/') + GroupMenuFileName, ReadPermissions);
}

// The viewer and its icon, as this program carries them.
InstallationPlaces carriedFiles()
{
    InstallationPlaces places;
    places.programSource = QStringLiteral(":/EXEFILE/LUMIPANE");
    places.iconSource = QStringLiteral(":/icons/lumipane.svg");
    places.packageEntrySource = QStringLiteral(":/linux/lumipane.desktop");
    return places;
}

} // namespace

InstallationPlaces userPlaces()
{
    InstallationPlaces places = carriedFiles();
    places.desktopFolder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    places.applicationsFolder
        = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    places.directoriesFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/desktop-directories");
    places.mergedMenusFolder
        = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/menus/applications-merged");
    places.homeFolder = QDir::homePath();
    return places;
}

Invocation currentInvocation()
{
    Invocation invocation;
    invocation.asRoot = ::geteuid() == 0;
    const QByteArray sudoUser = qgetenv("SUDO_USER");
    const passwd *entry = invocation.asRoot && !sudoUser.isEmpty()
        ? ::getpwnam(sudoUser.constData())
        : ::getpwuid(::geteuid());
    if (entry)
        invocation.user
            = Account { entry->pw_uid, entry->pw_gid, lumipane::nameFromNative(entry->pw_dir) };
    return invocation;
}

InstallationPlaces installationPlaces(const Invocation &invocation)
{
    if (!invocation.asRoot)
        return userPlaces();
    const QDir root(invocation.root);
    InstallationPlaces places = carriedFiles();
    places.desktopOwner = invocation.user;
    places.applicationsFolder = root.filePath(QStringLiteral("usr/local/share/applications"));
    places.directoriesFolder = root.filePath(QStringLiteral("usr/local/share/desktop-directories"));
    places.mergedMenusFolder = root.filePath(QStringLiteral("etc/xdg/menus/applications-merged"));
    places.homeFolder = QDir::homePath();
    places.menuForEveryUser = true;
    if (invocation.user) {
        places.desktopFolder = desktopFolderOf(invocation.user->home);
        places.homeFolder = invocation.user->home;
    }
    return places;
}

QString desktopFolderOf(const QString &home)
{
    // Lines such as XDG_DESKTOP_DIR="$HOME/Desktop", as xdg-user-dirs writes them.
    const QString key = QStringLiteral("XDG_DESKTOP_DIR=");
    QFile settings(home + QStringLiteral("/.config/user-dirs.dirs"));
    if (settings.open(QIODevice::ReadOnly | QIODevice::Text)) {
        while (!settings.atEnd()) {
            const QString line = QString::fromUtf8(settings.readLine()).trimmed();
            if (!line.startsWith(key))
                continue;
            QString value = line.mid(key.size());
            if (value.size() >= 2 && value.startsWith(QLatin1Char('"'))
                && value.endsWith(QLatin1Char('"')))
                value = value.mid(1, value.size() - 2);
            if (value.startsWith(QLatin1String("$HOME")))
                return home + value.mid(5);
            if (value.startsWith(QLatin1Char('/')))
                return value;
        }
    }
    return home + QStringLiteral("/Desktop");
}

void replaceFile(const QString &source, const QString &target, unsigned permissions)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        throw lumipane::FileOpenError(source, input.errorString());
    replaceFileBy(target, permissions, [&](int descriptor) {
        while (!input.atEnd()) {
            const QByteArray chunk = input.read(1 << 20);
            if (chunk.isEmpty() && input.error() != QFileDevice::NoError)
                throw lumipane::FileOpenError(source, input.errorString());
            if (const std::error_code error = lumipane::writeAll(descriptor, chunk))
                return error;
        }
        return std::error_code();
    });
}

void replaceFileWith(const QByteArray &bytes, const QString &target, unsigned permissions)
{
    replaceFileBy(
        target, permissions, [&](int descriptor) { return lumipane::writeAll(descriptor, bytes); });
}

InstallationResult installViewer(const InstallationRequest &request,
    const InstallationPlaces &places, InstallationDisplay &display)
{
    const QString &folder = request.programFolder;
    display.showStatus(QStringLiteral("Creating Directory"));
    if (makeFolder(folder))
        return { false, QStringLiteral("Folder %1 couldn't be created").arg(displayName(folder)) };

    display.showProgress(1);
    display.showStatus(QStringLiteral("Extracting Program File...."));
    const QString program = folder + ProgramFileName;
    try {
        replaceFile(places.programSource, program, RunPermissions);
        replaceFile(places.iconSource, folder + IconFileName, ReadPermissions);
    } catch (const lumipane::Exception &e) {
        return { false, e.message() };
    }
    display.showProgress(2);
    display.showProgress(3);

    QFile packageEntry(places.packageEntrySource);
    const OpenedFiles opens = packageEntry.open(QIODevice::ReadOnly)
        ? openedFilesOf(packageEntry.readAll())
        : OpenedFiles();
    const DesktopEntry entry { GroupFolderName, program, places.homeFolder, folder + IconFileName,
        opens };
    QStringList notes;
    if (request.wantDesktopLink) {
        display.showStatus(QStringLiteral("Creating Desktop Link"));
        if (const auto failure
            = makeDesktopLinkAs(places.desktopOwner, entry, places.desktopFolder))
            notes << QStringLiteral("No desktop link: %1").arg(*failure);
    }
    display.showProgress(4);
    if (request.wantGroup) {
        display.showStatus(QStringLiteral("Creating Program Group For Start Menu"));
        DesktopEntry menuEntry = entry;
        if (places.menuForEveryUser)
            menuEntry.workingFolder.clear();
        if (const auto failure = makeGroup(menuEntry, places))
            notes << QStringLiteral("No program group: %1").arg(*failure);
    }
    display.showProgress(5);
    notes.prepend(QStringLiteral("Lumipane 3.2 has been installed successfully"));
    display.showStatus(notes.join(QLatin1Char('\n')));
    return { true, {} };
}

} // namespace setup
