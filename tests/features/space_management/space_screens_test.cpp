/*
 * Checks the space screens at two levels: the menu and name rules as plain function calls, and the
 * members dialog, invite page and overview page as live widgets over a fake agent. The widget
 * tests build the agent, then the service on its channels, then a container whose service provider
 * is overridden with that service, and the screens reach the fake through this container. Where a
 * page needs a signed-in user, the auth status is set before the page is made. Replies and widget
 * changes arrive through the Qt event loop, so the tests pump until a condition holds, and they
 * find widgets by object name. Locals are declared in order of dependence, so a page is destroyed
 * before its container and the service before its agent.
 */
#include "features/space_management/data/space_overview_notifier.h"
#include "features/space_management/presentation/space_invite_entry_page.h"
#include "features/space_management/presentation/space_members_dialog.h"
#include "features/space_management/presentation/space_overview_cards.h"

#include "core/router/route_sources.h"
#include "core/state/provider_container.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_spaces/fake_spaces_agent.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::UnaryReply;

const QString kToken = QStringLiteral("Zk3pQ9vR2sT7uW1xY5zA8bC4dE6fG0hJ-_mN2oP4qRs");

sm::SpaceSummary space(const char* id, sm::SpaceRole role, int limit)
{
    sm::SpaceSummary result;
    result.set_space_id(id);
    result.set_current_user_role(role);
    result.set_member_limit(limit);
    return result;
}

sm::SpaceMember member(sm::SpaceRole role, const char* remark, const char* name, const char* email)
{
    sm::SpaceMember result;
    result.set_user_id("u-1");
    result.set_role(role);
    result.set_local_remark(remark);
    result.set_display_name(name);
    result.set_email(email);
    return result;
}

TEST(SpaceScreens, MenusFollowTheRoleAndPublicSpacesHaveNone)
{
    // An owner can delete but not leave, and an admin can leave but not delete; the order of the
    // entries is checked as well.
    EXPECT_EQ(spaceMenuEntries(spaceFactsOf(space("s", sm::SPACE_ROLE_OWNER, 10))),
              (QStringList{"invite", "rename", "delete"}));
    EXPECT_EQ(spaceMenuEntries(spaceFactsOf(space("s", sm::SPACE_ROLE_ADMIN, 10))),
              (QStringList{"invite", "rename", "leave"}));
    EXPECT_EQ(spaceMenuEntries(spaceFactsOf(space("s", sm::SPACE_ROLE_MEMBER, 10))), QStringList{"leave"});
    // An unspecified role gets the same single entry as a plain member, so an unknown role gains
    // no managing actions.
    EXPECT_EQ(spaceMenuEntries(spaceFactsOf(space("s", sm::SPACE_ROLE_UNSPECIFIED, 10))), QStringList{"leave"});
    EXPECT_TRUE(spaceFactsOf(space("public", sm::SPACE_ROLE_OWNER, 10)).isPublicLike);
    // Either sign is enough by itself, even for an owner: the id "public" with a limit of 10, or
    // an ordinary id with a limit of 0.
    EXPECT_TRUE(spaceFactsOf(space("s", sm::SPACE_ROLE_OWNER, 0)).isPublicLike);

    const QStringList managed{"remark", "role_admin", "role_member", "role_viewer", "remove"};
    // The first argument says whether the viewer may manage members. Even then the owner's row
    // offers nothing but the remark, and without it a plain member's row does the same.
    EXPECT_EQ(memberMenuEntries(true, member(sm::SPACE_ROLE_OWNER, "", "", "")), QStringList{"remark"});
    EXPECT_EQ(memberMenuEntries(true, member(sm::SPACE_ROLE_ADMIN, "", "", "")), managed);
    EXPECT_EQ(memberMenuEntries(false, member(sm::SPACE_ROLE_MEMBER, "", "", "")), QStringList{"remark"});

    // The local remark wins over the display name, which wins over the email; each line empties
    // one more field to uncover the next.
    EXPECT_EQ(memberShownName(member(sm::SPACE_ROLE_MEMBER, "表妹", "林晓", "lin@x")), QStringLiteral("表妹"));
    EXPECT_EQ(memberShownName(member(sm::SPACE_ROLE_MEMBER, "", "林晓", "lin@x")), QStringLiteral("林晓"));
    EXPECT_EQ(memberShownName(member(sm::SPACE_ROLE_MEMBER, "", "", "lin@x")), QStringLiteral("lin@x"));
}

// The member list is at least 72 % of its window's height less 80, as the window is now and after
// it is made lower or higher: a height taken once as the dialog opens would keep the 568 of a
// 900-high window in one made 600 high.
TEST(SpaceScreens, TheMembersDialogFollowsItsWindowsHeight)
{
    test::FakeSpacesAgent agent;
    SpaceManagementGrpcService service(agent.channels);
    ProviderContainer scope({spaceManagementServiceProvider.overrideWithValue(&service)});
    QWidget window;
    window.resize(1000, 900);
    window.show();
    // A QPointer turns null when the dialog is destroyed, which is what the last wait of this test
    // looks for.
    QPointer<SpaceMembersDialog> dialog = SpaceMembersDialog::open(&window, scope, space("s", sm::SPACE_ROLE_OWNER, 10), true);
    for (const int height : {900, 600, 1000}) {
        window.resize(1000, height);
        // Lets pending resize and layout events run before the height is read.
        QCoreApplication::processEvents();
        // 600 gives 432 - 80 = 352 and 1000 gives 720 - 80 = 640, so the sequence tests shrinking
        // as well as growing.
        EXPECT_EQ(dialog->contentBox()->minimumHeight(), int(height * 0.72) - 80) << height;
    }
    dialog->finishWith(std::nullopt);
    ASSERT_TRUE(test::pumpUntil([&] { return dialog.isNull(); }));
}

TEST(SpaceScreens, TheInvitePageSendsOneJoinAndOffersTheSpacesPageAfterwards)
{
    test::FakeSpacesAgent agent;
    SpaceManagementGrpcService service(agent.channels);
    ProviderContainer scope({spaceManagementServiceProvider.overrideWithValue(&service)});
    AuthStatus signedIn;
    signedIn.isLoggedIn = true;
    scope.read(authStatusProvider).set(signedIn);
    // The status is not taken as present right after set(); the page is built once the provider
    // holds a value.
    ASSERT_TRUE(test::pumpUntil([&] { return scope.read(authStatusProvider).state().hasValue(); }));

    // The gate holds back the reply, which keeps the page in the submitting phase long enough to
    // inspect it.
    auto gate = std::make_shared<test::ReplyGate>();
    sm::SpaceMutationResponse joined;
    joined.set_success(true);
    joined.mutable_space()->set_name("读书会");
    agent.spaces.AcceptInviteReplies.push(UnaryReply<sm::SpaceMutationResponse>::success(joined, gate));
    QStringList visited;
    SpaceInviteEntryPage page(scope, kToken, [&](const QString& to) { visited << to; });
    page.show();
    auto* accept = page.findChild<QPushButton*>(QStringLiteral("space_invite_confirm"));
    ASSERT_TRUE(accept);
    accept->click();
    // Read straight after the click with no pumping, so the phase has to change within the click
    // handler itself.
    EXPECT_EQ(page.phase(), SpaceInviteEntryPage::JoinPhase::submitting);
    // Looked up again instead of reusing the earlier pointer, since a phase change may replace the
    // button.
    auto* pending = page.findChild<QPushButton*>(QStringLiteral("space_invite_confirm"));
    ASSERT_TRUE(pending);
    EXPECT_FALSE(pending->isEnabled());
    // join() is called directly because the disabled button would swallow a click. The returned
    // task is kept until the end of the test.
    auto second = page.join();  // a second press finds the phase submitting
    // Waits until a call is parked at the gate, so that opening it releases a request already
    // sent.
    ASSERT_TRUE(test::pumpUntil([&] { return gate->waiting() == 1; }));
    gate->open();
    ASSERT_TRUE(test::pumpUntil([&] { return page.phase() == SpaceInviteEntryPage::JoinPhase::joined; }));
    EXPECT_EQ(agent.spaces.AcceptInviteRequests.all().size(), 1u);
    EXPECT_EQ(agent.spaces.AcceptInviteRequests.all().front().token(), kToken.toStdString());
    QCoreApplication::processEvents();
    EXPECT_FALSE(page.findChild<QPushButton*>(QStringLiteral("space_invite_confirm"), Qt::FindDirectChildrenOnly));
    QPushButton* view = nullptr;
    // More than one button can carry this name while an earlier one awaits deletion, so the
    // visible one is taken.
    for (auto* button : page.findChildren<QPushButton*>(QStringLiteral("space_invite_cancel"))) {
        if (button->isVisible()) {
            view = button;
        }
    }
    ASSERT_TRUE(view);
    view->click();
    EXPECT_EQ(visited, QStringList{QStringLiteral("/settings/spaces")});
}

}  // namespace
}  // namespace tolvane

#include "features/space_management/presentation/space_management_page.h"
#include "testing/fake_spaces/sample_spaces.h"

namespace tolvane {
namespace {

TEST(SpaceScreens, TheOverviewPageShowsQuotasSpacesAndMachines)
{
    test::SampleSpacesAgent sample;
    test::FakeNodeAgentServer server;
    // The service is added before the server starts, as gRPC registers services while the server
    // is being built.
    server.addService(&sample.spaces);
    server.start();
    test::SettableChannelProvider channels;
    channels.channel = test::channelTo(server);
    SpaceManagementGrpcService service(channels);
    ProviderContainer scope({spaceManagementServiceProvider.overrideWithValue(&service)});
    AuthStatus signedIn;
    signedIn.isLoggedIn = true;
    signedIn.nodeId = QStringLiteral("node-demo-1");
    scope.read(authStatusProvider).set(signedIn);
    {
        SpaceManagementPage page(scope, [](const QString&) {});
        page.resize(1000, 800);
        page.show();
        // Waits for the card or for the retry button, so a failed load ends the wait at once and
        // is reported by the check below instead of by a timeout.
        ASSERT_TRUE(test::pumpUntil([&] {
            return page.findChild<QWidget*>(QStringLiteral("space_management_card_space_home")) != nullptr
                || page.findChild<QWidget*>(QStringLiteral("space_management_retry")) != nullptr;
        }));
        EXPECT_FALSE(page.findChild<QWidget*>(QStringLiteral("space_management_retry")));
        EXPECT_TRUE(page.findChild<QWidget*>(QStringLiteral("space_management_machine_node_demo_2")));
        EXPECT_FALSE(page.findChild<QWidget*>(QStringLiteral("space_management_unbind_node-demo-1")));
        EXPECT_FALSE(page.findChild<QWidget*>(QStringLiteral("space_management_actions_public")));

        // A renamed space and an unbound machine, then a refresh: the space's card shows the new
        // name, the machine takes its own card away, and every other widget stays.
        QWidget* laptop = page.findChild<QWidget*>(QStringLiteral("space_management_machine_node_demo_2"));
        ASSERT_NE(laptop, nullptr);
        QList<QPointer<QWidget>> kept;
        for (QWidget* widget : page.findChildren<QWidget*>()) {
            // The laptop's card and everything inside it are left out, as they are the widgets
            // expected to go.
            if (widget != laptop && !laptop->isAncestorOf(widget)) {
                kept.append(widget);
            }
        }
        QPointer<QWidget> laptopCard(laptop);
        // This is the notifier of the page's own container, so changes made through it reach the
        // widgets under test.
        auto& overview = scope.read(spaceOverviewProvider);
        testing::waitForTask(overview.renameSpace(QStringLiteral("space-home"), QStringLiteral("Renamed home")));
        testing::waitForTask(overview.unbindNode(QStringLiteral("node-demo-2")));
        page.findChild<QToolButton*>(QStringLiteral("space_management_refresh"))->click();
        // Both effects must show together: a visible label with the new name and the laptop's card
        // destroyed. Hidden labels do not count, as they say nothing about what the user sees.
        ASSERT_TRUE(test::pumpUntil([&] {
            for (const QLabel* label : page.findChildren<QLabel*>()) {
                if (label->isVisible() && label->text() == QStringLiteral("Renamed home")) {
                    return laptopCard.isNull();
                }
            }
            return false;
        }));
        // Widgets passed to deleteLater() still exist until this event is delivered. Flushing it
        // makes a replaced widget show up as a null pointer below rather than pass as kept.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(std::none_of(kept.begin(), kept.end(), [](const QPointer<QWidget>& widget) { return widget.isNull(); }))
            << "only the unbound machine's card goes";
    }
    // The page is gone by now, as its block has ended; calls it left running finish before the
    // channel and the server are destroyed.
    test::waitForCallsToEnd(channels.channel);
}

}  // namespace
}  // namespace tolvane
