// The compute status panel: its load strips, reason texts and pool badges as tables, and the panel
// against the fake node agent's sample LAN (nodes, search, a schedule explanation, a broken stream).

#include "../lan_panel_fixture.h"

#include "features/lan_share/presentation/common/pulsing_dot.h"

#include "core/platform/motion/reduced_motion.h"
#include "features/lan_share/presentation/compute/compute_node_tile.h"
#include "features/lan_share/presentation/compute/compute_panel_format.h"
#include "features/lan_share/presentation/compute/compute_status_panel.h"
#include "features/lan_share/presentation/compute/model_pool_summary.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/theme/app_theme.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/text/retranslate_widgets.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_lan/sample_lan.h"
#include "testing/fake_node_agent/reply_gate.h"
#include "testing/themed_placement/themed_placement.h"
#include "tests/wiring/routed_pages/screen_in_place_walk.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace tolvane {
namespace {

namespace lc = brivanta::facade::lan_share::comput;
using test::pumpUntil;

// Saves a picture of the view as a side product of the test. The result of the save is not
// checked, so a shot never decides whether a test passes.
void shoot(QWidget* view, const QString& name)
{
    // Without this variable the function returns before it pumps events or touches the disk, so an
    // ordinary run writes no pictures.
    const QString folder = qEnvironmentVariable("TOLVANE_LAN_SHOTS");
    if (folder.isEmpty())
        return;
    // QPixmap::save does not create folders, so the whole path is made first. mkpath also succeeds
    // when the folder already exists.
    QDir().mkpath(folder);
    // Pending layout and paint work is let through first, so the grab shows the settled view.
    test::pumpPanelEvents();
    view->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Each bound belongs to the milder band: 0.6 is still success and 0.61 is warning, 0.85 is still
// warning and 0.851 is error. Fractions above 1 stay in error, which matters because a CPU reading
// is not capped at 1.
TEST(ComputePanelFormat, MetricBandsFallToTheLowerBandAtTheirBounds)
{
    // A missing reading is a case of its own: nullopt gives muted, while a measured 0.0 gives
    // success.
    const std::vector<std::pair<std::optional<double>, MetricBand>> cases{
        {std::nullopt, MetricBand::muted}, {0.0, MetricBand::success}, {0.6, MetricBand::success},
        {0.61, MetricBand::warning}, {0.85, MetricBand::warning}, {0.851, MetricBand::error}, {0.9, MetricBand::error},
        {1.4, MetricBand::error}};
    // A failing case prints its fraction, with -1 standing for the case that has no reading.
    for (const auto& [fraction, band] : cases)
        EXPECT_EQ(metricBand(fraction), band) << (fraction ? *fraction : -1);
}

TEST(ComputePanelFormat, ReadingsOfCpuMemoryAndGpu)
{
    // A status as constructed carries no usage and no memory reading, so both texts say unknown
    // and the CPU has no fraction. The GPU words it differently, as not enabled, and gives the
    // cause in its tooltip.
    ComputeHardwareStatus unknown;
    EXPECT_FALSE(cpuReading(unknown).fraction);
    EXPECT_EQ(cpuReading(unknown).text, "未知");
    EXPECT_EQ(memoryReading(unknown).text, "未知");
    EXPECT_EQ(gpuReading(unknown.gpu).text, "未启用");
    EXPECT_EQ(gpuReading(unknown.gpu).tooltip, "GPU 未启用或未检测到");

    ComputeHardwareStatus busy;
    busy.hasUsage = true;
    // The text is capped but the fraction is not: 104.6 percent reads as "100%" while the fraction
    // stays 104.6 / 100 = 1.046. Code that draws from the fraction has to allow for values above
    // 1.
    busy.cpuUsagePercent = 104.6;
    busy.hasMemory = true;
    busy.memoryTotalMb = 32768;
    // The text shows used memory, not free memory: 32768 - 20172 = 12596 MB, and 12596 / 1024
    // gives 12.3 of 32G.
    busy.memoryFreeMb = 20172;
    EXPECT_EQ(cpuReading(busy).text, "100%");
    EXPECT_DOUBLE_EQ(*cpuReading(busy).fraction, 1.046);
    EXPECT_EQ(memoryReading(busy).text, "12.3/32G");
    // hasMemory is still true here, so a total of zero must by itself leave the fraction out;
    // dividing by it would give no usable value.
    busy.memoryTotalMb = 0;
    EXPECT_FALSE(memoryReading(busy).fraction);

    ComputeGpuInfo gpu;
    gpu.available = true;
    gpu.name = QStringLiteral("RTX 4070");
    gpu.memoryTotalMb = 8192;
    gpu.memoryFreeMb = 2048;
    // No usage percentage is set yet, so the fraction comes from memory: 8192 - 2048 = 6144 MB
    // used, and 6144 / 8192 = 0.75.
    const MetricReading byMemory = gpuReading(gpu);
    EXPECT_EQ(byMemory.text, "6.0/8G");
    EXPECT_DOUBLE_EQ(*byMemory.fraction, 0.75);
    EXPECT_EQ(byMemory.tooltip, "RTX 4070");
    // Once a usage percentage is present it takes over from memory: the fraction becomes 0.41
    // although memory still stands at 0.75.
    gpu.usagePercent = 41;
    EXPECT_DOUBLE_EQ(*gpuReading(gpu).fraction, 0.41);
    // An idle GPU is still a reading: zero usage must yield a fraction of 0.0, not an empty one,
    // even when the memory total is zero as well.
    gpu.usagePercent = 0;
    gpu.memoryTotalMb = 0;
    gpu.memoryFreeMb = 0;
    EXPECT_DOUBLE_EQ(*gpuReading(gpu).fraction, 0.0);
    EXPECT_EQ(gpuReading(gpu).text, "0.0/0G");
}

// Accepted entries and entries with a count of zero are skipped, then the first two left are kept
// in the order given. They are not sorted by size.
TEST(ComputePanelFormat, ReasonCountsKeepTheFirstTwoRejections)
{
    // Builds the list in the order written, which the expectations below depend on.
    auto counts = [](std::initializer_list<std::pair<lc::ComputeScheduleReason, int>> entries) {
        QList<ComputeScheduleReasonCount> list;
        for (const auto& [reason, count] : entries)
            list.append({reason, count});
        return list;
    };
    // Accepted (2) and model-not-running (0) drop out, leaving 3, 1 and 4. The space mismatch is
    // cut as the third, although its count is the largest.
    EXPECT_EQ(formatReasonCounts(counts({{lc::COMPUTE_SCHEDULE_REASON_ACCEPTED, 2},
                  {lc::COMPUTE_SCHEDULE_REASON_NODE_DOWN, 3}, {lc::COMPUTE_SCHEDULE_REASON_MODEL_NOT_RUNNING, 0},
                  {lc::COMPUTE_SCHEDULE_REASON_NO_AVAILABLE_SLOT, 1}, {lc::COMPUTE_SCHEDULE_REASON_SPACE_MISMATCH, 4}})),
        "节点离线 3 / 无空闲槽 1");
    EXPECT_EQ(formatReasonCounts(counts({{lc::COMPUTE_SCHEDULE_REASON_ACCEPTED, 2}})), "");
    // A reason without a wording of its own shows its enum name, so the label is not blank.
    EXPECT_EQ(reasonLabel(lc::COMPUTE_SCHEDULE_REASON_UNKNOWN), "COMPUTE_SCHEDULE_REASON_UNKNOWN");
    EXPECT_EQ(reasonLabel(lc::COMPUTE_SCHEDULE_REASON_API_KEY_SHARING_DISABLED), "密钥未授权");

    ComputeScheduleExplanation onlyAccepted;
    // Three decisions with one accepted give 3 - 1 = 2 filtered. The number comes from the
    // decisions, since the reason counts list no rejection here, and for the same reason no
    // reasons follow the summary.
    onlyAccepted.decisions = {{QStringLiteral("a")}, {QStringLiteral("b")}, {QStringLiteral("c")}};
    onlyAccepted.reasonCounts = counts({{lc::COMPUTE_SCHEDULE_REASON_ACCEPTED, 1}});
    EXPECT_EQ(scheduleSummaryText(onlyAccepted), "可调度 1，过滤 2");
}

TEST(ComputePanelFormat, PoolBadgesTooltipsAndReplicaLines)
{
    ComputeModelPoolInfo pool;
    pool.modelId = QStringLiteral("bge-small");
    pool.runningReplicas = 1;
    pool.totalReplicas = 2;
    EXPECT_EQ(poolBadgeText(pool), "免费 LAN · bge-small (1/2)");
    EXPECT_EQ(poolTooltip(pool), "bge-small\n1/2 个副本运行中\n点击查看调度解释");
    // Only the cost domain changes, and with it the prefix of the badge; the pool built above
    // reads as free LAN without setting one.
    pool.costDomain = lc::COMPUTE_COST_DOMAIN_PAID_REMOTE_PROVIDER;
    EXPECT_EQ(poolBadgeText(pool), "付费远端 · bge-small (1/2)");
    // The second replica names no device, and the two texts fill that gap differently: "unknown"
    // in the tooltip, a Chinese wording in the line. The tooltip form also begins with a line
    // break, so it can follow other text directly.
    pool.replicas = {{QStringLiteral("n1"), {QStringLiteral("gpu0"), QStringLiteral("gpu1")}}, {QStringLiteral("n2"), {}}};
    EXPECT_EQ(replicaDevicesTooltip(pool.replicas), "\nn1: gpu0, gpu1\nn2: unknown");
    EXPECT_EQ(replicaDevicesLine(pool.replicas), "n1: gpu0, gpu1 · n2: 设备未知");
    // Widths stay between 120 and 220: a panel of 1000 is capped at 220, one of 100 is raised to
    // 120, and one of 400 falls between at 168. With the second argument true, 400 gets the full
    // 220.
    EXPECT_DOUBLE_EQ(poolBadgeMaxWidth(1000, false), 220);
    EXPECT_DOUBLE_EQ(poolBadgeMaxWidth(400, true), 220);
    EXPECT_DOUBLE_EQ(poolBadgeMaxWidth(100, false), 120);
    EXPECT_DOUBLE_EQ(poolBadgeMaxWidth(400, false), 168);
}

TEST(ComputePanelFormat, NodesAreNamedAndFoundThroughTheirLanPeer)
{
    ComputeNodeInfo node;
    node.nodeId = QStringLiteral("node-x");
    node.displayName = QStringLiteral("node-x");
    node.address = QStringLiteral("192.168.1.30:7000");
    LanPeerInfo peer;
    // The peer's id differs from the node's on purpose, so the two can only be paired through
    // their equal address.
    peer.peerId = QStringLiteral("other-id");
    peer.displayName = QStringLiteral("Office");
    peer.nickname = QStringLiteral("Boss desk");
    peer.address = QStringLiteral("192.168.1.30:7000");
    EXPECT_EQ(nodeDisplayLabel(node, {}), "node-x (192.168.1.30)");
    // The nickname wins over the peer's display name "Office" and the node's own name, and the
    // port is left out of the label.
    EXPECT_EQ(nodeDisplayLabel(node, {peer}), "Boss desk (192.168.1.30)");
    // The search text is trimmed and compared without regard to case. The hit comes from the
    // nickname alone, as the same node without its peer is not found.
    EXPECT_TRUE(matchesNodeSearch(node, QStringLiteral(" boss "), {peer}));
    EXPECT_FALSE(matchesNodeSearch(node, QStringLiteral("boss"), {}));
    // Sharing being off takes precedence over the neighbour count, so the 3 does not appear.
    EXPECT_EQ(computeStatusText(false, 3), "已关闭（前往设置开启）");
    EXPECT_EQ(computeStatusText(true, 0), "已开启，等待邻居节点");
    EXPECT_EQ(computeStatusText(true, 2), "2 个邻居节点在线");
}

// All three conditions must hold at once: active, no reduced motion, and visible. Each is switched
// off and on again while the others hold, so the dot must re-evaluate them on every change.
TEST(ComputePanelFormat, PulsingDotRunsOnlyWhileActiveWithoutReducedMotionAndSeen)
{
    PulsingDot dot([](const ThemeData& t) { return t.colorScheme.primary; }, false);
    dot.show();
    EXPECT_FALSE(dot.isPulsing());
    dot.setActive(true);
    EXPECT_TRUE(dot.isPulsing());
    dot.setReducedMotion(true);
    EXPECT_FALSE(dot.isPulsing());
    dot.setReducedMotion(false);
    EXPECT_TRUE(dot.isPulsing());
    // Hiding stops the pulse but keeps the active state: the show below resumes it without another
    // setActive.
    dot.hide();
    EXPECT_FALSE(dot.isPulsing()) << "pulses where nobody sees it";
    dot.show();
    EXPECT_TRUE(dot.isPulsing());
    // The halo grows from the dot's own size to twice that while fading from 0.6 to nothing, so it
    // is invisible at its largest.
    EXPECT_DOUBLE_EQ(PulsingDot::haloScale(0), 1.0);
    EXPECT_DOUBLE_EQ(PulsingDot::haloScale(1), 2.0);
    EXPECT_DOUBLE_EQ(PulsingDot::haloOpacity(0), 0.6);
    EXPECT_DOUBLE_EQ(PulsingDot::haloOpacity(1), 0.0);
}

// The dot reads the desktop's setting as it is made and follows it: with reduced motion it rests
// while compute sharing is on, and turning it off starts the pulse.
TEST(ComputePanelFormat, PulsingDotFollowsTheDesktopsReducedMotion)
{
    // Delivered before the dot exists, so the first check covers the value read at construction
    // and the later ones cover changes.
    deliverReducedMotion(true);
    PulsingDot dot([](const ThemeData& t) { return t.colorScheme.primary; }, true);
    dot.show();
    EXPECT_FALSE(dot.isPulsing());
    deliverReducedMotion(false);
    EXPECT_TRUE(dot.isPulsing());
    deliverReducedMotion(true);
    EXPECT_FALSE(dot.isPulsing());
    // The setting is kept outside the dot and outlives it, so it is put back for the tests that
    // run afterwards.
    deliverReducedMotion(false);
}

class ComputePanelAgainstAgentTest : public test::LanPanelFixture {
protected:
    // Looks a label up by object name. A missing label gives an empty text, so the caller's
    // expectation fails with a readable difference instead of crashing.
    QString labelText(QWidget* root, const QString& key)
    {
        if (auto* label = root->findChild<QLabel*>(key))
            return label->text();
        return {};
    }
    // Here the object name sits on the line's container and the text on an ElidedLabel inside it,
    // so the lookup takes two steps. Either one missing gives an empty text.
    QString lineText(QWidget* root, const QString& key)
    {
        QWidget* line = root->findChild<QWidget*>(key);
        if (!line)
            return {};
        auto* label = line->findChild<ElidedLabel*>();
        return label ? label->text() : QString();
    }
};

TEST_F(ComputePanelAgainstAgentTest, ShowsTheNodesSearchesThemAndExplainsAPooledModel)
{
    makeContainer();
    auto* panel = show(new ComputeStatusPanel(*container));
    // The status arrives through the agent's stream, so the content face has to be waited for.
    // Everything below reads widgets of that face, hence the ASSERT.
    ASSERT_TRUE(pumpUntil([&] { return panel->face() == ComputeStatusPanel::Face::content; }));
    EXPECT_NE(panel->findChild<ComputeNodeTile*>(QStringLiteral("lan_compute_local_node")), nullptr);
    EXPECT_NE(panel->findChild<ComputeNodeTile*>(QStringLiteral("lan_compute_node_peer-studio-7f3a91")), nullptr);
    EXPECT_EQ(labelText(panel, QStringLiteral("lan_compute_status_text")), "1 个邻居节点在线");
    // The count reads neighbours shown / neighbours known. The local node has a tile but is not
    // counted.
    EXPECT_EQ(labelText(panel, QStringLiteral("lan_compute_node_count")), "1/1");
    EXPECT_TRUE(panel->searchField()->isVisibleTo(panel));

    panel->searchField()->setText(QStringLiteral("  RTX "));
    EXPECT_EQ(labelText(panel, QStringLiteral("lan_compute_node_count")), "1/1");
    // The search filters neighbours only: the count drops to 0/1 and the no-match notice appears,
    // yet the local tile stays.
    panel->searchField()->setText(QStringLiteral("no-such-node"));
    EXPECT_EQ(labelText(panel, QStringLiteral("lan_compute_node_count")), "0/1");
    EXPECT_NE(panel->findChild<QWidget*>(QStringLiteral("lan_compute_no_match")), nullptr);
    EXPECT_NE(panel->findChild<ComputeNodeTile*>(QStringLiteral("lan_compute_local_node")), nullptr);
    panel->searchField()->clear();

    TintedBox* badge = nullptr;
    // The badge is looked up again on each poll, so the pointer clicked afterwards is the one
    // found last.
    ASSERT_TRUE(pumpUntil([&] {
        badge = panel->findChild<TintedBox*>(QStringLiteral("lan_compute_pool_bge-small"));
        return badge && badge->width() > 10;   // laid out, so the click lands inside
    }));
    test::clickWidget(badge);
    // The summary already reads pending after the click; the agent's reply is waited for in the
    // next step.
    EXPECT_EQ(panel->poolSummary()->answer(), ModelPoolSummary::Answer::pending);
    ASSERT_TRUE(pumpUntil([&] { return panel->poolSummary()->answer() == ModelPoolSummary::Answer::ready; }));
    EXPECT_EQ(lineText(panel, QStringLiteral("lan_compute_schedule_line")), "可调度 1，过滤 2 · 本机过滤 1 / 节点离线 1");
    EXPECT_EQ(lineText(panel, QStringLiteral("lan_compute_replica_devices")),
        "node-local-5e61aa: gpu0 · peer-studio-7f3a91: gpu0");
    const auto requests = lan.compute.explainComputeSchedule.requests();
    // One click must lead to exactly one request. The ASSERT also guards the at(0) below.
    ASSERT_EQ(requests.size(), 1u);
    const auto& request = requests.at(0);
    EXPECT_EQ(request.model_id(), "bge-small");
    EXPECT_EQ(request.space_id(), "");
    EXPECT_EQ(request.cost_domain(), lc::COMPUTE_COST_DOMAIN_FREE_LOCAL_COMPUTE);
    shoot(panel, QStringLiteral("compute_panel"));
}

TEST_F(ComputePanelAgainstAgentTest, ABrokenStreamShowsTheOfflineNoticeAndAFailedExplanationTheUnavailableLine)
{
    // The script is queued before the panel is made. It ends with an error and no message, so the
    // panel never gets a status to show.
    lan.compute.watchComputeStatus.push(
        test::StreamScript<lc::ComputeStatusEvent>().end(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down")));
    makeContainer();
    auto* panel = show(new ComputeStatusPanel(*container));
    ASSERT_TRUE(pumpUntil([&] { return panel->face() == ComputeStatusPanel::Face::offline; }));
    // The notice is looked up only once the offline face is showing, because the result of
    // findChild is used without a null check.
    const auto labels = panel->findChild<QWidget*>(QStringLiteral("lan_compute_notice"))->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel* l) { return l->text() == "算力服务暂不可用"; }));

    // The co_return after the throw is never reached, but it makes the lambda a coroutine. The
    // error is thus carried by the task and surfaces when the summary awaits it, not at the call
    // itself.
    ModelPoolSummary summary([](const ComputeModelPoolInfo&) -> QCoro::Task<ComputeScheduleExplanation> {
        throw StateError(QStringLiteral("unreachable"));
        co_return {};
    });
    ComputeModelPoolInfo pool;
    pool.modelId = QStringLiteral("m");
    summary.setPools({pool});
    summary.selectModel(pool);
    ASSERT_TRUE(pumpUntil([&] { return summary.answer() == ModelPoolSummary::Answer::failed; }));
    EXPECT_EQ(lineText(&summary, QStringLiteral("lan_compute_schedule_line")), "调度解释暂不可用");
    // Same model id, other cost domain: the selection is dropped, so a pool is identified by both
    // together and not by its model alone.
    ComputeModelPoolInfo paid = pool;
    paid.costDomain = lc::COMPUTE_COST_DOMAIN_PAID_REMOTE_PROVIDER;
    summary.setPools({paid});
    EXPECT_FALSE(summary.selected());
}

// A later reading of the nodes, each control changed as a user changes it (the search typed into
// and cleared, a pool's badge pressed), a narrow width and back, and a switch of language and of
// theme: the panel sets its nodes, its pool and its texts in place and destroys none of its widgets.
TEST_F(ComputePanelAgainstAgentTest, NoReadingControlWidthLanguageOrThemeDestroysAWidgetOfThePanel)
{
    lc::ComputeStatusEvent first;
    first.set_event_type(lc::COMPUTE_STATUS_EVENT_TYPE_SNAPSHOT);
    *first.mutable_full_state() = test::sampleComputeStatus();
    // The later reading is a copy that differs only in the local CPU usage. The set of nodes is
    // the same, so nothing in it calls for a new tile.
    lc::ComputeStatusEvent later = first;
    later.mutable_full_state()->mutable_local_node()->mutable_hardware()->set_cpu_usage_percent(93);
    // The gate holds the second message back until the walk opens it, so the first reading is on
    // screen and the widgets are known before the change arrives.
    const auto gate = std::make_shared<test::ReplyGate>();
    lan.compute.watchComputeStatus.push(test::StreamScript<lc::ComputeStatusEvent>().message(first).waitFor(gate).message(later).stayOpen());
    makeContainer();
    auto* panel = new ComputeStatusPanel(*container);
    const ThemeData light = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    // The panel is placed in a themed window instead of through the fixture's show, because the
    // walk below resizes that window and swaps its theme.
    test::ThemedPlacement placed(panel, light);
    ASSERT_TRUE(pumpUntil([&] { return panel->face() == ComputeStatusPanel::Face::content; }));
    // Held weakly: a panel that builds its nodes again lets this one go.
    const QPointer<ComputeNodeTile> local = panel->findChild<ComputeNodeTile*>(QStringLiteral("lan_compute_local_node"));
    ASSERT_NE(local, nullptr);
    const auto settle = [] { test::pumpPanelEvents(); };
    // If the tile has been destroyed this gives an empty text. The wait for a changed value then
    // ends, and the check for 93% fails without touching a dead widget.
    const auto cpu = [&] { return local ? local->findChild<ElidedLabel*>(QStringLiteral("lan_compute_metric_value"))->text() : QString(); };
    const QString before = cpu();
    const auto use = [](brivanta::common::Language language) {
        // The table is set before the texts are renewed, since they are looked up in the table in
        // effect at that moment.
        setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(language)));
        retranslateWidgets(QApplication::allWidgets());
    };
    // The destructor also runs when an ASSERT leaves the test early, so the translation table does
    // not carry over into other tests.
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    // A pool's explanation is asked once before the walk, which then finds its lines built.
    TintedBox* badge = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        badge = panel->findChild<TintedBox*>(QStringLiteral("lan_compute_pool_bge-small"));
        return badge && badge->width() > 10;
    }));
    test::clickWidget(badge);
    ASSERT_TRUE(pumpUntil([&] { return panel->poolSummary()->answer() == ModelPoolSummary::Answer::ready; }));

    QStringList destroying = test::churnOf(panel, QStringLiteral("a later reading"), [&] {
        gate->open();
        // The result of the wait is not used here; the 93% check after this step fails if the
        // reading did not arrive.
        pumpUntil([&] { return cpu() != before; });
    }, settle);
    EXPECT_EQ(cpu(), QStringLiteral("93%"));
    destroying << test::changesThatDestroy(panel, settle);
    // After every control has been worked, the count must be back at 1/1, which shows that no
    // search text was left behind.
    EXPECT_EQ(labelText(panel, QStringLiteral("lan_compute_node_count")), QStringLiteral("1/1"));
    // Filtering out and bringing back are measured as separate steps, since a panel could keep its
    // widgets in one direction and rebuild them in the other. The width, language and theme steps
    // are paired for the same reason.
    destroying << test::churnOf(panel, QStringLiteral("no match"), [&] { panel->searchField()->setText(QStringLiteral("no-such-node")); }, settle);
    destroying << test::churnOf(panel, QStringLiteral("every node"), [&] { panel->searchField()->clear(); }, settle);
    destroying << test::churnOf(panel, QStringLiteral("narrow"), [&] { placed.window()->resize(480, 700); }, settle);
    destroying << test::churnOf(panel, QStringLiteral("wide"), [&] { placed.window()->resize(900, 700); }, settle);
    ThemeData dark = AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    destroying << test::churnOf(panel, QStringLiteral("English"), [&] { use(brivanta::common::LANGUAGE_EN_US); }, settle);
    destroying << test::churnOf(panel, QStringLiteral("Chinese"), [&] { use(brivanta::common::LANGUAGE_ZH_CN); }, settle);
    destroying << test::churnOf(panel, QStringLiteral("dark"), [&] { placed.setTheme(dark); }, settle);
    destroying << test::churnOf(panel, QStringLiteral("light"), [&] { placed.setTheme(light); }, settle);
    // The findings are gathered over all steps and checked once, so a single failure lists every
    // change that destroyed a widget.
    EXPECT_TRUE(destroying.isEmpty()) << destroying.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace tolvane
