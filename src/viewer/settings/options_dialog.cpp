#include "viewer/settings/options_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "shared/flat_button.h"
#include "shared/icons.h"
#include "shared/key_preview.h"
#include "shared/prompts.h"
#include "viewer/settings/color_sample_label.h"
#include "viewer/settings/options.h"
#include "viewer/settings/options_form.h"

namespace lumipane {

namespace {

template<typename Widget, typename... Args>
Widget *named(const char *name, Args &&...args)
{
    auto *widget = new Widget(std::forward<Args>(args)...);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QPushButton *ellipsisButton(const char *name)
{
    auto *button = named<QPushButton>(name, QStringLiteral("..."));
    button->setFixedWidth(32);
    return button;
}

QLabel *wrapped(const char *name, const QString &text)
{
    auto *label = named<QLabel>(name, text);
    label->setWordWrap(true);
    return label;
}

int selectedIndex(std::initializer_list<QRadioButton *> radios)
{
    int index = 0;
    for (QRadioButton *radio : radios) {
        if (radio->isChecked())
            return index;
        ++index;
    }
    return -1;
}

// Index -1 clears the group, which exclusive radios do not allow on their own.
void selectIndex(std::initializer_list<QRadioButton *> radios, int index)
{
    int i = 0;
    for (QRadioButton *radio : radios) {
        radio->setAutoExclusive(false);
        radio->setChecked(i++ == index);
        radio->setAutoExclusive(true);
    }
}

} // namespace

OptionsDialog::OptionsDialog(Options &options, Prompts &prompts, QWidget *parent)
    : QDialog(parent), m_options(options), m_prompts(prompts)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Options"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);

    SpeedButton1 = makeFlatButton("SpeedButton1", QStringLiteral("&OK   "),
                                  themedIcon(QStringLiteral("dialog-ok"), QStyle::SP_DialogOkButton));
    SpeedButton2 = makeFlatButton("SpeedButton2", QStringLiteral("&Cancel "),
                                  themedIcon(QStringLiteral("dialog-cancel"), QStyle::SP_DialogCancelButton));

    PageControl1 = named<QTabWidget>("PageControl1");
    PageControl1->addTab(makeColorsPage(), QStringLiteral("Colo&rs"));
    PageControl1->addTab(makeGeneralPage(), QStringLiteral("Ge&neral"));
    PageControl1->addTab(makeDisplayPage(), QStringLiteral("&Display"));
    PageControl1->addTab(makeThumbnailPage(), QStringLiteral("Th&umbnail"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(SpeedButton2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(SpeedButton1, &QToolButton::clicked, this, &OptionsDialog::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &OptionsDialog::SpeedButton2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &OptionsDialog::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &OptionsDialog::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &OptionsDialog::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &OptionsDialog::BitBtn4Click);
    connect(Button1, &QPushButton::clicked, this, &OptionsDialog::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &OptionsDialog::Button2Click);
    connect(cmdReset, &QPushButton::clicked, this, &OptionsDialog::cmdResetClick);
    installKeyPreview(this, [this](QKeyEvent *event) { return FormKeyDown(event); });
}

QWidget *OptionsDialog::makeColorsPage()
{
    auto sampleGroup = [](QGroupBox *group, ColorSampleLabel *sample, QPushButton *button,
                          QRadioButton *text, QRadioButton *back) {
        auto *grid = new QGridLayout(group);
        grid->addWidget(sample, 0, 0, 1, 3);
        if (text) {
            text->setChecked(true);
            grid->addWidget(text, 1, 0);
            grid->addWidget(back, 1, 1);
        }
        grid->addWidget(button, 1, 2, Qt::AlignRight);
        sample->setMinimumWidth(200);
    };
    GroupBox1 = named<QGroupBox>("GroupBox1", QStringLiteral("Directory"));
    Label1 = named<ColorSampleLabel>("Label1", QStringLiteral("Directory Text"));
    chkDText = named<QRadioButton>("chkDText", QStringLiteral("Text"));
    chkDBack = named<QRadioButton>("chkDBack", QStringLiteral("Background"));
    BitBtn1 = ellipsisButton("BitBtn1");
    sampleGroup(GroupBox1, Label1, BitBtn1, chkDText, chkDBack);
    GroupBox2 = named<QGroupBox>("GroupBox2", QStringLiteral("Files"));
    Label2 = named<ColorSampleLabel>("Label2", QStringLiteral("Files Text"));
    chkFText = named<QRadioButton>("chkFText", QStringLiteral("Text"));
    chkFBack = named<QRadioButton>("chkFBack", QStringLiteral("Background"));
    BitBtn2 = ellipsisButton("BitBtn2");
    sampleGroup(GroupBox2, Label2, BitBtn2, chkFText, chkFBack);
    GroupBox3 = named<QGroupBox>("GroupBox3", QStringLiteral("Thumbnail View"));
    Label3 = named<ColorSampleLabel>("Label3", QStringLiteral("Thumbnail View Background"));
    BitBtn3 = ellipsisButton("BitBtn3");
    sampleGroup(GroupBox3, Label3, BitBtn3, nullptr, nullptr);
    GroupBox4 = named<QGroupBox>("GroupBox4", QStringLiteral("Picture View"));
    Label4 = named<ColorSampleLabel>("Label4", QStringLiteral("Picture View Background"));
    BitBtn4 = ellipsisButton("BitBtn4");
    sampleGroup(GroupBox4, Label4, BitBtn4, nullptr, nullptr);

    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->addWidget(GroupBox1, 0, 0);
    grid->addWidget(GroupBox2, 0, 1);
    grid->addWidget(GroupBox3, 1, 0);
    grid->addWidget(GroupBox4, 1, 1);
    grid->setRowStretch(2, 1);
    return page;
}

QWidget *OptionsDialog::makeGeneralPage()
{
    GroupBox5 = named<QGroupBox>("GroupBox5", QStringLiteral("Startup"));
    CheckBox1 = named<QCheckBox>("CheckBox1", QStringLiteral("&Show Splashscreen"));
    Label5 = named<QLabel>("Label5", QStringLiteral("Highlight the following tab by default:"));
    RadioButton1 = named<QRadioButton>("RadioButton1", QStringLiteral("&GIFs"));
    RadioButton2 = named<QRadioButton>("RadioButton2", QStringLiteral("&JPGs"));
    RadioButton3 = named<QRadioButton>("RadioButton3", QStringLiteral("&BMPs"));
    RadioButton4 = named<QRadioButton>("RadioButton4", QStringLiteral("&ALL"));
    RadioButton1->setChecked(true);
    CheckBox2 = named<QCheckBox>("CheckBox2", QStringLiteral("&Remember Last Visited Path"));
    auto *tabs = new QHBoxLayout;
    for (QRadioButton *radio : { RadioButton1, RadioButton2, RadioButton3, RadioButton4 })
        tabs->addWidget(radio);
    tabs->addStretch();
    auto *startup = new QVBoxLayout(GroupBox5);
    startup->addWidget(CheckBox1);
    startup->addWidget(Label5);
    startup->addLayout(tabs);
    startup->addWidget(CheckBox2);

    GroupBox13 = named<QGroupBox>("GroupBox13", QStringLiteral("Other"));
    chkDelConf = named<QCheckBox>("chkDelConf", QStringLiteral("When &deleting files ask for confirmation"));
    chkCopyConf = named<QCheckBox>(
            "chkCopyConf",
            QStringLiteral("When &copying ask for confirmation before overwriting an existing file"));
    chkMoveConf = named<QCheckBox>(
            "chkMoveConf",
            QStringLiteral("When &moving a file ask for confirmation before overwriting a file"));
    auto *other = new QVBoxLayout(GroupBox13);
    for (QCheckBox *box : { chkDelConf, chkCopyConf, chkMoveConf })
        other->addWidget(box);

    GroupBox6 = named<QGroupBox>("GroupBox6", QStringLiteral("Exit"));
    CheckBox3 = named<QCheckBox>("CheckBox3", QStringLiteral("On E&xit Ask For Confirmation"));
    (new QVBoxLayout(GroupBox6))->addWidget(CheckBox3);

    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(GroupBox5);
    layout->addWidget(GroupBox13);
    layout->addWidget(GroupBox6);
    layout->addStretch();
    return page;
}

QWidget *OptionsDialog::makeDisplayPage()
{
    auto cornerGroup = [](QGroupBox *group, std::initializer_list<QRadioButton *> radios) {
        auto *grid = new QGridLayout(group);
        int i = 0;
        for (QRadioButton *radio : radios) {
            grid->addWidget(radio, i / 2, i % 2);
            ++i;
        }
    };
    Label6 = wrapped("Label6", QStringLiteral("Display screen is the one that shows you the slideshow."));
    GroupBox7 = named<QGroupBox>("GroupBox7", QStringLiteral("Navigational Arrows"));
    chkTopLeft = named<QRadioButton>("chkTopLeft", QStringLiteral("&Top, Left"));
    chkTopRight = named<QRadioButton>("chkTopRight", QStringLiteral("T&op, Right"));
    chkBottomLeft = named<QRadioButton>("chkBottomLeft", QStringLiteral("Botto&m, Left"));
    chkBottomRight = named<QRadioButton>("chkBottomRight", QStringLiteral("Bottom, R&ight"));
    cornerGroup(GroupBox7, { chkTopLeft, chkTopRight, chkBottomLeft, chkBottomRight });
    GroupBox8 = named<QGroupBox>("GroupBox8", QStringLiteral("Stats"));
    chkTopL = named<QRadioButton>("chkTopL", QStringLiteral("To&p, Left"));
    chkTopR = named<QRadioButton>("chkTopR", QStringLiteral("Top, Rig&ht"));
    chkBottomL = named<QRadioButton>("chkBottomL", QStringLiteral("Bottom, L&eft"));
    chkBottomR = named<QRadioButton>("chkBottomR", QStringLiteral("Bottom, Right"));
    cornerGroup(GroupBox8, { chkTopL, chkTopR, chkBottomL, chkBottomR });
    Label14 = wrapped("Label14", QStringLiteral("This shows filename, total number of files and the current file number"));

    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(Label6);
    layout->addWidget(GroupBox7);
    layout->addWidget(GroupBox8);
    layout->addWidget(Label14);
    layout->addStretch();
    return page;
}

QWidget *OptionsDialog::makeThumbnailPage()
{
    GroupBox9 = named<QGroupBox>("GroupBox9", QStringLiteral("Size"));
    Label7 = named<QLabel>("Label7", QStringLiteral("Height: "));
    txtHeight = named<QLineEdit>("txtHeight");
    Label8 = named<QLabel>("Label8", QStringLiteral("Width: "));
    txtWidth = named<QLineEdit>("txtWidth");
    Label9 = named<QLabel>("Label9", QStringLiteral("Range: [20..200]"));
    for (QLineEdit *edit : { txtHeight, txtWidth }) {
        edit->setFrame(false);
        edit->setFixedWidth(60);
    }
    auto *size = new QGridLayout(GroupBox9);
    size->addWidget(Label7, 0, 0);
    size->addWidget(txtHeight, 0, 1);
    size->addWidget(Label8, 1, 0);
    size->addWidget(txtWidth, 1, 1);
    size->addWidget(Label9, 2, 0, 1, 2);
    size->setColumnStretch(2, 1);

    GroupBox10 = named<QGroupBox>("GroupBox10", QStringLiteral("Options"));
    chkHTrack = named<QCheckBox>("chkHTrack", QStringLiteral("&Hot Tracks"));
    Label10 = wrapped("Label10", QStringLiteral("Hot tracking is a visual notification of the mouse being over a control"));
    chkTNFlat = named<QCheckBox>("chkTNFlat", QStringLiteral("&Flat Thumbnails (Like MSIE)"));
    auto *options = new QVBoxLayout(GroupBox10);
    options->addWidget(chkHTrack);
    options->addWidget(Label10);
    options->addWidget(chkTNFlat);

    GroupBox11 = named<QGroupBox>("GroupBox11", QStringLiteral("Colors"));
    lblTNColor = named<ColorSampleLabel>("lblTNColor", QStringLiteral("Thumbnail Color"));
    Button1 = ellipsisButton("Button1");
    lblTNHColor = named<ColorSampleLabel>("lblTNHColor", QStringLiteral("Thumbnail Highlight Color"));
    Button2 = ellipsisButton("Button2");
    Label13 = wrapped("Label13", QStringLiteral("Highlight colors only work when hottracking is turned on."));
    cmdReset = named<QPushButton>("cmdReset", QStringLiteral("Reset to Current Window Color"));
    auto *colors = new QGridLayout(GroupBox11);
    colors->addWidget(lblTNColor, 0, 0);
    colors->addWidget(Button1, 0, 1);
    colors->addWidget(lblTNHColor, 1, 0);
    colors->addWidget(Button2, 1, 1);
    colors->addWidget(Label13, 2, 0, 1, 2);
    colors->addWidget(cmdReset, 3, 0, 1, 2);

    GroupBox12 = named<QGroupBox>("GroupBox12", QStringLiteral("Deleting Thumbnails"));
    chkConfView = named<QCheckBox>("chkConfView", QStringLiteral("Ask for confirmation"));
    Label11 = wrapped("Label11",
                      QStringLiteral("If you choose this, when you delete a file, you will be asked "
                                     "for confirmation for a new view. If you unselect this options, "
                                     "the view will be cleared every time you delete a file from the "
                                     "thumbnail view."));
    auto *deleting = new QVBoxLayout(GroupBox12);
    deleting->addWidget(chkConfView);
    deleting->addWidget(Label11);

    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->addWidget(GroupBox9, 0, 0);
    grid->addWidget(GroupBox10, 0, 1);
    grid->addWidget(GroupBox11, 1, 0);
    grid->addWidget(GroupBox12, 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
    return page;
}

OptionsFormState OptionsDialog::readControls() const
{
    OptionsFormState form;
    form.Label1Back = Label1->backColor();
    form.Label1Font = Label1->fontColor();
    form.Label2Back = Label2->backColor();
    form.Label2Font = Label2->fontColor();
    form.Label3Back = Label3->backColor();
    form.Label4Back = Label4->backColor();
    form.lblTNColorBack = lblTNColor->backColor();
    form.lblTNHColorBack = lblTNHColor->backColor();
    form.CheckBox1 = CheckBox1->isChecked();
    form.defaultTab = selectedIndex({ RadioButton1, RadioButton2, RadioButton3, RadioButton4 });
    form.CheckBox2 = CheckBox2->isChecked();
    form.CheckBox3 = CheckBox3->isChecked();
    form.navArrow = selectedIndex({ chkTopLeft, chkTopRight, chkBottomLeft, chkBottomRight });
    form.statLoc = selectedIndex({ chkTopL, chkTopR, chkBottomL, chkBottomR });
    form.txtHeight = txtHeight->text();
    form.txtWidth = txtWidth->text();
    form.chkHTrack = chkHTrack->isChecked();
    form.chkTNFlat = chkTNFlat->isChecked();
    form.chkConfView = chkConfView->isChecked();
    form.chkDelConf = chkDelConf->isChecked();
    form.chkCopyConf = chkCopyConf->isChecked();
    form.chkMoveConf = chkMoveConf->isChecked();
    return form;
}

void OptionsDialog::writeControls(const OptionsFormState &form)
{
    Label1->setBackColor(form.Label1Back);
    Label1->setFontColor(form.Label1Font);
    Label2->setBackColor(form.Label2Back);
    Label2->setFontColor(form.Label2Font);
    Label3->setBackColor(form.Label3Back);
    Label4->setBackColor(form.Label4Back);
    lblTNColor->setBackColor(form.lblTNColorBack);
    lblTNHColor->setBackColor(form.lblTNHColorBack);
    CheckBox1->setChecked(form.CheckBox1);
    selectIndex({ RadioButton1, RadioButton2, RadioButton3, RadioButton4 }, form.defaultTab);
    CheckBox2->setChecked(form.CheckBox2);
    CheckBox3->setChecked(form.CheckBox3);
    selectIndex({ chkTopLeft, chkTopRight, chkBottomLeft, chkBottomRight }, form.navArrow);
    selectIndex({ chkTopL, chkTopR, chkBottomL, chkBottomR }, form.statLoc);
    txtHeight->setText(form.txtHeight);
    txtWidth->setText(form.txtWidth);
    chkHTrack->setChecked(form.chkHTrack);
    chkTNFlat->setChecked(form.chkTNFlat);
    chkConfView->setChecked(form.chkConfView);
    chkDelConf->setChecked(form.chkDelConf);
    chkCopyConf->setChecked(form.chkCopyConf);
    chkMoveConf->setChecked(form.chkMoveConf);
}

void OptionsDialog::fillFromSettings()
{
    OptionsFormState form = readControls();
    lumipane::fillFromSettings(m_options, form);
    writeControls(form);
}

void OptionsDialog::storeToSettings()
{
    OptionsFormState form = readControls();
    lumipane::storeToSettings(form, m_options);
    writeControls(form);
}

void OptionsDialog::ChooseColor(ColorSampleLabel *label, bool editBackground)
{
    const ColorCode current = editBackground ? label->backColor() : label->fontColor();
    const std::optional<QColor> chosen =
            m_prompts.chooseColor(colorToQColor(current, QApplication::palette()));
    if (!chosen)
        return;
    if (editBackground)
        label->setBackColor(qColorToColor(*chosen));
    else
        label->setFontColor(qColorToColor(*chosen));
}

void OptionsDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void OptionsDialog::FormShow()
{
    setResult(QDialog::Rejected);
    fillFromSettings();
    PageControl1->setCurrentIndex(0);
}

bool OptionsDialog::FormKeyDown(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        SpeedButton1Click();
        return true;
    case Qt::Key_Escape:
        SpeedButton2Click();
        return true;
    default:
        return false;
    }
}

void OptionsDialog::SpeedButton1Click()
{
    storeToSettings();
    accept();
}

void OptionsDialog::SpeedButton2Click()
{
    reject();
}

void OptionsDialog::BitBtn1Click()
{
    ChooseColor(Label1, !chkDText->isChecked());
}

void OptionsDialog::BitBtn2Click()
{
    ChooseColor(Label2, !chkFText->isChecked());
}

void OptionsDialog::BitBtn3Click()
{
    ChooseColor(Label3, true);
}

void OptionsDialog::BitBtn4Click()
{
    ChooseColor(Label4, true);
}

void OptionsDialog::Button1Click()
{
    ChooseColor(lblTNColor, true);
}

void OptionsDialog::Button2Click()
{
    ChooseColor(lblTNHColor, true);
}

void OptionsDialog::cmdResetClick()
{
    lblTNColor->setBackColor(clBtnFace);
    lblTNHColor->setBackColor(clBtnFace);
}

} // namespace lumipane
