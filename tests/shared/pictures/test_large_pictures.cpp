#include <functional>

#include <QTemporaryDir>
#include <QTest>

#include "shared/errors/errors.h"
#include "shared/pictures/picture_loading.h"
#include "support/picture_bytes.h"
#include "support/test_environment.h"

using namespace lumipane;
using namespace lumipane::test;

// Pictures too large for memory are refused with their size; large photographs are not.
class LargePicturesTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void tooLargeIsSaidWithItsSize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("claimed");
        QTest::addColumn<QByteArray>("format");
        const QSize huge(60000, 60000);
        QTest::newRow("gif") << "claims-60000.gif" << huge << QByteArray("gif");
        QTest::newRow("jpeg") << "claims-60000.jpg" << huge << QByteArray("jpeg");
        QTest::newRow("bmp") << "claims-60000.bmp" << huge << QByteArray("bmp");
        QTest::newRow("png") << "claims-60000.png" << huge << QByteArray("png");
        // Its bytes overflow 64 bits.
        QTest::newRow("bmp of the largest sizes")
            << "claims-2147483647.bmp" << QSize(INT32_MAX, INT32_MAX) << QByteArray("bmp");
    }
    void tooLargeIsSaidWithItsSize()
    {
        QFETCH(QString, name);
        QFETCH(QSize, claimed);
        QFETCH(QByteArray, format);
        const QString path = writeBytes(m_dir.filePath(name), pictureClaimingSize(format, claimed));
        const QString expected
            = QStringLiteral("Cannot read picture %1: the picture is too large "
                             "(%2 \u00d7 %3 pixels)")
                  .arg(path, QString::number(claimed.width()), QString::number(claimed.height()));
        // As the picture view decodes, and as a picture is loaded at its natural size.
        for (const auto &decode : { std::function<void()>([&] { decodePictureAs(path, format); }),
                 std::function<void()>([&] { loadPictureFile(path); }) }) {
            try {
                decode();
                QFAIL("no error raised");
            } catch (const Exception &e) {
                QCOMPARE(e.message(), expected);
            }
        }
    }

    void hundredMegapixelPanoramaShows()
    {
        const QSize panorama(12000, 8400);
        const QString path = writeBytes(m_dir.filePath("panorama.gif"), oneColorGif(panorama));
        {
            const QImage shown = decodePictureAs(path, "gif"); // the picture view's decode
            QCOMPARE(shown.size(), panorama);
            QCOMPARE(shown.pixelColor(11999, 8399), QColor(0x20, 0x80, 0xC0));
        }
        // Tiles and the player decode it to fit.
        const LoadedPicture fitted = loadPictureFile(path, QSize(300, 300));
        QCOMPARE(fitted.naturalSize, panorama);
        QCOMPARE(fitted.image.size(), QSize(300, 210));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(LargePicturesTest)
#include "test_large_pictures.moc"
