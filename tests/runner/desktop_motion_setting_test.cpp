// The desktop's reduced-motion setting read from a portal on the session bus: the two keys alone
// and together, the value as Read wraps it, and every change the portal signals. The portal here
// is the test's own, under a name of its own on the test's bus.

#include "runner/linux/desktop_motion_setting.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QMap>
#include <QPair>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tolvane {
namespace {

TEST(DesktopMotionSettingTest, EitherKeyAskingForLessMotionReducesIt)
{
    const struct {
        std::optional<uint> reducedMotion;
        std::optional<bool> animations;
        bool reduced;
    } cases[] = {
        {std::nullopt, std::nullopt, false}, {0u, std::nullopt, false}, {1u, std::nullopt, true},
        {2u, std::nullopt, false},  // an unknown value is no preference
        {std::nullopt, true, false}, {std::nullopt, false, true}, {0u, false, true}, {1u, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DesktopMotionSetting::reducedFrom(c.reducedMotion, c.animations), c.reduced)
            << c.reducedMotion.value_or(99) << " " << c.animations.value_or(true);
    }
    const QVariant twice = QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant(1u)))));
    EXPECT_EQ(DesktopMotionSetting::unwrapped(twice), QVariant(1u));
    EXPECT_EQ(DesktopMotionSetting::unwrapped(QVariant(false)), QVariant(false));
}

// The settings half of the desktop portal: Read answers a key it holds in a variant in a variant,
// as the portal does, and an error for one it does not hold.
class FakePortalSettings : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    QMap<QPair<QString, QString>, QVariant> values;

public slots:
    QDBusVariant Read(const QString& group, const QString& key)
    {
        const auto found = values.find({group, key});
        if (found == values.end()) {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("no such key"));
            return {};
        }
        return QDBusVariant(QVariant::fromValue(QDBusVariant(*found)));
    }
};

class DesktopPortalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QDBusConnection::sessionBus().isConnected()) {
            GTEST_SKIP() << "no session bus (the suite runs under dbus-run-session)";
        }
        ASSERT_TRUE(portalBus.isConnected());
        ASSERT_TRUE(portalBus.registerObject(QString::fromLatin1(DesktopMotionSetting::kPortalPath), &portal,
                                             QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(portalBus.registerService(service)) << portalBus.lastError().message().toStdString();
    }
    void TearDown() override
    {
        portalBus.unregisterService(service);
        portalBus.unregisterObject(QString::fromLatin1(DesktopMotionSetting::kPortalPath));
        QDBusConnection::disconnectFromBus(portalBus.name());
    }

    void change(const char* group, const char* key, const QVariant& value)
    {
        portal.values[{QString::fromLatin1(group), QString::fromLatin1(key)}] = value;
        QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(DesktopMotionSetting::kPortalPath),
                                                         QString::fromLatin1(DesktopMotionSetting::kSettingsInterface),
                                                         QStringLiteral("SettingChanged"));
        signal << QString::fromLatin1(group) << QString::fromLatin1(key) << QVariant::fromValue(QDBusVariant(value));
        ASSERT_TRUE(portalBus.send(signal));
    }

    // A name of this process's own, so that suites run side by side on one bus never meet.
    const QString service = QStringLiteral("net.mirovex.tolvane.test.portal_p%1").arg(QCoreApplication::applicationPid());
    QDBusConnection portalBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake_portal"));
    FakePortalSettings portal;
};

TEST_F(DesktopPortalTest, ReadsTheSettingAsItStartsAndFollowsEveryChange)
{
    portal.values[{QString::fromLatin1(DesktopMotionSetting::kAppearance),
                   QString::fromLatin1(DesktopMotionSetting::kReducedMotionKey)}] = QVariant(1u);
    std::vector<bool> told;
    DesktopMotionSetting motion([&](bool reduced) { told.push_back(reduced); }, QDBusConnection::sessionBus(), service);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !told.empty(); }));
    EXPECT_EQ(told, std::vector<bool>{true});

    change(DesktopMotionSetting::kAppearance, DesktopMotionSetting::kReducedMotionKey, QVariant(0u));
    ASSERT_TRUE(QTest::qWaitFor([&] { return told.size() == 2; }));
    EXPECT_FALSE(told.back());

    // Another key of the portal tells nothing; the desktop's animations switched off do.
    change(DesktopMotionSetting::kAppearance, "color-scheme", QVariant(1u));
    change(DesktopMotionSetting::kGnomeInterface, DesktopMotionSetting::kAnimationsKey, QVariant(false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return told.size() == 3; }));
    EXPECT_EQ(told, (std::vector<bool>{true, false, true}));

    // Still reduced by the animations: a reduced-motion of 1 changes nothing to tell.
    change(DesktopMotionSetting::kAppearance, DesktopMotionSetting::kReducedMotionKey, QVariant(1u));
    change(DesktopMotionSetting::kGnomeInterface, DesktopMotionSetting::kAnimationsKey, QVariant(true));
    change(DesktopMotionSetting::kAppearance, DesktopMotionSetting::kReducedMotionKey, QVariant(0u));
    ASSERT_TRUE(QTest::qWaitFor([&] { return told.size() == 4; }));
    EXPECT_EQ(told, (std::vector<bool>{true, false, true, false}));
}

}  // namespace
}  // namespace tolvane

#include "desktop_motion_setting_test.moc"
