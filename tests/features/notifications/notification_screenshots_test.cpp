/*
 * Shows the approval dialogs and the inbox in a themed placement with zh_CN texts and saves
 * pictures of them, fed by a fake notification server behind a TLS channel. The fixture wires the
 * service, a fixed login and a fixed space into a provider container; the tests build dialogs on
 * that container, let the event loop settle and capture the frame. A second test measures the
 * buttons at two window sizes. A dialog is closed and waited for before the next one opens, so
 * pictures don't overlap.
 */
#include "features/notifications/presentation/approval/tool_approval_dialog.h"
#include "features/notifications/presentation/inbox/notification_dialog.h"
#include "features/notifications/state/notification_providers.h"
#include "testing/fake_clock/fake_clock.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_notifications/fake_notification_service.h"
#include "testing/fake_notifications/sample_approvals.h"
#include "testing/themed_placement/packaged_translations.h"
#include "testing/themed_placement/themed_placement.h"

#include "core/grpc/tls_channel.h"
#include "core/widgets/dialogs/dialog_surface.h"
#include "core/i18n/tr.h"
#include "core/router/route_sources.h"
#include "core/services/channel_provider.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/workspace/active_space_providers.h"
#include "testing/shown_language/shown_in_english_check.h"

#include "fixed_channel.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::pumpUntil;

using test::FixedChannel;

// Member order carries the lifetimes: the server is destroyed before the fake it was given, and
// the service is built before the container that holds its address.
class NotificationScreenshots : public ::testing::Test {
protected:
    NotificationScreenshots()
    {
        server.addService(&fake);
        server.start();
        const test::TestPki& pki = server.pki();
        // Filled in after start(), since the config reads the server's address. The service was
        // already built on channels and finds this channel when it makes a call.
        channels.channel = std::make_shared<GrpcChannel>(createTlsChannel(TlsChannelConfig{server.address(),
            pki.ca.certificatePem(), pki.client.certificate, pki.client.privateKey, server.authority()}));
        table = std::make_shared<test::PackagedTranslations>(QStringLiteral("zh_CN"));
        // The effective table is shared by the process, so the destructor has to clear it again
        // for tests that expect other texts.
        setEffectiveTranslationTable(table);
        placed.view()->window()->resize(1100, 860);
    }
    ~NotificationScreenshots() override
    {
        setEffectiveTranslationTable(nullptr);
        // The container goes first so its providers drop their listeners; then the fake's handlers
        // are released, and the wait lets both open-call counts reach zero before the server is
        // destroyed.
        container.reset();
        fake.closeStreams();
        pumpUntil([&] { return fake.openApprovalCalls() == 0 && fake.openUnreadCalls() == 0; });
    }

    void shoot(ResponsiveDialog* dialog, const char* name)
    {
        // Closing may also delete the dialog, so the last wait goes through this guarded pointer
        // and takes null as closed.
        QPointer<ResponsiveDialog> shown(dialog);
        dialog->show();
        ASSERT_TRUE(pumpUntil([&] { return dialog->isVisible() && dialog->width() > 0; }));
        // A visible dialog can still have layout and paint events queued; three more passes let
        // them run before the picture is taken.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        EXPECT_TRUE(test::saveTestScreenshot(placed.frame(), QLatin1String(name)));
        // An empty result closes the dialog without choosing either answer.
        dialog->finishWith(std::nullopt);
        ASSERT_TRUE(pumpUntil([&] { return shown.isNull() || !shown->isVisible(); }));
    }

    // Built before the members that may start timers, and destroyed after them.
    ScopedFakeClock clock;
    test::FakeNotificationService fake;
    test::FakeNodeAgentServer server;
    FixedChannel channels;
    NotificationGrpcService service{channels};
    std::shared_ptr<test::PackagedTranslations> table;
    std::unique_ptr<ProviderContainer> container = std::make_unique<ProviderContainer>(std::vector<Override>{
        notificationGrpcServiceProvider.overrideWithValue(&service),
        isLoggedInProvider.overrideWithValue(true),
        activeSpaceIdProvider.overrideWithValue(QStringLiteral("space-7")),
    });
    test::ThemedPlacement placed{new QWidget, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)};
};

TEST_F(NotificationScreenshots, ApprovalDialogsOfEachKindAndTheInbox)
{
    // These fragments cover the titles and body text set below, which arrive as data and not
    // through the translation table. "证书将于 7 天后到期", for one, is covered by the pieces before and
    // after the number.
    test::allowShownData({QStringLiteral("天后到期"), QStringLiteral("新的审核条目待处理"), QStringLiteral("点击查看详情"), QStringLiteral("系统维护通知"), QStringLiteral("证书将于"), QStringLiteral("这里是通知正文的前两行内容")});
    // A dialog with missing translations would still give a picture, so the table is checked
    // before the first one.
    ASSERT_TRUE(table->has(QStringLiteral("notification.tool_approval.title")));
    npb::ApprovalEvent terminal = test::sampleTerminalApproval();
    // Set here so that the drawn risk matches the file name whatever the sample carries.
    terminal.set_risk_level(npb::APPROVAL_RISK_LEVEL_HIGH);
    shoot(new ToolApprovalDialog(placed.view(), *container, terminal), "notify_approval_terminal_high.png");
    npb::ApprovalEvent call = test::sampleToolCallApproval();
    call.set_risk_level(npb::APPROVAL_RISK_LEVEL_LOW);
    shoot(new ToolApprovalDialog(placed.view(), *container, call), "notify_approval_tool_low.png");
    shoot(new ToolApprovalDialog(placed.view(), *container, test::sampleLifecycleHookApproval()),
        "notify_approval_hook.png");

    npb::ListNotificationsResponse page;
    const char* titles[] = {"新的审核条目待处理", "系统维护通知", "证书将于 7 天后到期"};
    for (int i = 0; i < 3; ++i) {
        npb::Notification* n = page.add_notifications();
        n->set_notification_id("n" + std::to_string(i));
        n->set_title(titles[i]);
        n->set_content("点击查看详情。这里是通知正文的前两行内容。");
        // Entry 0 is unread, info and 10 minutes old; entry 1 is read, info and 20 minutes old;
        // entry 2 is unread, warning and 30 minutes old. That leaves two unread, the count given
        // to setUnreadOnOpen below.
        n->set_level(i == 2 ? npb::NOTIFICATION_LEVEL_WARNING : npb::NOTIFICATION_LEVEL_INFO);
        n->set_is_read(i == 1);
        // Measured from the fake clock, so the ages shown don't depend on when the test runs.
        n->mutable_created_at()->set_seconds(clock.nowUtc().toSecsSinceEpoch() - 600 * (i + 1));
        if (i == 0)
            (*n->mutable_metadata())["review_id"] = "r-1";
    }
    page.set_page(1);
    page.set_page_size(20);
    page.set_total_count(3);
    // Both replies must be in place before the providers are read below, because reading them
    // starts the calls.
    fake.setListReply(page);
    fake.setUnreadOnOpen(2);
    auto& inbox = container->read(notificationListProvider);
    // A state can hold a value while it loads again, so both conditions are needed.
    ASSERT_TRUE(pumpUntil([&] { return inbox.state().hasValue() && !inbox.state().isLoading(); }));
    container->read(unreadCountProvider);
    pumpUntil([&] { return container->read(unreadCountProvider).state() == 2; });
    shoot(new NotificationDialog(placed.view(), *container, [](const QString&) {}), "notify_inbox.png");
}

// A terminal approval with every detail is taller than a 1440×900 or a 1280×850 window: its
// details scroll, and its two buttons keep the size their icon and label need.
TEST_F(NotificationScreenshots, TheTerminalApprovalsButtonsShowTheirLabelsOnAShortWindow)
{
    npb::ApprovalEvent terminal = test::sampleTerminalApproval();
    terminal.set_risk_level(npb::APPROVAL_RISK_LEVEL_HIGH);
    for (const QSize window : {QSize(1440, 900), QSize(1280, 850)}) {
        // Resized before the dialog is built, so it is laid out for this window from the start.
        placed.view()->window()->resize(window);
        auto* dialog = new ToolApprovalDialog(placed.view(), *container, terminal);
        QPointer<ResponsiveDialog> shown(dialog);
        dialog->show();
        ASSERT_TRUE(pumpUntil([&] { return dialog->isVisible() && dialog->width() > 0; }));
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        EXPECT_LE(dialog->surface()->height(), window.height());
        for (const char* key : {"tool_approval_reject", "tool_approval_approve"}) {
            auto* button = dialog->findChild<QPushButton*>(QLatin1String(key));
            ASSERT_NE(button, nullptr) << key;
            // A size hint is the room the icon and label ask for; a smaller button would cut them
            // off.
            EXPECT_GE(button->height(), button->sizeHint().height()) << key << " at " << window.width();
            EXPECT_GE(button->width(), button->sizeHint().width()) << key << " at " << window.width();
        }
        // One picture is enough; the 1280 pass is there for the measurements.
        if (window.width() == 1440)
            EXPECT_TRUE(test::saveTestScreenshot(placed.frame(), QStringLiteral("notify_approval_terminal_1440.png")));
        dialog->finishWith(std::nullopt);
        ASSERT_TRUE(pumpUntil([&] { return shown.isNull() || !shown->isVisible(); }));
    }
}

} // namespace
} // namespace tolvane
