/*
 * Tests the two functions that carry values between Options and the plain OptionsFormState, with
 * no dialog or widget involved. The usual round trip puts a value into Options, gives the form a
 * known earlier state, calls fillFromSettings and checks the form, then calls storeToSettings and
 * checks what came back. The earlier state matters because a setting that cannot be understood
 * leaves the form as it was, and storing then writes that older value. Each test creates its
 * temporary settings before its Options.
 */
#include <QTest>

#include "support/test_environment.h"
#include "viewer/settings/options.h"
#include "viewer/settings/options_form.h"

using namespace lumipane;

class TestOptionsForm : public QObject
{
    Q_OBJECT

private slots:
    void colorsPage_data();
    void colorsPage();
    void defaultTab_data();
    void defaultTab();
    void checkBoxes_data();
    void checkBoxes();
    void corners_data();
    void corners();
    void tileSizes_data();
    void tileSizes();
    void storeSavesEveryGroup();
};

// "before" is the sample's colour ahead of filling, "sample" the one expected after it, and
// "stored" the text written back.
void TestOptionsForm::colorsPage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("sample");
    QTest::addColumn<QString>("stored");

    QTest::newRow("fixed colour") << "clLime" << 0 << 0x00FF00 << "clLime";
    // Names are matched in any case but written back in their standard spelling.
    QTest::newRow("any case") << "clnavy" << 0 << 0x800000 << "clNavy";
    // A system colour keeps its own code and is not resolved to red, green and blue, so its name
    // survives the round trip.
    QTest::newRow("system colour") << "clBtnFace" << 0 << int(clBtnFace) << "clBtnFace";
    QTest::newRow("hexadecimal") << "$00336699" << 0 << 0x336699 << "$00336699";
    // 255 is 0x0000FF, which is red, so the number comes back as a name. A colour without a name
    // comes back as a dollar sign and eight hexadecimal digits.
    QTest::newRow("decimal of a named colour") << "255" << 0 << 0x0000FF << "clRed";
    // The text cannot be read, so the sample keeps 0x123456 and storing replaces the bad text with
    // that colour.
    QTest::newRow("not a colour keeps the sample")
        << "bluish" << 0x123456 << 0x123456 << "$00123456";
    QTest::newRow("empty keeps the sample") << "" << 0x00FFFF << 0x00FFFF << "clYellow";
}

// Sends the same text through all eight colours, so each of them must follow the same rules for
// reading and writing.
void TestOptionsForm::colorsPage()
{
    QFETCH(QString, text);
    QFETCH(int, before);
    QFETCH(int, sample);
    QFETCH(QString, stored);
    test::TempSettings settings;
    Options options;
    options.setDirectoryBackColor(text);
    options.setDirectoryTextColor(text);
    options.setFileBackColor(text);
    options.setFileTextColor(text);
    options.setThumbnailAreaColor(text);
    options.setPictureAreaColor(text);
    options.setThumbColor(text);
    options.setThumbHighlightColor(text);
    OptionsFormState form;
    // Goes through pointers so that the loop writes to the form's own fields; every sample needs
    // the known colour for the rows that expect it to be kept.
    for (ColorCode *c : { &form.directoryBackColor, &form.directoryTextColor, &form.fileBackColor,
             &form.fileTextColor, &form.thumbnailAreaColor, &form.pictureAreaColor,
             &form.thumbColor, &form.thumbHighlightColor })
        *c = before;

    fillFromSettings(options, form);
    for (ColorCode c : { form.directoryBackColor, form.directoryTextColor, form.fileBackColor,
             form.fileTextColor, form.thumbnailAreaColor, form.pictureAreaColor, form.thumbColor,
             form.thumbHighlightColor })
        QCOMPARE(c, sample);

    storeToSettings(form, options);
    for (const QString &t : { options.directoryBackColor(), options.directoryTextColor(),
             options.fileBackColor(), options.fileTextColor(), options.thumbnailAreaColor(),
             options.pictureAreaColor(), options.thumbColor(), options.thumbHighlightColor() })
        QCOMPARE(t, stored);
}

// The selection counts from 0 in the order GIFs, JPGs, BMPs, ALL, and -1 means that none is
// selected.
void TestOptionsForm::defaultTab_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("stored");

    QTest::newRow("GIFs") << "GIFs" << 3 << 0 << "GIFs";
    QTest::newRow("JPGs") << "JPGs" << 0 << 1 << "JPGs";
    QTest::newRow("BMPs") << "BMPs" << 0 << 2 << "BMPs";
    QTest::newRow("ALL") << "ALL" << 0 << 3 << "ALL";
    // Unlike colour names, tab names must match in case. "gifs" is therefore unknown, selection 2
    // stays, and storing writes "BMPs" over it.
    QTest::newRow("lower case keeps the selection") << "gifs" << 2 << 2 << "BMPs";
    QTest::newRow("All is not ALL") << "All" << 1 << 1 << "JPGs";
    // With nothing selected to keep, an unknown name falls back to the first tab, so a tab is
    // selected after filling.
    QTest::newRow("unknown with none selected") << "PNGs" << -1 << 0 << "GIFs";
}

void TestOptionsForm::defaultTab()
{
    QFETCH(QString, tab);
    QFETCH(int, before);
    QFETCH(int, selected);
    QFETCH(QString, stored);
    test::TempSettings settings;
    Options options;
    options.setDefaultTab(tab);
    OptionsFormState form;
    form.defaultTab = before;
    fillFromSettings(options, form);
    QCOMPARE(form.defaultTab, selected);
    storeToSettings(form, options);
    QCOMPARE(options.defaultTab(), stored);
}

// The two rows are mirror images, so each box is seen both on and off, and one stuck at either
// value fails in one of them.
void TestOptionsForm::checkBoxes_data()
{
    QTest::addColumn<bool>("first");
    QTest::newRow("alternating from on") << true;
    QTest::newRow("alternating from off") << false;
}

// Alternating values catch a check box wired to its neighbour's setting.
void TestOptionsForm::checkBoxes()
{
    QFETCH(bool, first);
    const bool a = first, b = !first;
    test::TempSettings settings;
    Options options;
    options.setSplashScreen(a);
    options.setRememberLastPath(b);
    options.setConfirmExit(a);
    options.setThumbHotTrack(b);
    options.setThumbFlat(a);
    options.setConfirmNewView(b);
    options.setConfirmDelete(a);
    options.setConfirmCopyOverwrite(b);
    options.setConfirmMoveOverwrite(a);
    options.setDeleteToTrash(b);
    options.setFitLargePictures(a);
    OptionsFormState form;
    fillFromSettings(options, form);
    QCOMPARE(form.splashScreen, a);
    QCOMPARE(form.rememberLastPath, b);
    QCOMPARE(form.confirmExit, a);
    QCOMPARE(form.thumbHotTrack, b);
    QCOMPARE(form.thumbFlat, a);
    QCOMPARE(form.confirmNewView, b);
    QCOMPARE(form.confirmDelete, a);
    QCOMPARE(form.confirmCopyOverwrite, b);
    QCOMPARE(form.confirmMoveOverwrite, a);
    QCOMPARE(form.deleteToTrash, b);
    QCOMPARE(form.fitLargePictures, a);

    // Flip every box and store: each setting follows its own box.
    for (bool *box :
        { &form.splashScreen, &form.rememberLastPath, &form.confirmExit, &form.thumbHotTrack,
            &form.thumbFlat, &form.confirmNewView, &form.confirmDelete, &form.confirmCopyOverwrite,
            &form.confirmMoveOverwrite, &form.deleteToTrash, &form.fitLargePictures })
        *box = !*box;
    // After the flip each setting must hold the opposite of what it was given above, so the
    // expected letters trade places.
    storeToSettings(form, options);
    QCOMPARE(options.splashScreen(), b);
    QCOMPARE(options.rememberLastPath(), a);
    QCOMPARE(options.confirmExit(), b);
    QCOMPARE(options.thumbHotTrack(), a);
    QCOMPARE(options.thumbFlat(), b);
    QCOMPARE(options.confirmNewView(), a);
    QCOMPARE(options.confirmDelete(), b);
    QCOMPARE(options.confirmCopyOverwrite(), a);
    QCOMPARE(options.confirmMoveOverwrite(), b);
    QCOMPARE(options.deleteToTrash(), a);
    QCOMPARE(options.fitLargePictures(), b);
}

// Settings count corners from 1 and the form counts from 0, so a stored 4 selects index 3. In the
// form, -1 means that no corner is selected.
void TestOptionsForm::corners_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("stored");

    QTest::newRow("top left") << 1 << -1 << 0 << 1;
    QTest::newRow("top right") << 2 << 0 << 1 << 2;
    QTest::newRow("bottom left") << 3 << 0 << 2 << 3;
    QTest::newRow("bottom right") << 4 << 0 << 3 << 4;
    // Without a selection, storing leaves a value outside 1 to 4 untouched, which is why 0, 5 and
    // -1 survive.
    QTest::newRow("0 on first showing stays 0") << 0 << -1 << -1 << 0;
    // Here an earlier selection exists: index 2 is kept and storing writes it as 3, so the 0 is
    // lost.
    QTest::newRow("0 after a selection keeps it") << 0 << 2 << 2 << 3;
    QTest::newRow("5") << 5 << -1 << -1 << 5;
    QTest::newRow("-1") << -1 << -1 << -1 << -1;
}

void TestOptionsForm::corners()
{
    QFETCH(int, value);
    QFETCH(int, before);
    QFETCH(int, selected);
    QFETCH(int, stored);
    test::TempSettings settings;
    Options options;
    options.setNavArrowCorner(std::int16_t(value));
    // The stats corner runs one step behind, so a swap of the two groups shows.
    const int statValue = value >= 1 && value <= 4 ? value % 4 + 1 : value;
    // For the four corners, 1 gives 2 and 4 wraps round to 1; other values are passed on
    // unchanged.
    options.setStatsCorner(std::int16_t(statValue));
    OptionsFormState form;
    form.navArrowCorner = before;
    form.statsCorner = before;
    fillFromSettings(options, form);
    QCOMPARE(form.navArrowCorner, selected);
    // With value 4 the arrows select index 3, while the stats value is 1 and selects index 0.
    // Outside 1 to 4 both groups share the same expectation.
    QCOMPARE(form.statsCorner, selected < 0 || value < 1 || value > 4 ? selected : statValue - 1);
    storeToSettings(form, options);
    QCOMPARE(int(options.navArrowCorner()), stored);
    QCOMPARE(int(options.statsCorner()), value >= 1 && value <= 4 ? statValue : stored);
}

// "boxAfter" tells a rejected number from unreadable text: "-50" is a number out of range and is
// replaced by "100", while "50 " and "99999999999" do not count as numbers and stay in the box. 20
// and 200 themselves are allowed, and "$20" is read as hexadecimal 32.
void TestOptionsForm::tileSizes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("boxAfter");

    QTest::newRow("500") << "500" << 100 << "100";
    QTest::newRow("abc") << "abc" << 100 << "abc";
    QTest::newRow("20") << "20" << 20 << "20";
    QTest::newRow("200") << "200" << 200 << "200";
    QTest::newRow("19") << "19" << 100 << "100";
    QTest::newRow("201") << "201" << 100 << "100";
    QTest::newRow("leading blank") << " 50" << 50 << " 50";
    QTest::newRow("trailing blank") << "50 " << 100 << "50 ";
    QTest::newRow("empty") << "" << 100 << "";
    QTest::newRow("negative") << "-50" << 100 << "100";
    QTest::newRow("past 32 bits") << "99999999999" << 100 << "99999999999";
    QTest::newRow("hexadecimal") << "$20" << 32 << "$20";
}

void TestOptionsForm::tileSizes()
{
    QFETCH(QString, text);
    QFETCH(int, size);
    QFETCH(QString, boxAfter);
    test::TempSettings settings;
    Options options;
    // 77 is valid but differs from the fallback of 100, so a result of 100 shows that the size was
    // really written and not just left alone.
    options.setThumbHeight(77);
    options.setThumbWidth(77);
    OptionsFormState form;
    fillFromSettings(options, form);
    QCOMPARE(form.thumbHeightText, QStringLiteral("77"));
    form.thumbHeightText = text;
    form.thumbWidthText = text;
    // Storing works both ways here: it sets the options and may also rewrite the form's size
    // texts, which the last two checks read.
    storeToSettings(form, options);
    QCOMPARE(options.thumbHeight(), size);
    QCOMPARE(options.thumbWidth(), size);
    QCOMPARE(form.thumbHeightText, boxAfter);
    QCOMPARE(form.thumbWidthText, boxAfter);
}

// Changes three fields only, yet one call must write all eight groups of the store, including
// those whose values were not touched.
void TestOptionsForm::storeSavesEveryGroup()
{
    test::TempSettings settings;
    Options options;
    OptionsFormState form;
    fillFromSettings(options, form);
    form.thumbHeightText = QStringLiteral("150");
    form.pictureAreaColor = 0x0000FF;
    form.navArrowCorner = 3;
    storeToSettings(form, options);
    QSettings store = settings.user();
    QCOMPARE(store.childGroups().size(), 8);
    QCOMPARE(store.value("Thumbnails/Height").toInt(), 150);
    QCOMPARE(store.value("Colors/PVColor").toString(), QStringLiteral("clRed"));
    QCOMPARE(store.value("Display/NavArrow").toInt(), 4);
    QCOMPARE(store.value("Startup/LastPathData").toString(), options.lastPath());
}

// No widgets are used, so a QCoreApplication is enough and the tests need no display.
QTEST_GUILESS_MAIN(TestOptionsForm)
#include "test_options_form.moc"
