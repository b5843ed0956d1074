// The compute receipt audit: its formats and filters as tables, the receipt listing's argument
// checks, the paged notifier and the page against the fake node agent's sample receipts.

#include "../lan_panel_fixture.h"

#include "features/lan_share/presentation/audit/audit_format.h"
#include "features/lan_share/presentation/audit/audit_list_pane.h"
#include "features/lan_share/presentation/audit/lan_compute_audit_detail.h"
#include "features/lan_share/presentation/audit/lan_compute_audit_page.h"
#include "features/lan_share/presentation/common/lan_page_stack.h"

#include "core/clipboard/text_clipboard_provider.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/utils/app_errors.h"
#include "core/widgets/text/elided_label.h"

#include "testing/platform_fakes/written_text_clipboard.h"
#include "testing/coro/wait_for_task.h"

#include <QDateTime>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <stdexcept>

namespace tolvane {
namespace {

namespace lc = brivanta::facade::lan_share::comput;
using test::pumpUntil;
using tolvane::testing::waitForTask;

// Checks the audit from the inside out: pure formatting and filter functions first, then the
// listing call, the notifier that pages through it, and the widgets on top. The fake agent answers
// from a fixed set of 72 sample receipts, and record(n) builds the same sample locally, which is
// why ids and counts can be written down as numbers. Pages hold 50 records, so the samples fill
// one page and part of a second. A failure pushed on the agent is used by the next listing call,
// after which the samples are served again. Screenshots are written when TOLVANE_LAN_SHOTS names a
// folder, and skipped otherwise.
void shoot(QWidget* view, const QString& name)
{
    const QString folder = qEnvironmentVariable("TOLVANE_LAN_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    test::pumpPanelEvents();
    view->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Goes through the same conversion as a real reply. The index shows up in the id, so record(4) is
// exec-0004.
LanComputeReceiptAuditRecord record(int index)
{
    return LanComputeReceiptAuditRecord::fromPb(test::sampleReceipt(index));
}

TEST(ComputeAuditFormat, TimesIdsDigestsAndLabels)
{
    // Zero and negative times mean that none was recorded, so they show a dash and not a date
    // around 1970.
    EXPECT_EQ(formatAuditTime(0), "—");
    EXPECT_EQ(formatAuditDetailTime(-5), "—");
    // Ends in 042 so that the detail format has to keep the leading zero of its milliseconds.
    const qint64 ms = 1'741'356'309'042;
    // The expected text is made from local time too, so the test does not depend on the machine's
    // time zone.
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms).toLocalTime();
    EXPECT_EQ(formatAuditTime(ms), local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    EXPECT_EQ(formatAuditDetailTime(ms), local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(".042"));

    // Sixteen characters are kept whole. Seventeen are cut to the first 8, an ellipsis and the
    // last 6, which makes 15.
    EXPECT_EQ(shortAuditId(QStringLiteral("0123456789abcdef")), "0123456789abcdef");
    EXPECT_EQ(shortAuditId(QStringLiteral("0123456789abcdefg")), "01234567…bcdefg");
    EXPECT_EQ(auditHex({}), "—");
    // Bytes keep their leading zeros and come out in lower case, so a digest can be compared as
    // text.
    EXPECT_EQ(auditHex(QByteArray::fromHex("00ff1a")), "00ff1a");

    LanComputeReceiptAuditRecord r;
    r.workerType = brivanta::client::common::WORKER_TYPE_ANALYSIS;
    EXPECT_EQ(auditWorkerTypeLabel(r), "ANALYSIS");
    EXPECT_EQ(auditVerificationLabel(LanComputeReceiptVerification::providerSignatureInvalid), "签名无效");

    lc::LANComputeReceiptAuditRecord odd = test::sampleReceipt(1);
    // A status number this client does not know becomes unknown instead of failing the record, so
    // one new value does not make a receipt unreadable.
    odd.set_verification_status(lc::LANComputeReceiptVerificationStatus(9));
    EXPECT_EQ(LanComputeReceiptAuditRecord::fromPb(odd).verification, LanComputeReceiptVerification::unknown);
    // The start now lies 10 ms after the end. The duration would be -10 and is held at 0.
    odd.mutable_receipt()->mutable_payload()->set_started_at_unix_ms(odd.receipt().payload().completed_at_unix_ms() + 10);
    EXPECT_EQ(LanComputeReceiptAuditRecord::fromPb(odd).durationMs(), 0);
}

TEST(ComputeAuditFormat, TheDiagnosticSummaryHasNineteenLinesInOrder)
{
    LanComputeReceiptAuditRecord r = record(4);
    // Two devices show how the list is joined, and the emptied digest below shows that a missing
    // value keeps its line, with a dash.
    r.deviceIds = {QStringLiteral("gpu0"), QStringLiteral("gpu1")};
    r.requestSha256.clear();
    const QString summary = auditDiagnosticSummary(r);
    // A final line break would give the split below a twentieth, empty entry.
    EXPECT_FALSE(summary.endsWith(QLatin1Char('\n')));
    const QStringList lines = summary.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 19);
    const QStringList keys{"execution_id", "reservation_id", "space_id", "consumer_uid", "consumer_node_id",
        "provider_node_id", "plugin_id", "instance_id", "model_id", "replica_id", "device_ids", "started_at_unix_ms",
        "completed_at_unix_ms", "succeeded", "failure_code", "request_sha256", "response_sha256",
        "provider_certificate_sha256", "provider_signature_verification"};
    for (int i = 0; i < 19; ++i)
        EXPECT_TRUE(lines.at(i).startsWith(keys.at(i) + QLatin1Char('='))) << lines.at(i).toStdString();
    EXPECT_EQ(lines.at(0), "execution_id=exec-0004");
    EXPECT_EQ(lines.at(10), "device_ids=gpu0,gpu1");
    // The summary carries the raw milliseconds, not the formatted local time shown on the page, so
    // it reads the same in any time zone.
    EXPECT_EQ(lines.at(12), "completed_at_unix_ms=" + QString::number(r.completedAtUnixMs));
    EXPECT_EQ(lines.at(13), "succeeded=false");
    EXPECT_EQ(lines.at(14), "failure_code=MODEL_TIMEOUT");
    EXPECT_EQ(lines.at(15), "request_sha256=—");
    // The byte 5a repeated 32 times, written as 64 hex digits: digests are given in full here,
    // unlike the shortened ids.
    EXPECT_EQ(lines.at(17), "provider_certificate_sha256=" + QStringLiteral("5a").repeated(32));
    // The verification is written by its name, not by the translated label that
    // auditVerificationLabel gives.
    EXPECT_EQ(lines.at(18), "provider_signature_verification=providerSignatureValid");
}

TEST(ComputeAuditFormat, FiltersCombineOutcomeAndText)
{
    const LanComputeReceiptAuditRecord failedOnCpu = record(9);   // failed, device "cpu"
    const LanComputeReceiptAuditRecord failedOnGpu = record(4);   // failed, device "gpu0"
    const LanComputeReceiptAuditRecord succeeded = record(1);     // succeeded, device "gpu0"
    // The text is trimmed and compared without regard to case, and part of a value is enough: "
    // GPU " finds gpu0.
    EXPECT_TRUE(matchesAuditFilters(failedOnGpu, AuditOutcomeFilter::failed, QStringLiteral(" GPU ")));
    // The outcome fits but the text does not; in the next check it is the other way round. Both
    // have to match.
    EXPECT_FALSE(matchesAuditFilters(failedOnCpu, AuditOutcomeFilter::failed, QStringLiteral("gpu")));
    EXPECT_FALSE(matchesAuditFilters(succeeded, AuditOutcomeFilter::failed, QStringLiteral("gpu")));
    EXPECT_TRUE(matchesAuditFilters(succeeded, AuditOutcomeFilter::succeeded, QString()));
    EXPECT_TRUE(matchesAuditFilters(succeeded, AuditOutcomeFilter::all, QStringLiteral("REPLICA-1")));
    EXPECT_FALSE(matchesAuditFilters(succeeded, AuditOutcomeFilter::all, QStringLiteral("uid-demo")));
}

class ComputeAuditAgainstAgentTest : public test::LanPanelFixture {
protected:
    void SetUp() override
    {
        clipboard = std::make_shared<test::WrittenTextClipboard>();
        // The override is given a pointer to the TextClipboard interface, while the fixture keeps
        // the concrete type to read what was written. Both share one object.
        std::shared_ptr<TextClipboard> c = clipboard;
        std::vector<Override> extra;
        extra.push_back(textClipboardProvider.overrideWithValue(c));
        // The container is built here and not by the fixture's base, because the clipboard
        // override has to be part of it from the start.
        makeContainer(std::move(extra));
    }
    std::shared_ptr<test::WrittenTextClipboard> clipboard;
};

TEST_F(ComputeAuditAgainstAgentTest, TheListingRefusesBadPageSizesAndHalfCursorsBeforeSending)
{
    // 0 and 201 lie just outside the accepted page sizes; 1 and 200 are shown to work at the end
    // of the test.
    EXPECT_THROW(waitForTask(compute.listLanComputeReceipts(0, {}, 0, {})), std::out_of_range);
    EXPECT_THROW(waitForTask(compute.listLanComputeReceipts(0, {}, 201, {})), std::out_of_range);
    try {
        // An id with time 0 is half a cursor, since 0 stands for no time given. The call with time
        // 5 further down is the other half: an id of blanks counts as missing.
        waitForTask(compute.listLanComputeReceipts(0, QStringLiteral("exec-0001"), 50, {}));
        ADD_FAILURE();
    } catch (const ArgumentError& error) {
        EXPECT_EQ(error.message(), "beforeCompletedAtUnixMs and beforeExecutionId must be provided together");
    }
    EXPECT_THROW(waitForTask(compute.listLanComputeReceipts(5, QStringLiteral("   "), 50, {})), ArgumentError);
    EXPECT_TRUE(lan.compute.listLANComputeReceipts.requests().empty());
    EXPECT_EQ(waitForTask(compute.listLanComputeReceipts(0, {}, 1, {})).records.size(), 1);
    // A page of 200 is larger than the sample set, so the count is that of the set itself.
    EXPECT_EQ(waitForTask(compute.listLanComputeReceipts(0, {}, 200, {})).records.size(), 72);
}

TEST_F(ComputeAuditAgainstAgentTest, PagesFollowTheCursorAndAFailedPageKeepsTheRecords)
{
    LanComputeAuditNotifier& audit = container->read(lanComputeAuditProvider);
    ASSERT_TRUE(pumpUntil([&] { return audit.state().hasValue() && !audit.state().isLoading(); }));
    EXPECT_EQ(audit.state().value().records.size(), 50);
    EXPECT_TRUE(audit.state().value().hasMore);
    EXPECT_EQ(audit.state().value().spaceId, "personal");

    // Pushed after the first page has arrived, so it hits the next request and not the first.
    lan.compute.listLANComputeReceipts.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down"));
    audit.loadMore();
    // The second call comes while the first is still under way and is dropped. That is why two
    // requests are counted below: the first page and one failed attempt.
    audit.loadMore();
    EXPECT_TRUE(audit.state().value().loadingMore);
    ASSERT_TRUE(pumpUntil([&] { return !audit.state().value().loadingMore; }));
    EXPECT_EQ(lan.compute.listLANComputeReceipts.requests().size(), 2u);
    // The failure is kept beside the records instead of replacing the state, so the list stays
    // usable and the same page can be asked for again.
    EXPECT_FALSE(audit.state().value().loadMoreError.isEmpty());
    EXPECT_EQ(audit.state().value().records.size(), 50);

    audit.loadMore();
    ASSERT_TRUE(pumpUntil([&] { return !audit.state().value().loadingMore; }));
    const auto requests = lan.compute.listLANComputeReceipts.requests();
    ASSERT_EQ(requests.size(), 3u);
    // The cursor is taken from the last record held, index 49 of the first 50. Time and id go
    // together, as the listing refuses one without the other.
    const auto& cursor = requests.at(2);
    EXPECT_EQ(cursor.page_size(), 50);
    EXPECT_EQ(cursor.space_id(), "personal");
    EXPECT_EQ(cursor.before_execution_id(), "exec-0049");
    EXPECT_EQ(cursor.before_completed_at_unix_ms(), test::sampleReceipt(49).receipt().payload().completed_at_unix_ms());
    EXPECT_EQ(requests.at(0).before_completed_at_unix_ms(), 0);
    // 50 from the first page and the remaining 22 from the second. Reaching the end clears
    // hasMore, and another loadMore then sends nothing.
    EXPECT_EQ(audit.state().value().records.size(), 72);
    EXPECT_FALSE(audit.state().value().hasMore);
    EXPECT_TRUE(audit.state().value().loadMoreError.isEmpty());
    audit.loadMore();
    EXPECT_EQ(lan.compute.listLANComputeReceipts.requests().size(), 3u);
}

TEST_F(ComputeAuditAgainstAgentTest, TheWidePageShowsTheFirstFilteredRecordAndCopiesItsSummary)
{
    auto* page = show(new LanComputeAuditPage(*container), 1280, 860);
    ASSERT_TRUE(pumpUntil([&] { return page->shownExecutionId().has_value(); }));
    // At this width list and detail stand side by side, and with nothing clicked the first record
    // of the list is shown.
    EXPECT_TRUE(page->usesSidePanel());
    EXPECT_EQ(*page->shownExecutionId(), "exec-0000");

    // Records 0 to 3 did not fail, so the filter takes the shown record out of the list and the
    // detail moves to the first one left.
    page->listPane()->findChild<QPushButton*>(QStringLiteral("lan_compute_audit_filter_failed"))->click();
    EXPECT_EQ(*page->shownExecutionId(), "exec-0004");
    // Typed on top of the failed filter: exec-0004 ran on gpu0 and drops out, which leaves
    // exec-0009 first.
    QTest::keyClicks(page->listPane()->searchField(), QStringLiteral("CPU"));
    EXPECT_EQ(*page->shownExecutionId(), "exec-0009");
    EXPECT_EQ(page->listPane()->findChildren<AuditRecordTile*>().size(), 3);   // 9, 24 and 39 of the first page
    shoot(page, QStringLiteral("compute_audit"));

    auto* detail = page->findChild<LanComputeAuditDetail*>();
    ASSERT_NE(detail, nullptr);
    detail->findChild<QPushButton*>(QStringLiteral("lan_compute_audit_copy_diagnostics"))->click();
    // Waits because the write to the clipboard need not be done when click returns.
    ASSERT_TRUE(pumpUntil([&] { return !clipboard->written.isEmpty(); }));
    EXPECT_EQ(clipboard->written.at(0), auditDiagnosticSummary(detail->record()));
    ASSERT_TRUE(container->read(appFeedbackProvider).state().has_value());
    EXPECT_EQ(container->read(appFeedbackProvider).state()->message, "诊断摘要已复制");

    // Key clicks add to the text already in the field, so it is emptied first.
    page->listPane()->searchField()->clear();
    QTest::keyClicks(page->listPane()->searchField(), QStringLiteral("exec-0004"));
    // exec-0004 is a failed receipt, so asking for it among the successes leaves nothing, and the
    // empty view has to appear.
    page->listPane()->findChild<QPushButton*>(QStringLiteral("lan_compute_audit_filter_success"))->click();
    EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("lan_compute_audit_empty")), nullptr);
}

TEST_F(ComputeAuditAgainstAgentTest, AFailedFirstPageShowsTheErrorViewAndItsRetryLoads)
{
    // Pushed before the page exists, because creating the page starts the first listing.
    lan.compute.listLANComputeReceipts.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down"));
    auto* page = show(new LanComputeAuditPage(*container), 1280, 860);
    QPushButton* retry = nullptr;
    // The button may be absent or still hidden while the request runs, so both are checked on each
    // pass.
    ASSERT_TRUE(pumpUntil([&] {
        retry = page->findChild<QPushButton*>(QStringLiteral("lan_compute_audit_retry"));
        return retry && retry->isVisible();
    }));
    EXPECT_TRUE(page->findChildren<AuditRecordTile*>().isEmpty());
    retry->click();
    ASSERT_TRUE(pumpUntil([&] { return page->shownExecutionId().has_value(); }));
    // The retry meets no queued failure any more and gets a normal first page of 50.
    EXPECT_EQ(page->findChildren<AuditRecordTile*>().size(), 50);
}

TEST_F(ComputeAuditAgainstAgentTest, TheNarrowPagePushesTheDetailAndRowsStackOnANarrowPanel)
{
    auto* page = new LanComputeAuditPage(*container);
    // At 520 wide there is no room for the side panel, so the detail is pushed onto this stack as
    // a page of its own.
    auto* stack = show(new LanPageStack(page), 520, 800);
    AuditRecordTile* tile = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        tile = page->findChild<AuditRecordTile*>(MCPDebugKeys::lanComputeAuditRecord(QStringLiteral("exec-0004")));
        return tile && tile->width() > 20 && tile->height() > 20;   // laid out, so the click lands inside
    }));
    EXPECT_FALSE(page->usesSidePanel());
    test::clickWidget(tile, QPoint(20, 20));
    ASSERT_TRUE(pumpUntil([&] { return stack->findChild<LanComputeAuditDetailPage*>() != nullptr; }));
    auto* detail = stack->findChild<LanComputeAuditDetail*>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->record().executionId, "exec-0004");

    // Stands alone, outside page and stack, so its width can be set directly. 250 is narrow enough
    // for the rows to put label and value on top of each other.
    LanComputeAuditDetail narrow(*container, record(4));
    narrow.resize(250, 900);
    narrow.show();
    // The rows choose their layout when the new size reaches them, so events have to run before
    // they are asked.
    test::pumpPanelEvents();
    const auto rows = narrow.findChildren<AuditDetailRow*>();
    // Without rows the loop below would pass without checking anything.
    ASSERT_FALSE(rows.isEmpty());
    for (AuditDetailRow* row : rows)
        EXPECT_TRUE(row->stacked());
    // Record 4 is a failed receipt, so its failure code must still appear as a row when the panel
    // is this narrow.
    const bool failureShown = std::any_of(rows.begin(), rows.end(), [](AuditDetailRow* r) { return r->value() == "MODEL_TIMEOUT"; });
    EXPECT_TRUE(failureShown);
}

} // namespace
} // namespace tolvane
