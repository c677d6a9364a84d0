#include "viewer/slideshow/prefs_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include "shared/flat_button.h"
#include "shared/icons.h"
#include "shared/placed_control.h"
#include "shared/report_errors.h"
#include "viewer/slideshow/prefs_choices.h"
#include "viewer/slideshow/show_prefs.h"

namespace lumipane {

ShowPrefsDialog::ShowPrefsDialog(ShowPrefs &prefs, Prompts &prompts, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                              | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_prefs(prefs), m_prompts(prompts)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Slide Show Preferences"));
    setFixedSize(369, 250);
    QFont small = font();
    small.setPointSize(8); // the controls are placed for an 8-point font
    setFont(small);

    GroupBox1 = placedControl<QGroupBox>(this, "GroupBox1", QStringLiteral("Slide Show Preferences"), QRect(8, 4, 353, 205));
    GroupBox2 = placedControl<QGroupBox>(GroupBox1, "GroupBox2", QStringLiteral("Pictures"), QRect(8, 20, 78, 120));
    chkGIF = placedControl<QCheckBox>(GroupBox2, "chkGIF", QStringLiteral("&GIFs"), QRect(8, 20, 66, 20));
    chkJPG = placedControl<QCheckBox>(GroupBox2, "chkJPG", QStringLiteral("&JPGs"), QRect(8, 44, 66, 20));
    chkBMP = placedControl<QCheckBox>(GroupBox2, "chkBMP", QStringLiteral("&BMPs"), QRect(8, 68, 66, 20));
    chkALL = placedControl<QCheckBox>(GroupBox2, "chkALL", QStringLiteral("&ALL"), QRect(8, 92, 66, 20));

    GroupBox3 = placedControl<QGroupBox>(GroupBox1, "GroupBox3", QStringLiteral("Show Next Slide"), QRect(92, 20, 255, 154));
    RadioButton1 = placedControl<QRadioButton>(GroupBox3, "RadioButton1", QStringLiteral("&Every"), QRect(8, 20, 65, 20));
    Edit1 = new QLineEdit(GroupBox3);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFrame(false);
    Edit1->setGeometry(78, 20, 45, 20);
    Label1 = placedControl<QLabel>(GroupBox3, "Label1", QStringLiteral("Seconds"), QRect(128, 20, 60, 20));
    RadioButton2 = placedControl<QRadioButton>(GroupBox3, "RadioButton2", QStringLiteral("When I &Click With The Mouse"), QRect(8, 44, 245, 20));
    RadioButton3 = placedControl<QRadioButton>(GroupBox3, "RadioButton3", QStringLiteral("When I &Press Any Key On The Keyboard"), QRect(8, 68, 245, 20));
    Label2 = placedControl<QLabel>(GroupBox3, "Label2", QStringLiteral("Note: "), QRect(8, 92, 40, 16));
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    Label3 = placedControl<QLabel>(GroupBox3, "Label3",
                           QStringLiteral("There's no key labelled 'ANY' on your keyboard. You can "
                                          "literally press any key you like"),
                           QRect(8, 108, 240, 44));
    Label3->setWordWrap(true);
    CheckBox1 = placedControl<QCheckBox>(GroupBox1, "CheckBox1", QStringLiteral("&Show Statistics (FileName, Count, etc....)"), QRect(10, 180, 330, 20));
    CheckBox1->setChecked(true);

    SpeedButton2 = makeFlatButton("SpeedButton2", QStringLiteral("Cancel"),
                                  themedIcon(QStringLiteral("dialog-cancel"), QStyle::SP_DialogCancelButton), this);
    SpeedButton2->setGeometry(193, 216, 80, 26);
    SpeedButton1 = makeFlatButton("SpeedButton1", QStringLiteral("&OK   "),
                                  themedIcon(QStringLiteral("dialog-ok"), QStyle::SP_DialogOkButton), this);
    SpeedButton1->setGeometry(281, 216, 80, 26);

    connect(chkGIF, &QCheckBox::toggled, this, [this](bool on) { if (!on) chkALL->setChecked(false); });
    connect(chkJPG, &QCheckBox::toggled, this, [this](bool on) { if (!on) chkALL->setChecked(false); });
    connect(chkBMP, &QCheckBox::toggled, this, [this](bool on) { if (!on) chkALL->setChecked(false); });
    connect(chkALL, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            chkGIF->setChecked(true);
            chkJPG->setChecked(true);
            chkBMP->setChecked(true);
        }
    });
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) { if (on) Edit1->setFocus(); });
    connect(SpeedButton1, &QToolButton::clicked, this, &ShowPrefsDialog::ConfirmPrefs);
    connect(SpeedButton2, &QToolButton::clicked, this, &ShowPrefsDialog::CancelPrefs);

    // The dialog sees Enter and Esc before any of its controls.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

void ShowPrefsDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void ShowPrefsDialog::FormShow()
{
    setResult(QDialog::Rejected);
    const PrefsChoices choices = choicesFromPrefs(m_prefs, Edit1->text());
    if (choices.all) {
        chkALL->setChecked(true);
    } else {
        chkGIF->setChecked(choices.gif);
        chkJPG->setChecked(choices.jpg);
        chkBMP->setChecked(choices.bmp);
        chkALL->setChecked(false);
    }
    CheckBox1->setChecked(choices.stats);
    if (choices.mode == QLatin1String("C"))
        RadioButton2->setChecked(true);
    else if (choices.mode == QLatin1String("E"))
        RadioButton1->setChecked(true);
    else if (choices.mode == QLatin1String("P"))
        RadioButton3->setChecked(true);
    Edit1->setText(choices.seconds);
}

PrefsChoices ShowPrefsDialog::choices() const
{
    PrefsChoices choices;
    choices.gif = chkGIF->isChecked();
    choices.jpg = chkJPG->isChecked();
    choices.bmp = chkBMP->isChecked();
    choices.all = chkALL->isChecked();
    choices.stats = CheckBox1->isChecked();
    if (RadioButton1->isChecked())
        choices.mode = QStringLiteral("E");
    else if (RadioButton2->isChecked())
        choices.mode = QStringLiteral("C");
    else if (RadioButton3->isChecked())
        choices.mode = QStringLiteral("P");
    choices.seconds = Edit1->text();
    return choices;
}

void ShowPrefsDialog::ConfirmPrefs()
{
    setResult(QDialog::Rejected);
    PrefsChoices chosen = choices();
    const bool stored =
            reportErrors(m_prompts, [&] { confirmPrefsChoices(chosen, m_prefs); });
    Edit1->setText(chosen.seconds); // a blank interval of a timed show now reads "2"
    if (stored)
        done(QDialog::Accepted);
}

void ShowPrefsDialog::CancelPrefs()
{
    done(QDialog::Rejected);
}

bool ShowPrefsDialog::FormKeyDown(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        ConfirmPrefs();
        return true;
    }
    if (key == Qt::Key_Escape) {
        CancelPrefs();
        return true;
    }
    return false;
}

bool ShowPrefsDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && FormKeyDown(static_cast<QKeyEvent *>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}

void ShowPrefsDialog::keyPressEvent(QKeyEvent *event)
{
    if (!FormKeyDown(event->key()))
        QDialog::keyPressEvent(event);
}

} // namespace lumipane
