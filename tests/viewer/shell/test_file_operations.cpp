#include <csignal>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QUrl>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shared/files/directory_listing.h"
#include "shared/files/native_names.h"
#include "support/scripted_prompts.h"
#include "support/test_environment.h"
#include "viewer/settings/options.h"
#include "viewer/shell/file_operations.h"

using namespace lumipane;
using lumipane::test::ScriptedPrompts;
using Kind = ScriptedPrompts::Kind;

Q_DECLARE_METATYPE(lumipane::test::ScriptedPrompts::Kind)

namespace {

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList entriesOf(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QString errorText(std::errc e)
{
    return systemErrorText(std::make_error_code(e));
}

// Root is not stopped by permissions; an immutable file stops it. Not every file system has it.
bool makeImmutable(const QString &path, bool on)
{
    return QProcess::execute(
               QStringLiteral("chattr"), { on ? QStringLiteral("+i") : QStringLiteral("-i"), path })
        == 0;
}

// A folder on a file system other than the one of the temporary folders, if there is one.
QString otherFileSystemRoot(const QString &than)
{
    struct stat a, b;
    if (::stat(QFile::encodeName(than).constData(), &a) != 0)
        return {};
    for (const char *candidate : { "/dev/shm", "/run/user" }) {
        if (::stat(candidate, &b) == 0 && a.st_dev != b.st_dev
            && QFileInfo(QString::fromLatin1(candidate)).isWritable())
            return QString::fromLatin1(candidate);
    }
    return {};
}

// The file system's own names in a folder, sorted.
QList<QByteArray> nativeEntriesOf(const QString &dir)
{
    QList<QByteArray> names;
    if (DIR *d = ::opendir(QFile::encodeName(dir).constData())) {
        while (const dirent *e = ::readdir(d)) {
            if (qstrcmp(e->d_name, ".") != 0 && qstrcmp(e->d_name, "..") != 0)
                names << QByteArray(e->d_name);
        }
        ::closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// True when the process holds a file open inside the folder (its copy under way).
bool holdsFileIn(qint64 pid, const QString &folder)
{
    QDirIterator fds(QStringLiteral("/proc/%1/fd").arg(pid), QDir::AllEntries | QDir::System);
    while (fds.hasNext()) {
        if (QFile::symLinkTarget(fds.next()).startsWith(folder + QLatin1Char('/')))
            return true;
    }
    return false;
}

} // namespace

class TestFileOperations : public QObject
{
    Q_OBJECT

    std::optional<test::TempSettings> m_home;
    std::optional<test::ScratchFolder> m_dir;
    ScriptedPrompts m_prompts;
    Options m_options;
    QString m_lastTargetFolder;
    std::optional<PictureFileOperations> m_ops;

    QString path(const QString &name) const { return m_dir->filePath(name); }
    QString write(const QString &name, const QByteArray &bytes) const
    {
        return test::writeBytes(path(name), bytes);
    }

private slots:
    void initTestCase() { test::limitRunawayFileUse(); }

    void init()
    {
        m_home.emplace();
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
        m_prompts.clear();
        m_options = Options();
        // Deleting for good; the trash has tests of its own.
        m_options.setDeleteToTrash(false);
        m_lastTargetFolder.clear();
        m_ops.emplace(m_prompts, m_options, m_lastTargetFolder);
    }

    void deleteFile_data()
    {
        QTest::addColumn<bool>("delConf");
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<bool>("ran");
        QTest::addColumn<QStringList>("prompts");
        const QString question = QStringLiteral("Are you sure you want to delete %1?");
        QTest::newRow("confirmed") << true << true << true << QStringList { question };
        QTest::newRow("declined") << true << false << false << QStringList { question };
        QTest::newRow("no confirmation") << false << false << true << QStringList {};
    }

    void deleteFile()
    {
        QFETCH(bool, delConf);
        QFETCH(bool, answerYes);
        QFETCH(bool, ran);
        QFETCH(QStringList, prompts);
        const QString source = write(QStringLiteral("a photo é.gif"), "gif");
        m_options.setConfirmDelete(delConf);
        answerYes ? m_prompts.answerYes() : m_prompts.answerNo();
        QCOMPARE(m_ops->deletePictureFile(source), ran);
        for (QString &p : prompts)
            p = p.arg(source);
        QCOMPARE(m_prompts.texts(), prompts);
        QCOMPARE(QFile::exists(source), !ran);
    }

    // Deleted pictures go to the freedesktop trash, with an info file that leads back, and the
    // question's default button is No, so Enter alone deletes nothing.
    void deleteToTrash_data()
    {
        QTest::addColumn<bool>("delConf");
        QTest::newRow("confirmed") << true;
        QTest::newRow("no confirmation") << false;
    }

    void deleteToTrash()
    {
        QFETCH(bool, delConf);
        const QString name = QStringLiteral("a photo é.gif");
        const QString source = write(name, "gif bytes");
        m_options.setDeleteToTrash(true);
        m_options.setConfirmDelete(delConf);
        if (delConf)
            m_prompts.answerYes();
        QVERIFY(m_ops->deletePictureFile(source));
        QCOMPARE(m_prompts.errors(), QStringList {});
        if (delConf) {
            QCOMPARE(m_prompts.records().size(), 1);
            QCOMPARE(m_prompts.records()[0].defaultButton, PromptButton::No);
        }
        QVERIFY(!QFile::exists(source));
        const QString trash = m_home->home() + QStringLiteral("/.local/share/Trash");
        QCOMPARE(contentOf(trash + QStringLiteral("/files/") + name), QByteArray("gif bytes"));
        const QByteArray info
            = contentOf(trash + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo"));
        QVERIFY2(info.startsWith("[Trash Info]\n"), info.constData());
        // The path a trash reader restores to (it decodes URI escapes).
        const QByteArray pathLine = info.mid(info.indexOf("\nPath=") + 6).split('\n').value(0);
        QCOMPARE(QUrl::fromPercentEncoding(pathLine), source);
        QVERIFY2(info.contains("\nDeletionDate="), info.constData());
    }

    // A name that is a symbolic link to a file on another volume: the link itself goes to the
    // trash, as file managers do, and the file it leads to stays where it is.
    void linkToAnotherVolumeGoesToTheTrash()
    {
        test::SmallFileSystem volume("1m");
        if (!volume.mounted)
            QSKIP("this machine does not let the test mount a small file system");
        const QString target
            = test::writeBytes(volume.dir.filePath(QStringLiteral("a.gif")), "gif");
        const QString link = path(QStringLiteral("link.gif"));
        QVERIFY(QFile::link(target, link));
        m_options.setDeleteToTrash(true);
        m_options.setConfirmDelete(false);
        QVERIFY(m_ops->deletePictureFile(link));
        QCOMPARE(m_prompts.errors(), QStringList {});
        QVERIFY(!QFileInfo(link).isSymLink());
        QCOMPARE(contentOf(target), QByteArray("gif"));
        const QString trash = m_home->home() + QStringLiteral("/.local/share/Trash");
        QCOMPARE(QFileInfo(trash + QStringLiteral("/files/link.gif")).symLinkTarget(), target);
        const QByteArray info = contentOf(trash + QStringLiteral("/info/link.gif.trashinfo"));
        QVERIFY2(info.startsWith("[Trash Info]\n"), info.constData());
        const QByteArray pathLine = info.mid(info.indexOf("\nPath=") + 6).split('\n').value(0);
        QCOMPARE(QUrl::fromPercentEncoding(pathLine), link);
        QVERIFY2(info.contains("\nDeletionDate="), info.constData());
        QCOMPARE(entriesOf(volume.dir.path()), QStringList { QStringLiteral("a.gif") });
    }

    // What cannot go to the trash stays where it was, and the error box says why.
    void trashRefusalLosesNothing()
    {
        m_options.setDeleteToTrash(true);
        m_options.setConfirmDelete(false);
        QVERIFY(m_ops->deletePictureFile(path(QStringLiteral("gone.gif"))));
        // A file that is gone reads as a delete says it.
        QCOMPARE(
            m_prompts.errors(), QStringList { errorText(std::errc::no_such_file_or_directory) });
        // A name that is not UTF-8: Qt would reach another file by it.
        const QByteArray latin1 = QFile::encodeName(m_dir->path()) + "/caf\xe9.gif";
        test::writeBytesAtNative(latin1, "gif");
        QVERIFY(m_ops->deletePictureFile(nameFromNative(latin1)));
        QCOMPARE(m_prompts.errors().size(), 2);
        QVERIFY2(m_prompts.errors()[1].startsWith(QStringLiteral("Cannot move ")),
            qPrintable(m_prompts.errors()[1]));
        QCOMPARE(nativeEntriesOf(m_dir->path()), QList<QByteArray> { "caf\xe9.gif" });
    }

    // On a read-only volume the error box gives that reason, whether the file goes to the trash
    // or for good, and the file stays.
    void deleteOnAReadOnlyVolume_data()
    {
        QTest::addColumn<bool>("toTrash");
        QTest::newRow("to the trash") << true;
        QTest::newRow("for good") << false;
    }

    void deleteOnAReadOnlyVolume()
    {
        QFETCH(bool, toTrash);
        test::SmallFileSystem volume("1m");
        if (!volume.mounted)
            QSKIP("this machine does not let the test mount a small file system");
        const QString source
            = test::writeBytes(volume.dir.filePath(QStringLiteral("a.gif")), "gif");
        QVERIFY(volume.makeReadOnly());
        m_options.setDeleteToTrash(toTrash);
        m_options.setConfirmDelete(false);
        QVERIFY(m_ops->deletePictureFile(source));
        QCOMPARE(m_prompts.errors(), QStringList { errorText(std::errc::read_only_file_system) });
        QCOMPARE(contentOf(source), QByteArray("gif"));
    }

    void deleteRefusedShowsTheSystemText()
    {
        // A path through a regular file cannot be deleted, not even by root.
        write(QStringLiteral("plain"), "x");
        m_options.setConfirmDelete(false);
        QVERIFY(m_ops->deletePictureFile(path(QStringLiteral("plain/a.gif"))));
        QCOMPARE(m_prompts.errors(), QStringList { errorText(std::errc::not_a_directory) });
        QVERIFY(m_ops->deletePictureFile(path(QStringLiteral("gone.gif"))));
        QCOMPARE(m_prompts.errors().last(), errorText(std::errc::no_such_file_or_directory));
        QCOMPARE(contentOf(path(QStringLiteral("plain"))), QByteArray("x"));
    }

    void saveDialogOffersTheSourceExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("extension");
        // As written: names differ by case, and g3.GIF is another file than g3.gif.
        QTest::newRow("jpeg") << "a.jpeg"
                              << "jpeg";
        QTest::newRow("upper case") << "b.JPEG"
                                    << "JPEG";
        QTest::newRow("mixed case") << "Pic.Gif"
                                    << "Gif";
        QTest::newRow("no extension") << "README"
                                      << "";
        QTest::newRow("dotted folder") << "my.pics/photo"
                                       << "";
        QTest::newRow("two dots") << "x.tar.gif"
                                  << "gif";
    }

    void saveDialogOffersTheSourceExtension()
    {
        QFETCH(QString, name);
        QFETCH(QString, extension);
        const QString source = write(name, "x");
        m_prompts.answerCancel();
        QVERIFY(!m_ops->copyPictureFile(source, true));
        m_prompts.answerCancel();
        QVERIFY(!m_ops->movePictureFile(source, true));
        const QString mask
            = extension.isEmpty() ? QStringLiteral("*") : QStringLiteral("*.") + extension;
        const QString filter = mask + QLatin1Char('|') + mask;
        const auto &records = m_prompts.records();
        QCOMPARE(records.size(), 2);
        QCOMPARE(records[0].kind, Kind::SaveFile);
        QCOMPARE(records[0].text, QStringLiteral("Copy File To...."));
        QCOMPARE(records[1].text, QStringLiteral("Move File To...."));
        for (const auto &r : records) {
            QCOMPARE(r.detail, filter);
            QCOMPARE(r.extra, extension);
        }
        QCOMPARE(contentOf(source), QByteArray("x"));
        QCOMPARE(entriesOf(QFileInfo(source).absolutePath()),
            QStringList { QFileInfo(source).fileName() });
    }

    // The dialogs start from the file's own name, first beside it, then in the folder the last
    // copy or move went to; a cancelled dialog moves nothing.
    void saveDialogSuggestsTheNameInTheLastFolder()
    {
        const QString source = write("Schloß am See.jpg", "x");
        QVERIFY(QDir(m_dir->path()).mkdir("other"));
        m_prompts.answerCancel();
        QVERIFY(!m_ops->copyPictureFile(source, true));
        m_prompts.answer(path("other/copy.jpg"));
        QVERIFY(m_ops->copyPictureFile(source, true));
        m_prompts.answerCancel();
        QVERIFY(!m_ops->movePictureFile(source, true));
        const auto &records = m_prompts.records();
        QCOMPARE(records.size(), 3);
        QCOMPARE(records[0].suggested, path("Schloß am See.jpg"));
        QCOMPARE(records[1].suggested, path("Schloß am See.jpg"));
        QCOMPARE(records[2].suggested, path("other/Schloß am See.jpg"));
        QCOMPARE(contentOf(path("other/copy.jpg")), QByteArray("x"));
        QCOMPARE(contentOf(source), QByteArray("x"));
    }

    void copyOrMove_data()
    {
        QTest::addColumn<bool>("moving");
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<bool>("ask");
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<bool>("ran");
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<QStringList>("questions");
        for (const bool moving : { false, true }) {
            const QStringList overwrite { moving
                    ? QStringLiteral("File already exists. Do you want to overwrite it?")
                    : QStringLiteral("File already exists. Do you want to overwirte it?") };
            const char *op = moving ? "move" : "copy";
            QTest::addRow("%s, new target", op)
                << moving << false << true << false << true << true << QStringList {};
            QTest::addRow("%s, existing, yes", op)
                << moving << true << true << true << true << true << overwrite;
            QTest::addRow("%s, existing, no", op)
                << moving << true << true << false << false << false << overwrite;
            QTest::addRow("%s, existing, not asked", op)
                << moving << true << false << false << true << true << QStringList {};
        }
    }

    void copyOrMove()
    {
        QFETCH(bool, moving);
        QFETCH(bool, targetExists);
        QFETCH(bool, ask);
        QFETCH(bool, answerYes);
        QFETCH(bool, ran);
        QFETCH(bool, replaced);
        QFETCH(QStringList, questions);
        const QByteArray photo(3 << 20, 'S');
        const QString source = write(QStringLiteral("sübject one.jpg"), photo);
        const QString target = path(QStringLiteral("sub dir/copy of.jpg"));
        QDir().mkpath(path(QStringLiteral("sub dir")));
        if (targetExists)
            write(QStringLiteral("sub dir/copy of.jpg"), "old");
        m_prompts.answer(target);
        answerYes ? m_prompts.answerYes() : m_prompts.answerNo();
        QCOMPARE(moving ? m_ops->movePictureFile(source, ask) : m_ops->copyPictureFile(source, ask),
            ran);
        QStringList asked;
        for (const auto &r : m_prompts.records())
            if (r.kind == Kind::Confirm)
                asked << r.text;
        QCOMPARE(asked, questions);
        QVERIFY(m_prompts.errors().isEmpty());
        QCOMPARE(contentOf(source), moving && replaced ? QByteArray("<missing>") : photo);
        QCOMPARE(
            contentOf(target), replaced ? photo : QByteArray(targetExists ? "old" : "<missing>"));
        QCOMPARE(
            entriesOf(path(QStringLiteral("sub dir"))).size(), replaced || targetExists ? 1 : 0);
    }

    void copyOntoItselfKeepsTheFile()
    {
        const QString source = write(QStringLiteral("self.gif"), "precious");
        m_prompts.answer(QDir(m_dir->path()).filePath(QStringLiteral("./self.gif")));
        m_prompts.answerYes();
        QVERIFY(m_ops->copyPictureFile(source, true));
        QCOMPARE(m_prompts.errors(),
            QStringList { QStringLiteral("The source and the destination files are the same") });
        QCOMPARE(contentOf(source), QByteArray("precious"));
        QCOMPARE(entriesOf(m_dir->path()), QStringList { QStringLiteral("self.gif") });
    }

    void copyRefusedShowsTheSystemText()
    {
        const QString source = write(QStringLiteral("a.bmp"), "bmp");
        write(QStringLiteral("plain"), "x");
        m_prompts.answer(path(QStringLiteral("plain/a.bmp")));
        QVERIFY(m_ops->copyPictureFile(source, true));
        QCOMPARE(m_prompts.errors(), QStringList { errorText(std::errc::not_a_directory) });
        QCOMPARE(contentOf(source), QByteArray("bmp"));
    }

    void failedCopyKeepsTheOldTarget()
    {
        // Reading this file fails after the copy has begun.
        const QString target = write(QStringLiteral("target.gif"), "old");
        QCOMPARE(copyFileReplacing(QStringLiteral("/proc/self/mem"), target),
            std::make_error_code(std::errc::io_error));
        QCOMPARE(contentOf(target), QByteArray("old"));
        QCOMPARE(entriesOf(m_dir->path()), QStringList { QStringLiteral("target.gif") });
        QCOMPARE(copyFileReplacing(path(QStringLiteral("missing.gif")), target),
            std::make_error_code(std::errc::no_such_file_or_directory));
        QCOMPARE(contentOf(target), QByteArray("old"));
    }

    void moveOntoTheSameFile_data()
    {
        QTest::addColumn<QString>("targetName");
        QTest::newRow("same path") << "a.gif";
        QTest::newRow("same path, spelled otherwise") << "./sub/../a.gif";
        QTest::newRow("hard link") << "link.gif";
    }

    void moveOntoTheSameFile()
    {
        QFETCH(QString, targetName);
        const QString source = write(QStringLiteral("a.gif"), "gif");
        QDir().mkpath(path(QStringLiteral("sub")));
        QVERIFY(::link(QFile::encodeName(source).constData(),
                    QFile::encodeName(path(QStringLiteral("link.gif"))).constData())
            == 0);
        m_prompts.answer(m_dir->path() + QLatin1Char('/') + targetName);
        m_prompts.answerYes();
        QVERIFY(!m_ops->movePictureFile(source, true));
        QCOMPARE(m_prompts.errors(),
            QStringList { QStringLiteral("The source and the destination files are the same") });
        QCOMPARE(m_prompts.records().size(), 2); // no overwrite question
        QCOMPARE(contentOf(source), QByteArray("gif"));
        QCOMPARE(contentOf(path(QStringLiteral("link.gif"))), QByteArray("gif"));
    }

    void moveRefusedShowsTheSystemText()
    {
        const QString source = write(QStringLiteral("README"), "readme");
        write(QStringLiteral("plain"), "x");
        m_prompts.answer(path(QStringLiteral("plain/README")));
        QVERIFY(m_ops->movePictureFile(source, true));
        QCOMPARE(m_prompts.errors(), QStringList { errorText(std::errc::not_a_directory) });
        QCOMPARE(contentOf(source), QByteArray("readme"));
    }

    void moveStopsWhenTheOldTargetCannotBeDeleted()
    {
        const QString source = write(QStringLiteral("a.gif"), "new");
        const QString target = write(QStringLiteral("b.gif"), "old");
        if (!makeImmutable(target, true))
            QSKIP("no immutable files on this file system (chattr +i)");
        m_prompts.answer(target);
        m_prompts.answerYes();
        const bool ran = m_ops->movePictureFile(source, true);
        makeImmutable(target, false);
        QVERIFY(ran);
        QCOMPARE(m_prompts.errors(), QStringList { errorText(std::errc::operation_not_permitted) });
        QCOMPARE(contentOf(source), QByteArray("new"));
        QCOMPARE(contentOf(target), QByteArray("old"));
    }

    // Reading a pipe waits for a writer; reading /dev/zero never ends and would fill the disk.
    void pipesAndDevicesAreNeitherCopiedNorMoved_data()
    {
        QTest::addColumn<bool>("moving");
        QTest::addColumn<bool>("pipe");
        for (const bool moving : { false, true }) {
            QTest::addRow("%s a named pipe", moving ? "move" : "copy") << moving << true;
            QTest::addRow("%s a link to /dev/zero", moving ? "move" : "copy") << moving << false;
        }
    }

    void pipesAndDevicesAreNeitherCopiedNorMoved()
    {
        QFETCH(bool, moving);
        QFETCH(bool, pipe);
        const QString source = path(QStringLiteral("x.jpg"));
        std::optional<test::NamedPipe> fifo;
        if (pipe)
            fifo.emplace(source);
        else
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), source));
        m_prompts.answer(path(QStringLiteral("copy.jpg")));
        QVERIFY(
            moving ? m_ops->movePictureFile(source, true) : m_ops->copyPictureFile(source, true));
        QCOMPARE(m_prompts.errors(), QStringList { QStringLiteral("Not a regular file") });
        QCOMPARE(nativeEntriesOf(m_dir->path()), QList<QByteArray> { "x.jpg" });
        QVERIFY(!fifo || !fifo->rescued());
    }

    // A move that fails keeps the file it was to replace: here the source does not fit.
    void moveOntoAFullFileSystemKeepsTheOldTarget()
    {
        test::SmallFileSystem small("1m");
        if (!small.mounted)
            QSKIP("this machine does not let the test mount a small file system");
        const QByteArray old(700 << 10, 'O');
        const QString target = test::writeBytes(small.dir.filePath(QStringLiteral("old.jpg")), old);
        const QByteArray photo(1536 << 10, 'N');
        const QString source = write(QStringLiteral("photo.jpg"), photo);
        m_prompts.answer(target);
        QVERIFY(m_ops->movePictureFile(source, false));
        QCOMPARE(m_prompts.errors(), QStringList { errorText(std::errc::no_space_on_device) });
        QCOMPARE(contentOf(target), old);
        QCOMPARE(contentOf(source), photo);
        QCOMPARE(entriesOf(small.dir.path()), QStringList { QStringLiteral("old.jpg") });
    }

    void moveOfAVanishedSourceKeepsTheOldTarget()
    {
        const QString target = write(QStringLiteral("b.gif"), "old");
        m_prompts.answer(target);
        m_prompts.answerYes();
        QVERIFY(m_ops->movePictureFile(path(QStringLiteral("gone.gif")), true));
        QCOMPARE(
            m_prompts.errors(), QStringList { errorText(std::errc::no_such_file_or_directory) });
        QCOMPARE(contentOf(target), QByteArray("old"));
    }

    // A copy killed part-way leaves neither a cut target nor a temporary file beside it.
    void copyKilledPartWayLeavesNothing_data()
    {
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("new target") << false;
        QTest::newRow("existing target") << true;
    }

    void copyKilledPartWayLeavesNothing()
    {
        QFETCH(bool, targetExists);
        // A large sparse source takes long enough to copy that the copy can be caught under way.
        const QString source = write(QStringLiteral("big.jpg"), QByteArray());
        QVERIFY(::truncate(QFile::encodeName(source).constData(), 128 << 20) == 0);
        const QString folder = path(QStringLiteral("out"));
        QDir().mkpath(folder);
        const QString target = folder + QStringLiteral("/copy.jpg");
        if (targetExists)
            test::writeBytes(target, "old");
        bool caught = false;
        for (int attempt = 0; attempt < 5 && !caught; ++attempt) {
            QProcess tool;
            tool.start(QStringLiteral(COPY_FILE_TOOL), { source, target });
            QVERIFY(tool.waitForStarted());
            QElapsedTimer waited;
            waited.start();
            while (tool.state() == QProcess::Running && waited.elapsed() < 20000 && !caught) {
                if (holdsFileIn(tool.processId(), folder)) {
                    ::kill(pid_t(tool.processId()), SIGKILL);
                    caught = true;
                }
            }
            tool.waitForFinished();
            if (!caught && targetExists)
                test::writeBytes(target, "old");
            else if (!caught)
                QFile::remove(target);
        }
        if (!caught)
            QSKIP("every copy ended before it could be caught");
        QCOMPARE(entriesOf(folder),
            targetExists ? QStringList { QStringLiteral("copy.jpg") } : QStringList {});
        if (targetExists)
            QCOMPARE(contentOf(target), QByteArray("old"));
    }

    // Any name the file system takes (255 bytes) works as a target.
    void longTargetNames_data()
    {
        QTest::addColumn<bool>("moving");
        QTest::addColumn<bool>("across");
        QTest::newRow("copy") << false << false;
        QTest::newRow("move") << true << false;
        QTest::newRow("move across file systems") << true << true;
    }

    void longTargetNames()
    {
        QFETCH(bool, moving);
        QFETCH(bool, across);
        std::optional<test::ScratchFolder> other;
        if (across) {
            const QString otherRoot = otherFileSystemRoot(m_dir->path());
            if (otherRoot.isEmpty())
                QSKIP("no second file system to move across");
            other.emplace(otherRoot + QStringLiteral("/lumipane-test-XXXXXX"));
        }
        const QByteArray photo(300 << 10, 'L');
        const QString source
            = test::writeBytes((other ? other->path() : m_dir->path()) + "/short.jpg", photo);
        const QString name = QString(246, QLatin1Char('n')) + QStringLiteral(".jpg");
        QCOMPARE(QFile::encodeName(name).size(), 250);
        const QString target = path(name);
        m_prompts.answer(target);
        QVERIFY(
            moving ? m_ops->movePictureFile(source, true) : m_ops->copyPictureFile(source, true));
        QCOMPARE(m_prompts.errors(), QStringList {});
        QCOMPARE(contentOf(target), photo);
        QCOMPARE(QFile::exists(source), !moving);
    }

    // A name that is not UTF-8 is copied, moved and deleted by the file system's own bytes.
    void namesThatAreNotUtf8_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QList<QByteArray>>("after");
        QTest::newRow("copy") << "copy"
                              << QList<QByteArray> { "caf\xe9.jpg", "copy of caf\xe9.jpg" };
        QTest::newRow("move") << "move" << QList<QByteArray> { "copy of caf\xe9.jpg" };
        QTest::newRow("delete") << "delete" << QList<QByteArray> {};
    }

    void namesThatAreNotUtf8()
    {
        QFETCH(QString, operation);
        QFETCH(QList<QByteArray>, after);
        test::writeBytesAtNative(QFile::encodeName(m_dir->path()) + "/caf\xe9.jpg", "photo");
        const QStringList listed
            = listMatchingFiles(m_dir->path(), NameMask(QStringLiteral("*.jpg")));
        QCOMPARE(listed.size(), 1);
        const QString source = m_dir->path() + QLatin1Char('/') + listed[0];
        m_prompts.answer(m_dir->path() + QStringLiteral("/copy of ") + listed[0]);
        m_options.setConfirmDelete(false);
        if (operation == QLatin1String("copy"))
            QVERIFY(m_ops->copyPictureFile(source, true));
        else if (operation == QLatin1String("move"))
            QVERIFY(m_ops->movePictureFile(source, true));
        else
            QVERIFY(m_ops->deletePictureFile(source));
        QCOMPARE(m_prompts.errors(), QStringList {});
        QCOMPARE(nativeEntriesOf(m_dir->path()), after);
    }

    void moveAcrossFileSystems()
    {
        const QString otherRoot = otherFileSystemRoot(m_dir->path());
        if (otherRoot.isEmpty())
            QSKIP("no second file system to move across");
        test::ScratchFolder other(otherRoot + QStringLiteral("/lumipane-test-XXXXXX"));
        QVERIFY(other.isValid());
        const QByteArray photo(5 << 20, 'P');
        const QString source
            = test::writeBytes(other.filePath(QStringLiteral("photo ä.jpg")), photo);
        const QString target = path(QStringLiteral("photo ä.jpg"));
        QCOMPARE(moveFileReplacing(source, target), std::error_code());
        QVERIFY(!QFile::exists(source));
        QCOMPARE(contentOf(target), photo);
        QCOMPARE(entriesOf(m_dir->path()), QStringList { QStringLiteral("photo ä.jpg") });

        // A copy that fails half-way leaves no target behind.
        QCOMPARE(
            moveFileReplacing(QStringLiteral("/proc/self/mem"), path(QStringLiteral("mem.gif"))),
            std::make_error_code(std::errc::io_error));
        QCOMPARE(entriesOf(m_dir->path()), QStringList { QStringLiteral("photo ä.jpg") });
    }
};

QTEST_GUILESS_MAIN(TestFileOperations)
#include "test_file_operations.moc"
