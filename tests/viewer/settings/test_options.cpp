/*
 * Checks how Options takes its defaults, loads and saves them, and where the program's folder, the
 * shortcuts file and the first folder are found. Each test creates its TempSettings first, plants
 * values or files, and only then builds Options or calls the path function, because the home
 * folder and the stores are looked up at that point. Whole objects are compared through fields(),
 * a flat list of texts whose positions are also used as field numbers by several tests. Round
 * trips save from one object and load into another, so nothing can survive merely by staying in
 * the first.
 */
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QFileInfo>
#include <QTest>

#include "shared/files/native_names.h"
#include "support/test_environment.h"
#include "viewer/settings/options.h"

using namespace lumipane;
using namespace lumipane::test;

namespace {

// The first folder is the home folder of TempSettings, which has no Pictures folder.
const QString homeFolder = QStringLiteral("<home>");

// Every field as text, in the order of the store, so whole objects compare in one line.
QStringList fields(const Options &o)
{
    // The position is part of the contract: tests address 6 (splashScreen), 10 (confirmExit), 11
    // (navArrowCorner), 12 (statsCorner), 13 (thumbHeight) and 14 (thumbWidth) by number. A field
    // inserted before one of these shifts those numbers, and the defaults list needs its entry at
    // the same place. Booleans come out as "1" or "0".
    QStringList all = { o.directoryTextColor(), o.directoryBackColor(), o.fileTextColor(),
        o.fileBackColor(), o.thumbnailAreaColor(), o.pictureAreaColor(),
        QString::number(o.splashScreen()), o.defaultTab(), QString::number(o.rememberLastPath()),
        o.lastPath(), QString::number(o.confirmExit()), QString::number(o.navArrowCorner()),
        QString::number(o.statsCorner()), QString::number(o.thumbHeight()),
        QString::number(o.thumbWidth()), QString::number(o.thumbHotTrack()),
        QString::number(o.thumbFlat()), o.thumbColor(), o.thumbHighlightColor(),
        QString::number(o.confirmNewView()), QString::number(o.confirmDelete()),
        QString::number(o.confirmCopyOverwrite()), QString::number(o.confirmMoveOverwrite()),
        QString::number(o.deleteToTrash()), QString::number(o.fitLargePictures()),
        QString::number(o.windowLeft()), QString::number(o.windowTop()),
        QString::number(o.windowWidth()), QString::number(o.windowHeight()),
        QString::number(o.windowMaximized()), QString::number(o.sideBarWidth()) };
    // The home path differs between machines and runs, so it is replaced by a fixed marker that a
    // constant list can hold. The anchors limit this to an entry that is exactly the home path; a
    // folder below it stays as it is. Escaping keeps characters such as a dot in the path from
    // acting as a pattern.
    all.replaceInStrings(
        QRegularExpression("^" + QRegularExpression::escape(QDir::homePath()) + "$"), homeFolder);
    return all;
}

// Matches fields() entry by entry: 25 general values, then the six of the window's place.
const QStringList defaults = { "clLime", "clBlack", "clLime", "clBlack", "clBtnFace", "clBtnFace",
    "1", "GIFs", "1", homeFolder, "0", "1", "3", "100", "100", "1", "0", "clBtnFace", "clTeal", "1",
    "1", "1", "1", "1", "1", "192", "133", "696", "480", "0", "193" };

} // namespace

class OptionsTest : public QObject
{
    Q_OBJECT
private slots:
    // The defaults come from the constructor, and loading from an empty store must neither change
    // them nor write anything.
    void firstRunKeepsDefaults()
    {
        TempSettings store;
        Options options;
        QCOMPARE(fields(options), defaults);
        options.loadSettings();
        QCOMPARE(fields(options), defaults);
        QVERIFY(store.userStoreEmpty());
        QVERIFY(options.firstStart());
    }

    // Any group stored, the window's alone among them, means the program ran before.
    void firstStartIsTheStartWithNothingStored_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("first");
        QTest::newRow("nothing") << "" << true;
        QTest::newRow("a setting") << "Exit/ExitConf" << false;
        QTest::newRow("the window's place") << "Window/Left" << false;
    }
    void firstStartIsTheStartWithNothingStored()
    {
        QFETCH(QString, key);
        TempSettings store;
        // The value 0 is enough, because the presence of a key decides and not what it holds.
        if (!key.isEmpty())
            store.user().setValue(key, 0);
        Options options;
        options.loadSettings();
        QTEST(options.firstStart(), "first");
    }

    // The window's place goes into a group of its own; every other group keeps exactly the
    // values it had.
    void windowPlaceHasAGroupOfItsOwn()
    {
        TempSettings store;
        Options saved;
        // A negative position, as on a screen to the left of the main one, has to survive the
        // round trip with its sign.
        saved.setWindowLeft(-1200);
        saved.setWindowTop(40);
        saved.setWindowWidth(1024);
        saved.setWindowHeight(700);
        saved.setWindowMaximized(true);
        saved.setSideBarWidth(360);
        saved.saveSettings();
        QSettings user = store.user();
        QStringList windowKeys = user.allKeys().filter(QRegularExpression("^Window/"));
        windowKeys.sort();
        QCOMPARE(windowKeys,
            QStringList({ "Window/Height", "Window/Left", "Window/Maximized", "Window/SideBarWidth",
                "Window/Top", "Window/Width" }));
        // The total catches a stray or lost key in the other groups too: 25 general values and 6
        // for the window.
        QCOMPARE(user.allKeys().size(), 25 + 6);
        QCOMPARE(user.value("Window/Left").toString(), QString("-1200"));
        QCOMPARE(user.value("Window/Maximized").toString(), QString("1"));
        // QSettings objects on the same file share their data within a process, so loading
        // straight after saving would not prove what the file holds.
        store.readFromFilesAgain();
        Options loaded;
        loaded.loadSettings();
        QCOMPARE(fields(loaded), fields(saved));
        QVERIFY(!loaded.firstStart());
    }

    void onlyDisplayGroupStored()
    {
        TempSettings store;
        // user() returns a QSettings by value; the temporary dies at the end of the statement, and
        // its destructor writes the change out.
        store.user().setValue("Display/NavArrow", 2);
        Options options;
        options.loadSettings();
        QStringList expected = defaults;
        // Position 11 is navArrowCorner. The groups that are absent altogether keep their
        // defaults, texts included.
        expected[11] = "2";
        // "StatLoc" is absent from an existing group: an integer keeps its value.
        QCOMPARE(fields(options), expected);
    }

    // Only "AppPath" lives in the machine-wide store: nothing else is read from there, neither
    // groups the user lacks nor values missing from the user's groups.
    void machineWideStoreIsNoFallback()
    {
        TempSettings store;
        {
            // The inner scope destroys this object, and so writes its values out, before Options
            // loads.
            QSettings system = store.system();
            system.setValue("AppPath", "/opt/Tools/");
            system.setValue("Colors/DTextColor", "clRed");
            system.setValue("Startup/LastPathData", "/etc");
            // NavArrow is set in both stores, and the user's 2 must win over this 4. StatLoc is
            // set only here, so it must stay at its default of 3 although the user's Display group
            // exists.
            system.setValue("Display/NavArrow", 4);
            system.setValue("Display/StatLoc", 4);
        }
        store.user().setValue("Display/NavArrow", 2);
        Options options;
        options.loadSettings();
        QStringList expected = defaults;
        expected[11] = "2";
        QCOMPARE(fields(options), expected);
        options.saveSettings();
        QSettings user = store.user();
        // With fallbacks on, value() and contains() would also search the machine-wide store, and
        // contains("AppPath") would be true because of the value planted there. Turned off, they
        // show only what saveSettings() wrote for the user.
        user.setFallbacksEnabled(false);
        QCOMPARE(user.value("Display/StatLoc").toInt(), 3);
        QCOMPARE(user.value("Colors/DTextColor").toString(), QString("clLime"));
        QVERIFY(!user.contains("AppPath"));
    }

    // Texts differ from integers here: once the group exists, an absent text key reads as empty,
    // while an absent integer keeps its default. A store with only some colours therefore does not
    // get the default colours for the rest.
    void missingTextInAnExistingGroupReadsEmpty()
    {
        TempSettings store;
        store.user().setValue("Colors/DTextColor", "clRed");
        Options options;
        options.loadSettings();
        QCOMPARE(options.directoryTextColor(), QString("clRed"));
        QCOMPARE(options.directoryBackColor(), QString());
    }

    // QSettings saves through QSaveFile: what a killed save left beside the store goes.
    void saveRemovesLeftoversOfAKilledSave()
    {
        TempSettings store;
        const QFileInfo file(store.userFile());
        // Nothing has been saved yet, so the store's folder may not exist, and the leftovers need
        // a place to lie.
        QDir().mkpath(file.path());
        const test::PlantedLeftovers planted = test::plantLeftovers(file.path(), file.fileName());
        Options().saveSettings();
        // Equality checks both directions: no leftover may stay behind, and none of the other
        // planted files may be removed.
        QCOMPARE(planted.remaining(), planted.others);
    }

    void saveAndLoadRoundTrip_data()
    {
        QTest::addColumn<int>("corner");
        for (int corner = 1; corner <= 4; ++corner)
            QTest::addRow("corner %d", corner) << corner;
    }
    void saveAndLoadRoundTrip()
    {
        QFETCH(int, corner);
        TempSettings store;
        Options saved;
        // Apart from the corners, each value set here differs from its default, so one lost while
        // saving or loading shows up as a difference.
        saved.setDirectoryTextColor("$00123456");
        saved.setPictureAreaColor("clWhite");
        saved.setSplashScreen(false);
        saved.setDefaultTab("JPGs");
        saved.setLastPath("/home/åsa/Bilder mit Leerzeichen");
        saved.setConfirmExit(true);
        saved.setNavArrowCorner(static_cast<std::int16_t>(corner));
        // Gives the pairs 1 and 4, 2 and 3, 3 and 2, 4 and 1. The two corners are never equal, so
        // storing one under the other's key cannot pass.
        saved.setStatsCorner(static_cast<std::int16_t>(5 - corner));
        saved.setThumbHeight(200);
        saved.setThumbWidth(20);
        saved.setThumbFlat(true);
        saved.setConfirmMoveOverwrite(false);
        saved.setDeleteToTrash(false);
        saved.setFitLargePictures(false);
        saved.saveSettings();

        Options loaded;
        loaded.loadSettings();
        QCOMPARE(fields(loaded), fields(saved));
        // Numbers are stored as numbers, not as text.
        QCOMPARE(store.user().value("Display/NavArrow").toString(), QString::number(corner));
        // A boolean is stored as the number 0 and not as the word "false", which matches what
        // loading accepts.
        QCOMPARE(store.user().value("Startup/SplashScreen").toString(), QString("0"));
        QCOMPARE(store.user().value("Files/DelToTrash").toString(), QString("0"));
        QCOMPARE(store.user().value("View/FitLarge").toString(), QString("0"));
    }

    // The remembered folder comes back byte for byte. A name that is UTF-8 is stored as text,
    // as it always was, so that older versions read it as well.
    void lastPathKeepsItsBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("asText");
        QTest::newRow("UTF-8") << QByteArray("/home/\xc3\xa5sa/Bilder") << true;
        // The byte e5 opens a three-byte sequence in UTF-8, but an "s" follows, so the name is not
        // valid UTF-8 and plain decoding would lose the byte.
        QTest::newRow("Latin-1") << QByteArray("/home/\xe5sa/Bilder") << false;
        // The bytes e2 82 begin a three-byte sequence that the slash cuts short.
        QTest::newRow("a cut sequence") << QByteArray("/mnt/\xe2\x82/x") << false;
        // These three bytes are the valid encoding of U+FFFD, the character decoders put in place
        // of bad input. Finding it in a name must not be taken as a sign that decoding failed.
        QTest::newRow("a replacement mark of its own") << QByteArray("/mnt/\xef\xbf\xbd") << true;
    }

    void lastPathKeepsItsBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, asText);
        TempSettings store;
        Options saved;
        saved.setLastPath(nameFromNative(bytes));
        saved.saveSettings();
        store.readFromFilesAgain();
        Options loaded;
        loaded.loadSettings();
        QCOMPARE(nativeName(loaded.lastPath()), bytes);
        // For names that are not UTF-8 the stored form is left open; only the bytes that come back
        // count.
        if (asText)
            QCOMPARE(
                store.user().value("Startup/LastPathData"), QVariant(QString::fromUtf8(bytes)));
    }

    void storedValuesOfTheWrongTypeKeepDefaults_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("expected");
        // The number in each row is a position in fields(), here 13 for thumbHeight. Text that is
        // no whole number is ignored, so the default of 100 stays; the next row expects the same
        // of "1.5".
        QTest::newRow("words for a number") << "Thumbnails/Height"
                                            << "big" << 13 << "100";
        QTest::newRow("fraction") << "Thumbnails/Width"
                                  << "1.5" << 14 << "100";
        QTest::newRow("word for a boolean") << "Startup/SplashScreen"
                                            << "true" << 6 << "1";
        // The default is 0, so the expected "1" can only come from the stored 7, reduced to a
        // plain true.
        QTest::newRow("any non-zero is true") << "Exit/ExitConf"
                                              << "7" << 10 << "1";
        // 65538 is 65536 + 2, and the low 16 bits leave 2, which also differs from the default of
        // 3.
        QTest::newRow("corner cut to 16 bits") << "Display/StatLoc"
                                               << "65538" << 12 << "2";
        // Loading does not limit the corner to 1 to 4: code that uses the value has to cope with
        // others.
        QTest::newRow("corner out of range kept") << "Display/NavArrow"
                                                  << "99" << 11 << "99";
    }
    void storedValuesOfTheWrongTypeKeepDefaults()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(int, field);
        QFETCH(QString, expected);
        TempSettings store;
        store.user().setValue(key, text);
        Options options;
        options.loadSettings();
        QCOMPARE(fields(options).at(field), expected);
    }

    void appPath_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("rewritten");
        // A null string means that the key is absent; the test checks isNull() before it stores
        // anything.
        QTest::newRow("absent") << QString() << true;
        // A missing final separator is no difference, and the stored text stays as it was, without
        // one being added.
        QTest::newRow("same but for the separator") << "/opt/Tools" << false;
        QTest::newRow("same") << "/opt/Tools/" << false;
        QTest::newRow("case counts") << "/opt/tools/" << true;
    }
    void appPath()
    {
        QFETCH(QString, stored);
        QFETCH(bool, rewritten);
        TempSettings store;
        if (!stored.isNull()) {
            store.system().setValue("AppPath", stored);
            store.system().sync();
        }
        Options options;
        // Takes the program's full path and stores its folder with a final separator:
        // "/opt/Tools/Lumipane" becomes "/opt/Tools/".
        options.updateAppPath("/opt/Tools/Lumipane");
        QCOMPARE(store.system().value("AppPath").toString(),
            rewritten ? QString("/opt/Tools/") : stored);
        // The machine-wide value never reaches the per-user store.
        QVERIFY(store.userStoreEmpty());
    }

    // The per-user configuration folder, unless the program's folder already holds a
    // "shortcuts.cfg" (portable use); a writable program folder alone does not count.
    void shortcutsFileLocation_data()
    {
        QTest::addColumn<bool>("besideProgram");
        QTest::addColumn<bool>("readOnlyProgramDir");
        QTest::addColumn<bool>("expectBeside");
        QTest::newRow("none beside, writable folder") << false << false << false;
        QTest::newRow("none beside, read-only folder") << false << true << false;
        QTest::newRow("one beside") << true << false << true;
        QTest::newRow("one beside, read-only folder") << true << true << true;
    }

    void shortcutsFileLocation()
    {
        QFETCH(bool, besideProgram);
        QFETCH(bool, readOnlyProgramDir);
        QFETCH(bool, expectBeside);
        TempSettings store;
        QTemporaryDir programDir;
        // The file has to be written before the folder loses its write permission, as it could not
        // be created afterwards.
        if (besideProgram)
            writeBytes(programDir.filePath("shortcuts.cfg"), "[SHORTCUTS]\nCOUNT=0\n");
        if (readOnlyProgramDir)
            QFile::setPermissions(programDir.path(), QFile::ReadOwner | QFile::ExeOwner);
        initFilePaths(programDir.filePath("Lumipane"));
        // Write permission is given back before the first check, because a failing QCOMPARE
        // returns at once and QTemporaryDir could then not delete the folder's contents.
        QFile::setPermissions(
            programDir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString perUser = QFileInfo(store.userFile()).path() + "/Tervalunda/shortcuts.cfg";
        QCOMPARE(shortcutsFilePath, expectBeside ? programDir.filePath("shortcuts.cfg") : perUser);
        // The per-user folder is there to be written at exit.
        if (!expectBeside)
            QVERIFY(QFileInfo(QFileInfo(perUser).path()).isDir());
    }

    // The folder of the very first start: the Pictures folder the user's folders name, else
    // ~/Pictures, else the home folder itself.
    void firstFolder_data()
    {
        // userDirs is the text of user-dirs.dirs, made is a folder to create below the home
        // folder, and expected is relative to the home folder, where empty means the home folder
        // itself.
        QTest::addColumn<QString>("userDirs");
        QTest::addColumn<QString>("made");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no Pictures folder") << QString() << QString() << QString();
        QTest::newRow("~/Pictures") << QString() << "Pictures"
                                    << "Pictures";
        QTest::newRow("named in user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"
                                                 << "Bilder"
                                                 << "Bilder";
        // The entry names a folder that was never created, so the result must fall back to the
        // home folder rather than point at nothing.
        QTest::newRow("named but missing") << "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n"
                                           << QString() << QString();
    }

    void firstFolder()
    {
        QFETCH(QString, userDirs);
        QFETCH(QString, made);
        QFETCH(QString, expected);
        TempSettings store;
        if (!userDirs.isEmpty())
            writeBytes(QFileInfo(store.userFile()).path() + "/user-dirs.dirs", userDirs.toUtf8());
        if (!made.isEmpty())
            QVERIFY(QDir(store.home()).mkpath(made));
        // The folder is chosen during construction, so user-dirs.dirs and the folders must exist
        // by now; loadSettings() is not needed.
        Options options;
        QCOMPARE(
            options.lastPath(), expected.isEmpty() ? store.home() : store.home() + "/" + expected);
    }
};

// Creates a QCoreApplication only, so these tests run without a display.
QTEST_GUILESS_MAIN(OptionsTest)
#include "test_options.moc"
