#pragma once

#include <deque>
#include <variant>

#include <QList>

#include "shared/errors/prompts.h"

namespace lumipane::test {

// Answers every prompt from a queue and records each one; an unexpected prompt fails the test
// by answering with the neutral choice (No, cancel) and recording it all the same.
class ScriptedPrompts : public Prompts
{
public:
    enum class Kind {
        Error,
        Confirm,
        ConfirmWithCancel,
        Information,
        Message,
        Input,
        OpenFile,
        SaveFile,
        Color
    };

    struct Record
    {
        Kind kind;
        QString text; // message text, or the dialog title
        QString detail; // input prompt, or the file dialog filter
        QString extra; // file dialog default extension, input caption
        PromptButton defaultButton = PromptButton::Yes; // of a confirmation
        QString suggested = QString(); // the file dialog's name filled in
    };

    using Answer = std::variant<std::monostate, PromptButton, QString, QColor>;

    // Queue the answer of the next prompt that asks something (confirm, input, dialogs).
    void answer(Answer a) { m_answers.push_back(std::move(a)); }
    void answerYes() { answer(PromptButton::Yes); }
    void answerNo() { answer(PromptButton::No); }
    void answerCancel() { answer(std::monostate {}); }

    const QList<Record> &records() const { return m_records; }
    QStringList texts() const;
    QStringList errors() const;
    void clear()
    {
        m_records.clear();
        m_answers.clear();
    }
    bool allAnswersUsed() const { return m_answers.empty(); }

    void error(const QString &text) override;
    PromptButton confirm(const QString &text, bool withCancel,
        PromptButton defaultButton = PromptButton::Yes) override;
    void information(const QString &text) override;
    void message(const QString &text) override;
    std::optional<QString> input(
        const QString &caption, const QString &prompt, const QString &initial) override;
    std::optional<QString> openFile(const FileDialogRequest &request) override;
    std::optional<QString> saveFile(const FileDialogRequest &request) override;
    std::optional<QColor> chooseColor(const QColor &initial) override;

private:
    Answer next();
    std::deque<Answer> m_answers;
    QList<Record> m_records;
};

} // namespace lumipane::test
