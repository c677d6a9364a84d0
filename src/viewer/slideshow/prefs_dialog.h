#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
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

    QGroupBox *GroupBox1, *GroupBox2, *GroupBox3;
    QCheckBox *chkGIF, *chkJPG, *chkBMP, *chkALL;
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3;
    QLineEdit *Edit1;
    QLabel *Label1, *Label2, *Label3;
    QCheckBox *CheckBox1;
    QToolButton *SpeedButton1, *SpeedButton2;

    void FormShow();
    void ConfirmPrefs();
    void CancelPrefs();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    PrefsChoices choices() const;
    // True when the key was Enter or Esc and has been handled.
    bool FormKeyDown(int key);

    ShowPrefs &m_prefs;
    Prompts &m_prompts;
};

} // namespace lumipane
