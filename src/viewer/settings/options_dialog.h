#pragma once

#include <QDialog>

class QCheckBox;
class QKeyEvent;
class QLineEdit;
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

public slots:
    // Stores the controls in the settings, saves them and closes the dialog accepted.
    void confirm();

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void chooseDirectoryColor();
    void chooseFileColor();
    void chooseThumbnailAreaColor();
    void choosePictureAreaColor();
    void chooseTileColor();
    void chooseTileHighlightColor();
    void resetTileColors();

private:
    QWidget *makeColorsPage();
    QWidget *makeGeneralPage();
    QWidget *makeDisplayPage();
    QWidget *makeThumbnailPage();
    OptionsFormState readControls() const;
    void writeControls(const OptionsFormState &form);
    void fillFromSettings();
    void storeToSettings();
    void chooseSampleColor(ColorSampleLabel *sample, bool background);

    Options &m_options;
    Prompts &m_prompts;

    QToolButton *m_okButton;
    QToolButton *m_cancelButton;
    QTabWidget *m_pages;

    // Colours page
    ColorSampleLabel *m_directorySample;
    QRadioButton *m_directoryTextChoice;
    QRadioButton *m_directoryBackChoice;
    ColorSampleLabel *m_fileSample;
    QRadioButton *m_fileTextChoice;
    QRadioButton *m_fileBackChoice;
    ColorSampleLabel *m_thumbnailAreaSample;
    ColorSampleLabel *m_pictureAreaSample;

    // General page
    QCheckBox *m_splashScreenBox;
    QRadioButton *m_defaultTabGifs;
    QRadioButton *m_defaultTabJpgs;
    QRadioButton *m_defaultTabBmps;
    QRadioButton *m_defaultTabAll;
    QCheckBox *m_rememberLastPathBox;
    QCheckBox *m_confirmDeleteBox;
    QCheckBox *m_deleteToTrashBox;
    QCheckBox *m_fitLargePicturesBox;
    QCheckBox *m_confirmCopyBox;
    QCheckBox *m_confirmMoveBox;
    QCheckBox *m_confirmExitBox;

    // Display page
    QRadioButton *m_navArrowTopLeft;
    QRadioButton *m_navArrowTopRight;
    QRadioButton *m_navArrowBottomLeft;
    QRadioButton *m_navArrowBottomRight;
    QRadioButton *m_statsTopLeft;
    QRadioButton *m_statsTopRight;
    QRadioButton *m_statsBottomLeft;
    QRadioButton *m_statsBottomRight;

    // Thumbnail page
    QLineEdit *m_thumbHeightEdit;
    QLineEdit *m_thumbWidthEdit;
    QCheckBox *m_hotTrackBox;
    QCheckBox *m_flatTilesBox;
    ColorSampleLabel *m_tileColorSample;
    ColorSampleLabel *m_tileHighlightSample;
    QCheckBox *m_confirmNewViewBox;
};

} // namespace lumipane
