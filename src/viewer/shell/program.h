#pragma once

#include <memory>

#include <QString>

namespace lumipane {

class Prompts;
class TForm1;
class TForm2;
class TOptions;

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

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace lumipane
