// The hardware monitor card: byte and duration formats, bar and header colours at their
// thresholds, and the card on a scripted metrics stream (request, figures, rows shown, figures
// kept when the worker goes away, no stream without a client).

#include "features/plugins/presentation/hardware/hardware_metrics_format.h"
#include "features/plugins/presentation/hardware/hardware_monitor_card.h"
#include "features/plugins/presentation/hardware/hardware_monitoring_client_provider.h"
#include "features/plugins/presentation/settings/plugin_instance_tab.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"

#include "core/theme/app_theme.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_plugins/fake_hardware_monitoring_service.h"
#include "testing/fake_services/fake_agent_channel.h"
#include "testing/coro/wait_for_task.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace pc = brivanta::client::plugins::common;
using test::pumpUntil;
using test::StreamScript;

// Checks the figures of a worker's hardware card, first as plain format and threshold functions,
// then on real widgets fed over a gRPC channel. The fixture runs a fake monitoring service behind
// a server, and each client it hands out calls through the one shared channel. A test queues its
// stream scripts before it places the card, then pumps the event loop until metrics arrive and
// reads texts, levels and fractions back from named child widgets. The last test goes one layer
// up, where the instance tab gets its client from an overridden provider.
TEST(HardwareMetricsFormat, BytesDurationsAndLevels)
{
    // The unit is picked before rounding: 1073741823 is one byte short of 1 GB, so it is still
    // divided by 1048576 and rounds up to "1024.0 MB". Below 1024 the bytes stay whole, without a
    // decimal.
    const std::vector<std::pair<std::int64_t, QString>> sizes{{0, "0 B"}, {1023, "1023 B"}, {1024, "1.0 KB"},
        {1536, "1.5 KB"}, {1048576, "1.0 MB"}, {1073741823, "1024.0 MB"}, {1073741824, "1.0 GB"},
        {5368709120, "5.0 GB"}};
    for (const auto& [value, text] : sizes) {
        EXPECT_EQ(formatMetricBytes(value), text) << value;
    }
    // From one hour on the seconds are dropped: 7385 is 2 * 3600 + 3 * 60 + 5 and reads "2h 3m".
    const std::vector<std::pair<std::int64_t, QString>> spans{{0, "0s"}, {59, "59s"}, {60, "1m 0s"}, {3599, "59m 59s"},
        {3600, "1h 0m"}, {7385, "2h 3m"}};
    for (const auto& [value, text] : spans) {
        EXPECT_EQ(formatUptime(value), text) << value;
    }
    // Each limit belongs to the lower level, so exactly 0.6 is still success and exactly 0.8 still
    // warning. A fraction above 1 is danger, not an error.
    const std::vector<std::pair<double, UsageLevel>> bars{{0.0, UsageLevel::success}, {0.6, UsageLevel::success},
        {0.61, UsageLevel::warning}, {0.8, UsageLevel::warning}, {0.81, UsageLevel::danger}, {1.5, UsageLevel::danger}};
    for (const auto& [fraction, level] : bars) {
        EXPECT_EQ(barLevel(fraction), level) << fraction;
    }
    // headerLevel takes a percentage where barLevel takes a fraction, and just past 80 it goes
    // straight from success to danger, with no warning between.
    EXPECT_EQ(headerLevel(80.0), UsageLevel::success);
    EXPECT_EQ(headerLevel(80.1), UsageLevel::danger);
    EXPECT_EQ(clampedFraction(1.7), 1.0);
    EXPECT_EQ(clampedFraction(-0.2), 0.0);
}

// One full metrics event, with or without a GPU. Temperature, power and model cache are left
// unset, so they read as 0, and the card test counts on their items being absent.
pc::HardwareMetricsEvent sample(bool withGpu)
{
    pc::HardwareMetricsEvent event;
    auto* m = event.mutable_metrics();
    m->mutable_cpu()->set_system_usage_percent(42.25);
    m->mutable_cpu()->set_process_usage_percent(85.5);
    m->mutable_cpu()->set_core_count(16);
    // 32 GB in total with 12 GB available leaves 20 GB in use, and 20 / 32 is the 62.5 % set
    // below. Keep the three in step when changing one.
    m->mutable_memory()->set_total_bytes(34359738368);
    m->mutable_memory()->set_available_bytes(12884901888);
    m->mutable_memory()->set_system_usage_percent(62.5);
    m->mutable_memory()->set_process_rss_bytes(1610612736);
    if (withGpu) {
        auto* gpu = m->add_gpus();
        gpu->set_index(0);
        gpu->set_name("Vexa R40");
        gpu->set_usage_percent(37);
        gpu->set_memory_total_bytes(8589934592);
        // 6 GB of the 8 GB above, which is the 75 % below and the text "6.0 GB / 8.0 GB" on the
        // card.
        gpu->set_memory_used_bytes(6442450944);
        gpu->set_memory_usage_percent(75);
    }
    m->mutable_disk()->set_usage_percent(91.2);
    m->mutable_disk()->set_available_bytes(53687091200);
    m->mutable_process()->set_pid(4242);
    // 3600 + 2 * 60 + 5, shown as "1h 2m".
    m->mutable_process()->set_uptime_seconds(3725);
    m->mutable_process()->set_thread_count(37);
    return event;
}

class HardwareMonitorCardTest : public ::testing::Test {
protected:
    HardwareMonitorCardTest()
    {
        server.addService(&service);
        server.start();
        channel = test::channelTo(server);
    }
    ~HardwareMonitorCardTest() override
    {
        // The placement is released by hand so that the drain comes after it, while server and
        // channel still exist. Left to the member destructors it would go only after the drain.
        placed.reset();
        test::drainCalls(server, channel);
    }

    // Each call makes a new client object over the same channel, which lets a test swap clients
    // without a second server.
    std::shared_ptr<const HardwareMonitoringServiceClient> client()
    {
        return std::make_shared<HardwareMonitoringServiceClient>(PluginScopedCalls(channel,
            brivanta::client::common::WORKER_TYPE_RERANK, PluginScopeCheck(std::nullopt, [] { return true; })));
    }

    // Nothing here deletes the card: it is handed to the placement, so use the returned pointer
    // only while `placed` holds that placement. A null client is allowed and stands for a worker
    // that is not connected.
    HardwareMonitorCard* place(std::shared_ptr<const HardwareMonitoringServiceClient> withClient)
    {
        auto* card = new HardwareMonitorCard(std::move(withClient));
        placed = std::make_unique<test::ThemedPlacement>(card, theme);
        placed->view()->window()->resize(720, 520);
        return card;
    }

    // Reads one dynamic property from each descendant with the given object name, in the order of
    // the widget tree. isVisibleTo asks whether the child would show if the card did, so hidden
    // children are skipped even when the window itself is not on screen.
    static QStringList texts(const QWidget* card, const QString& objectName, const char* property)
    {
        QStringList found;
        for (const QWidget* child : card->findChildren<QWidget*>(objectName)) {
            if (child->isVisibleTo(card)) {
                found << child->property(property).toString();
            }
        }
        return found;
    }

    // Members are destroyed in reverse order, so the service, whose address the server was given,
    // must stay declared before the server.
    test::FakeHardwareMonitoringService service;
    test::FakeNodeAgentServer server;
    std::shared_ptr<GrpcChannel> channel;
    const ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    std::unique_ptr<test::ThemedPlacement> placed;
};

TEST_F(HardwareMonitorCardTest, ShowsTheStreamedFiguresAndKeepsThemWhenTheWorkerGoesAway)
{
    // Queued before the card is placed, so that the answer is ready when the request comes. The
    // stream stays open because an ended one would be a different case, tested further down.
    service.WatchHardwareMetricsScripts.push(StreamScript<pc::HardwareMetricsEvent>().message(sample(true)).stayOpen());
    HardwareMonitorCard* card = place(client());
    ASSERT_TRUE(pumpUntil([&] { return card->metrics().has_value(); }));
    ASSERT_EQ(service.WatchHardwareMetricsRequests.size(), 1);
    EXPECT_EQ(service.WatchHardwareMetricsRequests.last()->interval_ms(), 3000);
    EXPECT_TRUE(service.WatchHardwareMetricsRequests.last()->include_gpu());
    EXPECT_FALSE(service.WatchHardwareMetricsRequests.last()->include_provider_breakdown());

    const auto minis = card->findChildren<QWidget*>("mini_metric");
    ASSERT_EQ(minis.size(), 2);
    // The CPU colour follows the process's 85.5 %, since the system's 42.25 % would give success.
    // Memory at 62.5 % is success under the header's limit of 80, though barLevel would call 0.625
    // a warning.
    EXPECT_EQ(minis[0]->property("level").toInt(), static_cast<int>(UsageLevel::danger)) << "CPU 85.5 %";
    EXPECT_EQ(minis[1]->property("level").toInt(), static_cast<int>(UsageLevel::success)) << "memory 62.5 %";
    // findChildren also returns hidden widgets, so an empty list means that the rows have not been
    // built yet, not merely that they are out of sight.
    EXPECT_TRUE(card->findChildren<QWidget*>("metric_row").isEmpty()) << "collapsed at first";

    QTest::mouseClick(card->findChild<QWidget*>("hardware_monitor_header"), Qt::LeftButton);
    ASSERT_TRUE(card->isExpanded());
    EXPECT_EQ(texts(card, "metric_row", "metricTitle"), QStringList({"CPU", "内存", "GPU 0: Vexa R40", "磁盘"}));
    // Row by row: three CPU items, three for memory, two for the GPU, two for the disk, then three
    // for the process, which has no titled row of its own.
    EXPECT_EQ(texts(card, "metric_item", "metricLabel"),
        QStringList({"系统", "进程", "核心", "系统", "进程 RSS", "Available", "利用率", "显存", "使用率", "Available", "PID",
            "运行时间", "线程"}))
        << "no temperature, power or model cache at 0";
    EXPECT_TRUE(texts(card, "metric_item", "metricValue").contains("6.0 GB / 8.0 GB"));
    EXPECT_TRUE(texts(card, "metric_item", "metricValue").contains("1h 2m"));
    QStringList fractions;
    for (const QWidget* bar : card->findChildren<QWidget*>("usage_bar")) {
        fractions << QString::number(bar->property("fraction").toDouble());
    }
    // One bar per row, as percent / 100. The CPU bar takes the process's share, and the GPU bar
    // takes memory (75), not utilisation (37).
    EXPECT_EQ(fractions, QStringList({"0.855", "0.625", "0.75", "0.912"}));
    EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), "hardware_monitor_card.png"));

    card->setClient(nullptr);
    EXPECT_FALSE(card->isWatching());
    EXPECT_TRUE(card->metrics().has_value()) << "the last figures stay";
    EXPECT_EQ(texts(card, "metric_row", "metricTitle").size(), 4);
}

// In English the expanded card reads in English (its labels are composed into rich text), and a
// switch while it is open composes them again in the new language.
TEST_F(HardwareMonitorCardTest, InEnglishTheFiguresShowNoChineseTextAndFollowASwitch)
{
    const auto use = [](brivanta::common::Language language) {
        setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(language)));
    };
    use(brivanta::common::LANGUAGE_EN_US);
    // The translation table is global, so it must be cleared however the test ends. A failed
    // ASSERT returns early, and the destructor covers that path too.
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    service.WatchHardwareMetricsScripts.push(StreamScript<pc::HardwareMetricsEvent>().message(sample(true)).stayOpen());
    HardwareMonitorCard* card = place(client());
    ASSERT_TRUE(pumpUntil([&] { return card->metrics().has_value(); }));
    QTest::mouseClick(card->findChild<QWidget*>("hardware_monitor_header"), Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return !card->findChildren<QWidget*>("metric_row").isEmpty(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(test::chineseTextsShown(card).join(" | ").toStdString(), "");
    EXPECT_EQ(texts(card, "metric_row", "metricTitle"), QStringList({"CPU", "Memory", "GPU 0: Vexa R40", "Disk"}));
    EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), "hardware_monitor_card_en.png"));

    use(brivanta::common::LANGUAGE_ZH_CN);
    // The event is sent by hand after the table is replaced, so the card is told to compose its
    // texts again. The exact list below also shows that no old rows stay visible beside the new
    // ones.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(card, &change);
    QCoreApplication::processEvents();
    EXPECT_EQ(texts(card, "metric_row", "metricTitle"), QStringList({"CPU", "内存", "GPU 0: Vexa R40", "磁盘"}));
    EXPECT_TRUE(texts(card, "metric_item", "metricLabel").contains("线程"));
}

TEST_F(HardwareMonitorCardTest, WithoutAClientNothingIsWatchedAndTheWorkerShowsDisconnected)
{
    HardwareMonitorCard* card = place(nullptr);
    card->setExpanded(true);
    QCoreApplication::processEvents();
    EXPECT_FALSE(card->isWatching());
    EXPECT_EQ(service.WatchHardwareMetricsRequests.size(), 0);
    auto* disconnected = card->findChild<QLabel*>("hardware_monitor_disconnected");
    ASSERT_NE(disconnected, nullptr);
    EXPECT_EQ(disconnected->text(), "Plugin disconnected");
}

TEST_F(HardwareMonitorCardTest, ANewClientReplacesTheStreamAndAFailedStreamIsNotReopened)
{
    // The first stream delivers figures without a GPU and then fails. The second script waits in
    // the queue: a card that reopened by itself would take it and raise the request count to 2
    // before setClient is called.
    service.WatchHardwareMetricsScripts.push(
        StreamScript<pc::HardwareMetricsEvent>().message(sample(false)).end(grpc::Status(grpc::StatusCode::UNAVAILABLE, "gone")));
    service.WatchHardwareMetricsScripts.push(StreamScript<pc::HardwareMetricsEvent>().message(sample(true)).stayOpen());
    HardwareMonitorCard* card = place(client());
    ASSERT_TRUE(pumpUntil([&] { return card->metrics().has_value(); }));
    EXPECT_EQ(card->metrics()->gpus_size(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(service.WatchHardwareMetricsRequests.size(), 1);
    card->setClient(client());
    // The GPU count tells the two streams apart. The lambda dereferences metrics() without a
    // check, so it relies on the old figures staying in place while the clients are swapped.
    ASSERT_TRUE(pumpUntil([&] { return card->metrics()->gpus_size() == 1; }));
    EXPECT_EQ(service.WatchHardwareMetricsRequests.size(), 2);
}

TEST_F(HardwareMonitorCardTest, TheInstanceTabWatchesItsWorkerAndTakesANewClientWhenAskedTo)
{
    // A fallback script answers every stream that finds no queued one, and this test opens two.
    service.WatchHardwareMetricsScripts.setFallback(StreamScript<pc::HardwareMetricsEvent>().message(sample(false)).stayOpen());
    int builds = 0;
    // The override counts how often a client is built, and checks that the tab asks for its own
    // worker type. `builds` is captured by reference and so is declared before the container.
    ProviderContainer scope({hardwareMonitoringClientProvider.overrideWith(
        [this, &builds](Ref&, const brivanta::client::common::WorkerType& type) -> std::shared_ptr<const HardwareMonitoringServiceClient> {
            EXPECT_EQ(type, brivanta::client::common::WORKER_TYPE_RERANK);
            ++builds;
            return client();
        })});
    auto* tab = new PluginInstanceTab(scope, brivanta::client::common::WORKER_TYPE_RERANK);
    placed = std::make_unique<test::ThemedPlacement>(tab, theme);
    placed->view()->window()->resize(720, 520);
    ASSERT_TRUE(pumpUntil([&] { return tab->card()->metrics().has_value(); }));
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), "plugin_settings_instance_tab.png"));

    tab->refreshClient();
    // The request is sent asynchronously, so the count is pumped for, not read at once.
    ASSERT_TRUE(pumpUntil([&] { return service.WatchHardwareMetricsRequests.size() == 2; }))
        << "a new client opens a new stream";
    EXPECT_EQ(builds, 2);
    EXPECT_TRUE(tab->card()->isWatching());
}

} // namespace
} // namespace tolvane
