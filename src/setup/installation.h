#pragma once

#include <optional>

#include <QString>

#include <sys/types.h>

namespace setup {

// A user account, with its home folder.
struct Account
{
    uid_t uid = 0;
    gid_t gid = 0;
    QString home;
};

// Where an installation writes and what it writes there.
struct InstallationPlaces
{
    QString programSource; // the viewer program file to install
    QString iconSource; // the viewer's icon, written beside it
    // The desktop entry the viewer's package installs: the links open the same files as it.
    QString packageEntrySource;
    QString desktopFolder; // empty when there is none
    // The user whose desktop it is, when that is not the user running the installer: the link
    // is made as that user.
    std::optional<Account> desktopOwner;
    QString applicationsFolder; // where menu entries live; empty when there is none
    QString directoriesFolder; // where the names and icons of menu groups live
    QString mergedMenusFolder; // where menu files merged into the applications menu live
    QString homeFolder; // the working folder the links start the viewer in
    // A menu for every user of the machine starts the viewer in the user's own working folder.
    bool menuForEveryUser = false;
};

// The places of this machine's user, with the viewer this program carries.
InstallationPlaces userPlaces();

// Who runs the installer and where the machine's folders are: root is "/" on the machine itself.
struct Invocation
{
    QString root = QStringLiteral("/");
    bool asRoot = false;
    // The user the installer works for: the one who started it through sudo, else the one
    // running it; none when that user is not known.
    std::optional<Account> user;
};

// This program's invocation.
Invocation currentInvocation();

// The places an installation uses for an invocation. Run as root, it installs for the whole
// machine: the menu under the machine's folders, and the desktop link of the user it works
// for, made as that user; nothing else goes into that user's home.
InstallationPlaces installationPlaces(const Invocation &invocation);

// The desktop folder of a home: as its user's xdg-user-dirs settings in ~/.config name it, else
// ~/Desktop.
QString desktopFolderOf(const QString &home);

// What the user chose in the wizard; the program folder ends in a separator.
struct InstallationRequest
{
    QString programFolder;
    bool wantDesktopLink = true;
    bool wantGroup = true;
};

// Shows the steps as they run.
class InstallationDisplay
{
public:
    virtual ~InstallationDisplay() = default;
    virtual void showStatus(const QString &text) = 0;
    virtual void showProgress(int value) = 0;
};

// How an installation ended; a failure carries the text of its error box.
struct InstallationResult
{
    bool installed = false;
    QString error;
};

inline const QString ProgramFileName = QStringLiteral("Lumipane");
inline const QString IconFileName = QStringLiteral("Lumipane.svg");
inline const QString LinkFileName = QStringLiteral("Lumipane 3.2.desktop");
inline const QString GroupFolderName = QStringLiteral("Lumipane 3.2");
inline const QString GroupDirectoryFileName = QStringLiteral("tervalunda-lumipane-3.2.directory");
inline const QString GroupMenuFileName = QStringLiteral("tervalunda-lumipane-3.2.menu");

// Makes the program folder (one level), writes the viewer and its icon into it, then the
// desktop link and the menu group as asked. Progress runs 1 to 5; a link that cannot be made
// is noted in the final status, and the program stays installed.
InstallationResult installViewer(const InstallationRequest &request,
    const InstallationPlaces &places, InstallationDisplay &display);

// Writes the bytes of source to target with the given permission bits. The bytes go to a new
// file beside the target, which replaces the name only once complete: a failed write leaves no
// partial file and an existing target as it was, and a symbolic link of that name is replaced
// itself, never the file it leads to. Raises FileOpenError or FileCreateError with the system's
// text.
void replaceFile(const QString &source, const QString &target, unsigned permissions);
void replaceFileWith(const QByteArray &bytes, const QString &target, unsigned permissions);

} // namespace setup
