#pragma once

#include <QPointer>
#include <QWidget>

#include "shared/errors/prompts.h"

namespace lumipane {

// The program's own prompts: Qt message boxes and dialogs over a parent window.
class QtPrompts : public Prompts
{
public:
    explicit QtPrompts(QWidget *parent = nullptr);
    void setParent(QWidget *parent) { m_parent = parent; }
    // Caption of the plain message box: the program's title.
    void setMessageCaption(const QString &caption) { m_messageCaption = caption; }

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
    QPointer<QWidget> m_parent;
    QString m_messageCaption;
};

// "Description|pattern|…" as a Qt name filter list ("Description (pattern)").
QStringList qtNameFilters(const QString &filter);

} // namespace lumipane
