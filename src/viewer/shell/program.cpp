#include "viewer/shell/program.h"

#include "viewer/settings/add_shortcut_dialog.h"
#include "viewer/settings/delete_shortcut_dialog.h"
#include "viewer/settings/options.h"
#include "viewer/settings/options_dialog.h"
#include "viewer/shell/main_window.h"
#include "viewer/shell/open_directory_dialog.h"
#include "viewer/slideshow/editor_window.h"
#include "viewer/slideshow/player_window.h"
#include "viewer/slideshow/prefs_dialog.h"
#include "viewer/slideshow/show_prefs.h"

namespace lumipane {

struct Program::Parts
{
    TOptions options;
    TShowPrefRec ShowPrefs;
    // Windows, in creation order; destroyed in reverse.
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TForm2> form2;
    std::unique_ptr<TForm3> form3;
    std::unique_ptr<TForm4> form4;
    std::unique_ptr<TForm5> form5;
    std::unique_ptr<TForm6> form6;
    std::unique_ptr<TForm7> form7;
    std::unique_ptr<TForm8> form8;
};

Program::Program(const QString &programFile, Prompts &prompts)
{
    InitFilePaths(programFile);
    m_parts = std::make_unique<Parts>();
    m_parts->options.LoadSettings();

    m_parts->form1 = std::make_unique<TForm1>(m_parts->options, prompts, programFile);
    m_parts->form2 = std::make_unique<TForm2>(m_parts->form1.get());
    m_parts->form3 = std::make_unique<TForm3>(m_parts->options, prompts, m_parts->form1.get());
    m_parts->form4 = std::make_unique<TForm4>(m_parts->ShowPrefs, prompts, m_parts->form1.get());
    m_parts->form5 = std::make_unique<TForm5>(m_parts->ShowPrefs, prompts, m_parts->form1.get());
    m_parts->form4->setPreferencesDialog(m_parts->form5.get());
    m_parts->form6 = std::make_unique<TForm6>(m_parts->ShowPrefs, m_parts->options, prompts);
    m_parts->form7 = std::make_unique<TForm7>(m_parts->form1->shortcuts(), m_parts->form1.get());
    m_parts->form8 = std::make_unique<TForm8>(m_parts->form1->shortcuts(), m_parts->form1.get());

    TForm1::Windows windows;
    windows.Form2 = m_parts->form2.get();
    windows.Form3 = m_parts->form3.get();
    windows.Form4 = m_parts->form4.get();
    windows.Form5 = m_parts->form5.get();
    windows.Form6 = m_parts->form6.get();
    windows.Form7 = m_parts->form7.get();
    windows.Form8 = m_parts->form8.get();
    m_parts->form1->setWindows(windows);
}

Program::~Program()
{
    // Dialogs are children of the main window; release them before it goes.
    m_parts->form2.release();
    m_parts->form3.release();
    m_parts->form4.release();
    m_parts->form5.release();
    m_parts->form7.release();
    m_parts->form8.release();
}

TOptions &Program::options() { return m_parts->options; }
TForm1 &Program::mainWindow() { return *m_parts->form1; }
TForm2 &Program::openDirectoryDialog() { return *m_parts->form2; }
TShowPrefRec &Program::showPrefs() { return m_parts->ShowPrefs; }
TForm4 &Program::showFileEditor() { return *m_parts->form4; }
TForm5 &Program::showPreferencesDialog() { return *m_parts->form5; }
TForm6 &Program::player() { return *m_parts->form6; }
TForm3 &Program::optionsDialog() { return *m_parts->form3; }
TForm7 &Program::addShortcutDialog() { return *m_parts->form7; }
TForm8 &Program::deleteShortcutDialog() { return *m_parts->form8; }

} // namespace lumipane
