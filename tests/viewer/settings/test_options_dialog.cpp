#include <QAbstractButton>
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

#include "support/scripted_prompts.h"
#include "support/test_environment.h"
#include "viewer/settings/color_sample_label.h"
#include "viewer/settings/options.h"
#include "viewer/settings/options_dialog.h"
#include "viewer/shell/main_window.h"
#include "viewer/shell/program.h"
#include "shared/file_system_controls.h"

using namespace lumipane;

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
    std::unique_ptr<test::TempSettings> m_settings;
    std::unique_ptr<Options> m_options;
    test::ScriptedPrompts m_prompts;
    std::unique_ptr<OptionsDialog> m_form;
};

void TestOptionsDialog::init()
{
    m_settings = std::make_unique<test::TempSettings>();
    m_options = std::make_unique<Options>();
    m_prompts.clear();
    m_form = std::make_unique<OptionsDialog>(*m_options, m_prompts);
}

void TestOptionsDialog::cleanup()
{
    m_form.reset();
    m_options.reset();
    m_settings.reset();
}

void TestOptionsDialog::captions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    const char *rows[][2] = {
        { "SpeedButton1", "&OK   " },
        { "SpeedButton2", "&Cancel " },
        { "GroupBox1", "Directory" },
        { "Label1", "Directory Text" },
        { "chkDText", "Text" },
        { "chkDBack", "Background" },
        { "BitBtn1", "..." },
        { "GroupBox2", "Files" },
        { "Label2", "Files Text" },
        { "chkFText", "Text" },
        { "chkFBack", "Background" },
        { "BitBtn2", "..." },
        { "GroupBox3", "Thumbnail View" },
        { "Label3", "Thumbnail View Background" },
        { "BitBtn3", "..." },
        { "GroupBox4", "Picture View" },
        { "Label4", "Picture View Background" },
        { "BitBtn4", "..." },
        { "GroupBox5", "Startup" },
        { "CheckBox1", "&Show Splashscreen" },
        { "Label5", "Highlight the following tab by default:" },
        { "RadioButton1", "&GIFs" },
        { "RadioButton2", "&JPGs" },
        { "RadioButton3", "&BMPs" },
        { "RadioButton4", "&ALL" },
        { "CheckBox2", "&Remember Last Visited Path" },
        { "GroupBox13", "Other" },
        { "chkDelConf", "When &deleting files ask for confirmation" },
        { "chkCopyConf", "When &copying ask for confirmation before overwriting an existing file" },
        { "chkMoveConf", "When &moving a file ask for confirmation before overwriting a file" },
        { "GroupBox6", "Exit" },
        { "CheckBox3", "On E&xit Ask For Confirmation" },
        { "Label6", "Display screen is the one that shows you the slideshow." },
        { "GroupBox7", "Navigational Arrows" },
        { "chkTopLeft", "&Top, Left" },
        { "chkTopRight", "T&op, Right" },
        { "chkBottomLeft", "Botto&m, Left" },
        { "chkBottomRight", "Bottom, R&ight" },
        { "GroupBox8", "Stats" },
        { "chkTopL", "To&p, Left" },
        { "chkTopR", "Top, Rig&ht" },
        { "chkBottomL", "Bottom, L&eft" },
        { "chkBottomR", "Bottom, Right" },
        { "Label14", "This shows filename, total number of files and the current file number" },
        { "GroupBox9", "Size" },
        { "Label7", "Height: " },
        { "Label8", "Width: " },
        { "Label9", "Range: [20..200]" },
        { "GroupBox10", "Options" },
        { "chkHTrack", "&Hot Tracks" },
        { "Label10", "Hot tracking is a visual notification of the mouse being over a control" },
        { "chkTNFlat", "&Flat Thumbnails (Like MSIE)" },
        { "GroupBox11", "Colors" },
        { "lblTNColor", "Thumbnail Color" },
        { "Button1", "..." },
        { "lblTNHColor", "Thumbnail Highlight Color" },
        { "Button2", "..." },
        { "Label13", "Highlight colors only work when hottracking is turned on." },
        { "cmdReset", "Reset to Current Window Color" },
        { "GroupBox12", "Deleting Thumbnails" },
        { "chkConfView", "Ask for confirmation" },
        { "Label11",
          "If you choose this, when you delete a file, you will be asked for confirmation for a new "
          "view. If you unselect this options, the view will be cleared every time you delete a "
          "file from the thumbnail view." },
    };
    for (const auto &row : rows)
        QTest::newRow(row[0]) << QString::fromUtf8(row[0]) << QString::fromUtf8(row[1]);
}

void TestOptionsDialog::captions()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QObject *control = m_form->findChild<QObject *>(name);
    QVERIFY2(control, qPrintable(name));
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        QCOMPARE(button->text(), caption);
    else if (auto *label = qobject_cast<QLabel *>(control))
        QCOMPARE(label->text(), caption);
    else
        QCOMPARE(qobject_cast<QGroupBox *>(control)->title(), caption);
}

void TestOptionsDialog::showFillsAndOpensOnColors()
{
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Options"));
    const auto *pages = m_form->findChild<QTabWidget *>("PageControl1");
    QCOMPARE(pages->count(), 4);
    QCOMPARE(QStringList({ pages->tabText(0), pages->tabText(1), pages->tabText(2), pages->tabText(3) }),
             QStringList({ "Colo&rs", "Ge&neral", "&Display", "Th&umbnail" }));
    m_options->setDirectoryTextColor("clYellow");
    m_options->setThumbWidth(42);
    m_options->setDefaultTab("BMPs");
    m_form->PageControl1->setCurrentIndex(3);
    m_form->show();
    QCOMPARE(pages->currentIndex(), 0);
    QCOMPARE(m_form->Label1->fontColor(), 0x00FFFF);
    QCOMPARE(m_form->Label1->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    QCOMPARE(m_form->txtWidth->text(), QStringLiteral("42"));
    QVERIFY(m_form->RadioButton3->isChecked());
    QVERIFY(!m_form->RadioButton1->isChecked());
}

void TestOptionsDialog::acceptStoresAndSaves()
{
    m_form->show();
    m_form->CheckBox3->setChecked(true);
    m_form->RadioButton4->setChecked(true);
    m_form->chkBottomRight->setChecked(true);
    m_form->txtHeight->setText("64");
    m_form->Label3->setBackColor(0x0000FF);
    QTest::mouseClick(m_form->SpeedButton1, Qt::LeftButton);
    QCOMPARE(m_form->result(), 1);
    QVERIFY(!m_form->isVisible());
    QCOMPARE(m_form->result(), int(QDialog::Accepted));
    QSettings store = m_settings->user();
    QCOMPARE(store.value("Exit/ExitConf").toInt(), 1);
    QCOMPARE(store.value("Startup/DefaultTab").toString(), QStringLiteral("ALL"));
    QCOMPARE(store.value("Display/NavArrow").toInt(), 4);
    QCOMPARE(store.value("Thumbnails/Height").toInt(), 64);
    QCOMPARE(store.value("Colors/TNColor").toString(), QStringLiteral("clRed"));
    QCOMPARE(m_options->thumbnailAreaColor(), QStringLiteral("clRed"));
    // The dialog leaves the remembered path as it was.
    QCOMPARE(store.value("Startup/LastPathData").toString(), m_options->lastPath());
}

void TestOptionsDialog::cancelLeavesSettingsAndStore_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("cancel button") << 0;
    QTest::newRow("Esc") << 1;
    QTest::newRow("close box") << 2;
}

void TestOptionsDialog::cancelLeavesSettingsAndStore()
{
    QFETCH(int, how);
    m_options->setFileBackColor("clNavy");
    m_options->saveSettings();
    const QByteArray storeBefore = test::readBytes(m_settings->userFile());
    m_form->show();
    m_form->setResult(1);
    m_form->Label2->setBackColor(0x0000FF);
    m_form->txtWidth->setText("150");
    m_form->CheckBox1->setChecked(false);
    if (how == 0)
        QTest::mouseClick(m_form->SpeedButton2, Qt::LeftButton);
    else if (how == 1)
        QTest::keyClick(m_form->txtWidth, Qt::Key_Escape);
    else
        m_form->close();
    QVERIFY(!m_form->isVisible());
    QCOMPARE(m_form->result(), 0);
    QCOMPARE(m_options->fileBackColor(), QStringLiteral("clNavy"));
    QCOMPARE(m_options->thumbWidth(), 100);
    QCOMPARE(test::readBytes(m_settings->userFile()), storeBefore);
    m_form->show();
    QCOMPARE(m_form->Label2->backColor(), 0x800000);
    QCOMPARE(m_form->txtWidth->text(), QStringLiteral("100"));
    QVERIFY(m_form->CheckBox1->isChecked());
}

void TestOptionsDialog::enterAcceptsWherever_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::newRow("Return in txtWidth") << "txtWidth" << int(Qt::Key_Return);
    QTest::newRow("Enter in txtHeight") << "txtHeight" << int(Qt::Key_Enter);
    QTest::newRow("Return on a colour button") << "BitBtn1" << int(Qt::Key_Return);
    QTest::newRow("Return on a check box") << "chkDelConf" << int(Qt::Key_Return);
}

void TestOptionsDialog::enterAcceptsWherever()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    m_form->show();
    m_form->txtWidth->setText("120");
    auto *target = m_form->findChild<QWidget *>(focus);
    QTest::keyClick(target, Qt::Key(key));
    QCOMPARE(m_form->result(), 1);
    QVERIFY(!m_form->isVisible());
    QCOMPARE(m_options->thumbWidth(), 120);
    QVERIFY(m_prompts.records().isEmpty());
}

void TestOptionsDialog::tileSizeBoxes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("boxAfterAccept");
    QTest::addColumn<int>("stored");
    QTest::newRow("500") << "500" << "100" << 100;
    QTest::newRow("abc") << "abc" << "abc" << 100;
    QTest::newRow("19") << "19" << "100" << 100;
    QTest::newRow("201") << "201" << "100" << 100;
    QTest::newRow(" 50") << " 50" << " 50" << 50;
}

void TestOptionsDialog::tileSizeBoxes()
{
    QFETCH(QString, text);
    QFETCH(QString, boxAfterAccept);
    QFETCH(int, stored);
    m_form->show();
    m_form->txtHeight->setText(text);
    m_form->SpeedButton1Click();
    QCOMPARE(m_form->txtHeight->text(), boxAfterAccept);
    QCOMPARE(m_settings->user().value("Thumbnails/Height").toInt(), stored);
    m_form->show();
    QCOMPARE(m_form->txtHeight->text(), QString::number(stored));
}

void TestOptionsDialog::chooseColor_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("sample");
    QTest::addColumn<bool>("background");
    QTest::newRow("directory text") << "BitBtn1" << "chkDText" << "Label1" << false;
    QTest::newRow("directory background") << "BitBtn1" << "chkDBack" << "Label1" << true;
    QTest::newRow("files text") << "BitBtn2" << "chkFText" << "Label2" << false;
    QTest::newRow("files background") << "BitBtn2" << "chkFBack" << "Label2" << true;
    QTest::newRow("thumbnail view") << "BitBtn3" << "" << "Label3" << true;
    QTest::newRow("picture view") << "BitBtn4" << "" << "Label4" << true;
    QTest::newRow("tile") << "Button1" << "" << "lblTNColor" << true;
    QTest::newRow("tile highlight") << "Button2" << "" << "lblTNHColor" << true;
}

void TestOptionsDialog::chooseColor()
{
    QFETCH(QString, button);
    QFETCH(QString, radio);
    QFETCH(QString, sample);
    QFETCH(bool, background);
    m_form->show();
    if (!radio.isEmpty())
        m_form->findChild<QRadioButton *>(radio)->setChecked(true);
    auto *label = m_form->findChild<ColorSampleLabel *>(sample);
    label->setBackColor(0x102030);
    label->setFontColor(0x405060);
    auto *clicked = m_form->findChild<QAbstractButton *>(button);

    m_prompts.answerCancel();
    QTest::mouseClick(clicked, Qt::LeftButton);
    QCOMPARE(label->backColor(), 0x102030);
    QCOMPARE(label->fontColor(), 0x405060);

    m_prompts.answer(QColor(0x11, 0x22, 0x33));
    QTest::mouseClick(clicked, Qt::LeftButton);
    QCOMPARE(m_prompts.records().size(), 2);
    const QString initial = background ? "#302010" : "#605040";
    QCOMPARE(m_prompts.records().at(0).text, initial);
    QCOMPARE(label->backColor(), background ? 0x332211 : 0x102030);
    QCOMPARE(label->fontColor(), background ? 0x405060 : 0x332211);
    QCOMPARE(m_options->directoryTextColor(), QStringLiteral("clLime"));
    QCOMPARE(m_options->thumbColor(), QStringLiteral("clBtnFace"));
}

void TestOptionsDialog::resetStoresButtonFace()
{
    m_options->setThumbColor("clRed");
    m_options->setThumbHighlightColor("clBlue");
    m_form->show();
    QTest::mouseClick(m_form->cmdReset, Qt::LeftButton);
    QCOMPARE(m_form->lblTNColor->palette().color(QPalette::Window),
             QApplication::palette().color(QPalette::Button));
    m_form->SpeedButton1Click();
    QCOMPARE(m_settings->user().value("Thumbnails/Color").toString(), QStringLiteral("clBtnFace"));
    QCOMPARE(m_settings->user().value("Thumbnails/HColor").toString(), QStringLiteral("clBtnFace"));
}

void TestOptionsDialog::cornersStayClearOnFirstShowing()
{
    m_options->setNavArrowCorner(0);
    m_options->setStatsCorner(9);
    m_form->show();
    for (QRadioButton *radio : { m_form->chkTopLeft, m_form->chkTopRight, m_form->chkBottomLeft,
                                 m_form->chkBottomRight, m_form->chkTopL, m_form->chkTopR,
                                 m_form->chkBottomL, m_form->chkBottomR })
        QVERIFY(!radio->isChecked());
    m_form->SpeedButton1Click();
    QCOMPARE(m_options->navArrowCorner(), 0);
    QCOMPARE(m_options->statsCorner(), 9);
    // Once chosen, a corner radio stays exclusive.
    m_form->show();
    m_form->chkTopRight->setChecked(true);
    m_form->chkBottomLeft->setChecked(true);
    QVERIFY(!m_form->chkTopRight->isChecked());
}

void TestOptionsDialog::mainWindowAppliesColorsOnAccept_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("accepted") << true;
    QTest::newRow("cancelled") << false;
}

void TestOptionsDialog::mainWindowAppliesColorsOnAccept()
{
    QFETCH(bool, accept);
    QTemporaryDir programDir;
    Program program(programDir.filePath("Lumipane"), m_prompts);
    OptionsDialog &dialog = program.optionsDialog();
    MainWindow &main = program.mainWindow();
    const QColor before = main.FileListBox1->palette().color(QPalette::Base);
    QTimer::singleShot(0, &dialog, [&] {
        dialog.Label2->setBackColor(0x0000FF);
        dialog.Label4->setBackColor(0x00FF00);
        accept ? dialog.SpeedButton1Click() : dialog.SpeedButton2Click();
    });
    main.Option1Click();
    QCOMPARE(main.FileListBox1->palette().color(QPalette::Base), accept ? QColor(Qt::red) : before);
    QCOMPARE(main.ScrollBox2->viewport()->palette().color(QPalette::Window) == QColor(Qt::green), accept);
    QCOMPARE(program.options().fileBackColor(), accept ? QStringLiteral("clRed") : QStringLiteral("clBlack"));
}

QTEST_MAIN(TestOptionsDialog)
#include "test_options_dialog.moc"
