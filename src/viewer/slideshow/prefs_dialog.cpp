#include "viewer/slideshow/prefs_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include "shared/errors/report_errors.h"
#include "shared/widgets/flat_button.h"
#include "shared/widgets/icons.h"
#include "shared/widgets/placed_control.h"
#include "viewer/slideshow/prefs_choices.h"
#include "viewer/slideshow/show_prefs.h"

namespace lumipane {

ShowPrefsDialog::ShowPrefsDialog(ShowPrefs &prefs, Prompts &prompts, QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
            | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_prefs(prefs)
    , m_prompts(prompts)
{
    setObjectName(QStringLiteral("showPrefsDialog"));
    setWindowTitle(QStringLiteral("Slide Show Preferences"));
    setFixedSize(369, 250);
    QFont small = font();
    small.setPointSize(8); // the controls are placed for an 8-point font
    setFont(small);

    auto *preferencesBox = placedControl<QGroupBox>(
        this, "preferencesBox", QStringLiteral("Slide Show Preferences"), QRect(8, 4, 353, 205));
    auto *picturesBox = placedControl<QGroupBox>(
        preferencesBox, "picturesBox", QStringLiteral("Pictures"), QRect(8, 20, 78, 120));
    m_gifBox = placedControl<QCheckBox>(
        picturesBox, "gifBox", QStringLiteral("&GIFs"), QRect(8, 20, 66, 20));
    m_jpgBox = placedControl<QCheckBox>(
        picturesBox, "jpgBox", QStringLiteral("&JPGs"), QRect(8, 44, 66, 20));
    m_bmpBox = placedControl<QCheckBox>(
        picturesBox, "bmpBox", QStringLiteral("&BMPs"), QRect(8, 68, 66, 20));
    m_allKindsBox = placedControl<QCheckBox>(
        picturesBox, "allKindsBox", QStringLiteral("&ALL"), QRect(8, 92, 66, 20));

    auto *nextSlideBox = placedControl<QGroupBox>(
        preferencesBox, "nextSlideBox", QStringLiteral("Show Next Slide"), QRect(92, 20, 255, 154));
    m_timedRadio = placedControl<QRadioButton>(
        nextSlideBox, "timedRadio", QStringLiteral("&Every"), QRect(8, 20, 65, 20));
    m_secondsEdit = new QLineEdit(nextSlideBox);
    m_secondsEdit->setObjectName(QStringLiteral("secondsEdit"));
    m_secondsEdit->setFrame(false);
    m_secondsEdit->setGeometry(78, 20, 45, 20);
    placedControl<QLabel>(
        nextSlideBox, "secondsCaption", QStringLiteral("Seconds"), QRect(128, 20, 60, 20));
    m_mouseClickRadio = placedControl<QRadioButton>(nextSlideBox, "mouseClickRadio",
        QStringLiteral("When I &Click With The Mouse"), QRect(8, 44, 245, 20));
    m_keyPressRadio = placedControl<QRadioButton>(nextSlideBox, "keyPressRadio",
        QStringLiteral("When I &Press Any Key On The Keyboard"), QRect(8, 68, 245, 20));
    auto *noteCaption = placedControl<QLabel>(
        nextSlideBox, "noteCaption", QStringLiteral("Note: "), QRect(8, 92, 40, 16));
    QFont bold = noteCaption->font();
    bold.setBold(true);
    noteCaption->setFont(bold);
    auto *noteText = placedControl<QLabel>(nextSlideBox, "noteText",
        QStringLiteral("There's no key labelled 'ANY' on your keyboard. You can "
                       "literally press any key you like"),
        QRect(8, 108, 240, 44));
    noteText->setWordWrap(true);
    m_statsBox = placedControl<QCheckBox>(preferencesBox, "statsBox",
        QStringLiteral("&Show Statistics (FileName, Count, etc....)"), QRect(10, 180, 330, 20));
    m_statsBox->setChecked(true);

    m_cancelButton = makeFlatButton("cancelButton", QStringLiteral("Cancel"),
        themedIcon(QStringLiteral("dialog-cancel"), QStyle::SP_DialogCancelButton), this);
    m_cancelButton->setGeometry(193, 216, 80, 26);
    m_okButton = makeFlatButton("okButton", QStringLiteral("&OK   "),
        themedIcon(QStringLiteral("dialog-ok"), QStyle::SP_DialogOkButton), this);
    m_okButton->setGeometry(281, 216, 80, 26);

    connectReported(m_prompts, m_gifBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            m_allKindsBox->setChecked(false);
    });
    connectReported(m_prompts, m_jpgBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            m_allKindsBox->setChecked(false);
    });
    connectReported(m_prompts, m_bmpBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            m_allKindsBox->setChecked(false);
    });
    connectReported(m_prompts, m_allKindsBox, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            m_gifBox->setChecked(true);
            m_jpgBox->setChecked(true);
            m_bmpBox->setChecked(true);
        }
    });
    connectReported(m_prompts, m_timedRadio, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_secondsEdit->setFocus();
    });
    connectReported(m_prompts, m_okButton, &QToolButton::clicked, this, &ShowPrefsDialog::confirm);
    connectReported(
        m_prompts, m_cancelButton, &QToolButton::clicked, this, &ShowPrefsDialog::cancel);

    // The dialog sees Enter and Esc before any of its controls.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

void ShowPrefsDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    refreshChoices();
}

void ShowPrefsDialog::refreshChoices()
{
    setResult(QDialog::Rejected);
    const PrefsChoices choices = choicesFromPrefs(m_prefs, m_secondsEdit->text());
    if (choices.all) {
        m_allKindsBox->setChecked(true);
    } else {
        m_gifBox->setChecked(choices.gif);
        m_jpgBox->setChecked(choices.jpg);
        m_bmpBox->setChecked(choices.bmp);
        m_allKindsBox->setChecked(false);
    }
    m_statsBox->setChecked(choices.stats);
    if (choices.mode == QLatin1String("C"))
        m_mouseClickRadio->setChecked(true);
    else if (choices.mode == QLatin1String("E"))
        m_timedRadio->setChecked(true);
    else if (choices.mode == QLatin1String("P"))
        m_keyPressRadio->setChecked(true);
    m_secondsEdit->setText(choices.seconds);
}

PrefsChoices ShowPrefsDialog::choices() const
{
    PrefsChoices choices;
    choices.gif = m_gifBox->isChecked();
    choices.jpg = m_jpgBox->isChecked();
    choices.bmp = m_bmpBox->isChecked();
    choices.all = m_allKindsBox->isChecked();
    choices.stats = m_statsBox->isChecked();
    if (m_timedRadio->isChecked())
        choices.mode = QStringLiteral("E");
    else if (m_mouseClickRadio->isChecked())
        choices.mode = QStringLiteral("C");
    else if (m_keyPressRadio->isChecked())
        choices.mode = QStringLiteral("P");
    choices.seconds = m_secondsEdit->text();
    return choices;
}

void ShowPrefsDialog::confirm()
{
    setResult(QDialog::Rejected);
    PrefsChoices chosen = choices();
    const bool stored = reportErrors(m_prompts, [&] { confirmPrefsChoices(chosen, m_prefs); });
    m_secondsEdit->setText(chosen.seconds); // a blank interval of a timed show now reads "2"
    if (stored)
        done(QDialog::Accepted);
}

void ShowPrefsDialog::cancel()
{
    done(QDialog::Rejected);
}

bool ShowPrefsDialog::confirmOrCancelByKey(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        confirm();
        return true;
    }
    if (key == Qt::Key_Escape) {
        cancel();
        return true;
    }
    return false;
}

bool ShowPrefsDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress
        && confirmOrCancelByKey(static_cast<QKeyEvent *>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}

void ShowPrefsDialog::keyPressEvent(QKeyEvent *event)
{
    if (!confirmOrCancelByKey(event->key()))
        QDialog::keyPressEvent(event);
}

} // namespace lumipane
