/*
 * Tests the options dialog through its real widgets, and then the main window's use of it. The
 * fixture stacks a temporary settings store, an Options object, scripted prompts that answer in
 * place of the colour chooser, and the dialog on top. The usual path is to change settings, show
 * the dialog so that it fills its controls, work those controls and close it by accepting or
 * cancelling. The outcome is read from the controls, from Options and from the store. Colour codes
 * keep red in the lowest byte, so 0x0000FF is red and 0x800000 is navy.
 */
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "shared/widgets/file_system_controls.h"
#include "support/scripted_prompts.h"
#include "support/test_environment.h"
#include "viewer/settings/color_sample_label.h"
#include "viewer/settings/options.h"
#include "viewer/settings/options_dialog.h"
#include "viewer/shell/main_window.h"
#include "viewer/shell/picture_view.h"
#include "viewer/shell/program.h"

using namespace lumipane;

namespace {

// The main window's item of that menu text.
QAction *menuItem(const MainWindow &main, const QString &text)
{
    // findChildren searches the whole object tree, so items of nested menus are found too.
    for (QAction *item : main.findChildren<QAction *>()) {
        // The text is compared exactly, mnemonic ampersand included, so a caller has to pass
        // "&Option" rather than "Option". The first match wins.
        if (item->text() == text)
            return item;
    }
    // Callers must check for null, which is what a renamed menu item gives.
    return nullptr;
}

// The main window's scroll area that holds the picture view.
QScrollArea *pictureScrollArea(const MainWindow &main)
{
    // The area is found by its content, not by an object name, so the search goes on working if
    // the area is renamed.
    for (QScrollArea *area : main.findChildren<QScrollArea *>()) {
        // A scroll area may have no widget yet, hence the null test first. findChild looks only
        // below the widget it is called on, so the picture view must sit inside the area's widget
        // and not be that widget itself.
        if (area->widget() && area->widget()->findChild<PictureView *>())
            return area;
    }
    // Null means that no scroll area holds a picture view; the caller checks for it.
    return nullptr;
}

} // namespace

// Qt Test runs each private slot as a test, except init(), cleanup() and the slots ending in
// _data, which supply the rows for the test of the same name. init() and cleanup() run around each
// single row, so no row sees the settings or the dialog of the one before.
class TestOptionsDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void captions_data();
    void captions();
    void showFillsAndOpensOnColors();
    void acceptStoresAndSaves();
    void cancelLeavesSettingsAndStore_data();
    void cancelLeavesSettingsAndStore();
    void enterAcceptsWherever_data();
    void enterAcceptsWherever();
    void tileSizeBoxes_data();
    void tileSizeBoxes();
    void chooseColor_data();
    void chooseColor();
    void resetStoresButtonFace();
    void cornersStayClearOnFirstShowing();
    void mainWindowAppliesColorsOnAccept_data();
    void mainWindowAppliesColorsOnAccept();

private:
    // A control of the dialog by its object name; a missing one stops the run with its name.
    template <typename T> T *control(const char *name) const
    {
        // The search is recursive, so controls on any tab page are found, whether or not that page
        // is the current one.
        T *found = m_dialog->findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("The options dialog has no %s", name);
        return found;
    }

    // Declared first and so destroyed last: the store has to outlast the options and the dialog
    // built after it.
    std::unique_ptr<test::TempSettings> m_settings;
    // The settings the dialog is built on. Tests change them directly to set the scene and read
    // them to see what accepting did.
    std::unique_ptr<Options> m_options;
    // One object serves all tests, so init() clears it; otherwise answers or records left by one
    // row would show up in the next.
    test::ScriptedPrompts m_prompts;
    // Built on m_options and m_prompts, so it is declared after them and goes first.
    std::unique_ptr<OptionsDialog> m_dialog;
};

// Builds from the bottom up: the temporary store comes before Options, and Options before the
// dialog that is constructed on it. The dialog is not shown here, so a test can still change
// settings that the first showing must pick up.
void TestOptionsDialog::init()
{
    m_settings = std::make_unique<test::TempSettings>();
    m_options = std::make_unique<Options>();
    m_prompts.clear();
    m_dialog = std::make_unique<OptionsDialog>(*m_options, m_prompts);
}

// Tears down in the reverse order of init(), so the dialog is gone before the options it was built
// on, and the options before their store. Qt Test calls this after a failed check as well.
void TestOptionsDialog::cleanup()
{
    m_dialog.reset();
    m_options.reset();
    m_settings.reset();
}

void TestOptionsDialog::captions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    // Pairs of object name and exact caption. Trailing blanks, as in "&OK   ", and the mnemonic
    // ampersands are part of the expected text.
    const char *rows[][2] = {
        { "okButton", "&OK   " },
        { "cancelButton", "&Cancel " },
        { "directoryGroup", "Directory" },
        { "directorySample", "Directory Text" },
        { "directoryTextChoice", "Text" },
        { "directoryBackChoice", "Background" },
        { "chooseDirectoryColorButton", "..." },
        { "filesGroup", "Files" },
        { "fileSample", "Files Text" },
        { "fileTextChoice", "Text" },
        { "fileBackChoice", "Background" },
        { "chooseFileColorButton", "..." },
        { "thumbnailAreaGroup", "Thumbnail View" },
        { "thumbnailAreaSample", "Thumbnail View Background" },
        { "chooseThumbnailAreaColorButton", "..." },
        { "pictureAreaGroup", "Picture View" },
        { "pictureAreaSample", "Picture View Background" },
        { "choosePictureAreaColorButton", "..." },
        { "startupGroup", "Startup" },
        { "splashScreenBox", "&Show Splashscreen" },
        { "defaultTabCaption", "Highlight the following tab by default:" },
        { "defaultTabGifs", "&GIFs" },
        { "defaultTabJpgs", "&JPGs" },
        { "defaultTabBmps", "&BMPs" },
        { "defaultTabAll", "&ALL" },
        { "rememberLastPathBox", "&Remember Last Visited Path" },
        { "otherGroup", "Other" },
        { "confirmDeleteBox", "When &deleting files ask for confirmation" },
        { "deleteToTrashBox", "Move deleted pictures to the &trash" },
        { "fitLargePicturesBox", "Fit large pictures in the window" },
        { "confirmCopyBox",
            "When &copying ask for confirmation before overwriting an existing file" },
        { "confirmMoveBox", "When &moving a file ask for confirmation before overwriting a file" },
        { "exitGroup", "Exit" },
        { "confirmExitBox", "On E&xit Ask For Confirmation" },
        { "displayNote", "Display screen is the one that shows you the slideshow." },
        { "navArrowGroup", "Navigational Arrows" },
        { "navArrowTopLeft", "&Top, Left" },
        { "navArrowTopRight", "T&op, Right" },
        { "navArrowBottomLeft", "Botto&m, Left" },
        { "navArrowBottomRight", "Bottom, R&ight" },
        { "statsGroup", "Stats" },
        { "statsTopLeft", "To&p, Left" },
        { "statsTopRight", "Top, Rig&ht" },
        { "statsBottomLeft", "Bottom, L&eft" },
        { "statsBottomRight", "Bottom, Right" },
        { "statsNote", "This shows filename, total number of files and the current file number" },
        { "sizeGroup", "Size" },
        { "thumbHeightCaption", "Height: " },
        { "thumbWidthCaption", "Width: " },
        { "sizeRangeNote", "Range: [20..200]" },
        { "tileOptionsGroup", "Options" },
        { "hotTrackBox", "&Hot Tracks" },
        { "hotTrackNote",
            "Hot tracking is a visual notification of the mouse being over a control" },
        { "flatTilesBox", "&Flat Thumbnails (Like MSIE)" },
        { "tileColorsGroup", "Colors" },
        { "tileColorSample", "Thumbnail Color" },
        { "chooseTileColorButton", "..." },
        { "tileHighlightSample", "Thumbnail Highlight Color" },
        { "chooseTileHighlightButton", "..." },
        { "highlightNote", "Highlight colors only work when hottracking is turned on." },
        { "resetTileColorsButton", "Reset to Current Window Color" },
        { "deletingTilesGroup", "Deleting Thumbnails" },
        { "confirmNewViewBox", "Ask for confirmation" },
        { "newViewNote",
            "If you choose this, when you delete a file, you will be asked for confirmation for a "
            "new "
            "view. If you unselect this options, the view will be cleared every time you delete a "
            "file from the thumbnail view." },
    };
    // The object name doubles as the row name, so a failure report names the control at once.
    for (const auto &row : rows)
        QTest::newRow(row[0]) << QString::fromUtf8(row[0]) << QString::fromUtf8(row[1]);
}

// Finds each control as a plain QObject and then asks what kind it is, because buttons and labels
// keep their caption in text() while group boxes keep it in title().
void TestOptionsDialog::captions()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QObject *control = m_dialog->findChild<QObject *>(name);
    QVERIFY2(control, qPrintable(name));
    // Push buttons, tool buttons, check boxes and radio buttons all derive from QAbstractButton,
    // so this one branch serves them all.
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        QCOMPARE(button->text(), caption);
    else if (auto *label = qobject_cast<QLabel *>(control))
        QCOMPARE(label->text(), caption);
    else
        QCOMPARE(qobject_cast<QGroupBox *>(control)->title(), caption);
}

// Checks that showing the dialog, not constructing it, reads the settings and goes back to the
// first page.
void TestOptionsDialog::showFillsAndOpensOnColors()
{
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Options"));
    const auto *pages = m_dialog->findChild<QTabWidget *>("pages");
    QCOMPARE(pages->count(), 4);
    QCOMPARE(
        QStringList({ pages->tabText(0), pages->tabText(1), pages->tabText(2), pages->tabText(3) }),
        QStringList({ "Colo&rs", "Ge&neral", "&Display", "Th&umbnail" }));
    // These values are set after init() has built the dialog, so controls filled once in the
    // constructor would still show the old ones.
    m_options->setDirectoryTextColor("clYellow");
    m_options->setThumbWidth(42);
    m_options->setDefaultTab("BMPs");
    // Leaves the last page current, so that index 0 after show() proves the dialog switched pages
    // itself.
    control<QTabWidget>("pages")->setCurrentIndex(3);
    m_dialog->show();
    QCOMPARE(pages->currentIndex(), 0);
    // 0x00FFFF has no blue, full green and full red, which is yellow. The next check makes sure
    // the label's palette carries the same colour and not just its stored code.
    QCOMPARE(control<ColorSampleLabel>("directorySample")->fontColor(), 0x00FFFF);
    QCOMPARE(control<ColorSampleLabel>("directorySample")->palette().color(QPalette::WindowText),
        QColor(255, 255, 0));
    QCOMPARE(control<QLineEdit>("thumbWidthEdit")->text(), QStringLiteral("42"));
    QVERIFY(control<QRadioButton>("defaultTabBmps")->isChecked());
    QVERIFY(!control<QRadioButton>("defaultTabGifs")->isChecked());
}

// Changes one control of each kind, clicks OK and follows the values into the store, so both the
// button's wiring and the saving are covered.
void TestOptionsDialog::acceptStoresAndSaves()
{
    m_dialog->show();
    control<QCheckBox>("confirmExitBox")->setChecked(true);
    control<QRadioButton>("defaultTabAll")->setChecked(true);
    control<QRadioButton>("navArrowBottomRight")->setChecked(true);
    control<QLineEdit>("thumbHeightEdit")->setText("64");
    control<ColorSampleLabel>("thumbnailAreaSample")->setBackColor(0x0000FF);
    QTest::mouseClick(control<QAbstractButton>("okButton"), Qt::LeftButton);
    QCOMPARE(m_dialog->result(), 1);
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    // Reads the store itself, since values that reached only the Options object would be lost when
    // the program ends.
    QSettings store = m_settings->user();
    QCOMPARE(store.value("Exit/ExitConf").toInt(), 1);
    QCOMPARE(store.value("Startup/DefaultTab").toString(), QStringLiteral("ALL"));
    // Corners are stored counting from 1, and bottom right is the fourth.
    QCOMPARE(store.value("Display/NavArrow").toInt(), 4);
    QCOMPARE(store.value("Thumbnails/Height").toInt(), 64);
    // The sample was given the number 0x0000FF, but a colour that has a name is stored by that
    // name.
    QCOMPARE(store.value("Colors/TNColor").toString(), QStringLiteral("clRed"));
    QCOMPARE(m_options->thumbnailAreaColor(), QStringLiteral("clRed"));
    // The dialog leaves the remembered path as it was.
    QCOMPARE(store.value("Startup/LastPathData").toString(), m_options->lastPath());
}

void TestOptionsDialog::cancelLeavesSettingsAndStore_data()
{
    // Selects the way out: 0 clicks Cancel, 1 presses Esc, and any other value closes the window.
    QTest::addColumn<int>("how");
    QTest::newRow("cancel button") << 0;
    QTest::newRow("Esc") << 1;
    QTest::newRow("close box") << 2;
}

// Edits three controls, leaves the dialog without accepting, and expects the settings, the bytes
// of the store and the next showing to be as if nothing had been edited.
void TestOptionsDialog::cancelLeavesSettingsAndStore()
{
    QFETCH(int, how);
    m_options->setFileBackColor("clNavy");
    // Saves first so that the file already holds the current settings. The byte comparison below
    // then fails on any later write that changes it.
    m_options->saveSettings();
    const QByteArray storeBefore = test::readBytes(m_settings->userFile());
    m_dialog->show();
    // Starts from the accepted result, so the 0 expected below has to be set by the cancelling
    // itself and cannot be a leftover.
    m_dialog->setResult(1);
    control<ColorSampleLabel>("fileSample")->setBackColor(0x0000FF);
    control<QLineEdit>("thumbWidthEdit")->setText("150");
    control<QCheckBox>("splashScreenBox")->setChecked(false);
    // Esc goes to an edit box and not to the dialog, so the key must also work while the user is
    // typing in a field.
    if (how == 0)
        QTest::mouseClick(control<QAbstractButton>("cancelButton"), Qt::LeftButton);
    else if (how == 1)
        QTest::keyClick(control<QLineEdit>("thumbWidthEdit"), Qt::Key_Escape);
    else
        m_dialog->close();
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_dialog->result(), 0);
    QCOMPARE(m_options->fileBackColor(), QStringLiteral("clNavy"));
    // The test never sets the width, so 100 is what a fresh Options object starts with; the 150
    // typed into the box must not have reached it.
    QCOMPARE(m_options->thumbWidth(), 100);
    QCOMPARE(test::readBytes(m_settings->userFile()), storeBefore);
    // The same dialog object is shown again and must refill its controls from the settings,
    // dropping the abandoned edits. clNavy comes back as 0x800000, half blue and nothing else.
    m_dialog->show();
    QCOMPARE(control<ColorSampleLabel>("fileSample")->backColor(), 0x800000);
    QCOMPARE(control<QLineEdit>("thumbWidthEdit")->text(), QStringLiteral("100"));
    QVERIFY(control<QCheckBox>("splashScreenBox")->isChecked());
}

void TestOptionsDialog::enterAcceptsWherever_data()
{
    // Key_Return is the main key and Key_Enter the one on the keypad; Qt reports them as different
    // keys, so both are covered.
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::newRow("Return in thumbWidthEdit") << "thumbWidthEdit" << int(Qt::Key_Return);
    QTest::newRow("Enter in thumbHeightEdit") << "thumbHeightEdit" << int(Qt::Key_Enter);
    QTest::newRow("Return on a colour button")
        << "chooseDirectoryColorButton" << int(Qt::Key_Return);
    QTest::newRow("Return on a check box") << "confirmDeleteBox" << int(Qt::Key_Return);
}

// Whatever control receives the key, the dialog must accept and store. The width of 120 lies
// within the allowed 20 to 200, so it is kept as typed.
void TestOptionsDialog::enterAcceptsWherever()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    m_dialog->show();
    control<QLineEdit>("thumbWidthEdit")->setText("120");
    auto *target = m_dialog->findChild<QWidget *>(focus);
    // The key is sent straight to the named control. A push button in a Qt dialog can take Return
    // as a click on itself, which for a colour button would open the chooser.
    QTest::keyClick(target, Qt::Key(key));
    QCOMPARE(m_dialog->result(), 1);
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_options->thumbWidth(), 120);
    // No prompt was recorded, so Return on the colour button accepted the dialog without opening
    // the chooser.
    QVERIFY(m_prompts.records().isEmpty());
}

// Covers three outcomes. A number outside 20 to 200, such as 19 or 201, becomes 100 in both the
// store and the box. Text that is no number stores 100 but stays in the box. A leading blank is
// accepted, so " 50" stores 50 and the box keeps its blank.
void TestOptionsDialog::tileSizeBoxes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("boxAfterAccept");
    QTest::addColumn<int>("stored");
    QTest::newRow("500") << "500"
                         << "100" << 100;
    QTest::newRow("abc") << "abc"
                         << "abc" << 100;
    QTest::newRow("19") << "19"
                        << "100" << 100;
    QTest::newRow("201") << "201"
                         << "100" << 100;
    QTest::newRow(" 50") << " 50"
                         << " 50" << 50;
}

void TestOptionsDialog::tileSizeBoxes()
{
    QFETCH(QString, text);
    QFETCH(QString, boxAfterAccept);
    QFETCH(int, stored);
    m_dialog->show();
    control<QLineEdit>("thumbHeightEdit")->setText(text);
    // Calls confirm() directly, since the OK button and the Enter key have tests of their own.
    m_dialog->confirm();
    QCOMPARE(control<QLineEdit>("thumbHeightEdit")->text(), boxAfterAccept);
    QCOMPARE(m_settings->user().value("Thumbnails/Height").toInt(), stored);
    // Showing the dialog again replaces the text with the stored number, so "abc" turns into "100"
    // and " 50" into "50".
    m_dialog->show();
    QCOMPARE(control<QLineEdit>("thumbHeightEdit")->text(), QString::number(stored));
}

// Each row names the button to click, the radio button to check first if there is one, the sample
// to watch, and whether the pick must change the background or the text colour.
void TestOptionsDialog::chooseColor_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("sample");
    QTest::addColumn<bool>("background");
    QTest::newRow("directory text") << "chooseDirectoryColorButton"
                                    << "directoryTextChoice"
                                    << "directorySample" << false;
    QTest::newRow("directory background") << "chooseDirectoryColorButton"
                                          << "directoryBackChoice"
                                          << "directorySample" << true;
    QTest::newRow("files text") << "chooseFileColorButton"
                                << "fileTextChoice"
                                << "fileSample" << false;
    QTest::newRow("files background") << "chooseFileColorButton"
                                      << "fileBackChoice"
                                      << "fileSample" << true;
    QTest::newRow("thumbnail view") << "chooseThumbnailAreaColorButton"
                                    << ""
                                    << "thumbnailAreaSample" << true;
    QTest::newRow("picture view") << "choosePictureAreaColorButton"
                                  << ""
                                  << "pictureAreaSample" << true;
    QTest::newRow("tile") << "chooseTileColorButton"
                          << ""
                          << "tileColorSample" << true;
    QTest::newRow("tile highlight") << "chooseTileHighlightButton"
                                    << ""
                                    << "tileHighlightSample" << true;
}

// Clicks the colour button twice, first with a cancelled prompt and then with an answered one.
// Only the colour that the row selects may change, and only after the second click.
void TestOptionsDialog::chooseColor()
{
    QFETCH(QString, button);
    QFETCH(QString, radio);
    QFETCH(QString, sample);
    QFETCH(bool, background);
    m_dialog->show();
    if (!radio.isEmpty())
        m_dialog->findChild<QRadioButton *>(radio)->setChecked(true);
    auto *label = m_dialog->findChild<ColorSampleLabel *>(sample);
    // Both colours have three different bytes, so a mix-up of red and blue, or of background and
    // text, cannot go unnoticed.
    label->setBackColor(0x102030);
    label->setFontColor(0x405060);
    auto *clicked = m_dialog->findChild<QAbstractButton *>(button);

    // The answer must be queued before the click, because the prompt asks for it while the click
    // is being handled.
    m_prompts.answerCancel();
    QTest::mouseClick(clicked, Qt::LeftButton);
    QCOMPARE(label->backColor(), 0x102030);
    QCOMPARE(label->fontColor(), 0x405060);

    m_prompts.answer(QColor(0x11, 0x22, 0x33));
    QTest::mouseClick(clicked, Qt::LeftButton);
    QCOMPARE(m_prompts.records().size(), 2);
    // The prompt is offered the sample's current colour. Code 0x102030 has blue 10, green 20 and
    // red 30, which QColor writes the other way round as "#302010".
    const QString initial = background ? "#302010" : "#605040";
    QCOMPARE(m_prompts.records().at(0).text, initial);
    // Red 11, green 22 and blue 33 become the code 0x332211. The colour that was not selected
    // keeps its earlier value.
    QCOMPARE(label->backColor(), background ? 0x332211 : 0x102030);
    QCOMPARE(label->fontColor(), background ? 0x405060 : 0x332211);
    // Picking a colour changes the sample alone; the settings keep their starting values until the
    // dialog is accepted.
    QCOMPARE(m_options->directoryTextColor(), QStringLiteral("clLime"));
    QCOMPARE(m_options->thumbColor(), QStringLiteral("clBtnFace"));
}

void TestOptionsDialog::resetStoresButtonFace()
{
    // Both colours start away from the button colour, so a reset that missed one of them would
    // show in the store.
    m_options->setThumbColor("clRed");
    m_options->setThumbHighlightColor("clBlue");
    m_dialog->show();
    QTest::mouseClick(control<QAbstractButton>("resetTileColorsButton"), Qt::LeftButton);
    // The sample must show the real button colour of the running application, although the setting
    // is kept as a name.
    QCOMPARE(control<ColorSampleLabel>("tileColorSample")->palette().color(QPalette::Window),
        QApplication::palette().color(QPalette::Button));
    m_dialog->confirm();
    // The name is stored and not the resolved colour, so the setting stays tied to the system
    // colour.
    QCOMPARE(m_settings->user().value("Thumbnails/Color").toString(), QStringLiteral("clBtnFace"));
    QCOMPARE(m_settings->user().value("Thumbnails/HColor").toString(), QStringLiteral("clBtnFace"));
}

void TestOptionsDialog::cornersStayClearOnFirstShowing()
{
    // Only 1 to 4 name a corner. With 0 and 9 no radio button matches, so both groups must open
    // with nothing checked, and accepting must hand the odd values back unchanged.
    m_options->setNavArrowCorner(0);
    m_options->setStatsCorner(9);
    m_dialog->show();
    for (const char *corner :
        { "navArrowTopLeft", "navArrowTopRight", "navArrowBottomLeft", "navArrowBottomRight",
            "statsTopLeft", "statsTopRight", "statsBottomLeft", "statsBottomRight" })
        QVERIFY2(!control<QRadioButton>(corner)->isChecked(), corner);
    m_dialog->confirm();
    QCOMPARE(m_options->navArrowCorner(), 0);
    QCOMPARE(m_options->statsCorner(), 9);
    // Once chosen, a corner radio stays exclusive.
    m_dialog->show();
    control<QRadioButton>("navArrowTopRight")->setChecked(true);
    // Qt refuses to uncheck the checked button of an exclusive group, so code that clears a group
    // has to suspend exclusivity for a moment. This would fail if it were not switched back on.
    control<QRadioButton>("navArrowBottomLeft")->setChecked(true);
    QVERIFY(!control<QRadioButton>("navArrowTopRight")->isChecked());
}

void TestOptionsDialog::mainWindowAppliesColorsOnAccept_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("accepted") << true;
    QTest::newRow("cancelled") << false;
}

// Runs the dialog from the main window's menu and checks that the windows are recoloured after
// accepting and left alone after cancelling. It uses the Program's own dialog and options, not
// m_dialog and m_options.
void TestOptionsDialog::mainWindowAppliesColorsOnAccept()
{
    QFETCH(bool, accept);
    QTemporaryDir programDir;
    Program program(programDir.filePath("Lumipane"), m_prompts, [](Prompts &) {});
    OptionsDialog &dialog = program.optionsDialog();
    MainWindow &main = program.mainWindow();
    const auto *fileList = main.findChild<FileList *>("fileList");
    QVERIFY(fileList);
    const QScrollArea *pictureArea = pictureScrollArea(main);
    QVERIFY(pictureArea);
    QAction *optionsItem = menuItem(main, QStringLiteral("&Option"));
    QVERIFY(optionsItem);
    const QColor before = fileList->palette().color(QPalette::Base);
    // Must be queued before trigger(), because the checks come straight after it: the lambda has
    // to run in the event loop that is active while the dialog is open. It also edits the samples
    // only then, since showing the dialog refills them.
    QTimer::singleShot(0, &dialog, [&] {
        dialog.findChild<ColorSampleLabel *>("fileSample")->setBackColor(0x0000FF);
        dialog.findChild<ColorSampleLabel *>("pictureAreaSample")->setBackColor(0x00FF00);
        accept ? dialog.confirm() : dialog.reject();
    });
    optionsItem->trigger();
    QCOMPARE(fileList->palette().color(QPalette::Base), accept ? QColor(Qt::red) : before);
    // One comparison covers both rows: the viewport must be green if accepted and must not be
    // green if cancelled.
    QCOMPARE(
        pictureArea->viewport()->palette().color(QPalette::Window) == QColor(Qt::green), accept);
    QCOMPARE(program.options().fileBackColor(),
        accept ? QStringLiteral("clRed") : QStringLiteral("clBlack"));
}

// Widgets need a QApplication, which this macro creates before running the tests. The moc include
// below is needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestOptionsDialog)
#include "test_options_dialog.moc"
