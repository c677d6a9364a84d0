#include "viewer/shell/program.h"

#include "viewer/settings/options.h"

namespace lumipane {

struct Program::Parts
{
    TOptions options;
};

Program::Program(const QString &programFile, Prompts &)
{
    InitFilePaths(programFile);
    m_parts = std::make_unique<Parts>();
    m_parts->options.LoadSettings();
}

Program::~Program() = default;

TOptions &Program::options()
{
    return m_parts->options;
}

} // namespace lumipane
