#include "features/remote_control/remote_device_view.h"

#include "features/llm/data/remote/remote_device_labels.h"
#include "features/llm/data/remote/remote_device_requests.h"

#include "core/i18n/tr.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

namespace tolvane::RemoteDeviceView {

namespace llm = brivanta::facade::llm;

QString label(const llm::RemoteDevice& device)
{
    return RemoteDeviceRequests::label(device);
}

QString platformKey(const llm::RemoteDevice& device)
{
    return remoteDevicePlatformKey(device.has_device_descriptor() ? device.device_descriptor().platform()
                                                                  : llm::RemoteDevicePlatform(0));
}

QString presence(const llm::RemoteDevice& device)
{
    return remoteSessionPresenceKey(device.latest_session_state());
}

QString formatTimestamp(const google::protobuf::Timestamp& time)
{
    const QDateTime local =
        QDateTime::fromMSecsSinceEpoch(time.seconds() * 1000 + time.nanos() / 1000000, Qt::UTC).toLocalTime();
    const QLocale locale;
    return locale.toString(local.date(), QLocale::ShortFormat) + QLatin1Char(' ')
        + locale.toString(local.time(), QStringLiteral("HH:mm"));
}

QString subtitle(const llm::RemoteDevice& device)
{
    const QString lastSeen = device.has_last_seen_at() ? formatTimestamp(device.last_seen_at())
                                                       : tolvane::tr(QStringLiteral("remote_control.time.never"));
    return tolvane::tr(QStringLiteral("remote_control.platform.") + platformKey(device)) + QStringLiteral(" · ")
        + tolvane::tr(QStringLiteral("remote_control.presence.") + presence(device)) + QLatin1Char('\n')
        + tolvane::tr(QStringLiteral("remote_control.devices.last_seen"), std::nullopt, {{QStringLiteral("time"), lastSeen}});
}

} // namespace tolvane::RemoteDeviceView
