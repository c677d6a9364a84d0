#pragma once

#include <optional>

#include <QColor>
#include <QString>

namespace lumipane {

enum class PromptButton { Ok, Yes, No, Cancel };

// What a file dialog is asked to show. The filter keeps the "Description|pattern|…" form.
struct FileDialogRequest
{
    QString title;
    QString filter;
    QString defaultExtension;
    QString fileName;
};

// Every modal question the program asks; tests script the answers.
class Prompts
{
public:
    virtual ~Prompts() = default;

    // Caption "Error", error symbol, OK.
    virtual void error(const QString &text) = 0;
    // Caption "Confirm", "&Yes" and "&No" (and "Cancel" when asked for); Enter presses the
    // default button.
    virtual PromptButton confirm(const QString &text, bool withCancel = false,
        PromptButton defaultButton = PromptButton::Yes)
        = 0;
    // Caption "Information", OK.
    virtual void information(const QString &text) = 0;
    // A plain message box with the program's title and OK.
    virtual void message(const QString &text) = 0;
    // An input box; no value when the user cancels.
    virtual std::optional<QString> input(
        const QString &caption, const QString &prompt, const QString &initial)
        = 0;
    virtual std::optional<QString> openFile(const FileDialogRequest &request) = 0;
    virtual std::optional<QString> saveFile(const FileDialogRequest &request) = 0;
    virtual std::optional<QColor> chooseColor(const QColor &initial) = 0;
};

} // namespace lumipane
