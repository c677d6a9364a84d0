#include "shared/widgets/qt_prompts.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QUrl>

#include "shared/files/directory_listing.h"
#include "shared/files/native_names.h"

namespace lumipane {

namespace {

// The window kept above the others that is up (the full-screen player), if any.
QWidget *windowOnTop(const QWidget *besides = nullptr)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window != besides && window->isVisible()
            && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            return window;
    }
    return nullptr;
}

// A box belongs to the window the user acted in, the active one. With none active, as when the
// program starts a show of its own, it belongs to the window kept on top, else to the prompts'
// own window.
QWidget *dialogParent(QWidget *parent)
{
    if (QWidget *active = QApplication::activeWindow(); active && active->isVisible())
        return active;
    if (QWidget *onTop = windowOnTop())
        return onTop;
    return parent;
}

// While a window kept on top is up, a box is kept on top too: where the two overlap, it would
// open unseen under it.
void keepAboveWindowsOnTop(QWidget &box)
{
    if (windowOnTop(&box))
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
}

// The text with a chance to break the line after each character of a run of characters too
// long for a line of any box: a box's label breaks lines between words only, and a long file
// name would run off it.
QString breakableText(const QString &text)
{
    static const QRegularExpression longRun(QStringLiteral("\\S{41,}"));
    QString breakable;
    qsizetype done = 0;
    for (const QRegularExpressionMatch &run : longRun.globalMatch(text)) {
        breakable += text.mid(done, run.capturedStart() - done);
        const QString characters = run.captured();
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, characters);
        for (qsizetype from = 0, to = graphemes.toNextBoundary(); to != -1;
             from = to, to = graphemes.toNextBoundary()) {
            breakable += characters.mid(from, to - from);
            if (to < characters.size())
                breakable += QChar(0x200B); // zero width space
        }
        done = run.capturedEnd();
    }
    return breakable + text.mid(done);
}

// A message box over the window that owns boxes now. Its text often holds a file name or a line
// of a file, so it is shown as written, never as markup.
class PlainMessageBox : public QMessageBox
{
public:
    PlainMessageBox(Icon icon, const QString &caption, const QString &text, StandardButtons buttons,
        QWidget *parent)
        : QMessageBox(icon, caption, QString(), buttons, dialogParent(parent))
    {
        setTextFormat(Qt::PlainText);
        setText(breakableText(text));
        keepAboveWindowsOnTop(*this);
    }
};

// The chosen path as the program carries it. A desktop's dialog hands it out as a URL: through
// the portal with the name's own bytes, through GTK with each byte that is not UTF-8 shown as
// U+FFFD, which stands for the entry of its folder it was shown for.
QString chosenPath(const QFileDialog &dialog)
{
    const QList<QUrl> urls = dialog.selectedUrls();
    return urls.isEmpty() ? QString() : nameFromDecoded(localFileName(urls.constFirst()));
}

std::optional<QString> runFileDialog(
    QWidget *parent, const FileDialogRequest &request, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(dialogParent(parent), request.title);
    keepAboveWindowsOnTop(dialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(
        mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilters(qtNameFilters(request.filter));
    dialog.setDefaultSuffix(request.defaultExtension);
    // Callers ask about replacing a file themselves, in their own words.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    const QString chosen = dialog.exec() == QDialog::Accepted ? chosenPath(dialog) : QString();
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

} // namespace

QStringList qtNameFilters(const QString &filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString &description = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        if (description.contains(QLatin1Char('(') + patterns + QLatin1Char(')')))
            result << description;
        else
            result << QStringLiteral("%1 (%2)").arg(description, patterns);
    }
    return result;
}

QtPrompts::QtPrompts(QWidget *parent)
    : m_parent(parent)
{ }

void QtPrompts::error(const QString &text)
{
    PlainMessageBox box(
        QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok, m_parent);
    box.exec();
}

PromptButton QtPrompts::confirm(const QString &text, bool withCancel, PromptButton defaultButton)
{
    PlainMessageBox box(
        QMessageBox::Question, QStringLiteral("Confirm"), text, QMessageBox::NoButton, m_parent);
    QPushButton *yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    QPushButton *cancel
        = withCancel ? box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole) : nullptr;
    box.setDefaultButton(defaultButton == PromptButton::No ? no : yes);
    box.setEscapeButton(cancel ? cancel : no);
    box.exec();
    if (box.clickedButton() == yes)
        return PromptButton::Yes;
    if (cancel && box.clickedButton() == cancel)
        return PromptButton::Cancel;
    return withCancel && box.clickedButton() != no ? PromptButton::Cancel : PromptButton::No;
}

void QtPrompts::information(const QString &text)
{
    PlainMessageBox box(
        QMessageBox::Information, QStringLiteral("Information"), text, QMessageBox::Ok, m_parent);
    box.exec();
}

void QtPrompts::message(const QString &text)
{
    PlainMessageBox box(QMessageBox::NoIcon, m_messageCaption, text, QMessageBox::Ok, m_parent);
    box.exec();
}

std::optional<QString> QtPrompts::input(
    const QString &caption, const QString &prompt, const QString &initial)
{
    QInputDialog dialog(dialogParent(m_parent));
    keepAboveWindowsOnTop(dialog);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(initial);
    // The input box has no text format of its own; its prompt is plain text like every box's.
    for (QLabel *label : dialog.findChildren<QLabel *>())
        label->setTextFormat(Qt::PlainText);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> QtPrompts::openFile(const FileDialogRequest &request)
{
    return runFileDialog(m_parent, request, QFileDialog::AcceptOpen);
}

std::optional<QString> QtPrompts::saveFile(const FileDialogRequest &request)
{
    return runFileDialog(m_parent, request, QFileDialog::AcceptSave);
}

std::optional<QColor> QtPrompts::chooseColor(const QColor &initial)
{
    QColorDialog dialog(initial, dialogParent(m_parent));
    keepAboveWindowsOnTop(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedColor();
}

} // namespace lumipane
