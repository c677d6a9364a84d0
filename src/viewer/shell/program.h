#pragma once

#include <memory>

#include <QString>

namespace lumipane {

class Prompts;
class TForm1;
class TForm2;
class TForm3;
class TOptions;
class TShowPrefRec;
class TForm4;
class TForm5;
class TForm6;
class TForm7;
class TForm8;

// Runs the viewer's start-up and owns the settings and every window for the whole run, in the
// order they are created.
class Program
{
public:
    Program(const QString &programFile, Prompts &prompts);
    ~Program();

    TOptions &options();
    TForm1 &mainWindow();
    TForm2 &openDirectoryDialog();
    TShowPrefRec &showPrefs();
    TForm4 &showFileEditor();
    TForm5 &showPreferencesDialog();
    TForm6 &player();
    TForm3 &optionsDialog();
    TForm7 &addShortcutDialog();
    TForm8 &deleteShortcutDialog();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace lumipane
