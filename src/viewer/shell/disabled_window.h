#pragma once

#include <QPointer>
#include <QWidget>

namespace lumipane {

// Keeps a window disabled for a scope. Disabling a window takes the keyboard focus from its
// controls, so enabling it again gives the focus back: to the control that had it, or to the
// one named. A window that is disabled already is left alone.
class DisabledWindow
{
public:
    explicit DisabledWindow(QWidget &window, QWidget *focusAfter = nullptr);
    ~DisabledWindow();
    DisabledWindow(const DisabledWindow &) = delete;
    DisabledWindow &operator=(const DisabledWindow &) = delete;

private:
    QWidget &m_window;
    const bool m_disables;
    QPointer<QWidget> m_focusAfter;
};

} // namespace lumipane
