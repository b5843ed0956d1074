/*
 * Tests what the user sees of notifications: first the pure functions that choose labels, ages,
 * links and risk levels, then the approval dialog, the bell, the inbox and the list tiles as real
 * widgets. Clicks and keys pass through the provider container and the gRPC service to a fake
 * server, and the requests it recorded show what was answered. Countdown and answer timeout run on
 * the fake clock, while network and layout steps are awaited through the event loop. Widgets built
 * on the container have to be gone before it is reset.
 */
#include "features/notifications/presentation/approval/approval_labels.h"
#include "features/notifications/presentation/approval/tool_approval_dialog.h"
#include "core/widgets/feedback/count_badge.h"
#include "features/notifications/presentation/bell/notification_bell.h"
#include "features/notifications/presentation/inbox/notification_actions.h"
#include "features/notifications/presentation/inbox/notification_dialog.h"
#include "features/notifications/presentation/inbox/notification_tile.h"
#include "features/notifications/state/notification_providers.h"
#include "testing/fake_clock/fake_clock.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_notifications/fake_notification_service.h"
#include "testing/fake_notifications/sample_approvals.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/grpc/tls_channel.h"
#include "core/i18n/tr.h"
#include "core/router/route_sources.h"
#include "core/services/channel_provider.h"
#include "core/state/provider_container.h"
#include "core/workspace/active_space_providers.h"
#include "testing/shown_language/shown_in_english_check.h"

#include "fixed_channel.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <memory>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;
using test::pumpUntil;

// A table that knows a few words, so a missing one shows as the word for "unknown".
class WordTable : public TranslationTable {
public:
    // A known key gives its word; otherwise the caller's fallback is used, and the key itself only
    // when there is none. That makes a label without a fallback visible in the checks.
    QString translate(const QString& key, const TrArgs&, const std::optional<QString>& fallback) const override
    {
        static const QHash<QString, QString> words{{"notification.tool_approval.resources.read", "Read"},
            {"notification.tool_approval.resources.write", "Write"},
            {"notification.tool_approval.resources.project_workspace", "Project workspace"},
            {"notification.tool_approval.resources.transfer", "Transfer"},
            {"notification.tool_approval.resources.unknown", "Unknown"}};
        return words.value(key, fallback.value_or(key));
    }
};

using test::FixedChannel;

// One shown window is the parent of the dialogs and the bell, and the container is set up as
// logged in with a fixed space, so the widgets load without a sign-in step.
class NotificationViewsTest : public ::testing::Test {
protected:
    NotificationViewsTest()
    {
        server.addService(&fake);
        server.start();
        const test::TestPki& pki = server.pki();
        channels.channel = std::make_shared<GrpcChannel>(createTlsChannel(TlsChannelConfig{server.address(),
            pki.ca.certificatePem(), pki.client.certificate, pki.client.privateKey, server.authority()}));
        window.resize(1000, 800);
        window.show();
    }
    ~NotificationViewsTest() override
    {
        // The dialog works on the container and so goes first. If it has already closed and been
        // deleted, the guarded pointer is null and this does nothing.
        delete dialog;
        // Lets go of an answer that a test may have left held, so its handler can finish before
        // the server is destroyed.
        fake.holdResponds(false);
        container.reset();
        fake.closeStreams();
        pumpUntil([&] { return fake.openApprovalCalls() == 0 && fake.openUnreadCalls() == 0; });
    }

    // Shows a dialog for the event and remembers it for button(), label() and the destructor. Only
    // the latest one is remembered, so a test opens one at a time through here.
    ToolApprovalDialog* open(npb::ApprovalEvent event)
    {
        dialog = new ToolApprovalDialog(&window, *container, std::move(event));
        dialog->show();
        return dialog;
    }
    // Finds the button by object name in the current dialog and gives null when there is none; the
    // dialog must still exist.
    QPushButton* button(const char* key) { return dialog->findChild<QPushButton*>(QLatin1String(key)); }
    QLabel* label(const char* key) { return dialog->findChild<QLabel*>(QLatin1String(key)); }
    // Moves the fake clock, which counts in milliseconds, so tick(109) advances it by 109,000.
    void tick(int seconds) { clock.advance(seconds * 1000); }

    ScopedFakeClock clock;
    test::FakeNotificationService fake;
    test::FakeNodeAgentServer server;
    FixedChannel channels;
    NotificationGrpcService service{channels};
    std::unique_ptr<ProviderContainer> container = std::make_unique<ProviderContainer>(std::vector<Override>{
        notificationGrpcServiceProvider.overrideWithValue(&service),
        isLoggedInProvider.overrideWithValue(true),
        activeSpaceIdProvider.overrideWithValue(QStringLiteral("space-7")),
    });
    QWidget window;
    // Becomes null by itself when the dialog is deleted, which is why the waits for closing test
    // for null before visibility.
    QPointer<ToolApprovalDialog> dialog;
};

TEST(ApprovalWords, AccessLabelsRiskReasonsAndEffectiveRisk)
{
    llm::AgentResourceAccess read;
    read.mutable_file_system()->set_operation(llm::AGENT_FILE_SYSTEM_OPERATION_READ);
    read.mutable_file_system()->set_scope(llm::AGENT_FILE_SYSTEM_SCOPE_PROJECT_WORKSPACE);
    // An operation without a scope: the missing half must read "Unknown" instead of being left
    // out.
    llm::AgentResourceAccess noScope;
    noScope.mutable_file_system()->set_operation(llm::AGENT_FILE_SYSTEM_OPERATION_WRITE);
    llm::AgentResourceAccess transfer;
    transfer.mutable_transfer()->set_operation(llm::AGENT_TRANSFER_OPERATION_CLOUD_SPEECH);
    setEffectiveTranslationTable(std::make_shared<WordTable>());
    EXPECT_EQ(resourceAccessLabel(read), "Read · Project workspace");
    EXPECT_EQ(resourceAccessLabel(noScope), "Write · Unknown");
    // A word the table lacks reads as "unknown", never as its key.
    EXPECT_EQ(resourceAccessLabel(transfer), "Transfer · Unknown");
    // With no resource set at all the label is a single "Unknown", not two joined ones.
    EXPECT_EQ(resourceAccessLabel(llm::AgentResourceAccess{}), "Unknown");
    // Takes the process-wide table away again, so that later checks don't meet its few words.
    setEffectiveTranslationTable(nullptr);

    // 0 and 9 lie outside the known reasons and give an empty key, so no made-up key can reach the
    // screen.
    EXPECT_EQ(riskReasonKey(0), QString());
    EXPECT_EQ(riskReasonKey(3), "notification.tool_approval.risk_reasons.shell_control_syntax");
    EXPECT_EQ(riskReasonKey(8), "notification.tool_approval.risk_reasons.workspace_boundary_unproven");
    EXPECT_EQ(riskReasonKey(9), QString());

    // An unspecified level (0) and an unknown one (42) are both drawn as high: a risk that can't
    // be read is never shown as a smaller one.
    const struct {
        int level;
        npb::ApprovalRiskLevel drawn;
    } levels[] = {{0, npb::APPROVAL_RISK_LEVEL_HIGH}, {1, npb::APPROVAL_RISK_LEVEL_LOW},
        {2, npb::APPROVAL_RISK_LEVEL_MEDIUM}, {3, npb::APPROVAL_RISK_LEVEL_HIGH}, {42, npb::APPROVAL_RISK_LEVEL_HIGH}};
    for (const auto& c : levels)
        EXPECT_EQ(effectiveRiskLevel(static_cast<npb::ApprovalRiskLevel>(c.level)), c.drawn) << c.level;

    npb::ApprovalEvent hook = test::sampleLifecycleHookApproval();
    hook.set_risk_level(npb::APPROVAL_RISK_LEVEL_UNSPECIFIED);
    // The key is built from the effective level, so unspecified becomes "high". A lifecycle hook
    // uses the tool_approval texts, while the terminal command below has a family of its own.
    EXPECT_EQ(riskTextKey(hook, "title"), "notification.tool_approval.risk.high.title");
    npb::ApprovalEvent terminal = test::sampleTerminalApproval();
    terminal.set_risk_level(npb::APPROVAL_RISK_LEVEL_MEDIUM);
    EXPECT_EQ(riskTextKey(terminal, "body"), "notification.terminal_approval.risk.medium.body");
}

TEST(NotificationWords, BadgeAgeAndReviewLocation)
{
    // The corner has room for two digits: 99 is still written out, and from 100 on it reads "99+".
    for (const auto& [count, text] : std::vector<std::pair<int, QString>>{
             {1, "1"}, {99, "99"}, {100, "99+"}, {250, "99+"}})
        EXPECT_EQ(CountBadge::cornerText(count), text) << count;

    const QDateTime now(QDate(2024, 3, 12), QTime(12, 0));
    // Builds an entry that is the given number of seconds old. A negative number puts it into the
    // future, as with a server clock that runs ahead, and still reads as just now.
    auto createdBefore = [&](qint64 seconds) {
        npb::Notification n;
        n.mutable_created_at()->set_seconds(now.toSecsSinceEpoch() - seconds);
        return formatNotificationTime(n, now);
    };
    EXPECT_EQ(createdBefore(30), "notification.just_now");
    EXPECT_EQ(createdBefore(-600), "notification.just_now");
    // The steps are minutes below an hour, hours below a day and days below a week. Seven full
    // days before 12 March gives the plain date, 5 March.
    EXPECT_EQ(createdBefore(59 * 60), "notification.minutes_ago");
    EXPECT_EQ(createdBefore(61 * 60), "notification.hours_ago");
    EXPECT_EQ(createdBefore(6 * 86400), "notification.days_ago");
    EXPECT_EQ(createdBefore(7 * 86400), "2024-03-05");
    // Without a creation time there is no text, rather than an age counted from the epoch.
    EXPECT_EQ(formatNotificationTime(npb::Notification{}, now), QString());

    // The id is percent-encoded, the slash included, so it stays one query value; an empty id
    // drops the query altogether.
    EXPECT_EQ(classifierReviewLocation(QStringLiteral("a b/c")), "/text-analysis/classifier?review=a%20b%2Fc");
    EXPECT_EQ(classifierReviewLocation(QString()), "/text-analysis/classifier");

    npb::Notification review;
    review.set_type(npb::NOTIFICATION_TYPE_REVIEW);
    // The entry asks for its URL to be opened and has one, yet the review type with a review_id
    // wins and leads to the classifier.
    review.set_action(npb::NOTIFICATION_ACTION_OPEN_URL);
    review.set_url("https://example.org");
    (*review.mutable_metadata())["review_id"] = "r-9";
    EXPECT_EQ(resolvePrimaryAction(review), npb::NOTIFICATION_ACTION_OPEN_CLASSIFIER_REVIEW);
    EXPECT_EQ(notificationReviewId(review), "r-9");
    npb::Notification emptyLink;
    emptyLink.set_action(npb::NOTIFICATION_ACTION_OPEN_URL);
    // An action that lacks its target counts as none, so no link without a destination is offered.
    EXPECT_EQ(resolvePrimaryAction(emptyLink), npb::NOTIFICATION_ACTION_NONE);
    npb::Notification approval;
    approval.set_action(npb::NOTIFICATION_ACTION_RESPOND_APPROVAL);
    // Answering an approval is not offered as the main action of an inbox entry.
    EXPECT_EQ(resolvePrimaryAction(approval), npb::NOTIFICATION_ACTION_NONE);
    npb::Notification points;
    points.mutable_payload()->mutable_points_reward()->set_points(-5);
    ASSERT_EQ(notificationPayloadRows(points).size(), 1);
    // A negative amount keeps its sign and still gets a row.
    EXPECT_EQ(notificationPayloadRows(points).at(0).second, "-5");
}

TEST(ApprovalRemember, OnlyAnApprovedTickedTerminalCommandRemembers)
{
    // Walks through all eight combinations, one bit for each input. Only 7 has all three set; 6,
    // for example, is approved and ticked but not a terminal command, and must not be remembered.
    for (int bits = 0; bits < 8; ++bits) {
        const bool terminal = bits & 1, approved = bits & 2, ticked = bits & 4;
        EXPECT_EQ(ToolApprovalDialog::rememberFor(terminal, approved, ticked), bits == 7) << bits;
    }
}

TEST_F(NotificationViewsTest, TheCountdownRunsFrom120ToOneTurnsRedAtTenAndThenDenies)
{
    open(test::sampleTerminalApproval());
    QLabel* countdown = label("tool_approval_countdown");
    EXPECT_EQ(dialog->remainingSeconds(), 120);
    // 120 - 109 leaves 11, the last value still drawn in the normal style; one more second gives
    // 10 and turns on both the urgent property and the bold font.
    tick(109);
    EXPECT_EQ(dialog->remainingSeconds(), 11);
    EXPECT_FALSE(countdown->property("urgent").toBool());
    EXPECT_FALSE(countdown->font().bold());
    tick(1);
    EXPECT_EQ(dialog->remainingSeconds(), 10);
    EXPECT_TRUE(countdown->property("urgent").toBool());
    EXPECT_TRUE(countdown->font().bold());
    tick(9);
    EXPECT_EQ(dialog->remainingSeconds(), 1);
    // At one second left nothing may have been sent yet; the next tick ends the countdown and
    // sends the denial.
    EXPECT_TRUE(fake.respondRequests().empty());
    tick(1);
    // A closing dialog may be hidden or already deleted, so either state ends the wait.
    ASSERT_TRUE(pumpUntil([&] { return dialog.isNull() || !dialog->isVisible(); }));
    ASSERT_EQ(fake.respondRequests().size(), 1u);
    EXPECT_FALSE(fake.respondRequests()[0].approved());
    EXPECT_FALSE(fake.respondRequests()[0].remember());
}

TEST_F(NotificationViewsTest, AnAnswerSlowerThanTwentySecondsShowsTheFailureAndCanBeSentAgain)
{
    // The fake receives the answer but doesn't reply, which leaves the dialog in its sending
    // state.
    fake.holdResponds(true);
    open(test::sampleTerminalApproval());
    dialog->findChild<QCheckBox*>(QStringLiteral("tool_approval_remember"))->click();
    button("tool_approval_approve")->click();
    ASSERT_TRUE(pumpUntil([&] { return fake.respondRequests().size() == 1; }));
    EXPECT_TRUE(dialog->isSubmitting());
    // While an answer is on its way the other button is locked, so the same approval can't get two
    // answers.
    EXPECT_FALSE(button("tool_approval_reject")->isEnabled());
    tick(1);   // a tick while sending ends the countdown for good
    EXPECT_FALSE(dialog->countdownRunning());
    // Together with the earlier second, 21 seconds have passed on the fake clock since the click,
    // beyond the 20 the dialog waits for an answer.
    tick(20);
    EXPECT_FALSE(dialog->isSubmitting());
    EXPECT_TRUE(button("tool_approval_approve")->isEnabled());
    // Only the beginning is compared, so text after the key doesn't matter here.
    EXPECT_TRUE(dialog->errorText().startsWith("notification.terminal_approval.respond_failed"));
    EXPECT_TRUE(label("tool_approval_error")->isVisibleTo(dialog));
    // Taken as a copy, to be checked apart from the second answer that the fake records later.
    const npb::RespondToApprovalRequest first = fake.respondRequests().at(0);
    EXPECT_TRUE(first.approved());
    EXPECT_TRUE(first.remember());
    EXPECT_EQ(first.space_id(), test::sampleTerminalApproval().space_id());

    fake.holdResponds(false);
    npb::RespondToApprovalResponse accepted;
    accepted.set_success(true);
    fake.setRespondReply(accepted);
    // The box is still ticked from before, yet a denial must go out without remember.
    button("tool_approval_reject")->click();
    ASSERT_TRUE(pumpUntil([&] { return dialog.isNull() || !dialog->isVisible(); }));
    EXPECT_FALSE(fake.respondRequests().back().approved());
    EXPECT_FALSE(fake.respondRequests().back().remember());
}

TEST_F(NotificationViewsTest, IncompleteMetadataOffersOnlyDenialAndToolCallsShowEmptyArguments)
{
    npb::ApprovalEvent call = test::sampleToolCallApproval();
    // Without this part the user can't judge what would be approved, so only the denial stays
    // enabled.
    call.clear_review();
    // Empty arguments are shown as "{}", so that the field doesn't look as if it failed to load.
    call.set_arguments("");
    call.set_risk_level(npb::APPROVAL_RISK_LEVEL_UNSPECIFIED);
    open(call);
    EXPECT_FALSE(button("tool_approval_approve")->isEnabled());
    EXPECT_TRUE(button("tool_approval_reject")->isEnabled());
    ASSERT_NE(label("tool_approval_invalid_metadata"), nullptr);
    EXPECT_EQ(label("tool_approval_arguments")->text(), "{}");
    EXPECT_EQ(label("tool_approval_risk_title")->text(), "notification.tool_approval.risk.high.title");
}

TEST_F(NotificationViewsTest, AnEventWithoutIdClosesWithoutSending)
{
    npb::ApprovalEvent event = test::sampleToolCallApproval();
    // With no id there is nothing an answer could refer to, so the button only closes the dialog
    // and the server hears nothing.
    event.clear_approval_id();
    open(event);
    button("tool_approval_reject")->click();
    ASSERT_TRUE(pumpUntil([&] { return dialog.isNull() || !dialog->isVisible(); }));
    EXPECT_TRUE(fake.respondRequests().empty());
}

TEST_F(NotificationViewsTest, TheBellShowsApprovalsOneAtATimeEachIdOnceAndAnswersWithTheSpace)
{
    // The bell lives on the stack although the window becomes its parent: it is destroyed at the
    // end of the test and leaves the window's children before the window itself goes.
    NotificationBell bell(*container, [](const QString&) {});
    bell.setParent(&window);
    bell.show();
    ASSERT_TRUE(pumpUntil([&] { return fake.openApprovalCalls() == 1 && fake.openUnreadCalls() == 1; }));
    EXPECT_EQ(fake.approvalSpaces(), std::vector<std::string>{"space-7"});
    fake.pushUnreadCount(250);
    ASSERT_TRUE(pumpUntil([&] { return bell.shownCount() == 250; }));
    // The tooltip gives the full number, while the corner text for 250 would be "99+".
    EXPECT_EQ(bell.toolTip(), "Notifications, 250 unread");

    fake.pushApproval(test::sampleTerminalApproval());
    ASSERT_TRUE(pumpUntil([&] { return window.findChild<ToolApprovalDialog*>() != nullptr; }));
    // While the first dialog is open four more events arrive. The one without an id and the
    // repeated terminal approval are dropped, so the tool call and the hook remain: two pending.
    npb::ApprovalEvent noId = test::sampleToolCallApproval();
    noId.clear_approval_id();
    fake.pushApproval(noId);
    fake.pushApproval(test::sampleToolCallApproval());
    fake.pushApproval(test::sampleTerminalApproval());   // seen before
    fake.pushApproval(test::sampleLifecycleHookApproval());
    ASSERT_TRUE(pumpUntil([&] { return bell.pendingApprovals() == 2; }));
    // The pending ones wait in the bell's queue and not as hidden dialogs.
    EXPECT_EQ(window.findChildren<ToolApprovalDialog*>().size(), 1);

    npb::RespondToApprovalResponse accepted;
    // Answers have to be accepted, or a dialog would stay open with its error and the next one
    // would not follow.
    accepted.set_success(true);
    fake.setRespondReply(accepted);
    std::vector<std::string> answered;
    for (int i = 0; i < 3; ++i) {
        QPointer<ToolApprovalDialog> shown;
        // An answered dialog may still be a child of the window for a moment, so the visible one
        // is looked for.
        ASSERT_TRUE(pumpUntil([&] {
            for (auto* d : window.findChildren<ToolApprovalDialog*>())
                if (d->isVisible()) shown = d;
            return !shown.isNull();
        }));
        shown->findChild<QPushButton*>(QStringLiteral("tool_approval_reject"))->click();
        // One more request than answers noted so far: each click sends exactly one.
        ASSERT_TRUE(pumpUntil([&] { return fake.respondRequests().size() == answered.size() + 1; }));
        answered.push_back(fake.respondRequests().back().approval_id());
        EXPECT_EQ(fake.respondRequests().back().space_id(), test::sampleTerminalApproval().space_id());
        ASSERT_TRUE(pumpUntil([&] { return shown.isNull() || !shown->isVisible(); }));
    }
    // The order of arrival is the order of showing, with the dropped events leaving no gap.
    EXPECT_EQ(answered, (std::vector<std::string>{test::sampleTerminalApproval().approval_id(),
                            test::sampleToolCallApproval().approval_id(),
                            test::sampleLifecycleHookApproval().approval_id()}));
    ASSERT_TRUE(pumpUntil([&] { return !bell.isShowingApproval(); }));
}

// The inbox has no close button: it closes like any modal dialog, and from the keyboard that is
// Escape, which must reach it although it is opened from the bell under its barrier.
TEST_F(NotificationViewsTest, TheInboxOpensFromTheKeyboardAndEscapeClosesItBackToTheBell)
{
    NotificationBell bell(*container, [](const QString&) {});
    bell.setParent(&window);
    bell.show();
    window.activateWindow();
    // Keyboard focus exists only in an active window, so without this wait the focus checks below
    // would fail for the wrong reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    bell.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(bell.hasFocus());
    QTest::keyClick(&bell, Qt::Key_Space);
    // Looked up straight after the key press, so the inbox has to open within that event.
    QPointer<NotificationDialog> inbox = window.findChild<NotificationDialog*>();
    ASSERT_FALSE(inbox.isNull());
    ASSERT_TRUE(inbox->isVisible());
    // The key goes to the widget that holds the focus, as a real key press would. Sending it to
    // the inbox directly would hide the case where the focus had stayed on the bell.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus == inbox.data() || inbox->isAncestorOf(focus)) << "the keys go to the open inbox";
    QTest::keyClick(focus, Qt::Key_Escape);
    EXPECT_TRUE(inbox.isNull() || !inbox->isVisible());
    EXPECT_TRUE(bell.hasFocus()) << "the focus goes back where the inbox was opened";
}

// The type chips are wider than the dialog: they scroll, and the scroll bar lies under them, not
// over their lower edge.
TEST_F(NotificationViewsTest, TheFilterChipsScrollWithTheirBarBelowThem)
{
    auto* inbox = new NotificationDialog(&window, *container, [](const QString&) {});
    inbox->show();
    QPushButton* chip = nullptr;
    // The chip is looked up anew in every round, because the header can be built again while the
    // list loads.
    ASSERT_TRUE(pumpUntil([&] {
        chip = inbox->findChild<QPushButton*>(QStringLiteral("notification_filter_unread_only"));
        return chip && chip->isVisible();
    }));
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    // The header may have been rebuilt meanwhile: read the chip that is shown now.
    chip = inbox->findChild<QPushButton*>(QStringLiteral("notification_filter_unread_only"));
    ASSERT_NE(chip, nullptr);
    QScrollArea* row = nullptr;
    // Climbs from the chip to the nearest scroll area around it and stops there.
    for (QWidget* up = chip->parentWidget(); up && !row; up = up->parentWidget())
        row = qobject_cast<QScrollArea*>(up);
    ASSERT_NE(row, nullptr);
    QScrollBar* bar = row->horizontalScrollBar();
    ASSERT_TRUE(bar->isVisible()) << "the chips fit; the window is too wide for this check";
    // Chips lie in the scrolled content and the bar in the scroll area, so both are mapped to the
    // area before their heights are compared.
    const int barTop = bar->mapTo(row, QPoint(0, 0)).y();
    for (QPushButton* each : row->widget()->findChildren<QPushButton*>()) {
        const int bottom = each->mapTo(row, QPoint(0, each->height())).y();
        EXPECT_LE(bottom, barTop) << each->objectName().toStdString();
        // Exactly the hinted height: the bar must not make room for itself by squeezing the chips.
        EXPECT_EQ(each->height(), each->sizeHint().height()) << each->objectName().toStdString();
    }
    // Removed by hand, since the fixture's destructor resets the container before it destroys the
    // window that is this dialog's parent.
    delete inbox;
}

TEST_F(NotificationViewsTest, TilesOfferButtonsFrom440AMenuBelowAndMarkReadBeforeTheAction)
{
    test::allowShownData({QStringLiteral("维护")});
    npb::Notification unread;
    unread.set_notification_id("n-1");
    unread.set_title("维护");
    unread.set_action(npb::NOTIFICATION_ACTION_OPEN_ROUTE);
    unread.set_route("/settings/support");
    // Copied after the action and route are set, so the two differ only in id and read state.
    npb::Notification read = unread;
    read.set_notification_id("n-2");
    read.set_is_read(true);
    QStringList wentTo;
    auto navigate = [&](const QString& location) { wentTo << location; };
    // 440 pixels is the first width with buttons and 439 the last with a menu. An unread entry has
    // three controls; a read one has two, as there is nothing left to mark.
    const struct {
        npb::Notification notification;
        int width;
        bool buttons;
        int controls;
    } cases[] = {{unread, 440, true, 3}, {read, 440, true, 2}, {unread, 439, false, 3}, {read, 300, false, 2}};
    for (const auto& c : cases) {
        NotificationTile tile(c.notification, *container, navigate);
        tile.resize(c.width, 80);
        tile.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(tile.showsButtons(), c.buttons) << c.width;
        if (c.buttons) {
            int shown = 0;
            // Each button that exists adds one to the sum, so a read entry reaches 2 without its
            // mark button.
            for (const char* key : {"notification_mark_read", "notification_open", "notification_delete"})
                shown += tile.findChild<QToolButton*>(QLatin1String(key)) != nullptr;
            EXPECT_EQ(shown, c.controls) << c.width;
        } else {
            auto* menu = tile.findChild<QMenu*>(QStringLiteral("notification_menu"));
            ASSERT_NE(menu, nullptr);
            // The menu offers as many choices as the buttons would, so a narrow tile loses no
            // action.
            EXPECT_EQ(menu->actions().size(), c.controls) << c.width;
        }
    }

    NotificationTile tile(unread, *container, navigate);
    tile.resize(500, 80);
    tile.show();
    // The click lands near the left edge of the tile's body, which sets off the entry's main
    // action.
    QTest::mouseClick(&tile, Qt::LeftButton, {}, QPoint(20, 20));
    ASSERT_TRUE(pumpUntil([&] { return !wentTo.isEmpty(); }));
    // Navigation has just been seen, and by then the server must already hold the mark: the entry
    // is marked as read before its route is opened.
    ASSERT_EQ(fake.markedRead().size(), 1u);
    EXPECT_EQ(fake.markedRead()[0], std::vector<std::string>{"n-1"});
    EXPECT_EQ(wentTo, QStringList{"/settings/support"});
}

} // namespace
} // namespace tolvane
