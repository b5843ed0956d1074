#include "runner/linux/desktop_motion_setting.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <utility>

namespace tolvane {

DesktopMotionSetting::DesktopMotionSetting(std::function<void(bool reduced)> sink, QDBusConnection bus, QString service,
                                           QObject* parent)
    : QObject(parent), sink_(std::move(sink)), bus_(std::move(bus)), service_(std::move(service))
{
    if (!bus_.isConnected()) {
        return;
    }
    // The signal's slot takes a QDBusVariant, found by its name as the hook is made: a type not
    // yet known then would leave the hook unmade and every change unheard.
    qRegisterMetaType<QDBusVariant>();
    bus_.connect(service_, QString::fromLatin1(kPortalPath), QString::fromLatin1(kSettingsInterface),
                 QStringLiteral("SettingChanged"), this, SLOT(settingChanged(QString, QString, QDBusVariant)));
    read(kAppearance, kReducedMotionKey);
    read(kGnomeInterface, kAnimationsKey);
}

bool DesktopMotionSetting::reducedFrom(std::optional<uint> reducedMotion, std::optional<bool> animations)
{
    return reducedMotion == 1u || animations == false;
}

QVariant DesktopMotionSetting::unwrapped(const QVariant& value)
{
    QVariant inner = value;
    // Read answers a variant in a variant; the signal and ReadOne one variant.
    while (inner.metaType() == QMetaType::fromType<QDBusVariant>()) {
        inner = qvariant_cast<QDBusVariant>(inner).variant();
    }
    return inner;
}

void DesktopMotionSetting::read(const char* group, const char* key)
{
    // Read rather than ReadOne: every version of the portal has it.
    QDBusMessage call = QDBusMessage::createMethodCall(service_, QString::fromLatin1(kPortalPath),
                                                       QString::fromLatin1(kSettingsInterface), QStringLiteral("Read"));
    call << QString::fromLatin1(group) << QString::fromLatin1(key);
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, group = QString::fromLatin1(group), key = QString::fromLatin1(key)](QDBusPendingCallWatcher* answered) {
                answered->deleteLater();
                const QDBusPendingReply<QDBusVariant> reply = *answered;
                // A desktop without the key (or without a portal) answers an error: nothing to take.
                if (!reply.isError()) {
                    take(group, key, reply.value().variant());
                }
            });
}

void DesktopMotionSetting::settingChanged(const QString& group, const QString& key, const QDBusVariant& value)
{
    take(group, key, value.variant());
}

void DesktopMotionSetting::take(const QString& group, const QString& key, const QVariant& value)
{
    const QVariant plain = unwrapped(value);
    if (group == QLatin1String(kAppearance) && key == QLatin1String(kReducedMotionKey) && plain.canConvert<uint>()) {
        reducedMotion_ = plain.toUInt();
    } else if (group == QLatin1String(kGnomeInterface) && key == QLatin1String(kAnimationsKey) &&
               plain.metaType() == QMetaType::fromType<bool>()) {
        animations_ = plain.toBool();
    } else {
        return;
    }
    const bool reduced = reducedFrom(reducedMotion_, animations_);
    if (told_ == reduced) {
        return;
    }
    told_ = reduced;
    if (sink_) {
        sink_(reduced);
    }
}

}  // namespace tolvane
