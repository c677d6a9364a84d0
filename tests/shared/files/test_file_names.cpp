#include <QTest>

#include "shared/files/file_names.h"
#include "shared/files/native_names.h"

using namespace lumipane;

class FileNamesTest : public QObject
{
    Q_OBJECT
private slots:
    void upperExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("lower") << "photo.jpg"
                               << "JPG";
        QTest::newRow("several dots") << "/a.b/holiday.2024.JpEg"
                                      << "JPEG";
        QTest::newRow("no dot gives the whole name") << "README"
                                                     << "README";
        QTest::newRow("trailing dot") << "name."
                                      << "";
        QTest::newRow("only a to z change") << "bild.gïf"
                                            << "GïF";
        QTest::newRow("dot in a folder name only") << "/home/a.b/README"
                                                   << "README";
    }
    void upperExtension()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(lumipane::upperExtension(name), expected);
    }

    // Every byte sequence maps to a name and back unchanged; what is not UTF-8 shows as U+FFFD.
    void nativeNames_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ASCII") << QByteArray("/pics/a b.jpg") << "/pics/a b.jpg";
        QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9 \xf0\x9f\x93\xb7.jpg")
                               << QString::fromUtf8("café 📷.jpg");
        QTest::newRow("Latin-1") << QByteArray("caf\xe9.bmp")
                                 << QString::fromUtf8("caf\xef\xbf\xbd.bmp");
        QTest::newRow("cut sequence") << QByteArray("a\xc3") << QString::fromUtf8("a\xef\xbf\xbd");
        QTest::newRow("overlong slash")
            << QByteArray("\xc0\xaf") << QString::fromUtf8("\xef\xbf\xbd\xef\xbf\xbd");
        QTest::newRow("encoded surrogate") << QByteArray(
            "\xed\xb2\x80") << QString::fromUtf8("\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd");
        QTest::newRow("past Unicode")
            << QByteArray("\xf4\x90\x80\x80") << QString(4, QChar::ReplacementCharacter);
        QTest::newRow("every high byte") << [] {
            QByteArray all;
            for (int b = 0x80; b <= 0xff; ++b)
                all += char(b);
            return all;
        }() << QString(128, QChar::ReplacementCharacter);
    }
    void nativeNames()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        const QString name = nameFromNative(bytes);
        QCOMPARE(nativeName(name), bytes);
        QCOMPARE(displayName(name), shown);
        // Ordinary text, a real surrogate pair included, keeps its UTF-8 form.
        QCOMPARE(nativeName(shown), shown.toUtf8());
    }

    void programDirOf_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("program file") << "/A/B/Lumipane"
                                      << "/A/B/";
        QTest::newRow("spaces and letters") << "/opt/Bilder Åsa/Lumipane"
                                            << "/opt/Bilder Åsa/";
        QTest::newRow("directory with separator") << "/tmp/"
                                                  << "/tmp/";
        QTest::newRow("no separator") << "Lumipane"
                                      << "/";
    }
    void programDirOf()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(lumipane::programDirOf(path), expected);
    }
};

QTEST_GUILESS_MAIN(FileNamesTest)
#include "test_file_names.moc"
