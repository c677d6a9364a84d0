#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include "setup/desktop_entry.h"
#include "setup/install_folder.h"
#include "setup/installation.h"
#include "support/test_environment.h"

using namespace setup;
using lumipane::test::readBytes;
using lumipane::test::SmallFileSystem;
using lumipane::test::TempSettings;
using lumipane::test::writeBytes;

namespace {

// What the steps showed, in order.
struct RecordingDisplay : InstallationDisplay
{
    QStringList statuses;
    QList<int> progress;
    void showStatus(const QString &text) override { statuses << text; }
    void showProgress(int value) override { progress << value; }
};

// A stand-in for the viewer: it notes where it was started, how and with how many arguments.
const QByteArray FakeViewer
    = "#!/bin/sh\n"
      "{ pwd -P; echo \"$#\"; printf '%s\\n' \"$0\"; } > \"$LUMIPANE_TEST_MARK\"\n";

const QString Installed = QStringLiteral("Lumipane 3.2 has been installed successfully");

// A distribution's applications menu, which merges the menus of programs installed later.
const QByteArray DistributionMenu
    = "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
      "    \"http://www.freedesktop.org/standards/menu-spec/menu-1.0.dtd\">\n"
      "<Menu>\n"
      "  <Name>Applications</Name>\n"
      "  <DefaultAppDirs/>\n"
      "  <DefaultDirectoryDirs/>\n"
      "  <DefaultMergeDirs/>\n"
      "  <Menu><Name>Graphics</Name><Include><Category>Graphics</Category></Include></Menu>\n"
      "  <Menu><Name>Other</Name><OnlyUnallocated/><Include><All/></Include></Menu>\n"
      "</Menu>\n";

// An account that is not the one running the tests.
constexpr uid_t AnotherUser = 4242;
constexpr QFileDevice::Permissions OpenToAll = QFileDevice::ReadGroup | QFileDevice::ExeGroup
    | QFileDevice::ReadOther | QFileDevice::ExeOther;

// A user's home in a temporary folder, with the files an installation carries.
struct Machine
{
    QTemporaryDir root;
    InstallationPlaces places;

    Machine()
    {
        places.programSource = writeBytes(path("carried/viewer"), FakeViewer);
        places.iconSource = writeBytes(path("carried/icon.svg"), "<svg/>");
        places.homeFolder = path("home");
        places.desktopFolder = path("home/Desktop");
        places.applicationsFolder = path("home/.local/share/applications");
        places.directoriesFolder = path("home/.local/share/desktop-directories");
        places.mergedMenusFolder = path("config/menus/applications-merged");
        QDir().mkpath(places.desktopFolder);
    }
    QString path(const QString &name) const { return root.filePath(name); }
    QString desktopLink() const { return places.desktopFolder + "/Lumipane 3.2.desktop"; }
    QString groupFolder() const { return places.applicationsFolder + "/Lumipane 3.2"; }
    QString groupLink() const { return groupFolder() + "/Lumipane 3.2.desktop"; }
    InstallationResult install(
        const QString &folder, RecordingDisplay &display, bool links = true) const
    {
        return installViewer({ folder, links, links }, places, display);
    }
};

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

mode_t modeOf(const QString &path)
{
    struct stat info
    {
    };
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

// Every file and folder below a folder, links not followed, with its owner: "name uid:gid".
QStringList ownersBelow(const QString &folder)
{
    QStringList owners;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat info
        {
        };
        ::lstat(QFile::encodeName(path).constData(), &info);
        owners << QStringLiteral("%1 %2:%3")
                      .arg(QDir(folder).relativeFilePath(path))
                      .arg(info.st_uid)
                      .arg(info.st_gid);
    }
    owners.sort();
    return owners;
}

// Gives a folder and everything below it to an account.
void giveTo(const QString &folder, uid_t uid)
{
    QStringList paths { folder };
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << it.next();
    for (const QString &path : paths)
        QVERIFY(::lchown(QFile::encodeName(path).constData(), uid, uid) == 0);
}

QString errorText(std::errc error)
{
    return QString::fromStdString(std::make_error_code(error).message());
}

// Runs a tool of the desktop; its output when it fails.
std::optional<QString> runTool(const QString &program, const QStringList &arguments)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(program, arguments);
    if (!tool.waitForFinished(30000))
        return program + " did not run: " + tool.errorString();
    const QString output = QString::fromUtf8(tool.readAll());
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0 || !output.isEmpty())
        return output;
    return std::nullopt;
}

} // namespace

class TestInstallation : public QObject
{
    Q_OBJECT

private slots:
    // A typed folder is a full path: never under whatever folder the installer is in.
    void typedFolders_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("full path") << "/opt/Lumipane"
                                   << "/opt/Lumipane";
        QTest::newRow("final separator kept") << "/opt/Lumipane/"
                                              << "/opt/Lumipane/";
        QTest::newRow("blanks around") << "  /opt/Lumipane \t"
                                       << "/opt/Lumipane";
        QTest::newRow("blanks inside") << "/opt/My Lumipane"
                                       << "/opt/My Lumipane";
        QTest::newRow("tilde") << "~"
                               << "/home/ann";
        QTest::newRow("under tilde") << "~/Apps/Lumipane"
                                     << "/home/ann/Apps/Lumipane";
        QTest::newRow("tilde inside a name") << "~x/L"
                                             << "/home/ann/~x/L";
        QTest::newRow("relative") << "Apps/Lumipane"
                                  << "/home/ann/Apps/Lumipane";
        QTest::newRow("dot") << "./L"
                             << "/home/ann/./L";
        QTest::newRow("quotes and dollar") << "/opt/\"$L\" 'x'"
                                           << "/opt/\"$L\" 'x'";
        QTest::newRow("non-ASCII") << "/opt/Bildbetrachter Ä"
                                   << "/opt/Bildbetrachter Ä";
    }
    void typedFolders()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QVERIFY(!isBlankFolderText(text));
        QCOMPARE(typedFolder(text, "/home/ann"), expected);
    }

    void blankFolderTexts()
    {
        for (const char *text : { "", " ", "  \t " })
            QVERIFY(isBlankFolderText(text));
    }

    // The offered folder is one level from a folder that exists, as a fresh home may lack
    // ~/.local/share.
    void defaultFolder()
    {
        QCOMPARE(defaultProgramFolder("/home/ann", false), "/home/ann/.local/share/Lumipane");
        QCOMPARE(defaultProgramFolder("/root", true), "/opt/Lumipane");
        QTemporaryDir home;
        const QString folder = defaultProgramFolder(home.path(), false);
        makeParentFolder(folder);
        QVERIFY(QFileInfo(home.filePath(".local/share")).isDir());
        QVERIFY(!QFileInfo::exists(folder));
    }

    void execArgumentQuoting_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "/opt/Lumipane/Lumipane"
                               << "/opt/Lumipane/Lumipane";
        QTest::newRow("non-ASCII") << "/home/jörg/Lumipane"
                                   << "/home/jörg/Lumipane";
        QTest::newRow("blank") << "/a b/Lumipane"
                               << "\"/a b/Lumipane\"";
        QTest::newRow("double quote") << "/a\"b/L"
                                      << "\"/a\\\"b/L\"";
        QTest::newRow("single quote") << "/it's/L"
                                      << "\"/it's/L\"";
        QTest::newRow("dollar") << "/$HOME/L"
                                << "\"/\\$HOME/L\"";
        QTest::newRow("backtick") << "/`id`/L"
                                  << "\"/\\`id\\`/L\"";
        QTest::newRow("backslash") << "/a\\b/L"
                                   << "\"/a\\\\b/L\"";
        QTest::newRow("per cent, unquoted") << "/50%/L"
                                            << "/50%%/L";
        QTest::newRow("per cent, quoted") << "/50 %f/L"
                                          << "\"/50 %%f/L\"";
        QTest::newRow("shell characters") << "/a;b|c&d"
                                          << "\"/a;b|c&d\"";
        QTest::newRow("tilde") << "~/L"
                               << "\"~/L\"";
    }
    void execArgumentQuoting()
    {
        QFETCH(QString, argument);
        QFETCH(QString, expected);
        QCOMPARE(quoteExecArgument(argument), expected);
    }

    void entryValueEscaping_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "/home/a b"
                               << "/home/a b";
        QTest::newRow("backslash") << "/a\\b"
                                   << "/a\\\\b";
        QTest::newRow("line break and tab") << "/a\nb\tc\r"
                                            << "/a\\nb\\tc\\r";
        QTest::newRow("leading blank") << " /a b"
                                       << "\\s/a b";
    }
    void entryValueEscaping()
    {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QCOMPARE(escapeEntryValue(value), expected);
    }

    // The folder, the viewer with its run bits and its icon are always made; the links only as
    // chosen, and the progress passes 1 to 5 either way.
    void installation_data()
    {
        QTest::addColumn<bool>("desktopLink");
        QTest::addColumn<bool>("group");
        QTest::addColumn<QStringList>("statuses");
        QTest::newRow("both off") << false << false
                                  << QStringList { "Creating Directory",
                                         "Extracting Program File....", Installed };
        QTest::newRow("desktop link")
            << true << false
            << QStringList { "Creating Directory", "Extracting Program File....",
                   "Creating Desktop Link", Installed };
        QTest::newRow("group") << false << true
                               << QStringList { "Creating Directory", "Extracting Program File....",
                                      "Creating Program Group For Start Menu", Installed };
        QTest::newRow("both on") << true << true
                                 << QStringList { "Creating Directory",
                                        "Extracting Program File....", "Creating Desktop Link",
                                        "Creating Program Group For Start Menu", Installed };
    }
    void installation()
    {
        QFETCH(bool, desktopLink);
        QFETCH(bool, group);
        QFETCH(QStringList, statuses);
        Machine machine;
        const QString folder = machine.path("home/Lumipane/");
        RecordingDisplay display;
        const InstallationResult result
            = installViewer({ folder, desktopLink, group }, machine.places, display);
        QVERIFY(result.installed);
        QCOMPARE(result.error, QString());
        QCOMPARE(display.statuses, statuses);
        QCOMPARE(display.progress, QList<int>({ 1, 2, 3, 4, 5 }));
        QCOMPARE(entriesOf(folder), QStringList({ "Lumipane", "Lumipane.svg" }));
        QCOMPARE(readBytes(folder + "Lumipane"), FakeViewer);
        QCOMPARE(modeOf(folder + "Lumipane"), mode_t(0755));
        QCOMPARE(readBytes(folder + "Lumipane.svg"), QByteArray("<svg/>"));
        QCOMPARE(entriesOf(machine.places.desktopFolder),
            desktopLink ? QStringList { "Lumipane 3.2.desktop" } : QStringList());
        QCOMPARE(QFileInfo::exists(machine.places.applicationsFolder), group);
        if (desktopLink)
            QCOMPARE(modeOf(machine.desktopLink()), mode_t(0755));
        QCOMPARE(QFileInfo::exists(machine.places.mergedMenusFolder), group);
        if (group) {
            QCOMPARE(entriesOf(machine.places.applicationsFolder), QStringList { "Lumipane 3.2" });
            QCOMPARE(entriesOf(machine.groupFolder()), QStringList { "Lumipane 3.2.desktop" });
            QCOMPARE(modeOf(machine.groupLink()), mode_t(0755));
            QCOMPARE(entriesOf(machine.places.directoriesFolder),
                QStringList { "tervalunda-lumipane-3.2.directory" });
            QCOMPARE(entriesOf(machine.places.mergedMenusFolder),
                QStringList { "tervalunda-lumipane-3.2.menu" });
        }
    }

    void entryText_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QByteArray>("exec");
        QTest::newRow("blank") << "/opt/a b" << QByteArray("\"/opt/a b/Lumipane\"");
        QTest::newRow("backslash") << "/opt/a\\b" << QByteArray("\"/opt/a\\\\\\\\b/Lumipane\"");
        QTest::newRow("per cent") << "/opt/50%" << QByteArray("env /opt/50%%/Lumipane");
    }
    void entryText()
    {
        QFETCH(QString, folder);
        QFETCH(QByteArray, exec);
        const QByteArray text = desktopEntryText(
            { "Lumipane 3.2", folder + "/Lumipane", "/home/ann", "/opt/x/Lumipane.svg" });
        QCOMPARE(text,
            QByteArray("[Desktop Entry]\n"
                       "Type=Application\n"
                       "Version=1.4\n"
                       "Name=Lumipane 3.2\n"
                       "Exec="
                + exec
                + "\n"
                  "Path=/home/ann\n"
                  "Icon=/opt/x/Lumipane.svg\n"
                  "Terminal=false\n"));
    }

    // A second installation replaces the viewer and both links without a question, and leaves
    // nothing else behind.
    void installingTwice()
    {
        Machine machine;
        const QString folder = machine.path("home/Lumipane/");
        RecordingDisplay first;
        QVERIFY(machine.install(folder, first).installed);
        writeBytes(machine.desktopLink(), "old link");
        writeBytes(machine.groupLink(), "old link");
        const QByteArray newer = FakeViewer + "# newer\n";
        writeBytes(machine.places.programSource, newer);
        RecordingDisplay second;
        QVERIFY(machine.install(folder, second).installed);
        QCOMPARE(second.statuses.last(), Installed);
        QCOMPARE(readBytes(folder + "Lumipane"), newer);
        QVERIFY(readBytes(machine.desktopLink()).startsWith("[Desktop Entry]"));
        QVERIFY(readBytes(machine.groupLink()).startsWith("[Desktop Entry]"));
        QCOMPARE(entriesOf(folder), QStringList({ "Lumipane", "Lumipane.svg" }));
        QCOMPARE(entriesOf(machine.groupFolder()), QStringList { "Lumipane 3.2.desktop" });
    }

    // A name the installer writes that is a symbolic link (in a shared folder, someone else's)
    // is replaced itself: the file it leads to stays as it was.
    void linkOfAnInstalledNameIsReplaced_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("viewer") << "viewer";
        QTest::newRow("icon") << "icon";
        QTest::newRow("desktop link") << "desktop";
        QTest::newRow("menu entry") << "menu";
    }

    void linkOfAnInstalledNameIsReplaced()
    {
        QFETCH(QString, name);
        Machine machine;
        const QString folder = machine.path("home/Lumipane/");
        const QMap<QString, QString> names { { "viewer", folder + "Lumipane" },
            { "icon", folder + "Lumipane.svg" }, { "desktop", machine.desktopLink() },
            { "menu", machine.groupLink() } };
        const QString precious = writeBytes(machine.path("home/precious.txt"), "precious");
        QDir().mkpath(folder);
        QDir().mkpath(machine.groupFolder());
        QVERIFY(QFile::link(precious, names[name]));

        RecordingDisplay display;
        QVERIFY(machine.install(folder, display).installed);
        QCOMPARE(display.statuses.last(), Installed);
        QCOMPARE(readBytes(precious), QByteArray("precious"));
        QVERIFY(!QFileInfo(names[name]).isSymLink());
        QVERIFY(readBytes(names[name]) != "precious");
        QCOMPARE(entriesOf(folder), QStringList({ "Lumipane", "Lumipane.svg" }));
    }

    // What a killed installation left beside the installed files goes with the next one; a
    // file of the user's named alike stays.
    void leftoversOfAKilledInstallationGo()
    {
        Machine machine;
        const QString folder = machine.path("home/Lumipane/");
        const lumipane::test::PlantedLeftovers planted
            = lumipane::test::plantLeftovers(folder, "Lumipane");
        RecordingDisplay display;
        QVERIFY(machine.install(folder, display).installed);
        QCOMPARE(planted.remaining(), planted.others);
        QVERIFY(QFileInfo(folder + "Lumipane").isExecutable());
    }

    // The folder is made one level only; a folder that cannot be made stops everything before
    // anything is written.
    void folderThatCannotBeMade_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("parent missing") << "missing";
        QTest::newRow("a file in its place") << "file";
        QTest::newRow("read-only parent") << "read-only";
    }
    void folderThatCannotBeMade()
    {
        QFETCH(QString, kind);
        Machine machine;
        QString folder = machine.path("home/missing/Lumipane/");
        if (kind == "file") {
            folder = machine.path("home/Lumipane/");
            writeBytes(machine.path("home/Lumipane"), "a file");
        }
        std::optional<SmallFileSystem> readOnly;
        if (kind == "read-only") {
            readOnly.emplace("64k", true);
            if (!readOnly->mounted)
                QSKIP("this machine does not let the test mount a read-only file system");
            folder = readOnly->dir.filePath("Lumipane/");
        }
        RecordingDisplay display;
        const InstallationResult result = machine.install(folder, display);
        QVERIFY(!result.installed);
        QCOMPARE(result.error, "Folder " + folder + " couldn't be created");
        QCOMPARE(display.statuses, QStringList { "Creating Directory" });
        QCOMPARE(display.progress, QList<int>());
        QVERIFY(!QFileInfo::exists(folder + "Lumipane"));
        QCOMPARE(entriesOf(machine.places.desktopFolder), QStringList());
        QVERIFY(!QFileInfo::exists(machine.places.applicationsFolder));
    }

    // A viewer that cannot be written is reported with the system's text; no partial file is
    // left and an older viewer stays as it was. No link is made to it.
    void failedWriteKeepsTheOlderViewer_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("carried file missing") << "missing";
        QTest::newRow("a folder in its place") << "folder";
        QTest::newRow("disk full") << "full";
    }
    void failedWriteKeepsTheOlderViewer()
    {
        QFETCH(QString, kind);
        Machine machine;
        std::optional<SmallFileSystem> small;
        QString folder = machine.path("home/Lumipane/");
        QString expected;
        if (kind == "missing") {
            machine.places.programSource = machine.path("carried/gone");
            expected = "Cannot open file " + machine.places.programSource + ": "
                + errorText(std::errc::no_such_file_or_directory);
        } else if (kind == "folder") {
            QDir().mkpath(folder + "Lumipane/inside");
            expected = "Cannot create file " + folder
                + "Lumipane: " + errorText(std::errc::is_a_directory);
        } else {
            small.emplace("256k");
            if (!small->mounted)
                QSKIP("this machine does not let the test mount a small file system");
            folder = small->dir.filePath("Lumipane/");
            writeBytes(machine.places.programSource, FakeViewer + QByteArray(512 << 10, '#'));
            expected = "Cannot create file " + folder
                + "Lumipane: " + errorText(std::errc::no_space_on_device);
        }
        if (kind != "folder")
            writeBytes(folder + "Lumipane", "older viewer");
        const QStringList before = entriesOf(folder);
        RecordingDisplay display;
        const InstallationResult result = machine.install(folder, display);
        QVERIFY(!result.installed);
        QCOMPARE(result.error, expected);
        QCOMPARE(
            display.statuses, QStringList({ "Creating Directory", "Extracting Program File...." }));
        QCOMPARE(entriesOf(folder), before);
        if (kind != "folder")
            QCOMPARE(readBytes(folder + "Lumipane"), QByteArray("older viewer"));
        QCOMPARE(entriesOf(machine.places.desktopFolder), QStringList());
    }

    // Asked for a desktop link, the user gets one: a desktop folder not made yet is made, one
    // level, as the user's settings name it.
    void desktopFolderIsMade_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("Desktop") << "Desktop";
        QTest::newRow("another name") << "Schreibtisch";
    }
    void desktopFolderIsMade()
    {
        QFETCH(QString, name);
        Machine machine;
        QDir(machine.places.desktopFolder).removeRecursively();
        machine.places.desktopFolder = machine.path("home/" + name);
        RecordingDisplay display;
        QVERIFY(machine.install(machine.path("home/Lumipane/"), display).installed);
        QCOMPARE(display.statuses.last(), Installed);
        QCOMPARE(entriesOf(machine.places.desktopFolder), QStringList { "Lumipane 3.2.desktop" });
    }

    // A link that cannot be made does not undo the installation; the final status says why.
    void linkThatCannotBeMadeIsNoted_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("note");
        QTest::newRow("desktop folder cannot be made")
            << "no desktop"
            << "No desktop link: the folder %1 cannot be made: %2";
        QTest::newRow("no applications folder")
            << "no applications"
            << "No program group: there is no folder for the applications menu";
        QTest::newRow("a file as applications folder")
            << "file"
            << "No program group: the folder %1 cannot be made: %2";
        QTest::newRow("a file as group folder")
            << "group file"
            << "No program group: the folder %1 cannot be made: %2";
    }
    void linkThatCannotBeMadeIsNoted()
    {
        QFETCH(QString, kind);
        QFETCH(QString, note);
        Machine machine;
        if (kind == "no desktop") {
            machine.places.desktopFolder = machine.path("home/gone/Desktop");
            note = note.arg(
                machine.places.desktopFolder, errorText(std::errc::no_such_file_or_directory));
        } else if (kind == "no applications") {
            machine.places.applicationsFolder.clear();
        } else if (kind == "file") {
            writeBytes(machine.path("home/.local/share"), "a file");
            note = note.arg(
                machine.places.applicationsFolder, errorText(std::errc::not_a_directory));
        } else {
            writeBytes(machine.groupFolder(), "a file");
            note = note.arg(machine.groupFolder(), errorText(std::errc::file_exists));
        }
        const QString folder = machine.path("home/Lumipane/");
        RecordingDisplay display;
        QVERIFY(machine.install(folder, display).installed);
        QCOMPARE(display.statuses.last(), Installed + "\n" + note);
        QCOMPARE(display.progress, QList<int>({ 1, 2, 3, 4, 5 }));
        QCOMPARE(readBytes(folder + "Lumipane"), FakeViewer);
    }

    // The program group is a group of the applications menu as the desktop's own menu library
    // reads it: a "Lumipane 3.2" submenu with the program's icon, holding the entry, which shows
    // nowhere else. The distribution's menu has a Graphics group and one for whatever is left.
    void menuShowsTheGroup_data()
    {
        QTest::addColumn<bool>("forTheMachine");
        QTest::newRow("for the user") << false;
        QTest::newRow("for the whole machine") << true;
    }
    void menuShowsTheGroup()
    {
        QFETCH(bool, forTheMachine);
        const TempSettings user;
        QTemporaryDir machine;
        Invocation invocation { machine.path(), forTheMachine, std::nullopt };
        InstallationPlaces places = installationPlaces(invocation);
        places.programSource = writeBytes(machine.filePath("carried/viewer"), FakeViewer);
        places.iconSource = writeBytes(machine.filePath("carried/icon.svg"), "<svg/>");
        const QString systemConfig
            = forTheMachine ? machine.filePath("etc/xdg") : qEnvironmentVariable("XDG_CONFIG_DIRS");
        const QString systemData
            = forTheMachine ? machine.filePath("usr/local/share") : machine.filePath("usr/share");
        writeBytes(systemConfig + "/menus/applications.menu", DistributionMenu);
        const QString folder = user.home() + "/Lumipane/";
        RecordingDisplay display;
        QVERIFY(installViewer({ folder, false, true }, places, display).installed);
        QCOMPARE(display.statuses.last(), Installed);

        QProcess tree;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_DIRS", systemConfig);
        environment.insert("XDG_DATA_DIRS", systemData);
        environment.remove("XDG_MENU_PREFIX");
        tree.setProcessEnvironment(environment);
        tree.start(LUMIPANE_MENU_TREE, {});
        QVERIFY2(tree.waitForFinished(30000), qPrintable(tree.errorString()));
        QCOMPARE(tree.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(tree.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
            QStringList(
                { "Lumipane 3.2/ " + folder + "Lumipane.svg", "Lumipane 3.2/Lumipane 3.2" }));
        for (const QString &file : { places.directoriesFolder + "/" + GroupDirectoryFileName,
                 places.applicationsFolder + "/Lumipane 3.2/Lumipane 3.2.desktop" }) {
            const auto complaint = runTool("desktop-file-validate", { file });
            QVERIFY2(!complaint, qPrintable(complaint.value_or(QString())));
        }
    }

    // Run as root for a user (sudo, or sudo -E with that user's home and settings), it installs
    // for the whole machine: the menu is every user's, and only the desktop link goes into the
    // user's home, made as that user. A link the user placed there leads nowhere the user could
    // not write.
    void rootInstallsForTheMachine_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("home");
        QTest::addColumn<QString>("note");
        const QString ann = QString::number(AnotherUser) + ":" + QString::number(AnotherUser);
        QTest::newRow("the user's desktop")
            << "desktop" << QStringList { "Desktop " + ann, "Desktop/Lumipane 3.2.desktop " + ann }
            << "";
        QTest::newRow("no desktop yet")
            << "none" << QStringList { "Desktop " + ann, "Desktop/Lumipane 3.2.desktop " + ann }
            << "";
        QTest::newRow("desktop a link to root's folder")
            << "link" << QStringList { "Desktop " + ann }
            << "No desktop link: Cannot create file @/Lumipane 3.2.desktop: Permission denied";
        QTest::newRow("user unknown") << "unknown" << QStringList { "Desktop " + ann }
                                      << "No desktop link: there is no desktop folder";
    }
    void rootInstallsForTheMachine()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, home);
        QFETCH(QString, note);
        if (::geteuid() != 0)
            QSKIP("only root installs for the whole machine");
        // sudo -E: the user's home and settings, the installer's rights.
        const TempSettings user;
        QTemporaryDir machine;
        const QString rootsFolder = machine.filePath("etc/private");
        QDir().mkpath(rootsFolder);
        if (kind == "link") {
            QVERIFY(QFile::link(rootsFolder, user.home() + "/Desktop"));
            note.replace("@", user.home() + "/Desktop");
        } else if (kind != "none") {
            QDir().mkpath(user.home() + "/Desktop");
        }
        giveTo(user.home(), AnotherUser);
        // Like /home and /etc, the folders above are open to every user.
        for (const QString &folder : { QFileInfo(user.home()).path(), machine.path() })
            QVERIFY(QFile::setPermissions(folder, QFile::permissions(folder) | OpenToAll));
        Invocation invocation { machine.path(), true,
            Account { AnotherUser, AnotherUser, user.home() } };
        if (kind == "unknown")
            invocation.user.reset();
        InstallationPlaces places = installationPlaces(invocation);
        places.programSource = writeBytes(machine.filePath("carried/viewer"), FakeViewer);
        places.iconSource = writeBytes(machine.filePath("carried/icon.svg"), "<svg/>");
        QDir().mkpath(machine.filePath("opt"));
        const QString folder = machine.filePath("opt/Lumipane/");

        RecordingDisplay display;
        QVERIFY(installViewer({ folder, true, true }, places, display).installed);
        QCOMPARE(display.statuses.last(), note.isEmpty() ? Installed : Installed + "\n" + note);
        QCOMPARE(readBytes(folder + "Lumipane"), FakeViewer);
        const QString menuEntry
            = machine.filePath("usr/local/share/applications/Lumipane 3.2/Lumipane 3.2.desktop");
        QVERIFY(readBytes(menuEntry).startsWith("[Desktop Entry]"));
        // Every user starts it from the menu in a working folder of their own.
        QVERIFY(!readBytes(menuEntry).contains("\nPath="));
        if (kind == "desktop" || kind == "none") {
            QVERIFY(readBytes(user.home() + "/Desktop/Lumipane 3.2.desktop")
                        .contains("\nPath=" + QFile::encodeName(user.home()) + "\n"));
        }
        QCOMPARE(ownersBelow(user.home()), home);
        QCOMPARE(entriesOf(rootsFolder), QStringList());
    }

    // The user's desktop folder, as the user's own settings name it.
    void desktopFolderOfAHome_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("desktop");
        QTest::newRow("no settings") << QByteArray() << "@/Desktop";
        QTest::newRow("under the home") << QByteArray("# written by xdg-user-dirs-update\n"
                                                      "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n"
                                                      "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n")
                                        << "@/Schreibtisch";
        QTest::newRow("the home itself") << QByteArray("XDG_DESKTOP_DIR=\"$HOME/\"\n") << "@/";
        QTest::newRow("a full path")
            << QByteArray("XDG_DESKTOP_DIR=\"/srv/desk\"\n") << "/srv/desk";
        QTest::newRow("commented out")
            << QByteArray("#XDG_DESKTOP_DIR=\"$HOME/Other\"\n") << "@/Desktop";
    }
    void desktopFolderOfAHome()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QString, desktop);
        QTemporaryDir home;
        if (!settings.isEmpty())
            writeBytes(home.filePath(".config/user-dirs.dirs"), settings);
        QCOMPARE(desktopFolderOf(home.path()), desktop.replace("@", home.path()));
    }

    // Both entries pass the freedesktop validator, and the desktop's own launcher starts the
    // installed viewer from them, without arguments, in the home folder, whatever the folder
    // is called.
    void entriesStartTheViewer_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Lumipane";
        QTest::newRow("blanks and quotes") << "My \"Lumi\" 'pane'";
        QTest::newRow("shell characters") << "$HOME `id` a\\b;c&(d)";
        QTest::newRow("per cent") << "50% %f %%";
        QTest::newRow("non-ASCII") << "Bildbetrachter ÄÖÜ ñ";
    }
    void entriesStartTheViewer()
    {
        QFETCH(QString, name);
        for (const char *tool : { "desktop-file-validate", "gio" }) {
            QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(),
                qPrintable(QStringLiteral("%1 is missing: run scripts/install-deps").arg(tool)));
        }
        Machine machine;
        const QString folder = machine.path("home/" + name + "/");
        QDir().mkpath(machine.path("home"));
        RecordingDisplay display;
        QVERIFY(machine.install(folder, display).installed);
        QCOMPARE(display.statuses.last(), Installed);
        for (const QString &entry : { machine.desktopLink(), machine.groupLink() }) {
            const auto complaint = runTool("desktop-file-validate", { entry });
            QVERIFY2(!complaint, qPrintable(complaint.value_or(QString())));
            const QString mark = machine.path("started");
            QFile::remove(mark);
            qputenv("LUMIPANE_TEST_MARK", QFile::encodeName(mark));
            const auto failure = runTool("gio", { "launch", entry });
            QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
            QTRY_VERIFY_WITH_TIMEOUT(readBytes(mark).count('\n') == 3, 10000);
            QCOMPARE(QString::fromUtf8(readBytes(mark)),
                machine.places.homeFolder + "\n0\n" + folder + "Lumipane\n");
        }
    }

    // The links open files as the package's desktop entry does: the same types, and a file
    // handed on after the same option, whatever its name.
    void linksOpenFilesAsThePackageEntryDoes()
    {
        Machine machine;
        machine.places.packageEntrySource = QStringLiteral(LUMIPANE_PACKAGE_ENTRY);
        machine.places.programSource = writeBytes(machine.path("carried/viewer"),
            "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$LUMIPANE_TEST_MARK\"\n");
        const QString folder = machine.path("home/Lumipane/");
        RecordingDisplay display;
        QVERIFY(machine.install(folder, display).installed);
        const OpenedFiles package = openedFilesOf(readBytes(LUMIPANE_PACKAGE_ENTRY));
        QCOMPARE(package.arguments, QString("--view %f"));
        QVERIFY(package.mimeTypes.contains("image/jpeg;"));
        const QString picture
            = writeBytes(machine.path("home/Ferien in Köln/Blick über den Rhein.jpg"), "jpeg");
        for (const QString &entry : { machine.desktopLink(), machine.groupLink() }) {
            const OpenedFiles link = openedFilesOf(readBytes(entry));
            QCOMPARE(link.arguments, package.arguments);
            QCOMPARE(link.mimeTypes, package.mimeTypes);
            const auto complaint = runTool("desktop-file-validate", { entry });
            QVERIFY2(!complaint, qPrintable(complaint.value_or(QString())));
            const QString mark = machine.path("started");
            QFile::remove(mark);
            qputenv("LUMIPANE_TEST_MARK", QFile::encodeName(mark));
            const auto failure = runTool("gio", { "launch", entry, picture });
            QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
            QTRY_VERIFY_WITH_TIMEOUT(readBytes(mark).count('\n') == 2, 10000);
            QCOMPARE(QString::fromUtf8(readBytes(mark)), "--view\n" + picture + "\n");
        }
    }
};

QTEST_GUILESS_MAIN(TestInstallation)
#include "test_installation.moc"
