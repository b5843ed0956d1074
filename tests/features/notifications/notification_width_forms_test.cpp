// A notification tile takes its buttons and its menu form in place.

#include "features/notifications/presentation/inbox/notification_tile.h"

#include "core/state/provider_container.h"

#include "testing/shown_language/shown_in_english_check.h"
#include "testing/width_forms/width_form_probe.h"

#include <QMenu>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace npb = brivanta::facade::notification;

bool shown(QWidget* view, const char* key)
{
    auto* widget = view->findChild<QWidget*>(QString::fromLatin1(key));
    return widget && widget->isVisibleTo(view);
}

QWidget* unreadTile()
{
    // Not reached by a crossing: the tile asks its scope only when tapped.
    static ProviderContainer* const scope = new ProviderContainer;
    // The title and text come from the node agent: here they are the test's data.
    test::allowShownData({QStringLiteral("系统维护通知：今晚 23:00 至次日 01:00 暂停同步"),
        QStringLiteral("维护期间本机的知识库与会议记录不会同步到其他设备，维护结束后自动恢复。")});
    npb::Notification notification;
    notification.set_notification_id("n-1");
    notification.set_title("系统维护通知：今晚 23:00 至次日 01:00 暂停同步");
    notification.set_content("维护期间本机的知识库与会议记录不会同步到其他设备，维护结束后自动恢复。");
    notification.set_action(npb::NOTIFICATION_ACTION_OPEN_ROUTE);
    notification.set_route("/settings/support");
    return new NotificationTile(notification, *scope, {});
}

class NotificationWidthForms : public ::testing::TestWithParam<test::WidthFormCase> {};

TEST_P(NotificationWidthForms, TakesEachFormInPlace)
{
    test::expectFormsTakenInPlace(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Views, NotificationWidthForms,
    ::testing::Values(test::WidthFormCase{"notification_tile", unreadTile, 380, 520,
        [](QWidget* view, int width) {
            const bool buttons = width >= NotificationTile::kButtonsFromWidth;
            EXPECT_EQ(static_cast<NotificationTile*>(view)->showsButtons(), buttons);
            for (const char* key : {"notification_mark_read", "notification_open", "notification_delete"}) {
                EXPECT_EQ(shown(view, key), buttons) << key;
            }
            EXPECT_EQ(shown(view, "notification_more"), !buttons);
            auto* menu = view->findChild<QMenu*>(QStringLiteral("notification_menu"));
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(menu->actions().size(), 3);
        }}),
    test::WidthFormCaseName());

}  // namespace
}  // namespace tolvane
