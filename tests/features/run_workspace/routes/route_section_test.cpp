// The execution-route section: status cards per phase, the refresh control, the receipt tiles'
// subtitle, facts and accessibility labels, and offscreen screenshots of the section; each phase
// in English.

#include "core/i18n/i18n_service.h"
#include "core/theme/app_theme.h"
#include "core/theme/app_theme_family.h"
#include "features/run_workspace/routes/presentation/execution_route_receipt_tile.h"
#include "features/run_workspace/routes/presentation/execution_route_section.h"
#include "features/run_workspace/routes/presentation/execution_route_status_card.h"
#include "testing/coro/wait_for_task.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using Phase = ExecutionRoutePhase;

// A receipt in progress: no failure, no attempts and nothing charged yet, so its credits read
// 0/40.
ExecutionRouteReceiptView dhtReceipt()
{
    ExecutionRouteReceiptView receipt;
    receipt.operationId = "op-dht";
    receipt.runId = "run-1";
    receipt.revision = 3;
    receipt.kind = RouteReceiptKind::dht;
    receipt.state = RouteReceiptState::running;
    receipt.chargeDisposition = RouteDhtChargeDisposition::zeroPrice;
    receipt.dhtMaxCreditUnits = 40;
    receipt.cleanupState = RouteCleanupState::pending;
    // In order: request bytes, response bytes, queue, run and CPU time in milliseconds, GPU bytes.
    // Here that is 4 MiB, 16 MiB, 5 s, 120 s, 60 s and 8 GiB.
    receipt.limits = {4'194'304, 16'777'216, 5'000, 120'000, 60'000, 8'589'934'592};
    receipt.receiptSha256Hex = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
    return receipt;
}

// The counterpart with a failure stage, a reason and one attempt. It sets no charge and no credit
// maximum, so its subtitle has only state and version.
ExecutionRouteReceiptView failedLocalReceipt()
{
    ExecutionRouteReceiptView receipt;
    receipt.operationId = "op-local";
    receipt.runId = "run-1";
    receipt.revision = 2;
    receipt.kind = RouteReceiptKind::local;
    receipt.state = RouteReceiptState::failed;
    receipt.failureStage = RouteFailureStage::localResolution;
    receipt.failureReason = RouteFailureReason::localUnavailable;
    receipt.cleanupState = RouteCleanupState::completed;
    receipt.attempts = {{RouteFailureStage::localResolution, 0}};
    // The six values differ from one another, so a limit shown in the wrong place would change the
    // expected facts.
    receipt.limits = {1024, 2048, 100, 200, 300, 0};
    receipt.receiptSha256Hex = "fedcba9876543210fedcba9876543210fedcba9876543210fedcba9876543210";
    return receipt;
}

// Receipt tiles are cards too and are skipped, which leaves the status cards. Hidden ones are
// skipped as well, because the section keeps a card it no longer shows. isVisibleTo asks about
// visibility relative to the section, so the window itself need not be on screen.
QStringList cardTitles(QWidget* section)
{
    QStringList titles;
    for (auto* card : section->findChildren<ExecutionRouteCard*>()) {
        if (!qobject_cast<ExecutionRouteReceiptTile*>(card) && card->isVisibleTo(section)) {
            titles.append(card->accessibleName());
        }
    }
    return titles;
}

class RouteSectionTest : public ::testing::Test {
protected:
    // There is one placement at a time: emplace ends the former one before it makes the new one.
    // Treat a section from an earlier call as gone once this is called again.
    ExecutionRouteSection* place(ExecutionRouteViewState state)
    {
        auto* section = new ExecutionRouteSection(std::move(state), [this] { ++reconciles; });
        section->setMinimumWidth(420);
        placed.emplace(section, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        // Lets posted layout and style events run, so that callers see the section as it settles.
        QCoreApplication::processEvents();
        return section;
    }
    void shoot(const QString& name)
    {
        // Changes made since the placement, such as an opened tile, must be processed before the
        // frame is taken.
        QCoreApplication::processEvents();
        const QImage frame = placed->frame();
        EXPECT_FALSE(frame.isNull());
        EXPECT_TRUE(frame.save(QDir::temp().absoluteFilePath(QStringLiteral("routes_%1.png").arg(name))));
    }

    // Declared before the placement and so destroyed after it, since the section's callback writes
    // to this counter.
    int reconciles = 0;
    std::optional<test::ThemedPlacement> placed;
};

TEST_F(RouteSectionTest, StatusCardsFollowThePhase)
{
    struct Case {
        const char* name;
        ExecutionRouteViewState state;
        QStringList cards;
        bool refreshEnabled;
    };
    // The last field says that automatic reconciling is paused; the ready state with receipts
    // shows a card only when it is true.
    ExecutionRouteViewState failedWithReceipts{Phase::failed, {dhtReceipt()}, ExecutionRouteFailure(ExecutionRouteFailureCode::protocolViolation), false};
    // The refresh button is disabled only during the first read; a re-read leaves it usable. A
    // failure adds its own reason to the card's text, and a failed phase without one falls back to
    // a general sentence.
    const Case cases[] = {
        {"first read", {Phase::loading, {}, std::nullopt, false}, {"正在读取 Node Agent 权威回执"}, false},
        {"re-read", {Phase::reconciling, {dhtReceipt()}, std::nullopt, false}, {"连接已恢复，正在只读对账"}, true},
        {"failed", failedWithReceipts, {"无法读取执行路由回执。回执完整性校验失败"}, true},
        {"failed without failure", {Phase::failed, {}, std::nullopt, false}, {"无法读取执行路由回执。无法读取权威回执"}, true},
        {"paused", {Phase::ready, {dhtReceipt()}, std::nullopt, true}, {"自动对账已暂停，可手动刷新"}, true},
        {"empty", {Phase::ready, {}, std::nullopt, false}, {"此 Run 没有托管执行路由"}, true},
    };
    for (const Case& c : cases) {
        ExecutionRouteSection* section = place(c.state);
        EXPECT_EQ(cardTitles(section), c.cards) << c.name;
        EXPECT_EQ(section->reconcileButton()->isEnabled(), c.refreshEnabled) << c.name;
        // Receipts keep their tiles in whatever phase the section is, also while it reads again or
        // after a failed read.
        EXPECT_EQ(section->findChildren<ExecutionRouteReceiptTile*>().size(), c.state.receipts.size()) << c.name;
    }
    ExecutionRouteSection* section = place(failedWithReceipts);
    EXPECT_EQ(section->objectName(), "llm_execution_routes");
    EXPECT_EQ(section->accessibleName(), "执行路由");
    EXPECT_EQ(section->reconcileButton()->objectName(), "llm_execution_routes_retry");
    section->reconcileButton()->click();
    // Exactly 1 also shows that building and placing the seven sections of this test asked for no
    // read; only the click did.
    EXPECT_EQ(reconciles, 1);
}

// Open receipts are read again every 2 s, each read passing through the re-read phase: the tiles
// stay as they are (an opened one open) while the receipts are the same, and only a changed
// receipt builds them anew; the re-read's card comes back each time as the same card.
TEST_F(RouteSectionTest, ARereadOfTheSameReceiptsKeepsTheirTilesAndAChangedReceiptBuildsThemAnew)
{
    ExecutionRouteSection* section = place({Phase::ready, {dhtReceipt()}, std::nullopt, false});
    // A QPointer becomes null when its object is deleted, which is how the test tells a kept tile
    // from one built anew.
    QPointer<ExecutionRouteReceiptTile> tile = section->findChild<ExecutionRouteReceiptTile*>();
    ASSERT_NE(tile, nullptr);
    // The opened state lives in the tile, so it would be lost if a re-read replaced the tile.
    tile->toggle();

    const auto shownStatusCard = [section]() -> QWidget* {
        for (auto* card : section->findChildren<ExecutionRouteStatusCard*>()) {
            if (card->isVisibleTo(section)) {
                return card;
            }
        }
        return nullptr;
    };
    QPointer<QWidget> rereadCard;
    for (int reread = 0; reread < 3; ++reread) {
        section->setState({Phase::reconciling, {dhtReceipt()}, std::nullopt, false});
        QCoreApplication::processEvents();
        EXPECT_EQ(cardTitles(section), QStringList{"连接已恢复，正在只读对账"});
        // The first round records the card; the later rounds must show this same object.
        if (reread == 0) {
            rereadCard = shownStatusCard();
        }
        // Each re-read shows the card it showed before, not one built anew.
        EXPECT_EQ(shownStatusCard(), rereadCard.data()) << reread;
        section->setState({Phase::ready, {dhtReceipt()}, std::nullopt, false});
        // processEvents does not carry out deleteLater here, so deferred deletions are sent
        // explicitly. Without this a replaced tile or card would still exist, and the null checks
        // below would prove nothing.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(cardTitles(section), QStringList{});
    }
    // Needed beside the comparisons in the loop: two null pointers are equal, so those would also
    // hold if no card had been shown or if it had been deleted.
    ASSERT_FALSE(rereadCard.isNull());
    ASSERT_FALSE(tile.isNull());
    EXPECT_TRUE(tile->expanded());
    EXPECT_EQ(section->findChildren<ExecutionRouteReceiptTile*>().size(), 1);

    // The operation id stays the same while revision goes from 3 to 4 and the state changes, so a
    // tile is kept for equal contents and not for an equal id.
    ExecutionRouteReceiptView moved = dhtReceipt();
    moved.revision = 4;
    moved.state = RouteReceiptState::succeeded;
    section->setState({Phase::ready, {moved}, std::nullopt, false});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(tile.isNull());
    const QList<ExecutionRouteReceiptTile*> tiles = section->findChildren<ExecutionRouteReceiptTile*>();
    ASSERT_EQ(tiles.size(), 1);
    EXPECT_EQ(tiles.first()->accessibleName(), ExecutionRouteReceiptTile::accessibleLabelOf(moved));
}

TEST_F(RouteSectionTest, ReceiptTilesShowTheirSubtitleFactsAndLabel)
{
    const ExecutionRouteReceiptView dht = dhtReceipt();
    // The credits read charged/maximum, here 0 of 40, followed by how the charge was settled.
    EXPECT_EQ(ExecutionRouteReceiptTile::subtitleOf(dht), (QStringList{"执行中", "版本 3", "电量 0/40", "零价共享算力"}));
    EXPECT_EQ(ExecutionRouteReceiptTile::accessibleLabelOf(dht), "共享算力执行，执行中，资源清理：进行中，零价共享算力，0/40");
    // The last fact holds the number of attempts and the first 12 of the digest's 64 hex digits.
    EXPECT_EQ(ExecutionRouteReceiptTile::factsOf(dht).last(), "尝试 0 · 回执 0123456789ab");

    const ExecutionRouteReceiptView local = failedLocalReceipt();
    EXPECT_EQ(ExecutionRouteReceiptTile::subtitleOf(local), (QStringList{"失败", "版本 2"}));
    // Five facts, of which the failure line is there only for a receipt that failed; the others
    // are cleanup, time limits, data limits and attempts.
    EXPECT_EQ(ExecutionRouteReceiptTile::factsOf(local),
              (QStringList{"资源清理：已完成", "失败：本机解析 · 本机不可用", "时间上限：排队 100 ms · 执行 200 ms · CPU 300 ms",
                           "数据上限：请求 1024 B · 响应 2048 B · GPU 0 B", "尝试 1 · 回执 fedcba987654"}));
    EXPECT_EQ(ExecutionRouteReceiptTile::accessibleLabelOf(local), "本机执行，失败，资源清理：已完成，本机解析，本机不可用");

    // Still a DHT receipt, but with no charge and a maximum of 0. Both credit entries leave the
    // subtitle, so they depend on these values and not on the kind alone. Without a failure four
    // facts remain.
    ExecutionRouteReceiptView noFailure = dht;
    noFailure.chargeDisposition = RouteDhtChargeDisposition::notApplicable;
    noFailure.dhtMaxCreditUnits = 0;
    EXPECT_EQ(ExecutionRouteReceiptTile::factsOf(noFailure).size(), 4);
    EXPECT_EQ(ExecutionRouteReceiptTile::subtitleOf(noFailure), (QStringList{"执行中", "版本 3"}));
}

TEST_F(RouteSectionTest, Screenshots)
{
    ExecutionRouteSection* section = place({Phase::failed, {dhtReceipt(), failedLocalReceipt()},
        ExecutionRouteFailure(ExecutionRouteFailureCode::transport), false});
    // The object name ends in the operation id with its hyphen turned into an underscore: op-local
    // becomes op_local.
    auto* tile = section->findChild<ExecutionRouteReceiptTile*>("llm_execution_route_receipt_op_local");
    ASSERT_NE(tile, nullptr);
    EXPECT_FALSE(tile->expanded());
    // One tile is opened and the other stays closed, so the picture shows both forms.
    tile->toggle();
    EXPECT_TRUE(tile->expanded());
    shoot("failed_with_tiles");

    place({Phase::loading, {}, std::nullopt, false});
    shoot("loading");
    place({Phase::ready, {dhtReceipt()}, std::nullopt, true});
    shoot("paused");
}

// In English every phase reads in English: the status cards, the receipts' titles, states,
// facts and limits, opened.
TEST_F(RouteSectionTest, InEnglishEveryPhaseShowsNoChineseText)
{
    setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    // Takes the table away however the test ends, also by an exception. The other tests expect the
    // Chinese texts, which are what the section shows without a table.
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    const struct {
        const char* name;
        ExecutionRouteViewState state;
    } phases[] = {
        {"failed", {Phase::failed, {dhtReceipt(), failedLocalReceipt()}, ExecutionRouteFailure(ExecutionRouteFailureCode::transport), false}},
        {"loading", {Phase::loading, {}, std::nullopt, false}},
        {"paused", {Phase::ready, {dhtReceipt()}, std::nullopt, true}},
        {"empty", {Phase::ready, {}, std::nullopt, false}},
    };
    for (const auto& phase : phases) {
        SCOPED_TRACE(phase.name);
        ExecutionRouteSection* section = place(phase.state);
        // Facts and limits show only in an opened tile, so closed tiles would keep their texts out
        // of the check.
        for (auto* tile : section->findChildren<ExecutionRouteReceiptTile*>())
            tile->toggle();
        QCoreApplication::processEvents();
        const QStringList chinese = test::chineseTextsShown(section);
        // On failure the message lists the texts found, one per line, and the trace above names
        // the phase.
        EXPECT_TRUE(chinese.isEmpty()) << chinese.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), QStringLiteral("routes_%1_en.png").arg(QString::fromLatin1(phase.name))));
    }
}

}  // namespace
}  // namespace tolvane
