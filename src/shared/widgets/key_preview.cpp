#include "shared/widgets/key_preview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

namespace lumipane {

namespace {

// Watches the application's key presses, so controls made later are covered too.
class KeyPreviewFilter : public QObject
{
public:
    KeyPreviewFilter(QWidget *window, std::function<bool(QKeyEvent *)> handler)
        : QObject(window)
        , m_window(window)
        , m_handler(std::move(handler))
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        if (static_cast<QWidget *>(watched)->window() != m_window)
            return false;
        return m_handler(static_cast<QKeyEvent *>(event));
    }

private:
    QPointer<QWidget> m_window;
    std::function<bool(QKeyEvent *)> m_handler;
};

} // namespace

void installKeyPreview(QWidget *window, std::function<bool(QKeyEvent *)> handler)
{
    new KeyPreviewFilter(window, std::move(handler));
}

void installEnterAndEscape(
    QWidget *window, std::function<void()> onEnter, std::function<void()> onEscape)
{
    installKeyPreview(
        window, [onEnter = std::move(onEnter), onEscape = std::move(onEscape)](QKeyEvent *event) {
            switch (event->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // A dialog's command buttons are flat tool buttons: Enter presses the one that
                // has the focus.
                if (auto *button = qobject_cast<QToolButton *>(QApplication::focusWidget()))
                    button->click();
                else
                    onEnter();
                return true;
            case Qt::Key_Escape:
                onEscape();
                return true;
            default:
                return false;
            }
        });
}

} // namespace lumipane
