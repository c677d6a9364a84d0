#pragma once

#include <memory>

#include <QString>

namespace lumipane {

class Prompts;
class TOptions;

// Runs the viewer's start-up and owns the settings and every window for the whole run.
class Program
{
public:
    Program(const QString &programFile, Prompts &prompts);
    ~Program();

    TOptions &options();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace lumipane
