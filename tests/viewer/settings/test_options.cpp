#include <QFile>
#include <QSettings>
#include <QTest>

#include "support/test_environment.h"
#include "viewer/settings/options.h"

using namespace lumipane;
using namespace lumipane::test;

namespace {

// Every field as text, in the order of the store, so whole objects compare in one line.
QStringList fields(const Options &o)
{
    return { o.directoryTextColor(), o.directoryBackColor(), o.fileTextColor(), o.fileBackColor(), o.thumbnailAreaColor(),
             o.pictureAreaColor(), QString::number(o.splashScreen()), o.defaultTab(),
             QString::number(o.rememberLastPath()), o.lastPath(), QString::number(o.confirmExit()),
             QString::number(o.navArrowCorner()), QString::number(o.statsCorner()),
             QString::number(o.thumbHeight()), QString::number(o.thumbWidth()),
             QString::number(o.thumbHotTrack()), QString::number(o.thumbFlat()), o.thumbColor(),
             o.thumbHighlightColor(), QString::number(o.confirmNewView()), QString::number(o.confirmDelete()),
             QString::number(o.confirmCopyOverwrite()), QString::number(o.confirmMoveOverwrite()) };
}

const QStringList defaults = { "clLime", "clBlack", "clLime", "clBlack", "clBtnFace", "clBtnFace",
                               "1", "GIFs", "1", "/", "0", "1", "3", "100", "100", "1", "0",
                               "clBtnFace", "clTeal", "1", "1", "1", "1" };

} // namespace

class OptionsTest : public QObject
{
    Q_OBJECT
private slots:
    void firstRunKeepsDefaults()
    {
        TempSettings store;
        Options options;
        QCOMPARE(fields(options), defaults);
        options.loadSettings();
        QCOMPARE(fields(options), defaults);
        QVERIFY(store.userStoreEmpty());
    }

    void onlyDisplayGroupStored()
    {
        TempSettings store;
        store.user().setValue("Display/NavArrow", 2);
        Options options;
        options.loadSettings();
        QStringList expected = defaults;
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
            QSettings system = store.system();
            system.setValue("AppPath", "/opt/Tools/");
            system.setValue("Colors/DTextColor", "clRed");
            system.setValue("Startup/LastPathData", "/etc");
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
        user.setFallbacksEnabled(false);
        QCOMPARE(user.value("Display/StatLoc").toInt(), 3);
        QCOMPARE(user.value("Colors/DTextColor").toString(), QString("clLime"));
        QVERIFY(!user.contains("AppPath"));
    }

    void missingTextInAnExistingGroupReadsEmpty()
    {
        TempSettings store;
        store.user().setValue("Colors/DTextColor", "clRed");
        Options options;
        options.loadSettings();
        QCOMPARE(options.directoryTextColor(), QString("clRed"));
        QCOMPARE(options.directoryBackColor(), QString());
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
        saved.setDirectoryTextColor("$00123456");
        saved.setPictureAreaColor("clWhite");
        saved.setSplashScreen(false);
        saved.setDefaultTab("JPGs");
        saved.setLastPath("/home/åsa/Bilder mit Leerzeichen");
        saved.setConfirmExit(true);
        saved.setNavArrowCorner(static_cast<std::int16_t>(corner));
        saved.setStatsCorner(static_cast<std::int16_t>(5 - corner));
        saved.setThumbHeight(200);
        saved.setThumbWidth(20);
        saved.setThumbFlat(true);
        saved.setConfirmMoveOverwrite(false);
        saved.saveSettings();

        Options loaded;
        loaded.loadSettings();
        QCOMPARE(fields(loaded), fields(saved));
        // Numbers are stored as numbers, not as text.
        QCOMPARE(store.user().value("Display/NavArrow").toString(), QString::number(corner));
        QCOMPARE(store.user().value("Startup/SplashScreen").toString(), QString("0"));
    }

    void storedValuesOfTheWrongTypeKeepDefaults_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("expected");
        QTest::newRow("words for a number") << "Thumbnails/Height" << "big" << 13 << "100";
        QTest::newRow("fraction") << "Thumbnails/Width" << "1.5" << 14 << "100";
        QTest::newRow("word for a boolean") << "Startup/SplashScreen" << "true" << 6 << "1";
        QTest::newRow("any non-zero is true") << "Exit/ExitConf" << "7" << 10 << "1";
        QTest::newRow("corner cut to 16 bits") << "Display/StatLoc" << "65538" << 12 << "2";
        QTest::newRow("corner out of range kept") << "Display/NavArrow" << "99" << 11 << "99";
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
        QTest::newRow("absent") << QString() << true;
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
        options.updateAppPath("/opt/Tools/Lumipane");
        QCOMPARE(store.system().value("AppPath").toString(), rewritten ? QString("/opt/Tools/") : stored);
        // The machine-wide value never reaches the per-user store.
        QVERIFY(store.userStoreEmpty());
    }

    void shortcutsFileBesideTheProgram()
    {
        TempSettings store;
        QTemporaryDir programDir;
        initFilePaths(programDir.filePath("Lumipane"));
        QCOMPARE(shortcutsFilePath, programDir.filePath("shortcuts.cfg"));
    }
};

QTEST_GUILESS_MAIN(OptionsTest)
#include "test_options.moc"
