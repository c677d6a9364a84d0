#include "viewer/shell/disabled_window.h"

namespace lumipane {

DisabledWindow::DisabledWindow(QWidget &window, QWidget *focusAfter)
    : m_window(window)
    , m_disables(window.isEnabled())
    , m_focusAfter(focusAfter ? focusAfter : window.focusWidget())
{
    if (m_disables)
        m_window.setEnabled(false);
}

DisabledWindow::~DisabledWindow()
{
    if (!m_disables)
        return;
    m_window.setEnabled(true);
    if (m_focusAfter)
        m_focusAfter->setFocus();
}

} // namespace lumipane
