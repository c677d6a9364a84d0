#include "support/scripted_prompts.h"

namespace lumipane::test {

ScriptedPrompts::Answer ScriptedPrompts::next()
{
    if (m_answers.empty())
        return std::monostate {};
    Answer a = std::move(m_answers.front());
    m_answers.pop_front();
    return a;
}

QStringList ScriptedPrompts::texts() const
{
    QStringList result;
    for (const Record &r : m_records)
        result << r.text;
    return result;
}

QStringList ScriptedPrompts::errors() const
{
    QStringList result;
    for (const Record &r : m_records) {
        if (r.kind == Kind::Error)
            result << r.text;
    }
    return result;
}

void ScriptedPrompts::error(const QString &text)
{
    m_records.append({ Kind::Error, text, {}, {} });
}

PromptButton ScriptedPrompts::confirm(
    const QString &text, bool withCancel, PromptButton defaultButton)
{
    m_records.append(
        { withCancel ? Kind::ConfirmWithCancel : Kind::Confirm, text, {}, {}, defaultButton });
    const Answer a = next();
    if (const auto *button = std::get_if<PromptButton>(&a))
        return *button;
    return withCancel ? PromptButton::Cancel : PromptButton::No;
}

void ScriptedPrompts::information(const QString &text)
{
    m_records.append({ Kind::Information, text, {}, {} });
}

void ScriptedPrompts::message(const QString &text)
{
    m_records.append({ Kind::Message, text, {}, {} });
}

std::optional<QString> ScriptedPrompts::input(
    const QString &caption, const QString &prompt, const QString &initial)
{
    m_records.append({ Kind::Input, caption, prompt, initial });
    const Answer a = next();
    if (const auto *text = std::get_if<QString>(&a))
        return *text;
    return std::nullopt;
}

std::optional<QString> ScriptedPrompts::openFile(const FileDialogRequest &request)
{
    m_records.append({ Kind::OpenFile, request.title, request.filter, request.defaultExtension });
    const Answer a = next();
    if (const auto *text = std::get_if<QString>(&a))
        return *text;
    return std::nullopt;
}

std::optional<QString> ScriptedPrompts::saveFile(const FileDialogRequest &request)
{
    m_records.append({ Kind::SaveFile, request.title, request.filter, request.defaultExtension,
        PromptButton::Yes, request.fileName });
    const Answer a = next();
    if (const auto *text = std::get_if<QString>(&a))
        return *text;
    return std::nullopt;
}

std::optional<QColor> ScriptedPrompts::chooseColor(const QColor &initial)
{
    m_records.append({ Kind::Color, initial.name(), {}, {} });
    const Answer a = next();
    if (const auto *color = std::get_if<QColor>(&a))
        return *color;
    return std::nullopt;
}

} // namespace lumipane::test
