#include <functional>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include "shared/errors/errors.h"
#include "shared/pictures/picture_loading.h"
#include "shared/pictures/thumbnail_cache.h"
#include "support/picture_bytes.h"
#include "support/metafile_writer.h"
#include "support/test_environment.h"

using namespace lumipane;
using namespace lumipane::test;

namespace {

// A bitmap header that claims 60000 x 60000 pixels and holds none of them.
QByteArray hugeBitmapHeader()
{
    QByteArray bytes(54, '\0');
    auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, bytes.data() + at); };
    auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, bytes.data() + at); };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    put32(18, 60000);
    put32(22, 60000);
    put16(26, 1);
    put16(28, 24);
    return bytes;
}

} // namespace

class PictureLoadingTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        limitRunawayFileUse();
    }

    void loadsByExtensionInAnyCase_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("jpg") << "Ferien Åland.JPG";
        QTest::newRow("jpeg") << "many.dots.in.name.jpeg";
        QTest::newRow("bmp") << "b.Bmp";
        QTest::newRow("png through the registered readers") << "p.png";
    }
    void loadsByExtensionInAnyCase()
    {
        QFETCH(QString, name);
        const QString format = QFileInfo(name).suffix().toLower() == QLatin1String("jpg")
            ? QStringLiteral("jpeg")
            : QFileInfo(name).suffix().toLower();
        const QString path = writePicture(
            m_dir.filePath(name), QSize(40, 30), Qt::red, format.toLatin1().constData());
        const LoadedPicture picture = loadPictureFile(path);
        QCOMPARE(picture.image.size(), QSize(40, 30));
        QCOMPARE(picture.naturalSize, QSize(40, 30));
    }

    void decodesLargePicturesAtTheSizeAsked()
    {
        const QString path
            = writePicture(m_dir.filePath("big.jpg"), QSize(1600, 1200), Qt::blue, "jpeg");
        const LoadedPicture picture = loadPictureFile(path, QSize(100, 100));
        QCOMPARE(picture.naturalSize, QSize(1600, 1200));
        QCOMPARE(picture.image.size(), QSize(100, 75));
        // A smaller picture is never enlarged.
        QCOMPARE(loadPictureFile(path, QSize(4000, 4000)).image.size(), QSize(1600, 1200));
    }

    void decodesTopDownBitmapsAtTheSizeAsked()
    {
        // A bitmap whose rows are stored top down gives its height as a negative number.
        const QString path
            = writePicture(m_dir.filePath("top-down.bmp"), QSize(400, 300), Qt::blue, "bmp");
        QByteArray bytes = readBytes(path);
        qToLittleEndian(qint32(-300), bytes.data() + 22);
        writeBytes(path, bytes);
        const LoadedPicture picture = loadPictureFile(path, QSize(40, 40));
        QCOMPARE(picture.naturalSize, QSize(400, 300));
        QCOMPARE(picture.image.size(), QSize(40, 30));
    }

    // A metafile is drawn at the size it is shown; its natural size stays its frame's.
    void loadsMetafilesDrawnAtTheSizeShown_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        const quint32 red = colorRef(Qt::red);
        QTest::newRow("emf") << "Plan.EMF"
                             << EmfWriter::ofPixels(QSize(200, 100))
                                    .add(39, { 1, 0, red, 0 })
                                    .add(37, { 1 })
                                    .add(43, { 0, 0, 100, 100 })
                                    .bytes();
        QTest::newRow("wmf") << "plan ä.wmf"
                             << WmfWriter(QRect(0, 0, 3000, 1500), 1440)
                                    .add(0x02FC, { 0, int(red & 0xFFFF), int(red >> 16), 0 })
                                    .add(0x012D, { 0 })
                                    .add(0x041B, { 1500, 1500, 0, 0 })
                                    .bytes();
    }
    void loadsMetafilesDrawnAtTheSizeShown()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        const QString path = writeBytes(m_dir.filePath(name), bytes);
        const LoadedPicture natural = loadPictureFile(path);
        QCOMPARE(natural.naturalSize, QSize(200, 100));
        QCOMPARE(natural.image.size(), QSize(200, 100));
        const LoadedPicture tile = loadPictureFile(path, QSize(50, 50));
        QCOMPARE(tile.naturalSize, QSize(200, 100));
        QCOMPARE(tile.image.size(), QSize(50, 25));
        // Left half drawn, right half transparent, and the edge between them sharp.
        QCOMPARE(tile.image.pixelColor(23, 12), QColor(Qt::red));
        QCOMPARE(tile.image.pixelColor(26, 12).alpha(), 0);
    }

    void metafilesTooLargeToHoldAreDrawnOnlySmaller()
    {
        const QString path = writeBytes(
            m_dir.filePath("huge.emf"), EmfWriter(QRect(0, 0, 1000000000, 1000000000)).bytes());
        try {
            loadPictureFile(path);
            QFAIL("no error raised");
        } catch (const Exception &e) {
            QVERIFY2(e.message().contains(QLatin1String("the picture is too large (37795276")),
                qPrintable(e.message()));
        }
        const LoadedPicture tile = loadPictureFile(path, QSize(100, 100));
        QCOMPARE(tile.image.size(), QSize(100, 100));
        QCOMPARE(tile.naturalSize, QSize(37795276, 37795276));
    }

    void failures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown extension")
            << "notes.txt" << QByteArray("x") << "Unknown picture file extension (.txt)";
        QTest::newRow("extension as written")
            << "photo.Raw" << QByteArray("x") << "Unknown picture file extension (.Raw)";
        QTest::newRow("no extension")
            << "README" << QByteArray("x") << "Unknown picture file extension (.)";
        QTest::newRow("metafile") << "drawing.wmf" << QByteArray("x") << "Cannot read picture";
        QTest::newRow("metafile without a size")
            << "empty-frame.emf" << EmfWriter(QRect(0, 0, 0, 0)).bytes() << "Cannot read picture";
        QTest::newRow("zero bytes") << "zero-bytes.gif" << QByteArray() << "Cannot read picture";
        QTest::newRow("random bytes")
            << "random.jpg" << QByteArray(4096, '\x5a') << "Cannot read picture";
        QTest::newRow("truncated") << "truncated.jpg" << QByteArray() << "Cannot read picture";
        QTest::newRow("absurd size") << "huge.bmp" << hugeBitmapHeader() << "Cannot read picture";
    }
    void failures()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        if (name == QLatin1String("truncated.jpg")) {
            const QString whole
                = writePicture(m_dir.filePath("whole.jpg"), QSize(300, 300), Qt::green, "jpeg");
            QFile file(whole);
            QVERIFY(file.open(QIODevice::ReadOnly));
            bytes = file.readAll().left(200);
        }
        const QString path = writeBytes(m_dir.filePath(name), bytes);
        try {
            loadPictureFile(path);
            QFAIL("no error raised");
        } catch (const Exception &e) {
            QVERIFY2(e.message().startsWith(message), qPrintable(e.message()));
            if (message.startsWith(QLatin1String("Cannot read")))
                QVERIFY2(e.message().contains(path), qPrintable(e.message()));
        }
    }

    void cannotOpen_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing file") << m_dir.filePath("missing.gif");
        QTest::newRow("directory named like a picture") << m_dir.filePath("folder.jpg");
    }
    void cannotOpen()
    {
        QFETCH(QString, path);
        QDir().mkpath(m_dir.filePath("folder.jpg"));
        try {
            loadPictureFile(path);
            QFAIL("no error raised");
        } catch (const FileOpenError &e) {
            QCOMPARE(e.message(), QStringLiteral("Cannot open file %1").arg(path));
        }
    }

    // A pipe or a device named like a picture is refused at once; reading it would wait for a
    // writer forever or never end.
    void onlyRegularFilesAreOpened_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("named pipe") << "pipe";
        QTest::newRow("link to /dev/zero") << "device";
        QTest::newRow("link to a named pipe") << "link to pipe";
    }
    void onlyRegularFilesAreOpened()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString pipePath = dir.filePath("pipe.jpg");
        NamedPipe pipe(pipePath);
        QString path = pipePath;
        if (kind != QLatin1String("pipe")) {
            path = dir.filePath("x.jpg");
            QVERIFY(QFile::link(kind == QLatin1String("device") ? "/dev/zero" : pipePath, path));
        }
        const QString message = QStringLiteral("Cannot open file %1: not a regular file").arg(path);
        for (const auto &load : { std::function<void()>([&] { loadPictureFile(path); }),
                 std::function<void()>([&] { loadPictureFile(path, QSize(50, 50)); }),
                 std::function<void()>([&] { decodePictureAs(path, "jpeg"); }) }) {
            try {
                load();
                QFAIL("no error raised");
            } catch (const FileOpenError &e) {
                QCOMPARE(e.message(), message);
            } catch (const Exception &e) {
                QFAIL(qPrintable(e.message()));
            }
        }
        QVERIFY(!pipe.rescued());
    }

    void decodeAsAGivenKindIgnoresTheContent()
    {
        const QString path = writePicture(
            m_dir.filePath("png-with-jpg-extension.jpg"), QSize(8, 8), Qt::red, "png");
        QVERIFY_THROWS_EXCEPTION(Exception, decodePictureAs(path, "jpeg"));
        QCOMPARE(decodePictureAs(path, "png").size(), QSize(8, 8));
    }

    // A few bytes claiming a gigabyte in a chunk cost no more than the file, for a picture and for
    // a kept thumbnail alike; libpng would set the gigabyte aside before finding the file too
    // short.
    void overlongPngChunksAreRefusedUnallocated_data()
    {
        QTest::addColumn<ChunkPlace>("place");
        QTest::addColumn<bool>("asThumbnail");
        QTest::newRow("picture, before the data") << ChunkPlace::BeforeData << false;
        QTest::newRow("picture, after the data") << ChunkPlace::AfterData << false;
        QTest::newRow("thumbnail, before the data") << ChunkPlace::BeforeData << true;
        QTest::newRow("thumbnail, after the data") << ChunkPlace::AfterData << true;
    }
    void overlongPngChunksAreRefusedUnallocated()
    {
        QFETCH(ChunkPlace, place);
        QFETCH(bool, asThumbnail);
        const QString path
            = writeBytes(m_dir.filePath(QStringLiteral("Ü lang.png")), pngWithOverlongChunk(place));
        const auto load = [&] {
            if (asThumbnail) {
                QFile file(path);
                if (file.open(QIODevice::ReadOnly))
                    ThumbnailCache::read(file, path, FileStamp {}, 128);
            } else {
                loadPictureFile(path);
            }
        };
        const qint64 rise = peakMemoryRiseMegabytes(load);
        QVERIFY(rise >= 0);
        QVERIFY2(rise < 64, qPrintable(QStringLiteral("%1 MB").arg(rise)));
        if (asThumbnail) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(!ThumbnailCache::read(file, path, FileStamp {}, 128));
        } else {
            try {
                loadPictureFile(path);
                QFAIL("no error raised");
            } catch (const Exception &e) {
                QVERIFY2(e.message().startsWith(QStringLiteral("Cannot read picture"))
                        && e.message().contains(path),
                    qPrintable(e.message()));
            }
        }
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(PictureLoadingTest)
#include "test_picture_loading.moc"
