#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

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

QString errorText(std::errc e) { return systemErrorText(std::make_error_code(e)); }

// Root is not stopped by permissions; an immutable file stops it. Not every file system has it.
bool makeImmutable(const QString &path, bool on)
{
    return QProcess::execute(QStringLiteral("chattr"), { on ? QStringLiteral("+i") : QStringLiteral("-i"), path }) == 0;
}

// A folder on a file system other than the one of the temporary folders, if there is one.
QString otherFileSystemRoot(const QString &than)
{
    struct stat a, b;
    if (::stat(QFile::encodeName(than).constData(), &a) != 0)
        return {};
    for (const char *candidate : { "/dev/shm", "/run/user" }) {
        if (::stat(candidate, &b) == 0 && a.st_dev != b.st_dev && QFileInfo(QString::fromLatin1(candidate)).isWritable())
            return QString::fromLatin1(candidate);
    }
    return {};
}

} // namespace

class TestFileOperations : public QObject
{
    Q_OBJECT

    std::optional<QTemporaryDir> m_dir;
    ScriptedPrompts m_prompts;
    Options m_options;
    std::optional<PictureFileOperations> m_ops;

    QString path(const QString &name) const { return m_dir->filePath(name); }
    QString write(const QString &name, const QByteArray &bytes) const
    {
        return test::writeBytes(path(name), bytes);
    }

private slots:
    void init()
    {
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
        m_prompts.clear();
        m_options = Options();
        m_ops.emplace(m_prompts, m_options);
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
        QTest::newRow("jpeg") << "a.jpeg" << "jpeg";
        QTest::newRow("upper case") << "b.JPEG" << "JPEG";
        QTest::newRow("mixed case") << "Pic.Gif" << "Gif";
        QTest::newRow("no extension") << "README" << "";
        QTest::newRow("dotted folder") << "my.pics/photo" << "";
        QTest::newRow("two dots") << "x.tar.gif" << "gif";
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
        QCOMPARE(entriesOf(QFileInfo(source).absolutePath()), QStringList { QFileInfo(source).fileName() });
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
            const QStringList overwrite { moving ? QStringLiteral("File already exists. Do you want to overwrite it?")
                                                 : QStringLiteral("File already exists. Do you want to overwirte it?") };
            const char *op = moving ? "move" : "copy";
            QTest::addRow("%s, new target", op) << moving << false << true << false << true << true << QStringList {};
            QTest::addRow("%s, existing, yes", op) << moving << true << true << true << true << true << overwrite;
            QTest::addRow("%s, existing, no", op) << moving << true << true << false << false << false << overwrite;
            QTest::addRow("%s, existing, not asked", op) << moving << true << false << false << true << true << QStringList {};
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
        QCOMPARE(moving ? m_ops->movePictureFile(source, ask) : m_ops->copyPictureFile(source, ask), ran);
        QStringList asked;
        for (const auto &r : m_prompts.records())
            if (r.kind == Kind::Confirm)
                asked << r.text;
        QCOMPARE(asked, questions);
        QVERIFY(m_prompts.errors().isEmpty());
        QCOMPARE(contentOf(source), moving && replaced ? QByteArray("<missing>") : photo);
        QCOMPARE(contentOf(target), replaced ? photo : QByteArray(targetExists ? "old" : "<missing>"));
        QCOMPARE(entriesOf(path(QStringLiteral("sub dir"))).size(), replaced || targetExists ? 1 : 0);
    }

    void copyOntoItselfKeepsTheFile()
    {
        const QString source = write(QStringLiteral("self.gif"), "precious");
        m_prompts.answer(QDir(m_dir->path()).filePath(QStringLiteral("./self.gif")));
        m_prompts.answerYes();
        QVERIFY(m_ops->copyPictureFile(source, true));
        QCOMPARE(m_prompts.errors(), QStringList { errorText(std::errc::file_exists) });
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
        QCOMPARE(copyFileReplacing(QStringLiteral("/proc/self/mem"), target), std::make_error_code(std::errc::io_error));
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
        QVERIFY(::link(QFile::encodeName(source).constData(), QFile::encodeName(path(QStringLiteral("link.gif"))).constData()) == 0);
        m_prompts.answer(m_dir->path() + QLatin1Char('/') + targetName);
        m_prompts.answerYes();
        QVERIFY(!m_ops->movePictureFile(source, true));
        QCOMPARE(m_prompts.errors(), QStringList { QStringLiteral("The source and the destination files are the same") });
        QCOMPARE(m_prompts.records().size(), 2);  // no overwrite question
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

    void moveAcrossFileSystems()
    {
        const QString otherRoot = otherFileSystemRoot(m_dir->path());
        if (otherRoot.isEmpty())
            QSKIP("no second file system to move across");
        QTemporaryDir other(otherRoot + QStringLiteral("/lumipane-test-XXXXXX"));
        QVERIFY(other.isValid());
        const QByteArray photo(5 << 20, 'P');
        const QString source = test::writeBytes(other.filePath(QStringLiteral("photo ä.jpg")), photo);
        const QString target = path(QStringLiteral("photo ä.jpg"));
        QCOMPARE(moveFileTo(source, target), std::error_code());
        QVERIFY(!QFile::exists(source));
        QCOMPARE(contentOf(target), photo);
        QCOMPARE(entriesOf(m_dir->path()), QStringList { QStringLiteral("photo ä.jpg") });

        // A copy that fails half-way leaves no target behind.
        QCOMPARE(moveFileTo(QStringLiteral("/proc/self/mem"), path(QStringLiteral("mem.gif"))),
                 std::make_error_code(std::errc::io_error));
        QCOMPARE(entriesOf(m_dir->path()), QStringList { QStringLiteral("photo ä.jpg") });
    }
};

QTEST_GUILESS_MAIN(TestFileOperations)
#include "test_file_operations.moc"
