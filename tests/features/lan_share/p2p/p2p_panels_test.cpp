// The shared-network card, the space policies and the relay endpoints: the texts and rules as
// tables, the policy and endpoint clients' answers, and the panels against the fake node agent.

#include "../lan_panel_fixture.h"

#include "features/lan_share/presentation/p2p/p2p_panel_format.h"
#include "features/lan_share/presentation/p2p/p2p_status_panel.h"
#include "features/lan_share/presentation/policies/space_policy_controls.h"
#include "features/lan_share/presentation/relays/p2p_relay_endpoints_panel.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/services/common_public_failure.h"
#include "core/services/public_error_message.h"
#include "core/widgets/input/app_switch.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/text/elided_label.h"
#include "core/workspace/system_info_streams.h"

#include "testing/coro/wait_for_task.h"

#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace tolvane {
namespace {

namespace ls = brivanta::facade::lan_share;
using test::pumpUntil;
using tolvane::testing::waitForTask;

// Saves a picture of the view for looking at by eye. It does nothing unless the environment
// variable names a folder, so ordinary runs leave no files behind. Events are pumped first so that
// pending layout work is in the picture.
void shoot(QWidget* view, const QString& name)
{
    const QString folder = qEnvironmentVariable("TOLVANE_LAN_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    test::pumpPanelEvents();
    view->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Units step by 1024: whole bytes, then one decimal for KB and MB and two for GB. Negative sizes
// read as 0 B, and a time of zero means unknown rather than 1970.
TEST(P2PPanelFormat, BytesAndTimes)
{
    // The unit is chosen before rounding: 1048575 is one byte short of a megabyte, so it stays in
    // KB, and 1023.999 rounds up to "1024.0 KB".
    const std::vector<std::pair<qint64, QString>> bytes{{-5, "0 B"}, {0, "0 B"}, {1023, "1023 B"}, {1024, "1.0 KB"},
        {1048575, "1024.0 KB"}, {1048576, "1.0 MB"}, {1073741824, "1.00 GB"}};
    for (const auto& [n, text] : bytes)
        EXPECT_EQ(p2pFormatBytes(n), text) << n;
    EXPECT_EQ(p2pFormatUnix(0), "未知");
    const qint64 seconds = 1'741'338'300;
    // The expected text is converted to local time as well, so the test holds in whatever time
    // zone it runs.
    EXPECT_EQ(p2pFormatUnix(seconds),
        QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
}

// One status is changed step by step, so each expectation also depends on the fields set before
// it. A running node without peers is started but not connected; the first connected peers turn
// the badge.
TEST(P2PPanelFormat, BadgeRelayToneAndCapabilityStates)
{
    P2PStatus status;
    EXPECT_EQ(p2pStatusBadge(status).text, "离线");
    status.isRunning = true;
    EXPECT_EQ(p2pStatusBadge(status).text, "已启动，未连接");
    EXPECT_FALSE(p2pStatusBadge(status).connected);
    status.connectedPeers = 2;
    EXPECT_TRUE(p2pStatusBadge(status).connected);
    status.relayStatus = ls::P2P_RELAY_STATUS_ACTIVE;
    // An active relay stays neutral as long as the relay is not enabled.
    EXPECT_EQ(p2pRelayTone(status), StatusTone::neutral);
    status.relayEnabled = true;
    EXPECT_EQ(p2pRelayTone(status), StatusTone::success);
    status.relayStatus = ls::P2P_RELAY_STATUS_ERROR;
    EXPECT_EQ(p2pRelayTone(status), StatusTone::error);
    status.isRunning = false;
    // A stopped node outranks the relay state: the error set just above no longer colours the
    // tone.
    EXPECT_EQ(p2pRelayTone(status), StatusTone::neutral);

    // A true second argument reads as in effect. A true first argument without the second gives
    // the error tone, and both false simply reads as off.
    EXPECT_EQ(dhtCapabilityState(false, true).word, "生效");
    EXPECT_EQ(dhtCapabilityState(true, false).tone, StatusTone::error);
    EXPECT_EQ(dhtCapabilityState(false, false).word, "关闭");
}

// Starts from a healthy space and adds one stronger condition at a time without undoing the
// earlier ones. Each new text therefore proves that its rule is tested before all those already
// matching.
TEST(P2PPanelFormat, TheSummaryTakesTheFirstRuleThatMatches)
{
    DHTSpaceOperationalStatus s;
    s.policyConfigured = true;
    s.policyNetworkEnabled = true;
    s.policyPublishEnabled = true;
    s.nodeRunning = true;
    s.writePolicyCurrent = true;
    s.networkEffective = true;
    EXPECT_EQ(dhtSummary(s), "节点运行中，策略已实际生效");
    EXPECT_TRUE(dhtSpaceHealthy(s));
    s.writePolicyCurrent = false;
    EXPECT_EQ(dhtSummary(s), "节点运行中，写租约无效");
    s.nodeRunning = false;
    EXPECT_EQ(dhtSummary(s), "策略允许，但节点尚未运行");
    s.policyNetworkEnabled = false;
    s.networkEffective = false;
    EXPECT_EQ(dhtSummary(s), "服务端已关闭Quelta共享网络");
    // A space that its policy has switched off counts as healthy, even though the node is stopped
    // and the write lease is not current.
    EXPECT_TRUE(dhtSpaceHealthy(s));
    s.policyConfigured = false;
    EXPECT_EQ(dhtSummary(s), "未收到有效服务端策略");
    s.providerQuarantined = 4;
    EXPECT_EQ(dhtSummary(s), "有 4 条共享资源已隔离");
    s.providerBacklogQueryError = QStringLiteral("io");
    EXPECT_EQ(dhtSummary(s), "共享资源状态读取失败");
    s.refreshLastError = QStringLiteral("timeout");
    s.refreshFailureCount = 2;
    EXPECT_EQ(dhtSummary(s), "策略刷新失败 2 次");
    s.policyError = QStringLiteral("bad signature");
    EXPECT_EQ(dhtSummary(s), "策略校验失败，共享网络已关闭");
    // Operations still in flight win over everything below them, including the policy error that
    // is still set. The text adds both kinds: 2 publishing plus 1 republishing gives 3.
    s.publishInFlight = 2;
    s.republishInFlight = 1;
    EXPECT_EQ(dhtSummary(s), "停写收敛中：仍有 3 个在途操作");
}

// Two rounds over the same status: the first with a refresh running and no queries counted, the
// second with a few queries and a grace period. Lines come and go between them.
TEST(P2PPanelFormat, DiagnosticLinesAppearByTheirConditions)
{
    DHTSpaceOperationalStatus s;
    s.writePolicyCurrent = true;
    s.refreshInProgress = true;
    s.refreshNextCheckAt = 1'741'338'300;
    // Seven cache hits with a total of zero must not turn into a ratio. The line says there are no
    // samples, which also avoids dividing by zero.
    s.queryTotal = 0;
    s.queryCacheHits = 7;
    s.queryCacheWriteErrors = 1;
    // Looks a line up by its label and returns nothing when it is absent, so the test can check
    // that a line is missing as well as what it says.
    auto value = [](const QList<DhtDiagnosticLine>& lines, const QString& label) -> std::optional<DhtDiagnosticLine> {
        for (const DhtDiagnosticLine& line : lines) {
            if (line.label == label)
                return line;
        }
        return std::nullopt;
    };
    QList<DhtDiagnosticLine> lines = dhtDiagnosticLines(s);
    EXPECT_EQ(value(lines, "写租约")->value, "有效至 未知");
    // A running refresh takes precedence over the next check time, which is set too.
    EXPECT_EQ(value(lines, "刷新")->value, "正在刷新");
    EXPECT_EQ(value(lines, "查询质量")->value, "暂无查询样本");
    EXPECT_EQ(value(lines, "查询异常")->value, "错误 0 · 空结果 0 · 校验拒绝 0");
    EXPECT_TRUE(value(lines, "路由缓存")->error);
    EXPECT_EQ(value(lines, "路由缓存")->value, "读取失败 0 · 写入失败 1");
    EXPECT_FALSE(value(lines, "最近查询"));
    EXPECT_FALSE(value(lines, "策略错误"));
    EXPECT_EQ(lines.at(0).label, "策略修订");

    // One hit in three queries gives the 33.3% expected below.
    s.queryTotal = 3;
    s.queryCacheHits = 1;
    s.queryCacheWriteErrors = 0;
    s.refreshInProgress = false;
    // With the refresh no longer running, its state is shown together with the next check time set
    // earlier.
    s.refreshState = DHTPolicyRefreshState::grace;
    s.policyReason = QStringLiteral("admin");
    lines = dhtDiagnosticLines(s);
    EXPECT_TRUE(value(lines, "查询质量")->value.startsWith("缓存命中 33.3% · P95 "));
    EXPECT_FALSE(value(lines, "查询异常"));
    EXPECT_TRUE(value(lines, "刷新")->value.startsWith("离线宽限期，下次 "));
    EXPECT_EQ(lines.last().label, "服务端原因");
}

// Covers the column rule of the capability grid, the fields sent for a new relay, and the
// fallbacks used when a reply leaves fields unset.
TEST(SpacePolicyRules, CapabilityColumnsAndUpsertFields)
{
    // Six columns share the width after five gaps of 8: 1000 - 40 = 960, and 960 / 6 = 160. With
    // one or two columns the item is capped at 240, so width 700 gives 240 and not 346, while
    // width 200 gives 200. An unbounded width falls back to two columns, since it cannot be
    // divided up.
    const std::vector<std::tuple<double, int, double>> cases{{1000, 6, 160}, {960, 6, 920.0 / 6}, {700, 2, 240}, {560, 2, 240},
        {500, 1, 240}, {200, 1, 200}, {std::numeric_limits<double>::infinity(), 2, 240}};
    for (const auto& [width, columns, item] : cases) {
        EXPECT_EQ(capabilityGrid(width).columns, columns) << width;
        EXPECT_DOUBLE_EQ(capabilityGrid(width).itemWidth, item) << width;
    }
    // An address of nothing but spaces yields no endpoint at all; other input is trimmed, as the
    // request below shows.
    EXPECT_FALSE(newRelayEndpoint(QStringLiteral("   ")));
    const P2PEndpoint relay = *newRelayEndpoint(QStringLiteral("  /ip4/10.0.0.2/tcp/4001  "));
    const ls::UpsertP2PEndpointRequest request = relay.toUpsertRequest();
    // A new endpoint goes out without an id. In the panel test at the end, the saved relay comes
    // back under an id of the agent's.
    EXPECT_EQ(request.id(), "");
    EXPECT_EQ(request.type(), ls::P2P_ENDPOINT_TYPE_RELAY);
    EXPECT_EQ(request.source(), ls::P2P_ENDPOINT_SOURCE_LOCAL);
    EXPECT_EQ(request.multiaddr(), "/ip4/10.0.0.2/tcp/4001");
    EXPECT_TRUE(request.enabled());
    EXPECT_EQ(request.priority(), 100);
    EXPECT_EQ(request.weight(), 100);

    // An unset protobuf enum arrives as its zero value, and the conversion maps that to a definite
    // type and source instead of failing.
    ls::P2PEndpoint unspecified;
    EXPECT_EQ(P2PEndpoint::fromPb(unspecified).type, P2PEndpointType::bootstrap);
    EXPECT_EQ(P2PEndpoint::fromPb(unspecified).source, P2PEndpointSource::local);
    ls::SpacePolicy empty;
    // A reply without a space id is taken to mean the public space.
    EXPECT_EQ(SpaceCapabilityPolicy::fromPb(empty).spaceId, "public");
    EXPECT_EQ(SpaceCapabilityPolicy::fromPb(empty).withFlag(SpaceCapability::kbSearch, true).toPb().kb_search_enabled(), true);
}

// Adds a record of the feedback messages to the shared panel fixture, so tests can check what the
// user was told.
class P2PPanelsAgainstAgentTest : public test::LanPanelFixture {
protected:
    void SetUp() override
    {
        makeContainer();
        // The provider's state holds one event at a time, so the listener copies each message into
        // a list as it comes. An empty state is skipped. The container has to exist before this
        // call.
        feedbackWatch = container->listen(appFeedbackProvider, &context, [this] {
            if (const auto& event = container->read(appFeedbackProvider).state())
                feedback.append(event->message);
        });
    }
    // Ends the subscription while the list it appends to is still alive. Members are destroyed in
    // reverse order, so the list would otherwise go first.
    void TearDown() override { feedbackWatch = {}; }

    QObject context;
    Subscription feedbackWatch;
    QStringList feedback;
};

// A reply can arrive with an OK transport status and still be a failure. The test goes through a
// plain refusal, a success without a policy, and a policy without a space id.
TEST_F(P2PPanelsAgainstAgentTest, PolicyRepliesWithoutSuccessFailWithTheSafeMessageOrTheFixedText)
{
    ls::GetSpacePolicyResponse refused;
    refused.set_success(false);
    lan.spacePolicy.getSpacePolicy.pushSuccess(refused);
    try {
        waitForTask(spacePolicy.getPolicy(QStringLiteral("personal")));
        // Reached only if the call did not throw. It records a failure without throwing, so the
        // handler below cannot swallow it.
        ADD_FAILURE();
    } catch (const std::exception& error) {
        EXPECT_EQ(publicErrorMessage(error), "读取 Space 能力策略失败");
    }
    ls::SetP2PSpacePolicyResponse denied;
    denied.set_success(true);  // but no policy
    denied.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_INVALID_REQUEST);
    lan.p2pPolicy.setP2PSpacePolicy.pushSuccess(denied);
    // The success flag alone is not enough: without a policy in the reply the client throws, here
    // as the public failure type because an error code came along.
    EXPECT_THROW(waitForTask(p2pPolicy.setPolicy({QStringLiteral("personal"), true, true})), CommonPublicFailure);
    ls::GetP2PSpacePolicyResponse blank;
    blank.set_success(true);
    blank.mutable_policy()->set_publish_enabled(true);
    lan.p2pPolicy.getP2PSpacePolicy.pushSuccess(blank);
    EXPECT_EQ(waitForTask(p2pPolicy.getPolicy(QString())).spaceId, "public");
    const auto listed = lan.endpoints.listP2PEndpoints.requests();
    EXPECT_TRUE(listed.empty());
    EXPECT_EQ(waitForTask(endpoints.listEndpoints()).size(), 1);
    const auto asked = lan.endpoints.listP2PEndpoints.requests();
    ASSERT_EQ(asked.size(), 1u);
    // The client asks for relays and includes the disabled ones; otherwise a relay that was
    // switched off would drop out of the list and could not be switched on again.
    EXPECT_EQ(asked.at(0).type(), ls::P2P_ENDPOINT_TYPE_RELAY);
    EXPECT_TRUE(asked.at(0).include_disabled());
}

// Checks the card against the sample status, then refreshes the policy and expects both the
// advanced section and the space tile to be still open.
TEST_F(P2PPanelsAgainstAgentTest, TheCardShowsTheSampleStatusAndKeepsItsSectionsOpen)
{
    auto* panel = show(new P2PStatusPanel(*container), 900, 900);
    // The status, the policy controls and the relay list come from separate calls and may arrive
    // in any order, so the wait covers all three.
    ASSERT_TRUE(pumpUntil([&] {
        return panel->isShowingContent() && panel->findChild<SpacePolicyControls*>() != nullptr
            && panel->findChild<QWidget*>(QStringLiteral("p2p_relay_tile_relay-server-1")) != nullptr;
    }));
    // Returns an empty text when the item or its value label is missing, so a wrong key fails the
    // comparison instead of dereferencing null.
    auto valueOf = [panel](const QString& key) {
        QWidget* item = panel->findChild<QWidget*>(key);
        auto* value = item ? item->findChild<ElidedLabel*>(QStringLiteral("p2p_metric_value")) : nullptr;
        return value ? value->text() : QString();
    };
    EXPECT_EQ(panel->findChild<ElidedLabel*>(QStringLiteral("p2p_status_badge_text"))->text(), "已连接");
    EXPECT_EQ(valueOf(QStringLiteral("p2p_metric_circuits")), "1 / 4");
    EXPECT_EQ(valueOf(QStringLiteral("p2p_metric_sent")), "1.0 MB");
    EXPECT_EQ(valueOf(QStringLiteral("p2p_metric_relay")), "已连接中继");
    // The space tile does not exist while the advanced section is closed; opening it creates the
    // tile at once, which is why the lookup below needs no pumping.
    EXPECT_EQ(panel->findChild<QWidget*>(QStringLiteral("dht-operational-personal")), nullptr);

    panel->setAdvancedExpanded(true);
    auto* tile = panel->findChild<DhtSpaceTile*>(QStringLiteral("dht-operational-personal"));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(panel->findChild<ElidedLabel*>(QStringLiteral("dht_space_summary"))->text(), "节点运行中，策略已实际生效");
    tile->setExpanded(true);
    lan.p2pMonitor.watchP2PStatus.push(test::StreamScript<ls::P2PStatusResponse>().message(test::sampleP2PStatus()).stayOpen());
    container->read(p2pSpacePolicyProvider(QStringLiteral("personal"))).refresh();
    ASSERT_TRUE(pumpUntil([&] { return panel->findChild<SpacePolicyControls*>() != nullptr; }));
    // The tile is looked up again because the refresh may have rebuilt it, and the old pointer
    // could then be dangling. The open state has to carry over to whatever widget is there now.
    tile = panel->findChild<DhtSpaceTile*>(QStringLiteral("dht-operational-personal"));
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->expanded());
    EXPECT_TRUE(panel->advancedExpanded());
    shoot(panel, QStringLiteral("p2p_panel"));
}

// The shared-network row of a space names it as the rest of the app does: the own default space
// by its name in the language shown, a named space by its name, an unlisted one by its id.
class P2PSpaceRowAgainstAgentTest : public test::LanPanelFixture {};

// The status reports the space "personal" in all three cases and just the workspace list changes,
// so the different titles come from the list alone.
TEST_F(P2PSpaceRowAgainstAgentTest, NamesTheSpaceAsTheRestOfTheAppDoes)
{
    struct Case {
        const char* name;
        QList<WorkspaceItem> spaces;
        QString title;
    };
    const Case cases[] = {
        {"own space, unnamed", {{.spaceId = QStringLiteral("personal"), .isDefault = true}},
            QStringLiteral("Quelta共享网络 · 个人空间")},
        {"named by the user", {{.spaceId = QStringLiteral("personal"), .label = QStringLiteral("家里"), .isDefault = true}},
            QStringLiteral("Quelta共享网络 · 家里")},
        {"not listed", {{.spaceId = QStringLiteral("space-team"), .label = QStringLiteral("团队")}},
            QStringLiteral("Quelta共享网络 · personal")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closes the panel of the previous case before the container is replaced, since that panel
        // was built on a reference to the old one.
        views.clear();
        test::pumpPanelEvents();
        makeContainer({workspaceListProvider.overrideWithValue(c.spaces)});
        auto* panel = show(new P2PStatusPanel(*container), 900, 900);
        ASSERT_TRUE(pumpUntil([&] { return panel->isShowingContent(); }));
        panel->setAdvancedExpanded(true);
        auto* tile = panel->findChild<DhtSpaceTile*>(QStringLiteral("dht-operational-personal"));
        ASSERT_NE(tile, nullptr);
        QStringList texts;
        // Collects all the labels in the tile, so the check does not depend on where the title
        // sits and a failure prints what was shown.
        for (const ElidedLabel* label : tile->findChildren<ElidedLabel*>())
            texts << label->text();
        EXPECT_TRUE(texts.contains(c.title)) << texts.join(u'|').toStdString();
    }
}

// The switches follow the stored policy and not the click. After a failed write the policy is read
// again and the switch shows that value, while a successful write moves it.
TEST_F(P2PPanelsAgainstAgentTest, AFailedPolicySwitchShowsItsMessageAndTheStoredValueAgain)
{
    auto* panel = show(new SpaceCapabilityPolicyPanel(*container), 1060, 400);
    ASSERT_TRUE(pumpUntil([&] { return panel->findChild<AppSwitch*>(QStringLiteral("lan_space_policy_file_share_switch")); }));
    auto* fileShare = panel->findChild<AppSwitch*>(QStringLiteral("lan_space_policy_file_share_switch"));
    EXPECT_TRUE(fileShare->isChecked());
    // The item width of 160 is the six-column case of the grid: it is what a grid width of 1000
    // gives.
    EXPECT_EQ(fileShare->parentWidget()->width(), 160);

    // One failure is queued, so the first click fails and the second gets the sample agent's
    // normal answer.
    lan.spacePolicy.setSpacePolicy.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down"));
    fileShare->click();
    // Checked straight after the click, before the reply: the switch must not already show the
    // value that was merely asked for.
    EXPECT_TRUE(fileShare->isChecked());
    ASSERT_TRUE(pumpUntil([&] { return !feedback.isEmpty(); }));
    EXPECT_TRUE(feedback.last().startsWith("更新 Space 能力开关失败: "));
    // The first request loaded the panel; a second one shows that the failure led to a new read.
    ASSERT_TRUE(pumpUntil([&] { return lan.spacePolicy.getSpacePolicy.requests().size() >= 2; }));
    // Found anew, because the reload may have replaced the switch.
    fileShare = panel->findChild<AppSwitch*>(QStringLiteral("lan_space_policy_file_share_switch"));
    EXPECT_TRUE(fileShare->isChecked());

    fileShare->click();
    ASSERT_TRUE(pumpUntil([&] {
        auto* now = panel->findChild<AppSwitch*>(QStringLiteral("lan_space_policy_file_share_switch"));
        return now && !now->isChecked();
    }));
    EXPECT_EQ(feedback.last(), "已更新当前 Space 的能力开关");
    const auto sets = lan.spacePolicy.setSpacePolicy.requests();
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_FALSE(sets.at(1).policy().file_share_enabled());
    // The request carries the whole policy, not just the changed flag. The other flags have to go
    // along unchanged, or switching file sharing off would also switch search off.
    EXPECT_TRUE(sets.at(1).policy().kb_search_enabled());
    EXPECT_EQ(sets.at(1).policy().space_id(), "personal");

    // The P2P switch: a failure shows its message and the switch reads the stored value again.
    auto* p2p = show(new P2PStatusPanel(*container), 900, 700);
    ASSERT_TRUE(pumpUntil([&] { return p2p->findChild<AppSwitch*>(QStringLiteral("p2p_space_remote_access_switch")); }));
    lan.p2pPolicy.setP2PSpacePolicy.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down"));
    // Counted just before the click, because earlier panels and loads have already sent requests.
    // A higher number then proves a read after the failure.
    const auto before = lan.p2pPolicy.getP2PSpacePolicy.requests().size();
    p2p->findChild<AppSwitch*>(QStringLiteral("p2p_space_remote_access_switch"))->click();
    ASSERT_TRUE(pumpUntil([&] { return lan.p2pPolicy.getP2PSpacePolicy.requests().size() > before; }));
    // The stored value is off, so the failed attempt to switch it on must leave it off.
    EXPECT_FALSE(p2p->findChild<AppSwitch*>(QStringLiteral("p2p_space_remote_access_switch"))->isChecked());
    EXPECT_FALSE(feedback.last().startsWith("已更新"));
    p2p->findChild<AppSwitch*>(QStringLiteral("p2p_space_remote_access_switch"))->click();
    ASSERT_TRUE(pumpUntil([&] {
        auto* now = p2p->findChild<AppSwitch*>(QStringLiteral("p2p_space_remote_access_switch"));
        return now && now->isChecked();
    }));
}

// Follows one relay through its life in the panel: two rejected inputs, a save, switching it off
// and deleting it after a confirmation.
TEST_F(P2PPanelsAgainstAgentTest, ARelayIsAddedDisabledAndDeleted)
{
    auto* panel = show(new P2PRelayEndpointsPanel(*container), 800, 500);
    ASSERT_TRUE(pumpUntil([&] { return panel->findChild<QWidget*>(QStringLiteral("p2p_relay_tile_relay-server-1")); }));
    panel->findChild<QToolButton*>(QStringLiteral("p2p_relay_add_button"))->click();
    ResponsiveDialog* dialog = nullptr;
    // The dialog need not be a child of the panel, so the search goes through all top-level
    // windows until it turns up.
    ASSERT_TRUE(pumpUntil([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            for (auto* d : top->findChildren<ResponsiveDialog*>(QStringLiteral("p2p_relay_add_dialog")))
                dialog = d;
        return dialog != nullptr;
    }));
    auto* field = dialog->findChild<QPlainTextEdit*>(QStringLiteral("p2p_relay_address_field"));
    auto* save = dialog->findChild<QPushButton*>(QStringLiteral("p2p_relay_save_button"));
    field->setPlainText(QStringLiteral("   "));
    save->click();
    // Asks whether the label is shown relative to the dialog, so the answer does not depend on the
    // windows above it. A blank address is caught here, before a request is sent.
    EXPECT_TRUE(dialog->findChild<QLabel*>(QStringLiteral("p2p_relay_address_error"))->isVisibleTo(dialog));
    EXPECT_TRUE(lan.endpoints.upsertP2PEndpoint.requests().empty());
    field->setPlainText(QStringLiteral("not-a-multiaddr"));
    save->click();
    ASSERT_TRUE(pumpUntil([&] { return !feedback.isEmpty(); }));
    EXPECT_TRUE(feedback.last().startsWith("保存 Relay 失败："));
    // A refused address keeps the dialog open, so the text can be corrected and saved again, as
    // the next step does.
    EXPECT_TRUE(dialog->isVisible());
    field->setPlainText(QStringLiteral("  /ip4/192.168.1.50/tcp/4001/p2p/12D3KooWLocal \n"));
    save->click();
    ASSERT_TRUE(pumpUntil([&] { return panel->findChild<QWidget*>(QStringLiteral("p2p_relay_tile_relay-local-1")); }));
    // Takes the latest request, whatever the earlier attempts sent. Both the leading spaces and
    // the trailing line break are gone from the address.
    EXPECT_EQ(lan.endpoints.upsertP2PEndpoint.requests().back().multiaddr(), "/ip4/192.168.1.50/tcp/4001/p2p/12D3KooWLocal");
    shoot(panel, QStringLiteral("p2p_relays"));

    auto* toggle = panel->findChild<AppSwitch*>(MCPDebugKeys::p2pRelayEndpointSwitch(QStringLiteral("relay-local-1")));
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isChecked());
    toggle->click();
    ASSERT_TRUE(pumpUntil([&] {
        // Looked up on every pass and checked for null, because the list may be rebuilt between
        // clicking and the new state.
        auto* now = panel->findChild<AppSwitch*>(MCPDebugKeys::p2pRelayEndpointSwitch(QStringLiteral("relay-local-1")));
        return now && !now->isChecked();
    }));

    panel->findChild<QToolButton*>(MCPDebugKeys::p2pRelayEndpointDelete(QStringLiteral("relay-local-1")))->click();
    QPushButton* confirm = nullptr;
    // Only a visible button counts, so a hidden one with the same name is never clicked.
    ASSERT_TRUE(pumpUntil([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            for (auto* b : top->findChildren<QPushButton*>(QStringLiteral("p2p_relay_delete_confirm")))
                if (b->isVisible())
                    confirm = b;
        return confirm != nullptr;
    }));
    confirm->click();
    // The tile goes away after the confirmation, and the request must name the relay that was
    // added here, not the sample one.
    ASSERT_TRUE(pumpUntil([&] { return !panel->findChild<QWidget*>(QStringLiteral("p2p_relay_tile_relay-local-1")); }));
    EXPECT_EQ(lan.endpoints.deleteP2PEndpoint.requests().at(0).id(), "relay-local-1");
}

} // namespace
} // namespace tolvane
