#pragma once

#include <functional>

class QKeyEvent;
class QWidget;

namespace lumipane {

// Lets a window see every key pressed in it before the focused control does, as a window with
// key preview does. The handler returns true when it used the key; the control never sees it.
void installKeyPreview(QWidget *window, std::function<bool(QKeyEvent *)> handler);

// Key preview for a dialog that Enter (either key) accepts and Esc cancels, whatever has the focus
// but a command button (a flat tool button), which Enter presses.
void installEnterAndEscape(
    QWidget *window, std::function<void()> onEnter, std::function<void()> onEscape);

} // namespace lumipane
