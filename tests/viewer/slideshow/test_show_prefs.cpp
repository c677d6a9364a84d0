/*
 * Checks the short text code that holds a slide show's settings, and the files that start with a
 * line of such code. Table-driven tests build and parse codes and compare the results with literal
 * strings; the later tests write, read and break real files in temporary folders. Each test sets
 * up its own records and folder, so the order of the tests does not matter. A signal handler and a
 * file-size limit are changed for the whole process in failedWriteKeepsOldFile(), which has to put
 * them back itself.
 */
#include <csignal>

#include <sys/resource.h>

#include <QTest>

#include "shared/errors/errors.h"
#include "support/test_environment.h"
#include "viewer/slideshow/show_file.h"
#include "viewer/slideshow/show_prefs.h"

using namespace lumipane;

namespace {

// A record set away from the defaults, so a test sees which fields a code leaves alone.
ShowPrefs marked()
{
    ShowPrefs prefs;
    prefs.setIncludeGif(false);
    prefs.setIncludeJpg(false);
    prefs.setIncludeBmp(true);
    prefs.setAdvanceMode(QStringLiteral("C"));
    prefs.setSeconds(77);
    prefs.setShowStats(true);
    return prefs;
}

// Seconds are printed in every mode, while buildCode() leaves them out of P and C codes, so a
// value that was kept or overwritten shows up here.
QString describe(const ShowPrefs &p)
{
    return QStringLiteral("%1%2%3 %4 %5 %6")
        .arg(int(p.includeGif()))
        .arg(int(p.includeJpg()))
        .arg(int(p.includeBmp()))
        .arg(p.advanceMode())
        .arg(p.seconds())
        .arg(p.showStats() ? "stats" : "nostats");
}

} // namespace

class TestShowPrefs : public QObject
{
    Q_OBJECT

private slots:
    // A code is three flag digits, the mode letter, the seconds in brackets for E, and the stats
    // digit: E, 2 and true give "111E[2]1". The flags stay at their defaults, hence 111 in each
    // row.
    void buildCode_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("stats");
        QTest::addColumn<QString>("code");
        QTest::newRow("defaults") << "P" << 0 << true << "111P1";
        QTest::newRow("timed") << "E" << 2 << true << "111E[2]1";
        QTest::newRow("timed negative") << "E" << -3 << false << "111E[-3]0";
        QTest::newRow("click keeps seconds out") << "C" << 9 << false << "111C0";
    }
    void buildCode()
    {
        QFETCH(QString, mode);
        QFETCH(int, seconds);
        QFETCH(bool, stats);
        ShowPrefs prefs;
        prefs.setAdvanceMode(mode);
        prefs.setSeconds(seconds);
        prefs.setShowStats(stats);
        QTEST(prefs.buildCode(), "code");
    }

    void parseCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected"); // starting from marked(): 001 C 77 stats
        QTest::newRow("command line") << "110P1"
                                      << "110 P 77 stats";
        QTest::newRow("timed, stats off") << "111E[10]0"
                                          << "111 E 10 nostats";
        // A mode letter with no stats digit after it switches the stats off, although marked() has
        // them on.
        QTest::newRow("nothing after ]") << "111E[2]"
                                         << "111 E 2 nostats";
        QTest::newRow("unknown letter") << "111X1"
                                        << "111 C 77 stats";
        QTest::newRow("lower-case letter") << "111e[2]1"
                                           << "111 C 77 stats";
        // Missing flag digits count as 0, so even an empty code clears the BMP flag. Without a
        // mode letter the mode, the seconds and the stats stay as they were.
        QTest::newRow("empty") << ""
                               << "000 C 77 stats";
        QTest::newRow("three characters") << "101"
                                          << "101 C 77 stats";
        QTest::newRow("mode without stats") << "011P"
                                            << "011 P 77 nostats";
        QTest::newRow("trailing text") << "111P1xyz"
                                       << "111 P 77 stats";
        QTest::newRow("not a 1 is false") << "2a1C1"
                                          << "001 C 77 stats";
        QTest::newRow("leading blank in seconds") << "111E[ 5]1"
                                                  << "111 E 5 stats";
        QTest::newRow("negative seconds") << "000E[-4]1"
                                          << "000 E -4 stats";
        // The number ends at the first ], the 1 after it is the stats digit, and the rest is
        // ignored.
        QTest::newRow("first ] counts") << "111E[3]1]0"
                                        << "111 E 3 stats";
    }
    void parseCode()
    {
        QFETCH(QString, code);
        ShowPrefs prefs = marked();
        prefs.parseCode(code);
        QTEST(describe(prefs), "expected");
    }

    void parseCodeRoundTrip()
    {
        ShowPrefs prefs;
        prefs.parseCode(QStringLiteral("111E[10]0"));
        QCOMPARE(prefs.buildCode(), QStringLiteral("111E[10]0"));
    }

    void parseCodeBadSeconds_data()
    {
        // The message quotes the text between the brackets. Where a bracket is missing that text
        // is empty, so "011E2" and "011E[5" complain about '' and not about 2 or 5.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty seconds") << "011E[]1"
                                       << "'' is not a valid integer value";
        QTest::newRow("no brackets") << "011E2"
                                     << "'' is not a valid integer value";
        QTest::newRow("letters") << "011E[abc]1"
                                 << "'abc' is not a valid integer value";
        QTest::newRow("trailing blank") << "011E[5 ]1"
                                        << "'5 ' is not a valid integer value";
        QTest::newRow("no closing ]") << "011E[5"
                                      << "'' is not a valid integer value";
    }
    void parseCodeBadSeconds()
    {
        QFETCH(QString, code);
        ShowPrefs prefs = marked();
        // Stats start off because a code such as "011E[abc]1" would turn them on; still off
        // afterwards shows that the parser stopped at the seconds.
        prefs.setShowStats(false);
        try {
            prefs.parseCode(code);
            QFAIL("no conversion error");
        } catch (const ConvertError &e) {
            QTEST(e.message(), "message");
        }
        // Flags and mode are stored before the seconds fail; seconds and stats stay.
        QCOMPARE(describe(prefs), QStringLiteral("011 E 77 nostats"));
    }

    void splitLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << QByteArray() << QStringList();
        QTest::newRow("code only") << QByteArray("111P1") << QStringList { "111P1" };
        QTest::newRow("crlf") << QByteArray("111P1\r\na.jpg\r\n")
                              << QStringList { "111P1", "a.jpg" };
        QTest::newRow("lf") << QByteArray("111P1\na.jpg\nb.gif")
                            << QStringList { "111P1", "a.jpg", "b.gif" };
        QTest::newRow("lone cr") << QByteArray("111P1\ra.jpg\rb.gif\r")
                                 << QStringList { "111P1", "a.jpg", "b.gif" };
        // The first CR ends the code, the second an empty line, the LF ends a.jpg, and CR LF
        // together end one empty line, not two. The b counts without a line end.
        QTest::newRow("mixed") << QByteArray("111P1\r\ra.jpg\n\r\nb")
                               << QStringList { "111P1", "", "a.jpg", "", "b" };
        QTest::newRow("blank second line")
            << QByteArray("111P1\r\n\r\n") << QStringList { "111P1", "" };
        // The length is given because a plain C string would end at the nul: 7 bytes for the code
        // line, 5 for a.jpg, 1 nul and 7 for b.jpg with its line end make 20.
        QTest::newRow("nul ends text")
            << QByteArray("111P1\r\na.jpg\0b.jpg\r\n", 20) << QStringList { "111P1", "a.jpg" };
        // The literal is split because "\0111P1" would begin with the octal escape \011 instead of
        // a nul.
        QTest::newRow("nul first") << QByteArray("\0"
                                                 "111P1",
            6) << QStringList();
        QTest::newRow("lone newline") << QByteArray("\n") << QStringList { "" };
    }
    void splitLines()
    {
        QFETCH(QByteArray, bytes);
        QTEST(splitShowFileText(bytes), "lines");
    }

    void takeShowPrefs()
    {
        ShowPrefs prefs;
        // The lumipane:: prefix is needed, since the slot of the same name hides the function
        // inside this class. Blank and repeated entries are kept.
        QCOMPARE(lumipane::takeShowPrefs({ "110C0", "a.jpg", "", "a.jpg" }, prefs),
            (QStringList { "a.jpg", "", "a.jpg" }));
        QCOMPARE(prefs.buildCode(), QStringLiteral("110C0"));
        QCOMPARE(lumipane::takeShowPrefs({ "111P1" }, prefs), QStringList());
        try {
            lumipane::takeShowPrefs({}, prefs);
            QFAIL("no list error");
        } catch (const ListIndexError &e) {
            QCOMPARE(e.message(), QStringLiteral("List index out of bounds (0)"));
        }
    }

    void writeThenRead()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("show.ssf");
        writeShowFile(path, { "111E[2]1", "/pics/a b.jpg", "" });
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Each line gets its own CR LF, the last one too, so the empty third line is a bare CR LF
        // and comes back as an entry.
        QCOMPARE(file.readAll(), QByteArray("111E[2]1\r\n/pics/a b.jpg\r\n\r\n"));
        QCOMPARE(readShowFileLines(path), (QStringList { "111E[2]1", "/pics/a b.jpg", "" }));
    }

    void writeRemovesLeftoversOfAKilledSave()
    {
        QTemporaryDir dir;
        const test::PlantedLeftovers planted = test::plantLeftovers(dir.path(), "s.ssf");
        writeShowFile(dir.filePath("s.ssf"), { "111P1", "x.gif" });
        QCOMPARE(planted.remaining(), planted.others);
    }

    void readLargeFile()
    {
        QTemporaryDir dir;
        QByteArray bytes = "111P1\r\n";
        for (int i = 0; i < 100000; ++i)
            bytes += "/p/" + QByteArray::number(i) + ".jpg\r\n";
        const QString path = test::writeBytes(dir.filePath("big.ssf"), bytes);
        const QStringList lines = readShowFileLines(path);
        QCOMPARE(lines.size(), 100001);
        QCOMPARE(lines.last(), QStringLiteral("/p/99999.jpg"));
    }

    void readMissingOrFolder()
    {
        QTemporaryDir dir;
        for (const QString &path : { dir.filePath("missing.ssf"), dir.path() }) {
            try {
                readShowFileLines(path);
                QFAIL("no open error");
            } catch (const FileOpenError &e) {
                QCOMPARE(e.message(), QStringLiteral("Cannot open file ") + path);
            }
        }
    }

    void failedWriteKeepsOldFile()
    {
        QTemporaryDir dir;
        const QString path = test::writeBytes(dir.filePath("show.ssf"), "111P1\r\nold.jpg\r\n");
        // A file-size limit makes the write fail part-way, even for root.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        // SIGXFSZ has to be ignored by now: its default action ends the process, while an ignored
        // signal lets the write return an error.
        rlimit oldLimit {};
        ::getrlimit(RLIMIT_FSIZE, &oldLimit);
        // Just the soft limit is lowered, since a process without privileges can raise that again
        // but could not undo a lowered hard limit.
        rlimit limit = oldLimit;
        limit.rlim_cur = 1000;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // 500 entries of at least 17 bytes, CR LF included, make over 8500 bytes, so the limit of
        // 1000 strikes part-way.
        QStringList lines { "111P1" };
        for (int i = 0; i < 500; ++i)
            lines << QStringLiteral("/pictures/%1.jpg").arg(i);
        // The message is compared after the limit and the handler are restored, because a failing
        // QCOMPARE returns at once and would leave them changed for later tests. Without an
        // exception it stays empty and the comparison fails.
        QString message;
        try {
            writeShowFile(path, lines);
        } catch (const FileCreateError &e) {
            message = e.message();
        }
        ::setrlimit(RLIMIT_FSIZE, &oldLimit);
        std::signal(SIGXFSZ, oldHandler);
        QCOMPARE(message, QStringLiteral("Cannot create file ") + path);
        QCOMPARE(readShowFileLines(path), (QStringList { "111P1", "old.jpg" }));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { "show.ssf" });
    }

    void writeIntoMissingFolderFails()
    {
        QTemporaryDir dir;
        // The parent folders do not exist, and the write is expected to fail rather than create
        // them.
        const QString path = dir.filePath("no/such/show.ssf");
        QVERIFY_THROWS_EXCEPTION(FileCreateError, writeShowFile(path, { "111P1" }));
    }
};

QTEST_GUILESS_MAIN(TestShowPrefs)
#include "test_show_prefs.moc"
