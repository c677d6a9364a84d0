#pragma once

#include <QWidget>

#include "setup/installation.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace lumipane {
class Prompts;
}

namespace setup {

class FolderChooser;
class Gauge;

// The installer's window: five pages from welcome to the result of the installation, walked
// with Back and Next; every close but OK after an installation asks first.
class SetupWizard : public QWidget, private InstallationDisplay
{
    Q_OBJECT
public:
    enum Page { WelcomePage, FolderPage, OptionsPage, LicencePage, ResultPage };

    SetupWizard(lumipane::Prompts &prompts, const InstallationPlaces &places,
        const QString &defaultFolder, QWidget *parent = nullptr);

    int page() const;
    // The program folder as last confirmed; it ends in a separator once the folder page is
    // passed.
    QString programFolder() const { return m_programFolder; }
    bool wantGroup() const { return m_wantGroup; }
    bool wantDesktopLink() const { return m_wantDesktopLink; }
    FolderChooser &folderChooser() const { return *m_folderChooser; }

public slots:
    void goBack();
    void goNext();
    void browseForFolder();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    QWidget *makeWelcomePage();
    QWidget *makeFolderPage();
    QWidget *makeOptionsPage();
    QWidget *makeLicencePage();
    QWidget *makeResultPage();
    void showPageState(int page);
    void confirmFolder();
    void runInstallation();
    void showStatus(const QString &text) override;
    void showProgress(int value) override;

    lumipane::Prompts &m_prompts;
    InstallationPlaces m_places;
    QString m_defaultFolder;
    QString m_programFolder;
    bool m_wantGroup = true;
    bool m_wantDesktopLink = true;
    bool m_closedWithOk = false;
    bool m_leftForAnotherProgram = false;

    QStackedWidget *m_pages;
    QPushButton *m_backButton;
    QPushButton *m_nextButton;
    QPushButton *m_cancelButton;
    QLineEdit *m_folderEdit = nullptr;
    QCheckBox *m_programGroupBox = nullptr;
    QCheckBox *m_desktopLinkBox = nullptr;
    QRadioButton *m_agreeButton = nullptr;
    QRadioButton *m_disagreeButton = nullptr;
    QLabel *m_statusLabel = nullptr;
    Gauge *m_gauge = nullptr;
    FolderChooser *m_folderChooser;
};

} // namespace setup
