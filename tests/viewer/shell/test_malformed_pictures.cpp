#include <functional>
#include <optional>

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

#include "shared/errors/errors.h"
#include "shared/files/file_names.h"
#include "shared/metafile/metafile.h"
#include "shared/pictures/picture_loading.h"
#include "support/metafile_writer.h"
#include "support/picture_bytes.h"
#include "support/test_environment.h"
#include "viewer/shell/thumbnail_build.h"
#include "viewer/slideshow/picture_preparer.h"

using namespace lumipane;
using namespace lumipane::test;

namespace {

// Generous bounds: a guard against hangs and unbounded allocation, not a speed test.
constexpr int decodeDeadlineMs = 60000;
constexpr qint64 peakGrowthLimitKb = 1536 * 1024;

const QSize tileBox(96, 76);
const QSize screen(1024, 768);

QByteArray validPicture(const QString &kind)
{
    return kind == QLatin1String("gif") ? oneColorGif(QSize(40, 30))
                                        : encodedPicture(qPrintable(kind), QSize(40, 30));
}

QByteArray randomBytes(int count)
{
    QRandomGenerator generator(7);
    QByteArray bytes(count, '\0');
    for (char &byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

// Peak resident memory of this process in kB, made to start again from the current use where
// the system allows.
qint64 peakResidentKb(bool reset)
{
    if (reset) {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
    }
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

// What one decode gave: a picture's size, or the message raised.
struct Outcome
{
    QSize picture;
    QString message;
};

// The picture view decodes the three picture kinds by their extension, reads metafiles to draw
// them at its zoom, and shows nothing else.
QSize pictureViewDecode(const QString &path)
{
    const QString extension = upperExtension(path);
    if (isMetafileExtension(extension))
        return readMetafileFile(path).naturalSize();
    const QByteArray format = pictureKindFormat(extension);
    return format.isEmpty() ? QSize() : decodePictureAs(path, format).size();
}

// A metafile of a few shapes and a line of text.
QByteArray validMetafile(const QString &kind)
{
    const quint32 red = colorRef(Qt::red);
    if (kind == QLatin1String("wmf"))
        return WmfWriter(QRect(0, 0, 1440, 960), 1440)
            .add(0x02FC, { 0, int(red & 0xFFFF), int(red >> 16), 0 })
            .add(0x012D, { 0 })
            .add(0x0418, { 900, 1400, 40, 40 })
            .addBytes(
                0x0521, littleEndian16({ 4 }) + QByteArray("Text") + littleEndian16({ 400, 100 }))
            .bytes();
    const QString text = QStringLiteral("Text");
    return EmfWriter::ofPixels(QSize(96, 64))
        .add(39, { 1, 0, red, 0 })
        .add(37, { 1 })
        .add(42, { 4, 4, 90, 60 })
        .addBytes(84,
            littleEndian32({ 0, 0, 96, 64, 1, 0, 0, 10, 20, 4, 76, 0, 0, 0, 0, 0, 0 })
                + QByteArray(reinterpret_cast<const char *>(text.utf16()), 8))
        .bytes();
}

QSize tileDecode(const QString &path)
{
    TilePictureLoader loader({ path }, tileBox);
    return loader.take(path).value().image.size();
}

QSize playerDecode(const QString &path)
{
    return PicturePreparer::decode(path, screen).image.size();
}

} // namespace

// Damaged, truncated, mislabelled and oversized pictures of every kind: each of the three decodes
// gives a picture or a clear message, in bounded time and memory.
class MalformedPicturesTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void decodes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("bomb");
        for (const QString kind : { "gif", "jpeg", "bmp", "png", "ico", "wmf", "emf" }) {
            const QString ext = kind == QLatin1String("jpeg") ? QStringLiteral("jpg") : kind;
            const bool metafile = kind == QLatin1String("wmf") || kind == QLatin1String("emf");
            const QByteArray valid = metafile ? validMetafile(kind) : validPicture(kind);
            QByteArray corrupt = valid;
            for (int i = 2; i < 24 && i < corrupt.size(); ++i)
                corrupt[i] = char(corrupt[i] ^ 0x5A);
            const auto row = [&](const char *what, const QByteArray &bytes, bool bomb = false) {
                const QString name = QStringLiteral("%1.%2").arg(QLatin1String(what), ext);
                QTest::newRow(qPrintable(name)) << name << bytes << bomb;
            };
            row("valid", valid);
            row("truncated-half", valid.left(valid.size() / 2));
            row("truncated-header", valid.left(10));
            row("corrupt-header", corrupt);
            row("zero-bytes", QByteArray());
            row("random-bytes", randomBytes(4096));
            if (metafile)
                row("random-records", valid.left(valid.size() / 2) + randomBytes(4096));
            else if (kind != QLatin1String("ico"))
                row("claims-60000x60000",
                    pictureClaimingSize(qPrintable(kind), QSize(60000, 60000)), true);
        }
        // Vector pictures of any claimed size are drawn only at the size shown.
        QTest::newRow("emf claiming a frame of 10 km")
            << "claims-10km.emf" << EmfWriter(QRect(0, 0, 1000000000, 1000000000)).bytes() << false;
        QTest::newRow("emf of a million saves")
            << "million-saves.emf"
            << EmfWriter::ofPixels(QSize(96, 64))
                   .bytes()
                   .insert(88, littleEndian32({ 33, 8 }).repeated(1000000))
            << false;
        QTest::newRow("bmp claiming the largest sizes")
            << "claims-largest.bmp" << pictureClaimingSize("bmp", QSize(INT32_MAX, INT32_MAX))
            << true;
        QTest::newRow("1x1 gif of a million frames")
            << "million-frames.gif" << manyFrameGif(1000000) << false;
        QTest::newRow("png with jpg extension")
            << "png-with-jpg-extension.jpg" << encodedPicture("png", QSize(40, 30)) << false;
        QTest::newRow("gif with bmp extension")
            << "gif-with-bmp-extension.bmp" << validPicture("gif") << false;
        QTest::newRow("jpeg with gif extension")
            << "jpeg-with-gif-extension.gif" << encodedPicture("jpeg", QSize(40, 30)) << false;
        // A reader left the format of this header unset (found by fuzzing).
        QTest::newRow("gif header with jpeg extension")
            << "gif-header-with-jpeg-extension.jpeg"
            << QByteArray("GIF89\xff\xff\xff\x02\x01\x00\x00;", 13) << false;
    }
    void decodes()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, bomb);
        const QString path = writeBytes(m_dir.filePath(name), bytes);
        const QList<std::pair<const char *, std::function<QSize(const QString &)>>> decoders = {
            { "picture view", pictureViewDecode },
            { "tile", tileDecode },
            { "player", playerDecode },
        };
        for (const auto &[decoderName, decode] : decoders) {
            const qint64 before = peakResidentKb(true);
            QFuture<Outcome> future = QtConcurrent::run([&decode, &path] {
                Outcome outcome;
                try {
                    outcome.picture = decode(path);
                } catch (const Exception &e) {
                    outcome.message = e.message();
                }
                return outcome;
            });
            QVERIFY2(QTest::qWaitFor([&] { return future.isFinished(); }, decodeDeadlineMs),
                decoderName);
            const qint64 growth = peakResidentKb(false) - before;
            QVERIFY2(growth < peakGrowthLimitKb,
                qPrintable(QStringLiteral("%1 grew by %2 kB").arg(decoderName).arg(growth)));
            const Outcome outcome = future.result();
            if (outcome.message.isEmpty())
                continue; // a picture, or nothing shown for a kind the picture view does not show
            const QString prefix = QStringLiteral("Cannot read picture %1: ").arg(path);
            QVERIFY2(outcome.message.startsWith(prefix) && outcome.message.size() > prefix.size(),
                qPrintable(QStringLiteral("%1: %2").arg(decoderName, outcome.message)));
            if (bomb && QLatin1String(decoderName) == QLatin1String("picture view"))
                QVERIFY2(outcome.message.contains(QLatin1String("the picture is too large")),
                    qPrintable(outcome.message));
        }
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(MalformedPicturesTest)
#include "test_malformed_pictures.moc"
