#pragma once

#include <optional>

#include <QString>

namespace lumipane {

// Keeps the screen saver and screen blanking away while a show is up, through the desktop's
// session-bus interface (org.freedesktop.ScreenSaver), or the desktop portal where that is
// missing. A desktop with neither is left as it is: there is nothing to keep away.
class ScreenSaverInhibitor
{
public:
    explicit ScreenSaverInhibitor(const QString &reason);
    ~ScreenSaverInhibitor();
    ScreenSaverInhibitor(const ScreenSaverInhibitor &) = delete;
    ScreenSaverInhibitor &operator=(const ScreenSaverInhibitor &) = delete;

    // Asks once; a second call while inhibited changes nothing.
    void inhibit();
    // Gives back what inhibit took.
    void release();
    bool isInhibited() const { return m_cookie.has_value() || !m_portalRequest.isEmpty(); }

private:
    QString m_reason;
    std::optional<quint32> m_cookie;
    QString m_portalRequest;
};

} // namespace lumipane
