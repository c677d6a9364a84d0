#pragma once

#include <cstdlib>

#include <QEvent>
#include <QObject>
#include <QTimer>

namespace lumipane::bench {

// Ends the process once the window it watches has painted for the first time, after the rest of
// that paint has been drawn: how the start-up probes tell that a window is up.
class FirstPaintExit : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            QTimer::singleShot(0, [] { std::_Exit(0); });
        }
        return false;
    }

private:
    bool m_painted = false;
};

} // namespace lumipane::bench
