#pragma once

#include <QLatin1String>
#include <QWidget>

namespace lumipane::test {

// The window's control of that object name; a missing one ends the test run.
template <typename Control> Control *namedControl(const QWidget &window, const char *name)
{
    auto *found = window.findChild<Control *>(QLatin1String(name));
    if (!found)
        qFatal("%s has no control named %s", qPrintable(window.objectName()), name);
    return found;
}

} // namespace lumipane::test
