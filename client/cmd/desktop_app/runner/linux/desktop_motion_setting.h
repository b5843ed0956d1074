#pragma once

// The desktop's reduced-motion setting as this Linux desktop offers it: the desktop portal's
// settings (org.freedesktop.portal.Settings on the session bus), read once as the watch starts
// and followed through the portal's SettingChanged signal. Motion counts as reduced when the
// portal's appearance asks for it ("reduced-motion" 1) or when the GNOME desktop has its
// animations off ("enable-animations" false). Without a bus or a portal, or with neither key,
// it stays not reduced and the sink hears nothing.
//
//   DesktopMotionSetting motion([](bool reduced) { deliverReducedMotion(reduced); });

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace tolvane {

class DesktopMotionSetting : public QObject {
    Q_OBJECT

public:
    static constexpr const char* kPortalService = "org.freedesktop.portal.Desktop";
    static constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
    static constexpr const char* kSettingsInterface = "org.freedesktop.portal.Settings";
    static constexpr const char* kAppearance = "org.freedesktop.appearance";
    static constexpr const char* kReducedMotionKey = "reduced-motion";
    static constexpr const char* kGnomeInterface = "org.gnome.desktop.interface";
    static constexpr const char* kAnimationsKey = "enable-animations";

    // `sink` hears the setting once it has been read, and again on every change of it. `service`
    // is the portal's name on `bus` (another only for tests).
    explicit DesktopMotionSetting(std::function<void(bool reduced)> sink,
                                  QDBusConnection bus = QDBusConnection::sessionBus(),
                                  QString service = QString::fromLatin1(kPortalService), QObject* parent = nullptr);

    // What the two keys say together; a key the desktop does not have is none.
    static bool reducedFrom(std::optional<uint> reducedMotion, std::optional<bool> animations);
    // A value as the portal sends it, however many variants wrap it.
    static QVariant unwrapped(const QVariant& value);

private slots:
    void settingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void read(const char* group, const char* key);
    // Takes the value of one key; tells the sink when the result changed or was first known.
    void take(const QString& group, const QString& key, const QVariant& value);

    std::function<void(bool reduced)> sink_;
    QDBusConnection bus_;
    QString service_;
    std::optional<uint> reducedMotion_;
    std::optional<bool> animations_;
    std::optional<bool> told_;
};

}  // namespace tolvane
