#include "core/connection/recovery/connection_providers.h"
#include "core/state/provider_container.h"
#include "features/shell/domain/system_stats_figures.h"
#include "features/shell/state/resource_usage_notifier.h"
#include "features/shell/presentation/widgets/app_status_bar.h"
#include "features/shell/presentation/widgets/status_bar_terminal_display_limiter.h"
#include "features/shell/presentation/widgets/system_stats_section.h"
#include "features/shell/presentation/widgets/transfer_status_lines.h"
#include "features/shell/presentation/widgets/transfer_status_row.h"
#include "features/shell/presentation/widgets/transfer_ticker.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "testing/coro/wait_for_task.h"
#include "testing/shown_language/shown_in_english_check.h"
#include "core/theme/app_theme.h"
#include "core/theme/status_visual_theme.h"
#include "core/theme/theme_host.h"
#include "core/theme/theme_style_sheet.h"
#include "core/widgets/text/elided_label.h"
#include "fake_clock/fake_clock.h"
#include "testing/event_count/event_count.h"
#include "features/recovery/presentation/shell_recovery_status.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMap>
#include <QPaintEvent>
#include <QPointer>
#include <QScreen>
#include <QProgressBar>
#include <QVariantAnimation>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <stdexcept>
#include <vector>

using namespace tolvane;

namespace {

QStringList labels(const QList<SystemStatsFigure>& figures)
{
    QStringList result;
    for (const auto& figure : figures) {
        result.append(figure.label);
    }
    return result;
}

const SystemStatsSample kSample{42.6, 45.2, 13207024435, 314572800, 57, std::nullopt};

TEST(SystemStatsFigures, FiguresByWidthAndState)
{
    using Value = AsyncValue<SystemStatsSample>;
    EXPECT_EQ(labels(systemStatsFigures(Value::loading(), {true, false, false})),
              QStringList{QStringLiteral("CPU -- · 内存 --")});
    EXPECT_EQ(systemStatsFigures(Value::loading(), {}).first().tone, SystemStatsFigure::Tone::neutral);
    EXPECT_EQ(labels(systemStatsFigures(Value::data(kSample), {true, false, false})),
              QStringList{QStringLiteral("CPU 43% · 内存 45%")});
    EXPECT_EQ(labels(systemStatsFigures(Value::data(kSample), {false, false, false})),
              (QStringList{QStringLiteral("CPU 43%"), QStringLiteral("内存 45%")}));
    // No plug-in counts in the sample: no plug-in figure at all.
    EXPECT_EQ(labels(systemStatsFigures(Value::data(kSample), {false, true, true})),
              (QStringList{QStringLiteral("CPU 43%"), QStringLiteral("内存 12.3 GB (45%)"),
                           QStringLiteral("应用 300.0 MB"), QStringLiteral("协程 57")}));
    auto withPlugins = kSample;
    withPlugins.plugins = std::make_pair(3, 5);
    EXPECT_TRUE(labels(systemStatsFigures(Value::data(withPlugins), {false, true, false}))
                    .contains(QStringLiteral("插件 3/5")));
    const auto failed = systemStatsFigures(Value::error(std::make_exception_ptr(std::runtime_error("x"))), {});
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed.first().label, QStringLiteral("系统资源不可用"));
    EXPECT_EQ(failed.first().tone, SystemStatsFigure::Tone::warning);
    EXPECT_EQ(formatLoadPercent(-3), QStringLiteral("0%"));
    EXPECT_EQ(formatLoadPercent(140), QStringLiteral("100%"));
}

TEST(StatusBarTerminalDisplayLimiter, CountsOncePerTickUpToThree)
{
    StatusBarTerminalDisplayLimiter limiter;
    const QString key = QStringLiteral("kb:7:a:completed");
    limiter.markDisplayed(key, 1);
    limiter.markDisplayed(key, 1);
    EXPECT_EQ(limiter.displayCountFor(key), 1);
    limiter.markDisplayed(key, 2);
    limiter.markDisplayed(key, 3);
    EXPECT_FALSE(limiter.canDisplay(key));
    limiter.markDisplayed(key, 4);
    EXPECT_EQ(limiter.displayCountFor(key), 3);
    limiter.retainKeys({});
    EXPECT_EQ(limiter.displayCountFor(key), 0);
    EXPECT_TRUE(limiter.canDisplay(key));
}

TEST(AppStatusBar, FollowsTheUsageStream)
{
    std::function<void(const SystemStatsSample&)> push;
    std::function<void()> fail;
    ProviderContainer scope{{resourceUsageStartProvider.overrideWithValue(
        [&push, &fail](std::function<void(const SystemStatsSample&)> onSample, std::function<void()> onFailed) {
            push = std::move(onSample);
            fail = std::move(onFailed);
            return std::shared_ptr<void>();
        })}};
    AppStatusBar bar(scope);
    bar.resize(1000, 30);
    EXPECT_EQ(labels(bar.stats()->figures()), (QStringList{QStringLiteral("CPU --"), QStringLiteral("内存 --")}));
    push(kSample);
    EXPECT_EQ(labels(bar.stats()->figures()), (QStringList{QStringLiteral("CPU 43%"), QStringLiteral("内存 45%")}));
    fail();
    EXPECT_EQ(labels(bar.stats()->figures()), QStringList{QStringLiteral("系统资源不可用")});
    EXPECT_EQ(bar.versionLabel()->objectName(), QStringLiteral("status_bar_version"));
}

TEST(AppStatusBar, TheUsageStreamOpensAgainWhenTheNodeAgentComesBack)
{
    NodeAgentConnector connector;
    int opened = 0;
    std::function<void(const SystemStatsSample&)> push;
    std::function<void()> fail;
    ProviderContainer scope{{nodeAgentConnectorProvider.overrideWithValue(&connector),
                             resourceUsageStartProvider.overrideWithValue(
                                 [&](std::function<void(const SystemStatsSample&)> onSample, std::function<void()> onFailed) {
                                     ++opened;
                                     push = std::move(onSample);
                                     fail = std::move(onFailed);
                                     return std::shared_ptr<void>();
                                 })}};
    AppStatusBar bar(scope);
    bar.resize(1000, 30);
    ASSERT_EQ(opened, 1);
    fail();  // the node agent went away
    EXPECT_EQ(labels(bar.stats()->figures()), QStringList{QStringLiteral("系统资源不可用")});

    using S = NodeAgentConnectionStatus;
    emit connector.connectionStateChanged({S::connecting, brivanta::client::common::ERROR_CODE_LOCAL_DISCOVERY_UNAVAILABLE, 1});
    emit connector.connectionStateChanged({S::connected, brivanta::client::common::ERROR_CODE_SUCCESS, 0});
    QCoreApplication::processEvents();
    EXPECT_GE(opened, 2);
    EXPECT_EQ(labels(bar.stats()->figures()), (QStringList{QStringLiteral("CPU --"), QStringLiteral("内存 --")}));
    push(kSample);
    EXPECT_EQ(labels(bar.stats()->figures()), (QStringList{QStringLiteral("CPU 43%"), QStringLiteral("内存 45%")}));
}


// A few texts of the ticker, so the tests read like the bar.
class TickerTexts : public TranslationTable {
public:
    QString translate(const QString& key, const TrArgs& args, const std::optional<QString>& fallback) const override
    {
        static const QHash<QString, QString> texts{
            {QStringLiteral("task_monitor.status_bar.active_count_suffix"), QStringLiteral(" ({count})")},
            {QStringLiteral("task_monitor.status_bar.kb_active"), QStringLiteral("{title}: {count} importing")},
            {QStringLiteral("task_monitor.status_bar.kb_completed"), QStringLiteral("{title} imported")},
            {QStringLiteral("task_monitor.status_bar.retrying_label"), QStringLiteral("{title}: {count} retrying")},
            {QStringLiteral("task_monitor.lan.upload_to"), QStringLiteral("to {name}")},
            {QStringLiteral("task_monitor.status_bar.transfer_completed_failed"),
             QStringLiteral("{title}: {completed} done, {failed} failed")},
        };
        return replaceArgs(texts.value(key, fallback.value_or(key)), args);
    }
};

class TransferTickerTest : public ::testing::Test {
protected:
    void SetUp() override { setEffectiveTranslationTable(std::make_shared<TickerTexts>()); }
    void TearDown() override { setEffectiveTranslationTable(nullptr); }

    static TaskSnapshotInfo task(const char* id, MonitorTaskStatus status)
    {
        TaskSnapshotInfo record;
        record.id = QString::fromLatin1(id);
        record.status = status;
        return record;
    }
    static KBImportGroup completedKb(int completed)
    {
        KBImportGroup group{QStringLiteral("kb-7"), QStringLiteral("Notes"), {}, 0, completed, 0, 100, 0, 0};
        for (int i = 0; i < completed; ++i) {
            group.tasks.append(task(QByteArray::number(i).constData(), MonitorTaskStatus::completed));
        }
        return group;
    }
    static LanTransferGroup download()
    {
        LanTransferGroup group;
        group.key = QStringLiteral("download:peer-1");
        group.peerId = QStringLiteral("peer-1");
        group.peerName = QStringLiteral("Alice");
        group.tasks = {task("a", MonitorTaskStatus::processing), task("b", MonitorTaskStatus::processing)};
        group.progress = 37.4;
        group.speedBytesPerSecond = 2 * 1024 * 1024;
        group.activeCount = 2;
        return group;
    }
    // One task of "Docs" importing, 20 % done.
    static KBImportGroup importingDocs()
    {
        return {QStringLiteral("kb-1"), QStringLiteral("Docs"), {task("p", MonitorTaskStatus::processing)}, 1, 0, 0, 20, 4, 0};
    }
    // The ticker at its full width in a window, with a download and an import taking turns.
    void showTwoLines(const LanTransferGroup& lan = download())
    {
        host.resize(700, 300);
        ticker->setGeometry(300, 260, 320, 26);
        scope.read(lanTransferGroupsProvider).setState({lan});
        scope.read(kbIngestGroupsProvider).setState({importingDocs()});
        host.show();
    }
    // The ticker at the end of a bar that gives it the width of the line it shows.
    void placeAtTheEndOfABar()
    {
        auto* bar = new QHBoxLayout(&host);
        bar->setContentsMargins(0, 0, 0, 0);
        bar->addStretch(1);
        bar->addWidget(ticker);
        host.resize(700, 40);
    }
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
        }
    }
    // The next turn of the rotation, its slide stepped to `endMs`.
    void turnTheTicker(int endMs = TransferTicker::transitionMs)
    {
        QVariantAnimation& slide = ticker->slideAnimation();
        clock.advance(TransferTicker::rotationIntervalMs);
        EXPECT_EQ(slide.state(), QAbstractAnimation::Running);
        for (int ms = 0; ms <= endMs; ms += 10) {
            slide.setCurrentTime(ms);
            QApplication::processEvents();
        }
        slide.setCurrentTime(endMs);
        settle();
    }
    QString shownLabel() const
    {
        const auto line = ticker->shownLine();
        return line && ticker->isVisibleTo(ticker->parentWidget()) ? line->label : QString();
    }

    ScopedFakeClock clock;
    ProviderContainer scope;
    QWidget host;
    TransferTicker* ticker = new TransferTicker(scope, {}, &host);
};

TEST_F(TransferTickerTest, LinesOfRunningAndFinishedGroups)
{
    const TransferLineColors colors{Qt::blue, Qt::magenta, Qt::yellow, Qt::green};
    const auto running = buildLanLines({download()}, colors);
    ASSERT_EQ(running.size(), 1);
    EXPECT_EQ(running[0].label, QStringLiteral("↓ Alice (2)"));
    EXPECT_EQ(running[0].trailingText, QStringLiteral("37%"));
    EXPECT_EQ(running[0].detail, QStringLiteral("2.0 MB/s"));
    EXPECT_DOUBLE_EQ(*running[0].progress, 0.374);
    EXPECT_FALSE(running[0].isTerminal);

    LanTransferGroup upload = download();
    upload.key = QStringLiteral("upload:peer-2");
    upload.isDownload = false;
    upload.peerName.reset();
    upload.peerId = QStringLiteral("peer-2");
    upload.activeCount = 0;
    upload.completedCount = 1;
    upload.failedCount = 1;
    upload.tasks = {task("z", MonitorTaskStatus::failed), task("y", MonitorTaskStatus::completed)};
    const auto failed = buildLanLines({upload}, colors);
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed[0].label, QStringLiteral("to peer-2: 1 done, 1 failed"));
    EXPECT_EQ(failed[0].terminalKey, QStringLiteral("lan:upload:peer-2:y:completed,z:failed"));
    EXPECT_EQ(failed[0].color, QColor(Qt::yellow));
    upload.activeCount = 1;  // running work wins over failures
    EXPECT_FALSE(buildLanLines({upload}, colors)[0].isTerminal);

    KBImportGroup retrying{QStringLiteral("kb-1"), QStringLiteral("Docs"),
                           {task("r", MonitorTaskStatus::retrying), task("p", MonitorTaskStatus::processing)},
                           2, 0, 0, 50, 10, 3};
    const auto retryLine = buildKBLines({retrying}, colors);
    EXPECT_EQ(retryLine[0].label, QStringLiteral("Docs: 1 retrying"));
    EXPECT_FALSE(retryLine[0].progress.has_value());
    EXPECT_FALSE(retryLine[0].detail.has_value());
    EXPECT_TRUE(buildKBLines({KBImportGroup{QStringLiteral("kb-2"), QStringLiteral("Empty")}}, colors).isEmpty());
}

TEST_F(TransferTickerTest, TwoRunningLinesAlternateEveryThreeSeconds)
{
    KBImportGroup importing = importingDocs();
    scope.read(lanTransferGroupsProvider).setState({download()});
    EXPECT_EQ(shownLabel(), QStringLiteral("↓ Alice (2)"));
    EXPECT_FALSE(ticker->isRotating());  // a lone running line stays put
    EXPECT_EQ(ticker->findChild<QWidget*>(QStringLiteral("status_bar_transfer_rotation")), nullptr);

    scope.read(kbIngestGroupsProvider).setState({importing});
    EXPECT_TRUE(ticker->isRotating());
    EXPECT_EQ(shownLabel(), QStringLiteral("↓ Alice (2)"));
    clock.advance(2999);
    EXPECT_EQ(shownLabel(), QStringLiteral("↓ Alice (2)"));
    clock.advance(1);
    EXPECT_EQ(shownLabel(), QStringLiteral("Docs: 1 importing"));
    clock.advance(3000);
    EXPECT_EQ(shownLabel(), QStringLiteral("↓ Alice (2)"));

    scope.read(kbIngestGroupsProvider).setState({});
    EXPECT_FALSE(ticker->isRotating());
    scope.read(lanTransferGroupsProvider).setState({});
    EXPECT_TRUE(ticker->isHidden());
}

TEST_F(TransferTickerTest, ProgressDuringASlideMovesTheIncomingLineOnWithoutDrawingItOverTheOutgoingOne)
{
    host.resize(400, 40);
    ticker->setGeometry(0, 0, 320, 26);
    host.show();
    KBImportGroup importing = importingDocs();
    scope.read(lanTransferGroupsProvider).setState({download()});
    scope.read(kbIngestGroupsProvider).setState({importing});
    clock.advance(3000);  // the ticker turns to the import: the download slides out, the import in
    ASSERT_EQ(shownLabel(), QStringLiteral("Docs: 1 importing"));

    importing.progress = 30;  // the import moves on before the slide has ended
    scope.read(kbIngestGroupsProvider).setState({importing});
    QApplication::processEvents();

    ASSERT_DOUBLE_EQ(ticker->shownLine()->progress.value_or(-1), 0.3);
    const QList<TransferStatusRow*> rows = ticker->findChildren<TransferStatusRow*>();
    ASSERT_EQ(rows.size(), 2);  // the one leaving and the one arriving
    EXPECT_FALSE(rows[0]->geometry().intersects(rows[1]->geometry()))
        << "rows at " << rows[0]->y() << " and " << rows[1]->y();
    TransferStatusRow* arriving = rows[0]->line().label == QStringLiteral("Docs: 1 importing") ? rows[0] : rows[1];
    const auto* bar = arriving->findChild<QProgressBar*>(QStringLiteral("status_bar_transfer_progress"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->value(), 300);
}

// Collects what a widget repaints.
class PaintedRegions : public QObject {
public:
    explicit PaintedRegions(QWidget* watched) { watched->installEventFilter(this); }
    QRegion painted;
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
            ++paints;
        }
        return false;
    }
};

TEST_F(TransferTickerTest, ASwapRepaintsTheTickerAloneAndEndsOnTheIncomingRow)
{
    showTwoLines();
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
    }
    PaintedRegions window(&host);
    PaintedRegions tickerPaints(ticker);
    clock.advance(3000);  // the swap to the import starts
    QVariantAnimation& slide = ticker->slideAnimation();
    ASSERT_EQ(slide.state(), QAbstractAnimation::Running);
    for (int ms : {0, 100, 200, 300}) {
        slide.setCurrentTime(ms);
        QApplication::processEvents();
    }
    // The window paints behind the ticker's box, which its rows draw over, but nowhere else.
    EXPECT_GT(tickerPaints.paints, 0);
    const QRegion outside = window.painted - QRegion(ticker->geometry());
    EXPECT_TRUE(outside.isEmpty()) << "painted outside the ticker: " << outside.boundingRect().x() << ","
                                   << outside.boundingRect().y() << " " << outside.boundingRect().width() << "x"
                                   << outside.boundingRect().height();

    slide.setCurrentTime(TransferTicker::transitionMs);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QList<TransferStatusRow*> shown;
    for (TransferStatusRow* row : ticker->findChildren<TransferStatusRow*>()) {
        if (row->isVisible()) {
            shown.append(row);
        }
    }
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0]->line().label, QStringLiteral("Docs: 1 importing"));
    EXPECT_EQ(shown[0]->y(), 0);
}

// The rows slide 20 pixels: a frame is painted each time they have moved on by one, not at every
// step of the animation's clock, and the swap ends on a frame of its own.
// The transfer groups change with every task's own progress; the ticker paints only when the line
// it shows has changed: an idle window showing a transfer that stands still paints nothing.
TEST_F(TransferTickerTest, AChangeOfTheGroupsThatLeavesTheLineAsItWasPaintsNothing)
{
    host.resize(400, 40);
    ticker->setGeometry(0, 0, 320, 26);
    LanTransferGroup lan = download();
    scope.read(lanTransferGroupsProvider).setState({lan});
    host.show();
    settle();
    ASSERT_EQ(shownLabel(), QStringLiteral("↓ Alice (2)"));
    PaintedRegions paints(ticker);

    lan.tasks = {task("a", MonitorTaskStatus::processing), task("c", MonitorTaskStatus::processing)};
    scope.read(lanTransferGroupsProvider).setState({lan});
    settle();
    EXPECT_EQ(paints.paints, 0) << "painted for a change the line does not show";

    lan.progress = 52.0;
    scope.read(lanTransferGroupsProvider).setState({lan});
    settle();
    EXPECT_GT(paints.paints, 0) << "the line's progress moved on";
}

TEST_F(TransferTickerTest, ASwapPaintsAFrameOnlyWhenTheRowsHaveMoved)
{
    showTwoLines();
    QApplication::processEvents();
    clock.advance(TransferTicker::rotationIntervalMs);
    QVariantAnimation& slide = ticker->slideAnimation();
    ASSERT_EQ(slide.state(), QAbstractAnimation::Running);
    TransferStatusRow* arriving = nullptr;
    for (TransferStatusRow* row : ticker->findChildren<TransferStatusRow*>()) {
        if (row->line().label == QStringLiteral("Docs: 1 importing")) {
            arriving = row;
        }
    }
    ASSERT_NE(arriving, nullptr);
    PaintedRegions paints(ticker);
    QList<int> paintedAt;  // where the arriving row stood at each painted frame
    for (int ms = 0; ms <= TransferTicker::transitionMs; ++ms) {
        slide.setCurrentTime(ms);
        const int before = paints.paints;
        QApplication::processEvents();
        if (paints.paints > before) {
            paintedAt.append(arriving->y());
        }
    }
    // One frame at each of the 21 places the rows pass, and the row itself at rest.
    ASSERT_GE(paintedAt.size(), 2);
    EXPECT_LE(paintedAt.size(), 22);
    for (int i = 1; i + 1 < paintedAt.size(); ++i) {
        EXPECT_LT(paintedAt[i], paintedAt[i - 1]) << "frame " << i << " painted the rows where they were";
    }
    EXPECT_EQ(paintedAt.last(), 0);
    EXPECT_TRUE(arriving->isVisible());
}

// Lines taking turns build their rows once; a line that moved on while out of sight slides back
// in as it is now, not as it was pictured when it left.
TEST_F(TransferTickerTest, LinesTakingTurnsKeepTheirRowsAndALineThatMovedOnComesBackAsItIsNow)
{
    LanTransferGroup alice = download();
    LanTransferGroup bob = download();
    bob.key = QStringLiteral("download:peer-2");
    bob.peerId = QStringLiteral("peer-2");
    bob.peerName = QStringLiteral("Bob");
    showTwoLines(alice);
    scope.read(lanTransferGroupsProvider).setState({alice, bob});  // three lines: Alice, Bob, Docs
    for (int round = 0; round < 3; ++round) {
        turnTheTicker();
    }
    const QList<TransferStatusRow*> built = ticker->findChildren<TransferStatusRow*>();
    ASSERT_EQ(built.size(), 3);
    const QList<QPointer<TransferStatusRow>> kept(built.begin(), built.end());
    for (int round = 0; round < 4; ++round) {
        turnTheTicker();
    }
    EXPECT_EQ(ticker->findChildren<TransferStatusRow*>(), built);
    EXPECT_TRUE(std::all_of(kept.begin(), kept.end(), [](const auto& row) { return !row.isNull(); }));
    ASSERT_EQ(shownLabel(), QStringLiteral("↓ Bob (2)"));

    alice.progress = 81;  // Alice's download moves on while Bob's is shown
    scope.read(lanTransferGroupsProvider).setState({alice, bob});
    settle();
    turnTheTicker();
    ASSERT_EQ(shownLabel(), QStringLiteral("Docs: 1 importing"));
    const auto onScreen = [this] {
        return host.screen()->grabWindow(host.winId()).toImage().convertToFormat(QImage::Format_RGB32).copy(ticker->geometry());
    };
    // Near its end the swap draws the incoming picture where the row comes to rest, almost opaque.
    turnTheTicker(TransferTicker::transitionMs - 1);
    const QImage sliding = onScreen();
    ticker->slideAnimation().setCurrentTime(TransferTicker::transitionMs);
    settle();
    ASSERT_EQ(shownLabel(), QStringLiteral("↓ Alice (2)"));
    const QImage rested = onScreen();
    ASSERT_EQ(sliding.size(), rested.size());
    int differing = 0;
    for (int y = 0; y < rested.height(); ++y) {
        for (int x = 0; x < rested.width(); ++x) {
            const QColor a = sliding.pixelColor(x, y);
            const QColor b = rested.pixelColor(x, y);
            differing += std::abs(a.red() - b.red()) > 40 || std::abs(a.green() - b.green()) > 40 ||
                         std::abs(a.blue() - b.blue()) > 40;
        }
    }
    EXPECT_EQ(differing, 0);

    // A line that goes takes its row with it.
    scope.read(lanTransferGroupsProvider).setState({alice});
    settle();
    const QList<TransferStatusRow*> left = ticker->findChildren<TransferStatusRow*>();
    EXPECT_TRUE(std::none_of(left.begin(), left.end(), [](const TransferStatusRow* row) {
        return row->line().label == QStringLiteral("↓ Bob (2)");
    }));
}

// The ticker takes the width of the line it shows. Lines of other widths taking turns are pictured
// when they change, not at every turn: a row that comes back unchanged is not drawn while hidden.
TEST_F(TransferTickerTest, RowsOfOtherWidthsComingBackUnchangedAreNotPicturedAgain)
{
    placeAtTheEndOfABar();
    scope.read(lanTransferGroupsProvider).setState({download()});
    scope.read(kbIngestGroupsProvider).setState({importingDocs()});
    host.show();
    QMap<QString, int> widths;
    for (int round = 0; round < 2; ++round) {
        turnTheTicker();
        widths[shownLabel()] = ticker->width();
    }
    ASSERT_EQ(widths.size(), 2);
    ASSERT_NE(widths.first(), widths.last()) << "the lines should take the ticker to two widths";
    const QList<TransferStatusRow*> rows = ticker->findChildren<TransferStatusRow*>();
    ASSERT_EQ(rows.size(), 2);
    // A row drawn while hidden is a row being pictured.
    std::vector<std::unique_ptr<test::EventCount>> hiddenPaints;
    for (TransferStatusRow* row : rows) {
        hiddenPaints.push_back(std::make_unique<test::EventCount>(
            row, QEvent::Paint, [row](const QEvent&) { return !row->isVisible(); }));
    }
    for (int round = 0; round < 4; ++round) {
        turnTheTicker();
    }
    for (const auto& paints : hiddenPaints) {
        EXPECT_EQ(paints->count, 0);
    }
    EXPECT_EQ(ticker->findChildren<TransferStatusRow*>(), rows);
}

// What reaches the screen is the ticker as it draws itself, after swaps between lines of other
// widths (the ticker sits at the end of its bar, so a new width moves it too) and progress steps
// of the line shown: nothing of an earlier line or an earlier figure is left under the new one,
// and a line sliding in carries no background of its own into the tinted box.
TEST_F(TransferTickerTest, TheScreenShowsTheTickerAsDrawnThroughSwapsAndProgress)
{
    placeAtTheEndOfABar();
    // The window colour the rows would be pictured on, were they pictured as widgets.
    QPalette red = ticker->palette();
    red.setColor(QPalette::Window, Qt::red);
    ticker->setPalette(red);
    LanTransferGroup lan = download();
    scope.read(lanTransferGroupsProvider).setState({lan});
    scope.read(kbIngestGroupsProvider).setState({importingDocs()});
    host.show();
    const auto deliverAll = [] {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents();
            QApplication::processEvents();
        }
    };
    const auto onScreen = [this] {
        const QImage screen = host.screen()->grabWindow(host.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        return screen.copy(ticker->geometry());
    };
    // The same part of the window drawn afresh.
    const auto asDrawn = [this] { return host.grab(ticker->geometry()).toImage().convertToFormat(QImage::Format_RGB32); };
    const auto differingPixels = [](const QImage& a, const QImage& b) {
        if (a.size() != b.size()) {
            return -1;
        }
        int count = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                count += a.pixel(x, y) != b.pixel(x, y);
            }
        }
        return count;
    };
    const auto reddishPixels = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                count += pixel.red() > pixel.green() + 80 && pixel.red() > pixel.blue() + 80;
            }
        }
        return count;
    };
    deliverAll();
    QVariantAnimation& slide = ticker->slideAnimation();
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        lan.progress += 7;
        scope.read(lanTransferGroupsProvider).setState({lan});
        deliverAll();
        EXPECT_EQ(differingPixels(onScreen(), asDrawn()), 0) << "after a progress step";
        clock.advance(TransferTicker::rotationIntervalMs);
        ASSERT_EQ(slide.state(), QAbstractAnimation::Running);
        slide.setCurrentTime(TransferTicker::transitionMs / 2);
        deliverAll();
        // Half way, both lines are drawn at half strength over the box, without a backing of their own.
        EXPECT_EQ(reddishPixels(onScreen()), 0);
        slide.setCurrentTime(TransferTicker::transitionMs);
        deliverAll();
        EXPECT_EQ(differingPixels(onScreen(), asDrawn()), 0) << "after a swap";
    }
}

TEST_F(TransferTickerTest, AChangeOfThemeRecoloursTheShownLineInPlace)
{
    const ThemeData light = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    const ThemeData dark = AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    auto* theme = new ThemeHost(&host, light);
    LanTransferGroup group = download();
    group.isDownload = true;
    scope.read(lanTransferGroupsProvider).setState({group});
    scope.read(kbIngestGroupsProvider).setState({importingDocs()});
    host.resize(700, 300);
    ticker->setGeometry(300, 260, 320, 26);
    host.show();
    QApplication::processEvents();
    const QPointer<TransferStatusRow> shown = ticker->findChild<TransferStatusRow*>();
    ASSERT_NE(shown, nullptr);

    theme->setTheme(dark);
    QApplication::processEvents();
    // No swap of lines: the same row, recoloured, and no slide to wait for.
    EXPECT_NE(ticker->slideAnimation().state(), QAbstractAnimation::Running);
    ASSERT_EQ(ticker->findChildren<TransferStatusRow*>().size(), 1);
    EXPECT_EQ(ticker->findChild<TransferStatusRow*>(), shown.data());
    EXPECT_EQ(shown->line().color, dark.colorScheme.primary);
    auto* bar = shown->findChild<QProgressBar*>(QStringLiteral("status_bar_transfer_progress"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->styleSheet(), progressBarStyleSheet(statusVisualOf(dark).neutralSurface, dark.colorScheme.primary, 2));
}

// While a line swaps with a narrower one, the box holds the wider of the two: the line going out
// is drawn from its picture, which a narrower box cut at its edge in the middle of a word
// ("285/300 chunks prc"). A box made narrower while the lines slide draws them again at its width,
// cut with an ellipsis. Once the swap is over the box takes the width of the line it shows.
TEST_F(TransferTickerTest, ALineSlidingOutIsDrawnAtTheTickersWidthOfThatMoment)
{
    placeAtTheEndOfABar();
    KBImportGroup docs = importingDocs();
    docs.embeddedChunks = 285;
    docs.totalChunks = 300;
    scope.read(kbIngestGroupsProvider).setState({docs});
    LanTransferGroup lan = download();
    lan.speedBytesPerSecond = 0;
    scope.read(lanTransferGroupsProvider).setState({lan});
    host.show();
    settle();
    QVariantAnimation& slide = ticker->slideAnimation();
    const auto expectTheRowsAtTheBoxesWidth = [this](const char* when) {
        const int inside = ticker->width() - 2 * 8;
        for (TransferStatusRow* row : ticker->findChildren<TransferStatusRow*>()) {
            if (row->isVisible()) {
                continue;  // the rows sliding are hidden and drawn by the ticker
            }
            EXPECT_LE(row->width(), inside) << when << ": " << row->line().label.toStdString();
            for (QWidget* part : row->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                EXPECT_LE(part->geometry().right(), row->rect().right()) << when << ": " << part->metaObject()->className();
            }
        }
    };
    const auto shownRow = [this]() -> TransferStatusRow* {
        for (TransferStatusRow* row : ticker->findChildren<TransferStatusRow*>()) {
            if (row->isVisible()) {
                return row;
            }
        }
        return nullptr;
    };
    bool narrowed = false;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        const int before = ticker->width();
        clock.advance(TransferTicker::rotationIntervalMs);
        ASSERT_EQ(slide.state(), QAbstractAnimation::Running);
        QApplication::processEvents();
        expectTheRowsAtTheBoxesWidth("as the swap starts");
        slide.setCurrentTime(TransferTicker::transitionMs / 2);
        QApplication::processEvents();
        expectTheRowsAtTheBoxesWidth("half way");
        host.resize(ticker->width() - 60, host.height());
        QApplication::processEvents();
        expectTheRowsAtTheBoxesWidth("the box made narrower while the lines slide");
        slide.setCurrentTime(TransferTicker::transitionMs);
        settle();
        host.resize(700, host.height());
        settle();
        ASSERT_NE(shownRow(), nullptr);
        EXPECT_EQ(ticker->width(), std::min(320, shownRow()->sizeHint().width() + 2 * 8)) << "after the swap, the shown line's width";
        narrowed = narrowed || ticker->width() < before;
    }
    EXPECT_TRUE(narrowed) << "a swap should take the ticker to a narrower line";
}

TEST_F(TransferTickerTest, ALongNameAndDetailAreCutWithAnEllipsisInsideTheTicker)
{
    host.resize(400, 40);
    ticker->setGeometry(0, 0, 320, 26);
    host.show();
    LanTransferGroup group = download();
    group.peerName = QStringLiteral("Conference room workstation on the second floor");
    scope.read(lanTransferGroupsProvider).setState({group});
    QApplication::processEvents();

    auto* row = ticker->findChild<TransferStatusRow*>();
    ASSERT_NE(row, nullptr);
    ASSERT_LE(row->width(), 320);
    for (QWidget* part : row->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        EXPECT_LE(part->geometry().right(), row->rect().right()) << part->metaObject()->className();
    }
    const QList<ElidedLabel*> cut = row->findChildren<ElidedLabel*>();
    ASSERT_EQ(cut.size(), 2);  // the name and the speed
    const QStringList name = cut[0]->linesAt(cut[0]->width());
    ASSERT_EQ(name.size(), 1);
    EXPECT_TRUE(name[0].endsWith(QChar(0x2026))) << name[0].toStdString();
}

// A row too narrow for its whole label shows the name alone, cut if need be, never a count cut
// from the words it counts ("Docs: 3 …", "↓ Alice (…"); a row wide enough shows it all. Every
// width from a cramped row to a roomy one is tried, so that each cut of the label comes by.
TEST_F(TransferTickerTest, ANarrowRowShowsTheNameWithoutItsCount)
{
    const TransferLineColors colors{Qt::blue, Qt::magenta, Qt::yellow, Qt::green};
    KBImportGroup docs = importingDocs();
    docs.activeCount = 3;
    for (const TransferStatusLine& line : {buildKBLines({docs}, colors).value(0), buildLanLines({download()}, colors).value(0)}) {
        SCOPED_TRACE(line.label.toStdString());
        ASSERT_FALSE(line.shortLabel.isEmpty());
        for (int width = 100; width <= 700; width += 2) {
            TransferStatusRow row(line, 1);
            row.resize(width, 20);
            row.show();
            QApplication::processEvents();
            auto* label = row.findChild<ElidedLabel*>(QStringLiteral("status_bar_transfer_label"));
            ASSERT_NE(label, nullptr);
            const QString shown = label->linesAt(label->width()).value(0);
            if (width == 700) {
                EXPECT_EQ(shown, line.label);
            } else if (shown != line.label) {
                const QString kept = shown.endsWith(QChar(0x2026)) ? shown.chopped(1) : shown;
                EXPECT_TRUE(line.shortLabel.startsWith(kept)) << shown.toStdString() << " at " << width;
            }
        }
    }
}

// The detail of a running line ("285/300 chunks processed", a speed, the next retry) shows whole
// or not at all, in each language's own words: at every width from a cramped row to a roomy one it
// is never cut, and the percentage beside the bar is never cut either. A roomy row shows it.
TEST_F(TransferTickerTest, TheDetailShowsWholeOrNotAtAllInEveryLanguage)
{
    const TransferLineColors colors{Qt::blue, Qt::magenta, Qt::yellow, Qt::green};
    KBImportGroup docs = importingDocs();
    docs.knowledgeBaseName = QStringLiteral("Product handbook 2026");
    docs.progress = 95;
    docs.embeddedChunks = 285;
    docs.totalChunks = 300;
    for (const auto language : {brivanta::common::LANGUAGE_EN_US, brivanta::common::LANGUAGE_ZH_CN, brivanta::common::LANGUAGE_ZH_TW}) {
        setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(language)));
        for (const TransferStatusLine& line : {buildKBLines({docs}, colors).value(0), buildLanLines({download()}, colors).value(0)}) {
            ASSERT_TRUE(line.detail);
            SCOPED_TRACE(line.detail->toStdString());
            // The row is handed its texts made: to it they are data, in whichever language.
            test::allowShownData({line.label, line.shortLabel, *line.detail});
            EXPECT_FALSE(line.detail->contains(QChar(0x2026)));
            bool shown = false;
            for (int width = 100; width <= 700; width += 2) {
                TransferStatusRow row(line, 1);
                row.resize(width, 20);
                row.show();
                QApplication::processEvents();
                ElidedLabel* detail = nullptr;
                for (ElidedLabel* part : row.findChildren<ElidedLabel*>()) {
                    if (part->text() == *line.detail) {
                        detail = part;
                    }
                }
                ASSERT_NE(detail, nullptr) << width;
                if (detail->width() > 0) {
                    shown = true;
                    EXPECT_EQ(detail->linesAt(detail->width()), QStringList{*line.detail}) << "cut at a row of " << width;
                    EXPECT_LE(detail->geometry().right(), row.rect().right()) << width;
                }
                QLabel* percent = nullptr;
                for (QLabel* part : row.findChildren<QLabel*>()) {
                    if (part->text() == line.trailingText) {
                        percent = part;
                    }
                }
                ASSERT_NE(percent, nullptr);
                EXPECT_GE(percent->width(), percent->sizeHint().width()) << percent->text().toStdString() << " at " << width;
                if (width == 700) {
                    EXPECT_GT(detail->width(), 0) << "a roomy row";
                }
            }
            EXPECT_TRUE(shown);
        }
    }
}

TEST_F(TransferTickerTest, AProgressStepDoesNotLayTheBarOutAgain)
{
    auto* bar = new QHBoxLayout(&host);
    bar->addWidget(ticker);
    host.resize(600, 40);
    host.show();
    KBImportGroup importing = importingDocs();
    scope.read(kbIngestGroupsProvider).setState({importing});
    QApplication::processEvents();
    test::EventCount requests(&host, QEvent::LayoutRequest);

    for (const double progress : {21.0, 22.0, 23.0}) {  // the node agent's progress moves on
        importing.progress = progress;
        scope.read(kbIngestGroupsProvider).setState({importing});
        QApplication::processEvents();
    }

    EXPECT_DOUBLE_EQ(ticker->shownLine()->progress.value_or(-1), 0.23);
    EXPECT_EQ(requests.count, 0);
}

TEST_F(TransferTickerTest, AFinishedBatchShowsForThreeTurnsAndAgainWhenItGainsATask)
{
    const QString key = QStringLiteral("kb:kb-7:0:completed,1:completed,2:completed");
    scope.read(kbIngestGroupsProvider).setState({completedKb(3)});
    EXPECT_EQ(shownLabel(), QStringLiteral("Notes imported"));
    EXPECT_TRUE(ticker->isRotating());  // a lone finished line keeps counting turns
    EXPECT_EQ(ticker->limiter().displayCountFor(key), 1);

    clock.advance(3000);
    EXPECT_EQ(ticker->limiter().displayCountFor(key), 2);
    scope.read(lanTransferGroupsProvider).setState({});  // new data in the same period: no extra turn
    EXPECT_EQ(ticker->limiter().displayCountFor(key), 2);
    clock.advance(3000);
    EXPECT_EQ(ticker->limiter().displayCountFor(key), 3);
    EXPECT_EQ(shownLabel(), QStringLiteral("Notes imported"));
    clock.advance(3000);  // about 9 s after it first showed
    EXPECT_TRUE(ticker->isHidden());
    EXPECT_FALSE(ticker->isRotating());
    EXPECT_EQ(clock.pendingTimerCount(), 0);

    scope.read(kbIngestGroupsProvider).setState({completedKb(4)});
    EXPECT_EQ(shownLabel(), QStringLiteral("Notes imported"));
    EXPECT_EQ(ticker->limiter().displayCountFor(key), 0);  // the old batch is forgotten
    clock.advance(9000);
    EXPECT_TRUE(ticker->isHidden());
}

TEST(AppStatusBarLayout, WidthDecidesPillTickerAndVersion)
{
    ProviderContainer scope{{resourceUsageStartProvider.overrideWithValue(
        [](std::function<void(const SystemStatsSample&)>, std::function<void()>) { return std::shared_ptr<void>(); })}};
    AppStatusBar bar(scope);
    bar.show();
    const auto at = [&bar](int inner) {
        bar.resize(inner + 32, 30);
        QApplication::processEvents();
    };
    at(599);
    EXPECT_EQ(bar.stats()->figures().size(), 1);
    EXPECT_EQ(bar.versionLabel()->maximumWidth(), 72);
    EXPECT_EQ(bar.ticker(), nullptr);
    at(600);
    EXPECT_EQ(bar.stats()->figures().size(), 2);
    EXPECT_EQ(bar.versionLabel()->maximumWidth(), 180);
    at(899);
    EXPECT_EQ(bar.ticker(), nullptr) << "made only once there is room for it";
    at(900);
    TransferTicker* ticker = bar.ticker();
    ASSERT_NE(ticker, nullptr);
    EXPECT_TRUE(ticker->hasRoom());
    EXPECT_NE(bar.recoveryStatus(), nullptr);
    at(899);
    EXPECT_EQ(bar.ticker(), ticker) << "the ticker rests rather than going";
    EXPECT_FALSE(ticker->hasRoom());
    EXPECT_FALSE(ticker->isVisible());
    EXPECT_FALSE(ticker->isRotating());
}

}  // namespace
