#pragma once

#include <initializer_list>

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace lumipane {

class ColorSampleLabel;
class Prompts;
class Options;
struct OptionsFormState;

// The options dialog: the user edits every setting here; accepting stores and saves them.
class OptionsDialog : public QDialog
{
    Q_OBJECT
public:
    OptionsDialog(Options &options, Prompts &prompts, QWidget *parent = nullptr);

    void fillFromSettings();
    void storeToSettings();
    void ChooseColor(ColorSampleLabel *label, bool editBackground);

    void FormShow();
    bool FormKeyDown(QKeyEvent *event);
    void SpeedButton1Click();
    void SpeedButton2Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void Button1Click();
    void Button2Click();
    void cmdResetClick();

    QToolButton *SpeedButton1;
    QToolButton *SpeedButton2;
    QTabWidget *PageControl1;

    QGroupBox *GroupBox1;
    ColorSampleLabel *Label1;
    QRadioButton *chkDText;
    QRadioButton *chkDBack;
    QPushButton *BitBtn1;
    QGroupBox *GroupBox2;
    ColorSampleLabel *Label2;
    QRadioButton *chkFText;
    QRadioButton *chkFBack;
    QPushButton *BitBtn2;
    QGroupBox *GroupBox3;
    ColorSampleLabel *Label3;
    QPushButton *BitBtn3;
    QGroupBox *GroupBox4;
    ColorSampleLabel *Label4;
    QPushButton *BitBtn4;

    QGroupBox *GroupBox5;
    QCheckBox *CheckBox1;
    QLabel *Label5;
    QRadioButton *RadioButton1;
    QRadioButton *RadioButton2;
    QRadioButton *RadioButton3;
    QRadioButton *RadioButton4;
    QCheckBox *CheckBox2;
    QGroupBox *GroupBox13;
    QCheckBox *chkDelConf;
    QCheckBox *chkCopyConf;
    QCheckBox *chkMoveConf;
    QGroupBox *GroupBox6;
    QCheckBox *CheckBox3;

    QLabel *Label6;
    QGroupBox *GroupBox7;
    QRadioButton *chkTopLeft;
    QRadioButton *chkTopRight;
    QRadioButton *chkBottomLeft;
    QRadioButton *chkBottomRight;
    QGroupBox *GroupBox8;
    QRadioButton *chkTopL;
    QRadioButton *chkTopR;
    QRadioButton *chkBottomL;
    QRadioButton *chkBottomR;
    QLabel *Label14;

    QGroupBox *GroupBox9;
    QLabel *Label7;
    QLineEdit *txtHeight;
    QLabel *Label8;
    QLineEdit *txtWidth;
    QLabel *Label9;
    QGroupBox *GroupBox10;
    QCheckBox *chkHTrack;
    QLabel *Label10;
    QCheckBox *chkTNFlat;
    QGroupBox *GroupBox11;
    ColorSampleLabel *lblTNColor;
    QPushButton *Button1;
    ColorSampleLabel *lblTNHColor;
    QPushButton *Button2;
    QLabel *Label13;
    QPushButton *cmdReset;
    QGroupBox *GroupBox12;
    QCheckBox *chkConfView;
    QLabel *Label11;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *makeColorsPage();
    QWidget *makeGeneralPage();
    QWidget *makeDisplayPage();
    QWidget *makeThumbnailPage();
    OptionsFormState readControls() const;
    void writeControls(const OptionsFormState &form);

    Options &m_options;
    Prompts &m_prompts;
};

} // namespace lumipane
