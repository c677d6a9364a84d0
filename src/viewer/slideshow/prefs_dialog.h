#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace lumipane {

class Prompts;
class ShowPrefs;
struct PrefsChoices;

// The slide-show preferences dialog: edits the shared show preferences in place. Its result is
// Accepted once the choices were confirmed and stored.
class ShowPrefsDialog : public QDialog
{
    Q_OBJECT
public:
    ShowPrefsDialog(ShowPrefs &prefs, Prompts &prompts, QWidget *parent = nullptr);

public slots:
    // Sets the controls to the shared preferences, as every opening of the dialog does.
    void refreshChoices();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void confirm();
    void cancel();

private:
    PrefsChoices choices() const;
    // True when the key was Enter or Esc and has been handled.
    bool confirmOrCancelByKey(int key);

    ShowPrefs &m_prefs;
    Prompts &m_prompts;
    QCheckBox *m_gifBox;
    QCheckBox *m_jpgBox;
    QCheckBox *m_bmpBox;
    QCheckBox *m_allKindsBox;
    QRadioButton *m_timedRadio;
    QLineEdit *m_secondsEdit;
    QRadioButton *m_mouseClickRadio;
    QRadioButton *m_keyPressRadio;
    QCheckBox *m_statsBox;
    QToolButton *m_okButton;
    QToolButton *m_cancelButton;
};

} // namespace lumipane
