/*
 * Checks how shortcut captions are read from and written to an INI file, down to the exact bytes,
 * and how "&" marks are removed from captions and escaped in folder names. Reading returns an
 * optional: no value means that the file gives no list, which is different from a list without
 * entries. Writing edits the file that is there and leaves lines it does not need to change. All
 * tests share one temporary folder, so each test or row that creates a file uses a name of its
 * own.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "support/test_environment.h"
#include "viewer/settings/ini_file.h"
#include "viewer/settings/shortcuts_file.h"

using namespace lumipane;

class TestShortcutsFile : public QObject
{
    Q_OBJECT

private slots:
    void readShortcuts_data();
    void readShortcuts();
    void readMissingFile();
    void readLongValuesWhole();
    void writeKeepsOtherContent();
    void writeNewFile();
    void writeCountZero();
    void writeRemovesLeftoversOfAKilledSave();
    void roundTrip_data();
    void roundTrip();
    void lineBreaksCannotForgeKeys();
    void writeToMissingFolderFailsQuietly();
    void accessMarks_data();
    void accessMarks();
    void escapedDirectoryComesBack_data();
    void escapedDirectoryComesBack();

private:
    // Lives as long as the test object, so files of earlier tests are still there when later ones
    // run.
    QTemporaryDir m_dir;
};

void TestShortcutsFile::readShortcuts_data()
{
    QTest::addColumn<QByteArray>("content");
    // False stands for an optional without a value. The captions of such a row are not compared.
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QStringList>("captions");

    QTest::newRow("two shortcuts")
        << QByteArray("[SHORTCUTS]\nCOUNT=2\nSHORTCUT1=&/pictures\nSHORTCUT2=/&photos/holiday\n")
        << true << QStringList { "&/pictures", "/&photos/holiday" };
    // Reading goes up from key 1 and ends at the first gap, so SHORTCUT3 is not reached although
    // COUNT allows it.
    QTest::newRow("reading stops at a missing key")
        << QByteArray("[SHORTCUTS]\nCOUNT=3\nSHORTCUT1=/a\nSHORTCUT3=/c\n") << true
        << QStringList { "/a" };
    // The blanks are trimmed away, and the empty value that is left ends the reading just like a
    // key that is not there.
    QTest::newRow("reading stops at a value of spaces")
        << QByteArray("[SHORTCUTS]\nCOUNT=3\nSHORTCUT1=/a\nSHORTCUT2=   \nSHORTCUT3=/c\n") << true
        << QStringList { "/a" };
    QTest::newRow("count not a number")
        << QByteArray("[SHORTCUTS]\nCOUNT=abc\nSHORTCUT1=/a\n") << false << QStringList {};
    // A count of 0 gives no value even though a key follows, while the negative count below gives
    // an empty list.
    QTest::newRow("count zero") << QByteArray("[SHORTCUTS]\nCOUNT=0\nSHORTCUT1=/a\n") << false
                                << QStringList {};
    QTest::newRow("negative count empties the list")
        << QByteArray("[SHORTCUTS]\nCOUNT=-5\nSHORTCUT1=/a\n") << true << QStringList {};
    // 2147483647 is the largest 32-bit signed number. Reading has to stop at the absent SHORTCUT3
    // and must not trust the count for the size of the list.
    QTest::newRow("huge count with two keys")
        << QByteArray("[SHORTCUTS]\nCOUNT=2147483647\nSHORTCUT1=/a\nSHORTCUT2=/b\n") << true
        << QStringList { "/a", "/b" };
    QTest::newRow("keys out of order")
        << QByteArray("[SHORTCUTS]\nSHORTCUT2=/b\nCOUNT=2\nSHORTCUT1=/a\n") << true
        << QStringList { "/a", "/b" };
    QTest::newRow("names in any case")
        << QByteArray("[Shortcuts]\ncount=1\nShortCut1=/a\n") << true << QStringList { "/a" };
    // Sections of the same name act as one. COUNT and SHORTCUT1 come from the first part and
    // SHORTCUT2 from the second, while "/x" belongs to another section and "/ignored" comes too
    // late.
    QTest::newRow("duplicate sections: the first key wins")
        << QByteArray("[SHORTCUTS]\nCOUNT=2\nSHORTCUT1=/a\n[OTHER]\nSHORTCUT2=/x\n"
                      "[SHORTCUTS]\nSHORTCUT1=/ignored\nSHORTCUT2=/b\n")
        << true << QStringList { "/a", "/b" };
    QTest::newRow("duplicate keys: the first wins")
        << QByteArray("[SHORTCUTS]\nCOUNT=1\nSHORTCUT1=/a\nSHORTCUT1=/b\n") << true
        << QStringList { "/a" };
    // The line starting with ";" has no "=" either, so it is passed over like the junk line.
    QTest::newRow("lines without '=' are skipped")
        << QByteArray("[SHORTCUTS]\nCOUNT=2\njunk\nSHORTCUT1=/a\n; note\nSHORTCUT2=/b\n") << true
        << QStringList { "/a", "/b" };
    // Keys above the first section header belong to no section, so the COUNT there is not used.
    QTest::newRow("keys of another section do not count")
        << QByteArray("COUNT=1\nSHORTCUT1=/top\n[OTHER]\nCOUNT=1\nSHORTCUT1=/other\n") << false
        << QStringList {};
    // Blanks are trimmed at both ends of section names, keys and values; the one inside "/a b"
    // stays.
    QTest::newRow("blanks around names and values")
        << QByteArray("  [ SHORTCUTS ]  \n COUNT = 1 \n SHORTCUT1 = /a b \n") << true
        << QStringList { "/a b" };
    // The quotes are taken off after trimming, so the blanks inside them survive. The round trip
    // of captions with blanks at their ends needs this.
    QTest::newRow("quotes keep blanks") << QByteArray("[SHORTCUTS]\nCOUNT=1\nSHORTCUT1=\" /a \"\n")
                                        << true << QStringList { " /a " };
    QTest::newRow("CRLF lines") << QByteArray("[SHORTCUTS]\r\nCOUNT=1\r\nSHORTCUT1=/a\r\n") << true
                                << QStringList { "/a" };
    // The literal macro keeps the zero bytes, where a plain QByteArray made from the text would
    // stop at the first.
    QTest::newRow("binary bytes only")
        << QByteArrayLiteral("\x00\x01\xff\xfe[\x80\x00=\n\x1b\x7f") << false << QStringList {};
    QTest::newRow("binary bytes around the section")
        << QByteArrayLiteral("\xff\x00\x13junk\n[SHORTCUTS]\nCOUNT=1\nSHORTCUT1=/a\n\x00\x00\xc3\n")
        << true << QStringList { "/a" };
}

void TestShortcutsFile::readShortcuts()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, listed);
    QFETCH(QStringList, captions);
    // The row's name becomes the file name, so every row needs a different one.
    const QString path = test::writeBytes(m_dir.filePath(QTest::currentDataTag()), content);
    // The namespace is needed because the test method of the same name hides the function.
    const std::optional<QStringList> read = lumipane::readShortcuts(path);
    QCOMPARE(read.has_value(), listed);
    // The comparison above has already ended the test if the optional is empty when a list was
    // expected, so it can be read here.
    if (listed)
        QCOMPARE(*read, captions);
}

void TestShortcutsFile::readMissingFile()
{
    QVERIFY(!lumipane::readShortcuts(m_dir.filePath("no-such.cfg")).has_value());
}

void TestShortcutsFile::readLongValuesWhole()
{
    // Cut short, a long folder's shortcut would lead to another folder.
    const QString longDirectory = QLatin1Char('/') + QString(9999, QLatin1Char('d'));
    // The value is 10000 characters long, a slash and 9999 letters.
    const QString path = test::writeBytes(m_dir.filePath("long.cfg"),
        "[SHORTCUTS]\nCOUNT=1\nSHORTCUT1=" + longDirectory.toLatin1() + "\n");
    QCOMPARE(lumipane::readShortcuts(path), QStringList { longDirectory });
    // Asked for in small letters, though the file has capitals: the lookup ignores case.
    QCOMPARE(IniFile(path).value("shortcuts", "count", "0"), QStringLiteral("1"));
    // Neither section nor key exists, so the fallback comes back, and it must not be shortened
    // either.
    QCOMPARE(IniFile(path).value("NONE", "X", QString(400, QLatin1Char('x'))).size(), 400);
    const QString written = m_dir.filePath("long-written.cfg");
    // Joins three difficulties in one caption: great length, a non-ASCII letter and a blank at the
    // end that trimming would remove.
    const QString withBlank = longDirectory + QStringLiteral("/Überblick ");
    writeShortcuts(written, { withBlank });
    QCOMPARE(lumipane::readShortcuts(written), QStringList { withBlank });
}

void TestShortcutsFile::writeKeepsOtherContent()
{
    const QByteArray before("\xff\x01 binary head\n"
                            "[Window]\nLeft=10\n\n"
                            "[shortcuts]\ncount=5\nExtra=kept\nSHORTCUT1=/old1\nSHORTCUT5=/old5\n\n"
                            "[Tail]\nx=1\n");
    const QString path = test::writeBytes(m_dir.filePath("keep.cfg"), before);
    writeShortcuts(path, { "/new1", "/new2" });
    // The section is found despite its small letters and keeps its header. The count and SHORTCUT1
    // are replaced where they stand, and SHORTCUT2, which had no line, goes behind the section's
    // last key and before the blank line. Extra, SHORTCUT5 and the binary line stay.
    QCOMPARE(test::readBytes(path),
        QByteArray("\xff\x01 binary head\n"
                   "[Window]\nLeft=10\n\n"
                   "[shortcuts]\nCOUNT=2\nExtra=kept\nSHORTCUT1=/new1\nSHORTCUT5=/old5\n"
                   "SHORTCUT2=/new2\n\n"
                   "[Tail]\nx=1\n"));
    // The leftover SHORTCUT5 is not read, as the count is now 2.
    QCOMPARE(lumipane::readShortcuts(path), QStringList({ "/new1", "/new2" }));
}

void TestShortcutsFile::writeNewFile()
{
    const QString path = m_dir.filePath("new.cfg");
    // Captions are written with their marks as they are; nothing is escaped or removed at this
    // stage.
    writeShortcuts(path, { "&/pictures", "/r&&d" });
    QCOMPARE(test::readBytes(path),
        QByteArray("[SHORTCUTS]\nCOUNT=2\nSHORTCUT1=&/pictures\nSHORTCUT2=/r&&d\n"));
}

void TestShortcutsFile::writeCountZero()
{
    const QString path = test::writeBytes(
        m_dir.filePath("zero.cfg"), "[SHORTCUTS]\r\nCOUNT=2\r\nSHORTCUT1=/a\r\nSHORTCUT2=/b\r\n");
    writeShortcuts(path, {});
    // Only the count changes, and the CRLF line ends are kept. The old keys stay but have no
    // effect, because a count of 0 reads as no list.
    QCOMPARE(test::readBytes(path),
        QByteArray("[SHORTCUTS]\r\nCOUNT=0\r\nSHORTCUT1=/a\r\nSHORTCUT2=/b\r\n"));
    QVERIFY(!lumipane::readShortcuts(path).has_value());
}

void TestShortcutsFile::writeRemovesLeftoversOfAKilledSave()
{
    const test::PlantedLeftovers planted = test::plantLeftovers(m_dir.path(), "shortcuts.cfg");
    writeShortcuts(m_dir.filePath("shortcuts.cfg"), { "/a" });
    // What is left of the planted files must be exactly the group called others, so the save may
    // neither spare its own leftovers nor delete more.
    QCOMPARE(planted.remaining(), planted.others);
}

void TestShortcutsFile::roundTrip_data()
{
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("plain") << QStringList { "/", "/home/ann/Pictures" };
    // The reader trims blanks and tabs at the ends of a value, so the writer has to protect them.
    QTest::newRow("blanks at the ends") << QStringList { " /lead", "/trail ", "\t/tab" };
    // Reading takes a pair of quotes off a value, so a caption that has quotes of its own must be
    // written in a way that brings them back.
    QTest::newRow("quotes") << QStringList { "\"/quoted\"", "'/single'", "/mid\"dle" };
    // Text that looks like INI syntax has to stay part of the value: the "=" in "&/x=y" and the
    // brackets in "/[SHORTCUTS]".
    QTest::newRow("marks and equals") << QStringList { "/a&&b", "&/x=y", "/[SHORTCUTS]" };
    QTest::newRow("non-ASCII") << QStringList { "/Bilder/Überblick", "/写真" };
}

void TestShortcutsFile::roundTrip()
{
    QFETCH(QStringList, captions);
    const QString path
        = m_dir.filePath(QStringLiteral("round-%1.cfg").arg(QTest::currentDataTag()));
    writeShortcuts(path, captions);
    QCOMPARE(lumipane::readShortcuts(path), captions);
}

void TestShortcutsFile::lineBreaksCannotForgeKeys()
{
    const QString path = m_dir.filePath("forged.cfg");
    // Read back without its line breaks, the first would lead to another folder: it is left out.
    writeShortcuts(path, { "/a\n[SHORTCUTS]\nCOUNT=9\r\nSHORTCUT2=/evil", "/b", "/c\r" });
    // Entries with a line break are dropped, "/c" with its final "\r" among them. Count and
    // numbers cover only what is kept, so "/b" becomes SHORTCUT1.
    QCOMPARE(test::readBytes(path), QByteArray("[SHORTCUTS]\nCOUNT=1\nSHORTCUT1=/b\n"));
    QCOMPARE(lumipane::readShortcuts(path), QStringList({ "/b" }));
}

void TestShortcutsFile::writeToMissingFolderFailsQuietly()
{
    const QString path = m_dir.filePath("missing/folder/shortcuts.cfg");
    // The folder is not created and the failure is not reported by this call; save() below tells
    // it with its result.
    writeShortcuts(path, { "/a" });
    QVERIFY(!QFile::exists(path));
    QVERIFY(!IniFile(path).save());
}

void TestShortcutsFile::accessMarks_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("directory");
    QTest::newRow("leading mark") << "&/pictures"
                                  << "/pictures";
    QTest::newRow("inner mark") << "/&photos/holiday"
                                << "/photos/holiday";
    QTest::newRow("doubled gives one") << "/r&&d"
                                       << "/r&d";
    // The first mark is dropped and the character behind it kept, here the second "&". The third
    // mark is dropped in the same way and "x" is kept, which gives "&x".
    QTest::newRow("three") << "&&&x"
                           << "&x";
    // A mark with nothing behind it is dropped too.
    QTest::newRow("mark at the end") << "/a&"
                                     << "/a";
    QTest::newRow("none") << "/plain"
                          << "/plain";
    QTest::newRow("empty") << ""
                           << "";
}

void TestShortcutsFile::accessMarks()
{
    QFETCH(QString, caption);
    QFETCH(QString, directory);
    QCOMPARE(removeAccessMarks(caption), directory);
}

void TestShortcutsFile::escapedDirectoryComesBack_data()
{
    QTest::addColumn<QString>("directory");
    QTest::newRow("one") << "/tmp/R&D";
    QTest::newRow("two together") << "/a&&b";
    // Without escaping, the mark at the end would be lost, as "/a&" turns into "/a" in the rows
    // above.
    QTest::newRow("at the end") << "/a&";
    QTest::newRow("none") << "/plain";
}

void TestShortcutsFile::escapedDirectoryComesBack()
{
    QFETCH(QString, directory);
    // Holds in this direction only. A caption such as "&/pictures" has a mark that is no part of
    // the folder name, so escaping the bare folder does not bring it back.
    QCOMPARE(removeAccessMarks(escapeAccessMarks(directory)), directory);
}

// Runs with a QCoreApplication and so needs no display, as nothing here uses widgets.
QTEST_GUILESS_MAIN(TestShortcutsFile)
#include "test_shortcuts_file.moc"
