/*
 * Checks the thumbnail cache by its effects: a test puts a picture into a temporary folder, plants
 * a thumbnail or lets the cache write one, calls loadThumbnailPicture and then looks at the colour
 * it got and at the files on disk. Planted thumbnails and originals are normally filled with
 * different colours, so the colour tells whether the cache was used or the file was decoded. The
 * helpers build thumbnail keys from the picture's present state, so the picture has to be written,
 * and its time set, before they are called. Cases that need root or a mount skip themselves where
 * that is not possible.
 */
#include <atomic>
#include <functional>
#include <thread>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shared/errors/errors.h"
#include "shared/files/native_names.h"
#include "shared/pictures/thumbnail_cache.h"
#include "support/test_environment.h"

using namespace lumipane;
using namespace lumipane::test;

namespace {

// A 600x400 picture scaled into this box is limited by the width and becomes 96x64, the size
// several tests expect. The box is covered by the 128 pixel thumbnails.
const QSize tileBox(96, 77);
// This colour and keptColor lie 200 apart in red and in blue, far more than the tolerance of
// isColor, so lossy JPEG storage cannot make one pass for the other.
const QColor originalColor(200, 0, 0);
const QColor keptColor(0, 0, 200);
// An account that is not the one running the tests.
constexpr uid_t anotherUser = 4242;

// A small file system mounted for one test (a full disk, a read-only folder); needs root.
class ScratchMount
{
public:
    // A failed mount is not reported from here. The caller must ask mounted() before relying on
    // the limits, or the test would run on the ordinary file system.
    ScratchMount(const QString &folder, unsigned long flags, const char *options)
        : m_folder(QFile::encodeName(folder))
    {
        // The mount point has to exist before mount() is called.
        QDir().mkpath(folder);
        m_mounted = ::mount("tmpfs", m_folder.constData(), "tmpfs", flags, options) == 0;
    }
    // Has to run before the surrounding temporary folder is removed, since a folder with something
    // mounted on it cannot be deleted. Declare the mount after the QTemporaryDir, so that it is
    // destroyed first.
    ~ScratchMount()
    {
        // After a failed mount there is nothing of ours to detach.
        if (m_mounted)
            ::umount(m_folder.constData());
    }
    bool mounted() const { return m_mounted; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};

// The mask keeps the permission bits with the setuid, setgid and sticky bits and drops the file
// type. A path that cannot be examined gives 0, which fails a comparison with 0600 or 0700 instead
// of passing unnoticed.
unsigned permissionsOf(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Every file under folder, as paths relative to it.
QStringList filesUnder(const QString &folder)
{
    // Folders show up through their files alone: an empty folder adds nothing, and a missing one
    // gives the same empty list. Hidden is needed to see names that begin with a dot, System to
    // see named pipes and broken links.
    QStringList files;
    QDir dir(folder);
    for (const QFileInfo &entry :
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        // isDir() follows links, so links are ruled out separately. A link to a folder is listed
        // as one name and not entered, which also keeps a circular link from recursing for ever.
        if (entry.isDir() && !entry.isSymLink()) {
            for (const QString &inner : filesUnder(entry.filePath()))
                files << entry.fileName() + QLatin1Char('/') + inner;
        } else {
            files << entry.fileName();
        }
    }
    return files;
}

// The colour at the middle of a picture.
QColor middleColor(const QImage &image)
{
    // The middle stays clear of scaling effects at the borders: for a 96x64 picture it is the
    // pixel (48, 32).
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

bool isColor(const QColor &seen, const QColor &expected)
{
    // JPEG coding and scaling may shift a channel slightly, so exact equality would be too strict.
    // For (200, 0, 0), a seen (197, 3, 1) passes, while a channel that is off by 8 fails.
    return qAbs(seen.red() - expected.red()) < 8 && qAbs(seen.green() - expected.green()) < 8
        && qAbs(seen.blue() - expected.blue()) < 8;
}

// A thumbnail as another program writes it: keptColor, with the given keys.
QByteArray thumbnailBytes(const QSize &size, const QMap<QString, QString> &keys)
{
    // The texts set on the image end up as text entries of the PNG, where a reader finds them
    // under the same keys. PNG is lossless, so the fill colour survives unchanged.
    QImage image(size, QImage::Format_RGB32);
    image.fill(keptColor);
    for (auto key = keys.begin(); key != keys.end(); ++key)
        image.setText(key.key(), key.value());
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return buffer.data();
}

// The keys of a valid thumbnail of path as it is now, for a picture of naturalSize.
QMap<QString, QString> keysOf(const QString &path, const QSize &naturalSize)
{
    // value() throws if there is no stamp, so the picture must exist already. Changing the picture
    // afterwards makes the returned keys out of date.
    const FileStamp stamp = fileStamp(path).value();
    // Width and height are those of the original picture, not of the thumbnail that carries the
    // keys.
    return { { "Thumb::URI", QString::fromLatin1(ThumbnailCache::fileUri(path)) },
        { "Thumb::MTime", QString::number(stamp.modified) },
        { "Thumb::Size", QString::number(stamp.size) },
        { "Thumb::Image::Width", QString::number(naturalSize.width()) },
        { "Thumb::Image::Height", QString::number(naturalSize.height()) } };
}

// Our own key of a file as it is now: its modification time to the nanosecond and its size,
// each moved by the given amount.
QString ownStamp(const QString &path, long nanosecondsMoved = 0, long sizeMoved = 0)
{
    struct stat info;
    // The null string of a failed stat has no time and no size in it.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    // The fraction is padded to nine digits: 1700000000 seconds, 5 nanoseconds and 100 bytes give
    // "1700000000.000000005 100". The remainder wraps 999999999 + 1 to 0 without touching the
    // seconds, so the result keeps its form and still differs from the true stamp.
    return QString::asprintf("%lld.%09ld %lld", static_cast<long long>(info.st_mtim.tv_sec),
        (info.st_mtim.tv_nsec + nanosecondsMoved) % 1000000000L,
        static_cast<long long>(info.st_size + sizeMoved));
}

// Must come after the last write to the file, as writing sets the modification time anew.
bool setModified(const QString &path, time_t seconds, long nanoseconds)
{
    // utimensat takes the access time first and the modification time second; both get the same
    // value.
    const timespec times[2] = { { seconds, nanoseconds }, { seconds, nanoseconds } };
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data supplies the rows that its
// namesake reads with QFETCH. The tests that touch files make their own temporary folder, so they
// do not depend on one another's thumbnails.
class TestThumbnailCache : public QObject
{
    Q_OBJECT

private slots:
    void fileUri_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << "/home/jens/photos/me.png";
        QTest::newRow("spaces and letters") << "/tmp/Fotos ü/Straße 1.jpg";
        // Some of these marks have a meaning in a URI: an unescaped # or ? would end the path, and
        // a bare % would start an escape.
        QTest::newRow("reserved marks") << "/tmp/#1?%;[x]=&+,@!$'()*~^`{|}<>\"\\.jpg";
        QTest::newRow("other scripts") << "/tmp/写真/фото.gif";
    }

    // The names other programs compute for the same file, or they would not find ours.
    void fileUri()
    {
        QFETCH(QString, path);
        // QUrl serves as the independent reference. The comparison is byte for byte, since one
        // character escaped differently would already be another URI.
        QCOMPARE(ThumbnailCache::fileUri(path), QUrl::fromLocalFile(path).toEncoded());
    }

    void fileUriOfANameThatIsNotUtf8()
    {
        // The byte 0xE9 followed by "t" is not valid UTF-8, so QUrl cannot supply the expected
        // value here. The raw bytes of the name must come through as they are: 0xE9 becomes %E9
        // and the space %20.
        const QString path = nameFromNative("/tmp/\xe9t\xe9 1.jpg");
        QCOMPARE(ThumbnailCache::fileUri(path), QByteArray("file:///tmp/%E9t%E9%201.jpg"));
    }

    void thumbnailPaths()
    {
        // The example of the standard.
        const ThumbnailCache cache(QStringLiteral("/c/thumbnails"));
        // The size decides the folder alone: 128 leads to normal and 256 to large, while the file
        // name is the same in both.
        QCOMPARE(cache.thumbnailPath(QStringLiteral("/home/jens/photos/me.png"), 128),
            QStringLiteral("/c/thumbnails/normal/c6ee772d9e49320e97ec29a7eb5b1697.png"));
        QCOMPARE(cache.thumbnailPath(QStringLiteral("/home/jens/photos/me.png"), 256),
            QStringLiteral("/c/thumbnails/large/c6ee772d9e49320e97ec29a7eb5b1697.png"));
    }

    void standardFolder()
    {
        QTemporaryDir dir;
        const QByteArray old = qgetenv("XDG_CACHE_HOME");
        // The variable belongs to the whole process, so it has to be set before standard() is
        // called and put back afterwards.
        qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.path()));
        const QString kept
            = ThumbnailCache::standard().thumbnailPath(QStringLiteral("/a.jpg"), 128);
        // Put back before the check, because a failing QVERIFY2 returns at once and would leave
        // later tests with a cache home that has been deleted.
        qputenv("XDG_CACHE_HOME", old);
        QVERIFY2(
            kept.startsWith(dir.path() + QStringLiteral("/thumbnails/normal/")), qPrintable(kept));
    }

    void edgeCovering_data()
    {
        QTest::addColumn<QSize>("box");
        QTest::addColumn<int>("edge");
        // The expected edge is the smaller of 128 and 256 that is at least as long as both sides
        // of the box, or 0 if neither is. The longer side decides: 96 fits 128.
        QTest::newRow("a tile") << QSize(96, 77) << 128;
        QTest::newRow("exactly normal") << QSize(128, 128) << 128;
        // The short side does not help: 129 is over 128, so the larger edge is needed although the
        // height is 10.
        QTest::newRow("one pixel wider") << QSize(129, 10) << 256;
        QTest::newRow("a large tile at twice the pixels") << QSize(256, 196) << 256;
        QTest::newRow("larger than all") << QSize(257, 1) << 0;
        // A default QSize is -1 by -1. It must not be taken for a tiny box that the smallest
        // thumbnail would cover.
        QTest::newRow("no box") << QSize() << 0;
    }

    void edgeCovering()
    {
        QFETCH(QSize, box);
        QFETCH(int, edge);
        QCOMPARE(ThumbnailCache::edgeCovering(box), edge);
    }

    void keptThumbnailFollowsTheStandard_data()
    {
        QTest::addColumn<QSize>("original");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QSize>("kept");
        // The long side becomes the edge and the short side is cut down to whole pixels: 400 * 128
        // / 600 is 85.33 and gives 85; in the next row 400 * 256 / 600 is 170.67 and gives 170.
        QTest::newRow("normal") << QSize(600, 400) << tileBox << "normal" << QSize(128, 85);
        QTest::newRow("large") << QSize(600, 400) << QSize(196, 176) << "large" << QSize(256, 170);
        // A picture that already fits is not enlarged to 128.
        QTest::newRow("smaller than the edge: its own size")
            << QSize(40, 30) << tileBox << "normal" << QSize(40, 30);
    }

    void keptThumbnailFollowsTheStandard()
    {
        QFETCH(QSize, original);
        QFETCH(QSize, box);
        QFETCH(QString, folder);
        QFETCH(QSize, kept);
        QTemporaryDir dir;
        // The space and the letter outside ASCII make sure that the path is escaped in the stored
        // URI key too.
        const QString path = writePicture(dir.filePath("Fotos ü/a b.bmp"), original, originalColor);
        const ThumbnailCache cache(dir.filePath("cache/thumbnails"));

        // The cache folder does not exist yet, so this load has to decode the picture, create the
        // folders and store the thumbnail.
        const LoadedPicture shown = loadThumbnailPicture(path, box, cache);
        QCOMPARE(shown.naturalSize, original);
        QVERIFY(shown.image.width() <= box.width() && shown.image.height() <= box.height());

        const QString file = cache.thumbnailPath(path, folder == "normal" ? 128 : 256);
        QCOMPARE(QFileInfo(file).path(), dir.filePath("cache/thumbnails/" + folder));
        // Comparing the whole listing also catches a temporary file left behind and a thumbnail
        // stored under a second size.
        QCOMPARE(filesUnder(dir.filePath("cache/thumbnails")),
            QStringList { folder + '/' + QFileInfo(file).fileName() });
        // Thumbnails show what is in private pictures, so the file and both folders must be closed
        // to other users whatever the umask is.
        QCOMPARE(permissionsOf(file), 0600u);
        QCOMPARE(permissionsOf(dir.filePath("cache/thumbnails")), 0700u);
        QCOMPARE(permissionsOf(dir.filePath("cache/thumbnails/" + folder)), 0700u);
        QImageReader reader(file);
        QCOMPARE(reader.format(), QByteArray("png"));
        const QImage image = reader.read();
        QCOMPARE(image.size(), kept);
        QVERIFY(isColor(middleColor(image), originalColor));
        // The keys are worked out from the picture again and looked up in the stored file. Further
        // keys in the thumbnail, such as the cache's own stamp, do not matter here.
        const QMap<QString, QString> keys = keysOf(path, original);
        for (auto key = keys.begin(); key != keys.end(); ++key)
            QCOMPARE(image.text(key.key()), key.value());
    }

    // Pictures of another colour are planted where the thumbnails are kept: a picture of that
    // colour comes from the cache, one of the original's colour was decoded.
    void keptThumbnailIsUsedOnlyWhenValid_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("used");
        QTest::newRow("another program's") << "valid" << true;
        QTest::newRow("without the file size") << "no size" << true;
        QTest::newRow("modification time differs") << "mtime" << false;
        QTest::newRow("no modification time") << "no mtime" << false;
        QTest::newRow("another file's URI") << "uri" << false;
        QTest::newRow("file size differs") << "size" << false;
        // The load still has to report 600x400 as the natural size, although the thumbnail no
        // longer says so.
        QTest::newRow("original's size from its header") << "no natural size" << true;
        // 64x43 would have to be enlarged to fill a 96 pixel wide tile, although the original has
        // more detail to give.
        QTest::newRow("too small for the tile") << "small" << false;
        QTest::newRow("larger than its folder allows") << "oversized" << false;
        QTest::newRow("corrupt") << "corrupt" << false;
        QTest::newRow("truncated") << "truncated" << false;
        QTest::newRow("empty") << "empty" << false;
        QTest::newRow("a named pipe") << "pipe" << false;
        QTest::newRow("ours") << "own stamp" << true;
        QTest::newRow("ours, nanoseconds differ") << "own nanoseconds" << false;
        QTest::newRow("ours, size differs") << "own size" << false;
        QTest::newRow("ours, unreadable stamp") << "own garbage" << false;
        // A stated size of 2147483647x1 cannot belong to a 128x85 thumbnail. The extreme number
        // also tries the comparison of shapes with values whose products do not fit in 32 bits.
        QTest::newRow("stated size of another shape") << "strip" << false;
        // The exact short edge is 85.33, so a program that rounds up writes 86. The comparison of
        // shapes has to allow for that pixel.
        QTest::newRow("stated size, short edge rounded up") << "rounded" << true;
        QTest::newRow("a link to a valid thumbnail") << "link" << false;
        QTest::newRow("writable by others") << "open to all" << false;
        QTest::newRow("another user's") << "foreign" << false;
    }

    void keptThumbnailIsUsedOnlyWhenValid()
    {
        QFETCH(QString, kind);
        QFETCH(bool, used);
        QTemporaryDir dir;
        const QSize original(600, 400);
        const QString path = writePicture(dir.filePath("a.jpg"), original, originalColor);
        const ThumbnailCache cache(dir.filePath("thumbnails"));
        const QString file = cache.thumbnailPath(path, 128);
        QDir().mkpath(QFileInfo(file).path());

        // Starts from a complete, valid set, so that a case fails for the one thing it spoils and
        // not for something else.
        QMap<QString, QString> keys = keysOf(path, original);
        QSize size(128, 85);
        // The kinds not named in this chain keep valid keys and are spoiled further down, in the
        // file itself. The cases with an own stamp leave the standard's keys valid, so a rejection
        // there can come from the own stamp alone.
        if (kind == "no size")
            keys.remove("Thumb::Size");
        else if (kind == "mtime")
            keys["Thumb::MTime"] = QString::number(keys["Thumb::MTime"].toLongLong() - 1);
        else if (kind == "no mtime")
            keys.remove("Thumb::MTime");
        else if (kind == "uri")
            keys["Thumb::URI"]
                = QString::fromLatin1(ThumbnailCache::fileUri(dir.filePath("b.jpg")));
        else if (kind == "size")
            keys["Thumb::Size"] = "1";
        else if (kind == "no natural size")
            keys.remove("Thumb::Image::Width"), keys.remove("Thumb::Image::Height");
        else if (kind == "small")
            size = QSize(64, 43);
        else if (kind == "oversized")
            size = QSize(256, 171);
        else if (kind == "own stamp")
            keys["X-Lumipane::Stamp"] = ownStamp(path);
        else if (kind == "own nanoseconds")
            keys["X-Lumipane::Stamp"] = ownStamp(path, 1);
        else if (kind == "own size")
            keys["X-Lumipane::Stamp"] = ownStamp(path, 0, 1);
        else if (kind == "own garbage")
            keys["X-Lumipane::Stamp"] = "soon";
        else if (kind == "strip")
            keys["Thumb::Image::Width"] = "2147483647", keys["Thumb::Image::Height"] = "1";
        else if (kind == "rounded")
            size = QSize(128, 86);
        // A process that is not root may not give files away, so the case is skipped before
        // anything is planted.
        if (kind == "foreign" && ::geteuid() != 0)
            QSKIP("giving a file to another user needs root");
        const QByteArray bytes = thumbnailBytes(size, keys);
        std::optional<NamedPipe> pipe;
        // Points just behind the chunk name IDAT, at the first byte of compressed pixels. Damage
        // from there on leaves the PNG signature and header intact, so the fault shows up in the
        // pixel data.
        const qsizetype data = bytes.indexOf("IDAT") + 4;
        // Sixteen bytes are overwritten in place, so the length of the file stays right and only
        // its content is wrong. The truncated case does the reverse: the first 8 data bytes are
        // good and the rest is gone.
        if (kind == "corrupt")
            writeBytes(file, QByteArray(bytes).replace(data, 16, QByteArray(16, '\x5a')));
        else if (kind == "truncated")
            writeBytes(file, bytes.left(data + 8));
        else if (kind == "empty")
            writeBytes(file, {});
        else if (kind == "pipe")
            pipe.emplace(file);
        else if (kind == "link")
            QVERIFY(QFile::link(writeBytes(dir.filePath("elsewhere.png"), bytes), file));
        else
            writeBytes(file, bytes);
        // Set after writing, because the umask could take the write bits away from a newly created
        // file.
        if (kind == "open to all")
            QVERIFY(::chmod(QFile::encodeName(file).constData(), 0666) == 0);
        if (kind == "foreign")
            QVERIFY(::chown(QFile::encodeName(file).constData(), anotherUser, anotherUser) == 0);

        const LoadedPicture shown = loadThumbnailPicture(path, tileBox, cache);
        QCOMPARE(shown.naturalSize, original);
        // Both routes must end at the same size, 400 * 96 / 600 = 64. The shape of the 128x85
        // thumbnail alone would give 63.75, so a used thumbnail must not make the tile a pixel
        // shorter.
        QCOMPARE(shown.image.size(), QSize(96, 64));
        QVERIFY2(isColor(middleColor(shown.image), used ? keptColor : originalColor),
            qPrintable(middleColor(shown.image).name()));
        // Replacing the rejected thumbnail must take the place of the link and not remove the file
        // it leads to.
        if (kind == "link")
            QVERIFY(QFileInfo(dir.filePath("elsewhere.png")).isFile());
        if (pipe)
            QVERIFY(!pipe->rescued());
        // Rejecting a thumbnail is not enough: the load also has to store a new one, or the
        // picture would be decoded again on every later load.
        if (!used) {
            // Replaced by a valid thumbnail of the file as it is.
            const auto kept = cache.find(path, fileStamp(path).value(), 128);
            QVERIFY(kept);
            QVERIFY(isColor(middleColor(kept->image), originalColor));
        }
        // The replacement goes under the same name, so exactly one entry remains in the folder,
        // whether the planted one was used or not.
        QCOMPARE(filesUnder(QFileInfo(file).path()), QStringList { QFileInfo(file).fileName() });
    }

    // A picture replaced by another of the same size whose time differs only in its nanoseconds:
    // written within the same second, or restored with whole-second times (tar). The standard's
    // keys cannot tell; ours can.
    void replacedInTheSameSecondIsDecodedAgain_data()
    {
        QTest::addColumn<long>("keptNanoseconds");
        QTest::addColumn<long>("newNanoseconds");
        QTest::newRow("replaced in the same second") << 100000000L << 900000000L;
        // Here the new time is earlier than the kept one. A check for a file newer than its
        // thumbnail would miss it; the stamps have to be compared for equality.
        QTest::newRow("restored with whole seconds") << 500000000L << 0L;
    }

    void replacedInTheSameSecondIsDecodedAgain()
    {
        QFETCH(long, keptNanoseconds);
        QFETCH(long, newNanoseconds);
        QTemporaryDir dir;
        const QString path = dir.filePath("a.bmp");
        const ThumbnailCache cache(dir.filePath("thumbnails"));
        const time_t second = 1700000000;
        writePicture(path, QSize(600, 400), originalColor);
        // Fixes the time before the first load, which stores a thumbnail with this stamp.
        QVERIFY(setModified(path, second, keptNanoseconds));
        QVERIFY(
            isColor(middleColor(loadThumbnailPicture(path, tileBox, cache).image), originalColor));
        const qint64 size = QFileInfo(path).size();

        // keptColor is the new content of the file here, not the sign of a planted thumbnail.
        // Seeing originalColor below would mean that the old thumbnail was used.
        writePicture(path, QSize(600, 400), keptColor);
        QVERIFY(setModified(path, second, newNanoseconds));
        // Confirms what the case rests on: with the size and the second unchanged, the nanoseconds
        // are all that tells the two files apart.
        QCOMPARE(QFileInfo(path).size(), size);
        QVERIFY(isColor(middleColor(loadThumbnailPicture(path, tileBox, cache).image), keptColor));
        const QImage kept(cache.thumbnailPath(path, 128));
        QCOMPARE(kept.text("Thumb::MTime"), QString::number(second));
        // The nanoseconds are filled up with zeros to nine digits: 900000000 gives
        // "1700000000.900000000" and 0 gives "1700000000.000000000", each followed by a space and
        // the size.
        QCOMPARE(kept.text("X-Lumipane::Stamp"),
            QStringLiteral("1700000000.%1 %2")
                .arg(newNanoseconds, 9, 10, QLatin1Char('0'))
                .arg(size));
    }

    void smallerOriginalWithoutItsSizeIsTakenAtItsOwnSize()
    {
        QTemporaryDir dir;
        const QString path = writePicture(dir.filePath("a.bmp"), QSize(40, 30), originalColor);
        const ThumbnailCache cache(dir.filePath("thumbnails"));
        // Without width and height, a 40x30 thumbnail looks too small for a 96x77 tile. It is
        // valid all the same, because the original is no larger, and that can only be learnt from
        // the picture itself.
        QMap<QString, QString> keys = keysOf(path, QSize(40, 30));
        keys.remove("Thumb::Image::Width");
        keys.remove("Thumb::Image::Height");
        writeBytes(cache.thumbnailPath(path, 128), thumbnailBytes(QSize(40, 30), keys));
        const LoadedPicture shown = loadThumbnailPicture(path, tileBox, cache);
        QCOMPARE(shown.naturalSize, QSize(40, 30));
        QVERIFY(isColor(middleColor(shown.image), keptColor));
    }

    void undecodableFileFailsEveryTime()
    {
        QTemporaryDir dir;
        const QString path = writeBytes(dir.filePath("bad.jpg"), "not a picture");
        const ThumbnailCache cache(dir.filePath("thumbnails"));
        // The second round makes sure that the first failure left nothing behind that is then
        // taken for a picture.
        for (int i = 0; i < 2; ++i)
            QVERIFY_THROWS_EXCEPTION(Exception, loadThumbnailPicture(path, tileBox, cache));
        QVERIFY(filesUnder(dir.filePath("thumbnails")).isEmpty());
    }

    void boxLargerThanAllThumbnailsIsDecodedAlone()
    {
        QTemporaryDir dir;
        const QString path = writePicture(dir.filePath("a.bmp"), QSize(900, 600), originalColor);
        // 300 is over the largest edge of 256, so no thumbnail could fill this box. The cache must
        // be left out altogether, and not even its folder may be created.
        const LoadedPicture shown = loadThumbnailPicture(
            path, QSize(300, 300), ThumbnailCache(dir.filePath("thumbnails")));
        QCOMPARE(shown.image.size(), QSize(300, 200));
        QVERIFY(!QFileInfo::exists(dir.filePath("thumbnails")));
    }

    void unwritableCache_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("thumbnails is a file") << "thumbnails file";
        QTest::newRow("normal is a file") << "normal file";
        QTest::newRow("read-only folder") << "read-only";
        QTest::newRow("full disk") << "full";
    }

    void unwritableCache()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        // Noise, so that its thumbnail does not shrink to a few bytes.
        QImage noise(600, 400, QImage::Format_RGB32);
        // The high byte 0xff keeps the pixels opaque. Random colours hardly compress, so a 128x85
        // thumbnail with its 32640 bytes of colour does not fit on the 16 KB disk used below.
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, QRandomGenerator::global()->generate() | 0xff000000);
        const QString path = dir.filePath("a.bmp");
        QVERIFY(noise.save(path));
        // All kinds keep their obstacle below the folder mount, so one listing before and one
        // after the load cover them all.
        const QString root = dir.filePath("mount/thumbnails");
        // Declared after dir, so that it is unmounted before the temporary folder is deleted.
        std::optional<ScratchMount> mount;
        if (kind == "thumbnails file") {
            writeBytes(root, "x");
        } else if (kind == "normal file") {
            writeBytes(root + "/normal", "x");
        } else if (kind == "read-only") {
            QDir().mkpath(root + "/normal");
            if (::geteuid() == 0) {
                // Permissions do not stop root; a read-only file system does.
                mount.emplace(root + "/normal", MS_RDONLY, "size=64k");
                if (!mount->mounted())
                    QSKIP("cannot mount a read-only file system here (mount failed)");
            } else {
                // Without the owner's write permission nothing can be created in the folder,
                // though it can still be entered and read.
                QFile::setPermissions(root + "/normal", QFile::ReadOwner | QFile::ExeOwner);
            }
        } else {
            // The small disk lies above the thumbnails folder, so creating folders may still
            // succeed and the failure comes while the thumbnail is being written.
            mount.emplace(dir.filePath("mount"), 0, "size=16k");
            if (!mount->mounted())
                QSKIP("cannot mount a small file system here to fill it (mount failed)");
        }
        const QStringList before = filesUnder(dir.filePath("mount"));

        // A failure to store must not reach the caller: the picture is shown as if there were no
        // cache.
        const LoadedPicture shown = loadThumbnailPicture(path, tileBox, ThumbnailCache(root));
        QCOMPARE(shown.naturalSize, QSize(600, 400));
        QCOMPARE(shown.image.size(), QSize(96, 64));
        // A half-written file left on the full disk would show up here. Folders created on the way
        // do not, since filesUnder lists files only.
        QCOMPARE(filesUnder(dir.filePath("mount")), before);
    }

    // A thumbnail in a folder someone else can change may be a picture that is not in the file:
    // such a cache is neither read nor written, and the pictures are decoded.
    void untrustedFoldersAreNeitherReadNorWritten_data()
    {
        // folder names the place to spoil, or is empty for none. fault is an octal mode, or
        // "foreign" for another owner, or "link" for a link in its place.
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("used");
        QTest::newRow("the user's own cache") << ""
                                              << "" << true;
        QTest::newRow("cache home of mode 0777") << "home"
                                                 << "0777" << false;
        QTest::newRow("thumbnails of mode 0777") << "thumbnails"
                                                 << "0777" << false;
        QTest::newRow("size folder of mode 0777") << "normal"
                                                  << "0777" << false;
        QTest::newRow("size folder writable by its group") << "normal"
                                                           << "0770" << false;
        // The sticky bit stops others from deleting the user's files but not from adding their
        // own, so such a folder is refused as well.
        QTest::newRow("sticky shared folder as cache home") << "home"
                                                            << "1777" << false;
        QTest::newRow("cache home of another user") << "home"
                                                    << "foreign" << false;
        QTest::newRow("thumbnails of another user") << "thumbnails"
                                                    << "foreign" << false;
        QTest::newRow("size folder of another user") << "normal"
                                                     << "foreign" << false;
        QTest::newRow("thumbnails is a link") << "thumbnails"
                                              << "link" << false;
        QTest::newRow("size folder is a link") << "normal"
                                               << "link" << false;
        // $XDG_CACHE_HOME is the user's to place: a link of theirs is judged by where it leads.
        QTest::newRow("cache home is a link to the user's folder") << "home"
                                                                   << "link" << true;
    }

    void untrustedFoldersAreNeitherReadNorWritten()
    {
        QFETCH(QString, folder);
        QFETCH(QString, fault);
        QFETCH(bool, used);
        if (fault == "foreign" && ::geteuid() != 0)
            QSKIP("giving a folder to another user needs root");
        QTemporaryDir dir;
        const QSize original(600, 400);
        const QString path = writePicture(dir.filePath("pictures/a.jpg"), original, originalColor);
        // The three places lie inside one another, so a fault in an outer one affects the
        // thumbnail although its own folder is in order.
        const QMap<QString, QString> places { { "home", dir.filePath("home") },
            { "thumbnails", dir.filePath("home/thumbnails") },
            { "normal", dir.filePath("home/thumbnails/normal") } };
        const ThumbnailCache cache(places["thumbnails"]);
        const QString kept = cache.thumbnailPath(path, 128);
        // The planted thumbnail is valid in itself, so if it is not used, the folders are the
        // reason.
        writeBytes(kept, thumbnailBytes(QSize(128, 85), keysOf(path, original)));
        // Brings all three folders to 0700 whatever the umask is, so that the row's fault is the
        // only one and the row without a fault really has none.
        for (const QString &place : places)
            QVERIFY(::chmod(QFile::encodeName(place).constData(), 0700) == 0);
        if (!folder.isEmpty()) {
            const QByteArray place = QFile::encodeName(places[folder]);
            if (fault == "foreign") {
                QVERIFY(::chown(place.constData(), anotherUser, anotherUser) == 0);
            } else if (fault == "link") {
                // The folder moves aside and a link takes its old name. The thumbnail can still be
                // reached by the same path, so a refusal comes from the link itself and not from a
                // missing file.
                const QByteArray moved = QFile::encodeName(dir.filePath("moved"));
                QVERIFY(::rename(place.constData(), moved.constData()) == 0);
                QVERIFY(::symlink(moved.constData(), place.constData()) == 0);
            } else {
                // The text is read as octal: "1777" gives the sticky bit and all permissions for
                // everyone.
                QVERIFY(::chmod(place.constData(), fault.toUInt(nullptr, 8)) == 0);
            }
        }
        // Taken after the fault is in place, so the change made by the test itself does not count
        // as one made by the load.
        const QStringList before = filesUnder(dir.filePath("home"));

        const LoadedPicture shown = loadThumbnailPicture(path, tileBox, cache);
        QCOMPARE(shown.naturalSize, original);
        QVERIFY2(isColor(middleColor(shown.image), used ? keptColor : originalColor),
            qPrintable(middleColor(shown.image).name()));
        // Nothing was written there either, not even a thumbnail of the decoded picture.
        QCOMPARE(filesUnder(dir.filePath("home")), before);
        // The listing compares names only and does not look behind a link. Reading the thumbnail
        // through its path shows that it was not overwritten either.
        QVERIFY(isColor(middleColor(QImage(kept)), keptColor));
    }

    // What killed writers left beside the thumbnails goes when the cache is first used in a
    // run: only names of the cache's own pattern that nothing has written for an hour.
    void leftoversOfKilledWritersGo()
    {
        QTemporaryDir dir;
        const QString path = writePicture(dir.filePath("a.bmp"), QSize(600, 400), originalColor);
        const QString normal = dir.filePath("thumbnails/normal");
        const QString thumbnail
            = QFileInfo(ThumbnailCache(dir.filePath("thumbnails")).thumbnailPath(path, 128))
                  .fileName();
        // The pattern is the name of a thumbnail, a dot and six more characters.
        const QString leftover = thumbnail + ".Ab12Cd";
        // Three near misses that must stay: one of the right pattern that is given a fresh time
        // below, one whose first part is no thumbnail name, and one with five characters at the
        // end instead of six.
        const QStringList kept { "0123456789abcdef0123456789abcdef.png.Xy34Zw", "notes.txt.Ab12Cd",
            thumbnail + ".Ab12C" };
        // Two hours is well past the limit of one hour, so a slow test run cannot change the
        // outcome.
        const time_t hoursAgo = ::time(nullptr) - 2 * 60 * 60;
        for (const QString &name : kept + QStringList { leftover, ".lumipane-3k9x0a" })
            QVERIFY(setModified(writeBytes(normal + '/' + name, "partial"), hoursAgo, 0));
        // Undoes the ageing of the first name, which then stays for its recent time alone.
        QVERIFY(setModified(normal + "/" + kept[0], ::time(nullptr), 0));

        // One load does both things expected below: it clears the leftovers and stores the
        // thumbnail of the picture.
        loadThumbnailPicture(path, tileBox, ThumbnailCache(dir.filePath("thumbnails")));
        QStringList expected = kept + QStringList { thumbnail };
        expected.sort();
        QStringList found = filesUnder(normal);
        // filesUnder lists names in the order of QDir, which ignores case, while sort() does not.
        // Both lists are sorted the same way before they are compared.
        found.sort();
        QCOMPARE(found, expected);
    }

    // Two viewers keeping the same thumbnail at once: a reader meanwhile sees the whole of one
    // or the other, and no file of either is left beside it.
    void twoWritersAtOnce()
    {
        QTemporaryDir dir;
        const QString path = writePicture(dir.filePath("a.bmp"), QSize(600, 400), originalColor);
        const ThumbnailCache cache(dir.filePath("thumbnails"));
        const FileStamp stamp = fileStamp(path).value();
        const QList<QColor> colors { QColor(0, 200, 0), QColor(0, 0, 200) };
        QImage first(128, 85, QImage::Format_RGB32);
        first.fill(Qt::black);
        // Something valid is there before the writers start, so a find() that comes back empty
        // means a gap during replacement and not a thumbnail that was never stored.
        QVERIFY(cache.store(path, stamp, 128, { first, QSize(600, 400), {} }));

        // Both writers may add to it at once. Failures are counted because a failing check inside
        // a thread would return from the lambda only and not end the test.
        std::atomic<int> failures = 0;
        std::vector<std::thread> writers;
        for (const QColor &color : colors) {
            // The colour is copied for the thread; cache, path, stamp and failures are shared by
            // reference and must live until the threads are joined.
            writers.emplace_back([&, color] {
                QImage image(128, 85, QImage::Format_RGB32);
                image.fill(color);
                for (int i = 0; i < 150; ++i) {
                    if (!cache.store(path, stamp, 128, { image, QSize(600, 400), {} }))
                        ++failures;
                }
            });
        }
        // Wrong results are collected and not checked on the spot: a failing check would return
        // while the threads are still running, and destroying a running std::thread ends the
        // process.
        QStringList wrong;
        for (int i = 0; i < 300; ++i) {
            const auto kept = cache.find(path, stamp, 128);
            if (!kept) {
                wrong << "none";
                continue;
            }
            // The first pixel and the last one, (127, 84), must have the same colour. A file made
            // up of two writers' data, or read half written, would differ between them.
            const QColor color = kept->image.pixelColor(0, 0);
            if ((color != QColor(Qt::black) && !colors.contains(color))
                || kept->image.pixelColor(127, 84) != color)
                wrong << color.name();
        }
        // Joined before the checks below, which may return early and which need the final state of
        // the folder.
        for (std::thread &writer : writers)
            writer.join();
        QCOMPARE(failures.load(), 0);
        QCOMPARE(wrong, QStringList());
        QCOMPARE(filesUnder(dir.filePath("thumbnails/normal")),
            QStringList { QFileInfo(cache.thumbnailPath(path, 128)).fileName() });
    }
};

// Runs with a QCoreApplication, so no display is needed; QImage works without one.
QTEST_GUILESS_MAIN(TestThumbnailCache)
#include "test_thumbnail_cache.moc"
