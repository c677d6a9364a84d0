#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shared/files/file_replacement.h"
#include "support/test_environment.h"

using namespace lumipane;
using namespace lumipane::test;

namespace {

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

bool setAge(const QString &path, time_t seconds)
{
    const time_t then = ::time(nullptr) - seconds;
    const timespec times[2] = { { then, 0 }, { then, 0 } };
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW)
        == 0;
}

constexpr time_t twoHours = 2 * 60 * 60;

} // namespace

class TestFileReplacement : public QObject
{
    Q_OBJECT

private slots:
    // The name is replaced; a file a link of that name leads to is never written.
    void replacesALinkItself()
    {
        QTemporaryDir dir;
        const QString precious = writeBytes(dir.filePath("precious.txt"), "precious");
        const QString name = dir.filePath("shared/Lumipane");
        QDir().mkpath(dir.filePath("shared"));
        QVERIFY(QFile::link(precious, name));
        QVERIFY(!replaceFileContent(name, "new", 0640));
        QCOMPARE(readBytes(precious), QByteArray("precious"));
        QVERIFY(!QFileInfo(name).isSymLink());
        QCOMPARE(readBytes(name), QByteArray("new"));
        struct stat info;
        QVERIFY(::stat(QFile::encodeName(name).constData(), &info) == 0);
        QCOMPARE(info.st_mode & 07777, 0640u);
        QCOMPARE(entriesOf(dir.filePath("shared")), QStringList { "Lumipane" });
    }

    // Only our own names, as our writers make them, of regular files of this user that nothing
    // has written for an hour: a save running now and every file of the user's stay.
    void removesOnlyOwnLeftovers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("removed");
        QTest::newRow("hidden copy") << ".lumipane-1x2b9q0zz"
                                     << "old" << true;
        QTest::newRow("hidden copy being written") << ".lumipane-1x2b9q0zz"
                                                   << "fresh" << false;
        QTest::newRow("saved file's leftover") << "shortcuts.cfg.aB3dE9"
                                               << "old" << true;
        QTest::newRow("saved file's leftover being written") << "shortcuts.cfg.aB3dE9"
                                                             << "fresh" << false;
        QTest::newRow("user's file named alike") << "photo.jpg.abc123"
                                                 << "old" << false;
        QTest::newRow("five random letters") << "shortcuts.cfg.aB3dE"
                                             << "old" << false;
        QTest::newRow("seven random letters") << "shortcuts.cfg.aB3dE9x"
                                              << "old" << false;
        QTest::newRow("not a letter") << "shortcuts.cfg.aB3-E9"
                                      << "old" << false;
        QTest::newRow("saved file itself") << "shortcuts.cfg"
                                           << "old" << false;
        QTest::newRow("capitals after our prefix") << ".lumipane-1X2B"
                                                   << "old" << false;
        QTest::newRow("our prefix alone") << ".lumipane-"
                                          << "old" << false;
        QTest::newRow("a link of our name") << ".lumipane-1x2b"
                                            << "link" << false;
        QTest::newRow("a folder of our name") << ".lumipane-1x2b"
                                              << "folder" << false;
        QTest::newRow("another user's") << ".lumipane-1x2b"
                                        << "foreign" << false;
    }

    void removesOnlyOwnLeftovers()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(bool, removed);
        if (kind == "foreign" && ::geteuid() != 0)
            QSKIP("giving a file to another user needs root");
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        const QString elsewhere = writeBytes(dir.filePath("elsewhere/file"), "kept");
        if (kind == "link")
            QVERIFY(QFile::link(elsewhere, path));
        else if (kind == "folder")
            QVERIFY(QDir().mkpath(path));
        else
            writeBytes(path, "partial");
        if (kind == "foreign")
            QVERIFY(::chown(QFile::encodeName(path).constData(), 4242, 4242) == 0);
        QVERIFY(setAge(path, kind == "fresh" ? 60 : twoHours));
        QVERIFY(setAge(elsewhere, twoHours));

        removeLeftovers(dir.path(), [](QByteArrayView saved) { return saved == "shortcuts.cfg"; });
        QCOMPARE(QFileInfo(path).exists() || QFileInfo(path).isSymLink(), !removed);
        QCOMPARE(readBytes(elsewhere), QByteArray("kept"));
    }

    // QSaveFile writes beside the file a link leads to; that is where its leftovers are.
    void leftoversBesideALinkedFile()
    {
        QTemporaryDir dir;
        const QString real = writeBytes(dir.filePath("dotfiles/shortcuts.cfg"), "[SHORTCUTS]");
        const QString link = dir.filePath("config/shortcuts.cfg");
        QDir().mkpath(dir.filePath("config"));
        QVERIFY(QFile::link(real, link));
        const QString leftover = writeBytes(real + ".Qx81Lm", "[SHORT");
        const QString besideLink = writeBytes(link + ".Qx81Lm", "user's");
        QVERIFY(setAge(leftover, twoHours));
        QVERIFY(setAge(besideLink, twoHours));
        removeLeftoversBeside(link);
        QVERIFY(!QFileInfo::exists(leftover));
        QVERIFY(QFileInfo::exists(besideLink));
    }
};

QTEST_GUILESS_MAIN(TestFileReplacement)
#include "test_file_replacement.moc"
