#include "viewer/shell/program.h"

#include "viewer/settings/options.h"
#include "viewer/shell/main_window.h"
#include "viewer/shell/open_directory_dialog.h"

namespace lumipane {

struct Program::Parts
{
    TOptions options;
    // Windows, in creation order; destroyed in reverse.
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TForm2> form2;
};

Program::Program(const QString &programFile, Prompts &prompts)
{
    InitFilePaths(programFile);
    m_parts = std::make_unique<Parts>();
    m_parts->options.LoadSettings();

    m_parts->form1 = std::make_unique<TForm1>(m_parts->options, prompts, programFile);
    m_parts->form2 = std::make_unique<TForm2>(m_parts->form1.get());

    TForm1::Windows windows;
    windows.Form2 = m_parts->form2.get();
    m_parts->form1->setWindows(windows);
}

Program::~Program()
{
    // Dialogs are children of the main window; release them before it goes.
    m_parts->form2.release();
}

TOptions &Program::options() { return m_parts->options; }
TForm1 &Program::mainWindow() { return *m_parts->form1; }
TForm2 &Program::openDirectoryDialog() { return *m_parts->form2; }

} // namespace lumipane
