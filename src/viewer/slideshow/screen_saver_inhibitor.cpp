#include "viewer/slideshow/screen_saver_inhibitor.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QVariantMap>

namespace lumipane {

namespace {

// A desktop that answers at all answers at once; a hung bus must not hold up the show.
constexpr int replyTimeoutMs = 2000;
// The portal's flag for "the session going idle": screen saver and blanking.
constexpr quint32 portalInhibitIdle = 8;

const QString screenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString screenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");

std::optional<QVariant> callForOne(QDBusMessage call)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return std::nullopt;
    const QDBusMessage reply = bus.call(call, QDBus::Block, replyTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
        return std::nullopt;
    return reply.arguments().constFirst();
}

} // namespace

ScreenSaverInhibitor::ScreenSaverInhibitor(const QString &reason)
    : m_reason(reason)
{ }

ScreenSaverInhibitor::~ScreenSaverInhibitor()
{
    release();
}

void ScreenSaverInhibitor::inhibit()
{
    if (isInhibited())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        screenSaverService, screenSaverPath, screenSaverService, QStringLiteral("Inhibit"));
    call << QStringLiteral("Lumipane") << m_reason;
    if (const auto cookie = callForOne(call); cookie && cookie->canConvert<quint32>()) {
        m_cookie = cookie->toUInt();
        return;
    }
    QDBusMessage portal = QDBusMessage::createMethodCall(portalService,
        QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Inhibit"), QStringLiteral("Inhibit"));
    portal << QString() << portalInhibitIdle
           << QVariantMap { { QStringLiteral("reason"), m_reason } };
    if (const auto handle = callForOne(portal))
        m_portalRequest = qvariant_cast<QDBusObjectPath>(*handle).path();
}

void ScreenSaverInhibitor::release()
{
    if (m_cookie) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            screenSaverService, screenSaverPath, screenSaverService, QStringLiteral("UnInhibit"));
        call << *m_cookie;
        m_cookie.reset();
        QDBusConnection::sessionBus().call(call, QDBus::Block, replyTimeoutMs);
    }
    if (!m_portalRequest.isEmpty()) {
        const QDBusMessage close = QDBusMessage::createMethodCall(portalService, m_portalRequest,
            QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Close"));
        m_portalRequest.clear();
        QDBusConnection::sessionBus().call(close, QDBus::Block, replyTimeoutMs);
    }
}

} // namespace lumipane
