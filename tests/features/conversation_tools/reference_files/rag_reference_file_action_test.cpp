// The cited-file action's download phases over scripted streams: revealing a local copy, LAN and
// peer downloads with their endings, the lawful-use declaration, approvals, pause and resume,
// billing notices, the report entry, and a view that goes while its download runs.

#include "action_harness.h"

#include "features/conversation_tools/reference_files/dialogs/p2p_file_billing_notice_presentation.h"

#include "core/debug/mcp_debug_keys.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace tolvane::test {
namespace {

using Phase = RAGReferenceFileAction::Phase;

// Expected when a stream ends with neither a completed nor a failed event before it.
const QString kInterrupted = QStringLiteral("文件下载失败：下载连接已中断，请重试");

// Byte counts, billing and the approval request stay unset; a test that needs them fills them in
// on the returned value.
P2PFileDownloadProgress progressOf(lan::P2PFileDownloadPhase phase, bool retryable = false,
    QString failure = {}, QStringList peers = {})
{
    P2PFileDownloadProgress progress;
    progress.phase = phase;
    progress.retryable = retryable;
    progress.failureMessage = std::move(failure);
    progress.reportableProviderPeerIds = std::move(peers);
    return progress;
}

// How the test closes the stream after its events. With none, the failed event must already have
// made the action drop the stream, and calling end() would then trip its own live check.
enum class Ending { none, done, error };

struct OutcomeCase {
    const char* name;
    bool peer;
    std::vector<P2PFileDownloadProgress> events;
    Ending ending;
    Phase phase;
    // A single "*" accepts any text, but the count is still compared, so exactly one message must
    // appear.
    QStringList errors;
    QStringList successes;
    // True in the cases that end paused, where a resume needs the same id. After completed or
    // failed the id must be empty.
    bool keepsTransfer;
};

// A clean end counts as success only after a completed event: transferring followed by an end
// gives paused and the interruption message. For a failed event the retryable flag decides between
// paused, which can be resumed, and failed.
TEST_F(ActionHarness, StreamEndingsDecideThePhaseAndTheMessage)
{
    using enum lan::P2PFileDownloadPhase;
    const std::vector<OutcomeCase> cases = {
        {"lan completes", false,
            {progressOf(P2P_FILE_DOWNLOAD_PHASE_TRANSFERRING), progressOf(P2P_FILE_DOWNLOAD_PHASE_COMPLETED)},
            Ending::done, Phase::completed, {}, {QStringLiteral("文件下载完成")}, false},
        {"peer completes", true,
            {progressOf(P2P_FILE_DOWNLOAD_PHASE_STARTING), progressOf(P2P_FILE_DOWNLOAD_PHASE_COMPLETED)},
            Ending::done, Phase::completed, {}, {QStringLiteral("文件下载完成")}, false},
        {"retryable failure pauses", true,
            {progressOf(P2P_FILE_DOWNLOAD_PHASE_FAILED, true, QStringLiteral("节点暂时不可用"))},
            Ending::none, Phase::paused, {QStringLiteral("文件下载失败：节点暂时不可用")}, {}, true},
        {"final failure", false,
            {progressOf(P2P_FILE_DOWNLOAD_PHASE_FAILED, false, QStringLiteral("文件已失效"))},
            Ending::none, Phase::failed, {QStringLiteral("文件下载失败：文件已失效")}, {}, false},
        {"stream ends without outcome", true, {progressOf(P2P_FILE_DOWNLOAD_PHASE_TRANSFERRING)}, Ending::done,
            Phase::paused, {kInterrupted}, {}, true},
        {"stream error", false, {}, Ending::error, Phase::paused, {QStringLiteral("*")}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The records are shared by the cases, so without clearing them the counts below would
        // include earlier messages.
        published.errors.clear();
        published.successes.clear();
        make(c.peer ? remoteFile() : lanFile());
        press();
        // No event has been sent yet. The scripted services finish without suspending, so one
        // press runs through the dialogs to an open stream before it returns.
        ASSERT_EQ(action->phase(), Phase::downloading);
        // Read before the events are sent, because completion and a final failure clear the id.
        const QString transfer = action->transferId();
        EXPECT_FALSE(transfer.isEmpty());
        for (const auto& event : c.events)
            downloads.send(event);
        if (c.ending == Ending::done)
            downloads.end();
        if (c.ending == Ending::error)
            downloads.fail(std::make_exception_ptr(std::runtime_error("broken pipe")));
        EXPECT_EQ(action->phase(), c.phase);
        EXPECT_FALSE(downloads.live());
        EXPECT_EQ(published.successes, c.successes);
        ASSERT_EQ(published.errors.size(), c.errors.size());
        if (!c.errors.isEmpty() && c.errors.first() != QStringLiteral("*")) {
            EXPECT_EQ(published.errors, c.errors);
        }
        EXPECT_EQ(action->transferId(), c.keepsTransfer ? transfer : QString());
        // The destination stays in each of these cases, also where the transfer id is dropped.
        EXPECT_EQ(action->destinationPath(), *savePath);
        delete action;
    }
}

// Four runs of a local file: revealed, found but not revealable, without a message id, and with no
// path from the resolver. The last two share a message, but the third must fail before the
// resolver is called, which the unchanged call count shows.
TEST_F(ActionHarness, LocalFilesAreRevealedAndNeverDownloaded)
{
    localCopy = QStringLiteral("/data/kb1/手册.pdf");
    make(localFile());
    press();
    EXPECT_EQ(action->phase(), Phase::completed);
    EXPECT_EQ(revealed, QStringList{localCopy});
    EXPECT_EQ(published.total(), 0);   // a reveal is not announced
    delete action;

    revealWorks = false;
    make(localFile());
    press();
    EXPECT_EQ(action->phase(), Phase::failed);
    EXPECT_EQ(published.errors.last(), QStringLiteral("文件下载失败：无法在文件管理器中定位文件"));
    delete action;

    // Without a message id nothing is asked.
    const int asked = resolveCalls;
    make(localFile(), QString());
    press();
    EXPECT_EQ(resolveCalls, asked);
    EXPECT_EQ(action->phase(), Phase::failed);
    EXPECT_EQ(published.errors.last(), QStringLiteral("文件下载失败：来源文件已删除或失效"));
    delete action;

    // An empty path means the source is gone. A local file has no download to fall back on, so the
    // save dialog must stay closed as well.
    localCopy.clear();
    make(localFile());
    press();
    EXPECT_EQ(published.errors.last(), QStringLiteral("文件下载失败：来源文件已删除或失效"));
    EXPECT_TRUE(suggestedNames.isEmpty());
    EXPECT_EQ(downloads.opened, 0);
}

TEST_F(ActionHarness, ADownloadedCopyIsRevealedInsteadOfDownloadedAgain)
{
    // The resolver is asked first even for a file that could be downloaded. A path from it ends
    // the press with a reveal, and no download success is announced.
    localCopy = QStringLiteral("/tmp/earlier/报价单.xlsx");
    make(lanFile());
    press();
    EXPECT_EQ(action->phase(), Phase::completed);
    EXPECT_EQ(revealed, QStringList{localCopy});
    EXPECT_TRUE(suggestedNames.isEmpty());
    EXPECT_EQ(downloads.opened, 0);
    EXPECT_TRUE(published.successes.isEmpty());
}

// The dialogs come in a fixed order, save path first and declaration second. The first run stops
// at the path, so the declaration count is 0; the second gets a path and stops at the declaration,
// so it is 1.
TEST_F(ActionHarness, CancellingTheSaveDialogOrTheDeclarationStartsNothing)
{
    savePath.reset();
    make(remoteFile());
    press();
    EXPECT_EQ(action->phase(), Phase::cancelled);
    EXPECT_EQ(lawfulUseAsked, 0);
    delete action;

    savePath = QStringLiteral("/tmp/out/研究报告.pdf");
    declaration.reset();
    make(remoteFile());
    press();
    EXPECT_EQ(action->phase(), Phase::cancelled);
    EXPECT_EQ(lawfulUseAsked, 1);
    // The save dialog had already given a path by now, yet neither it nor a transfer id or consent
    // may remain after the declaration is declined.
    EXPECT_TRUE(action->transferId().isEmpty());
    EXPECT_TRUE(action->destinationPath().isEmpty());
    EXPECT_FALSE(action->transferConsent().has_value());
    EXPECT_EQ(downloads.opened, 0);
    EXPECT_EQ(published.total(), 0);
}

// Peer and LAN downloads alike: the save dialog's replace answer goes with the request, and a
// resumed transfer keeps it.
TEST_F(ActionHarness, ADownloadReplacesAFileOnlyWhenTheUserChoseAnExistingOne)
{
    QTemporaryDir folder;
    const QString existing = folder.filePath(QStringLiteral("taken.pdf"));
    // This file has to exist on disk: the scripted dialog returns nothing but a path, so the
    // action must find out for itself whether something is there.
    QFile taken(existing);
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    // Collects the answers anew at each call, so the same lambda serves the check after the first
    // start and the one after the resume.
    const auto peerAnswers = [this] {
        QList<bool> answers;
        for (const auto& args : peerStarts)
            answers.append(args.overwriteExisting);
        return answers;
    };
    const auto lanAnswers = [this] { return lanOverwrites; };
    const struct {
        const char* kind;
        ReferenceFile file;
        std::function<QList<bool>()> answers;
    } kinds[] = {{"peer", remoteFile(), peerAnswers}, {"lan", lanSharedFile(), lanAnswers}};
    for (const auto& kind : kinds) {
        // Each kind runs twice: new.pdf is absent and expects false, taken.pdf exists and expects
        // true.
        for (const auto& [path, overwrite] :
            {std::pair{folder.filePath(QStringLiteral("new.pdf")), false}, std::pair{existing, true}}) {
            SCOPED_TRACE(std::string(kind.kind) + " " + path.toStdString());
            peerStarts.clear();
            lanOverwrites.clear();
            savePath = path;
            make(kind.file);
            press();
            // One start so far. The resume adds a second with the same answer, so taken.pdf gives
            // {true} here and {true, true} below.
            EXPECT_EQ(kind.answers(), QList<bool>{overwrite});
            press();   // pause
            press();   // resume keeps the answer
            EXPECT_EQ(kind.answers(), (QList<bool>{overwrite, overwrite}));
            // ScriptedDownloads feeds one stream at a time, so this one ends before the next round
            // opens another.
            downloads.end();
        }
    }
}

// Follows one transfer through start, pause, resume, completion and report, then starts over. The
// transfer id links the steps: it stays the same across the pause and changes with the new
// download.
TEST_F(ActionHarness, APeerDownloadCarriesTheConsentAndResumesWithoutAskingAgain)
{
    make(remoteFile());
    press();
    ASSERT_EQ(action->phase(), Phase::downloading);
    EXPECT_EQ(suggestedNames, QStringList{QStringLiteral("研究报告.pdf")});
    ASSERT_EQ(peerStarts.size(), 1u);
    const P2PFileDownloadArgs first = peerStarts.front();   // a copy: more starts follow
    ASSERT_TRUE(first.transferConsent.has_value());
    const auto& consent = *first.transferConsent;
    EXPECT_EQ(consent.schema_version(), 2u);
    EXPECT_EQ(consent.decision(), lan::P2P_FILE_TRANSFER_CONSENT_DECISION_APPROVED);
    // Consent and request must name the same transfer, otherwise the consent would approve
    // something other than what is being fetched.
    EXPECT_EQ(QString::fromStdString(consent.transfer_id()), first.transferId);
    EXPECT_EQ(consent.space_id(), "space-1");
    // The decision time is the declaration's own timestamp from the harness, not the clock at the
    // moment of the start.
    EXPECT_EQ(consent.decided_at_unix_ms(), 1700000000123);
    EXPECT_EQ(consent.provider_peer_ids_size(), 2);
    EXPECT_EQ(consent.file_content_route_id().digest(), digest('\x0f'));
    EXPECT_EQ(consent.lawful_use_declaration().basis(), lan::P2P_FILE_LAWFUL_USE_BASIS_LICENSED);
    ASSERT_TRUE(first.chatReference.has_value());
    EXPECT_EQ(first.chatReference->message_id(), "m1");
    EXPECT_TRUE(first.chatReference->file().has_remote());
    EXPECT_EQ(first.permissionProfile.built_in(), brivanta::facade::llm::AGENT_BUILT_IN_PERMISSION_PROFILE_STANDARD);

    auto reserved = progressOf(lan::P2P_FILE_DOWNLOAD_PHASE_TRANSFERRING);
    reserved.downloadedBytes = 40;
    reserved.totalBytes = 100;
    reserved.billing.emplace().set_kind(lan::P2P_FILE_DOWNLOAD_BILLING_NOTICE_KIND_RESERVED);
    downloads.send(reserved);
    downloads.send(reserved);   // the same kind again: announced once
    EXPECT_EQ(published.infos.size(), 1);
    EXPECT_EQ(action->mainButton()->toolTip(), QStringLiteral("暂停下载"));

    press();   // pause
    EXPECT_EQ(action->phase(), Phase::paused);
    // Pausing drops the stream altogether instead of holding it open, so the resume below has to
    // show up as a second start.
    EXPECT_FALSE(downloads.live());
    EXPECT_FALSE(action->hasSubscription());

    press();   // resume: same path, same transfer, no dialog
    EXPECT_EQ(action->phase(), Phase::downloading);
    EXPECT_EQ(suggestedNames.size(), 1);
    EXPECT_EQ(lawfulUseAsked, 1);
    ASSERT_EQ(peerStarts.size(), 2u);
    EXPECT_EQ(peerStarts[1].transferId, first.transferId);
    EXPECT_EQ(peerStarts[1].destinationPath, first.destinationPath);
    downloads.send(reserved);
    // The kind stays marked as announced across the pause because the transfer is the same, so the
    // count remains 1.
    EXPECT_EQ(published.infos.size(), 1);

    auto done = progressOf(lan::P2P_FILE_DOWNLOAD_PHASE_COMPLETED, false, {}, {QStringLiteral("peer-x")});
    downloads.send(done);
    EXPECT_EQ(action->phase(), Phase::completed);
    // The button is looked up with the id saved from the first start, since completion clears the
    // action's own.
    auto* report = action->findChild<QToolButton*>(MCPDebugKeys::fileReportEntry(first.transferId));
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->isVisibleTo(action));
    report->click();
    EXPECT_EQ(reportsOpened, QStringList{first.transferId + QStringLiteral(":peer-x")});

    // Starting over is a new transfer: the declaration and notices come again.
    press();
    EXPECT_EQ(lawfulUseAsked, 2);
    ASSERT_EQ(peerStarts.size(), 3u);
    EXPECT_NE(peerStarts[2].transferId, first.transferId);
    // Announced kinds are remembered per transfer. The same notice on a new transfer counts again,
    // taking the total from 1 to 2.
    downloads.send(reserved);
    EXPECT_EQ(published.infos.size(), 2);
}

TEST_F(ActionHarness, ALanFileNeedsNoDeclarationAndAReportNeedsPeers)
{
    make(lanSharedFile());
    press();
    EXPECT_EQ(lawfulUseAsked, 0);
    ASSERT_EQ(lanStarts.size(), 1);
    EXPECT_EQ(lanStarts[0].first, *savePath);
    downloads.send(progressOf(lan::P2P_FILE_DOWNLOAD_PHASE_COMPLETED));
    EXPECT_EQ(action->phase(), Phase::completed);
    // The completed event named no provider peers, so there is nobody to report and no button may
    // exist. The second half of the recorded start is the transfer id.
    EXPECT_EQ(action->findChild<QToolButton*>(MCPDebugKeys::fileReportEntry(lanStarts[0].second)), nullptr);
}

TEST_F(ActionHarness, ApprovalRequestsAreAnsweredAndTheStreamDecidesWhatFollows)
{
    for (auto choice : {lan::P2P_FILE_DOWNLOAD_APPROVAL_DECISION_APPROVED, lan::P2P_FILE_DOWNLOAD_APPROVAL_DECISION_DENIED}) {
        SCOPED_TRACE(choice);
        decisions.clear();
        // The acknowledgement follows the choice, true when approved and false when denied, so a
        // value taken from anywhere but the dialog's answer would fail in one of the two runs.
        approvalChoice = {choice, choice == lan::P2P_FILE_DOWNLOAD_APPROVAL_DECISION_APPROVED};
        make(remoteFile());
        press();
        auto waiting = progressOf(lan::P2P_FILE_DOWNLOAD_PHASE_WAITING_FOR_APPROVAL);
        waiting.approvalRequest = approvalRequest("a1");
        downloads.send(waiting);
        // Dialog and decision are both answered inside send(), so the record is complete without
        // pumping events.
        ASSERT_EQ(decisions.size(), 1u);
        EXPECT_EQ(decisions[0].decision, choice);
        EXPECT_EQ(decisions[0].approvalId, "a1");
        EXPECT_EQ(decisions[0].spaceId, QStringLiteral("space-1"));
        EXPECT_EQ(decisions[0].acknowledged, approvalChoice.locationRiskAcknowledged);
        EXPECT_FALSE(action->pendingApproval().has_value());
        // Submitting a decision clears the request but does not move the phase, not even for a
        // denial. The action waits for the stream: transferring leads to downloading, failed to
        // failed.
        EXPECT_EQ(action->phase(), Phase::waitingApproval);
        if (choice == lan::P2P_FILE_DOWNLOAD_APPROVAL_DECISION_APPROVED) {
            downloads.send(progressOf(lan::P2P_FILE_DOWNLOAD_PHASE_TRANSFERRING));
            EXPECT_EQ(action->phase(), Phase::downloading);
        } else {
            downloads.send(progressOf(lan::P2P_FILE_DOWNLOAD_PHASE_FAILED, false, QStringLiteral("已拒绝接收")));
            EXPECT_EQ(action->phase(), Phase::failed);
        }
        delete action;
        // Only the approved run is still live here. In the denied run the failed event has already
        // made the action drop its stream.
        if (downloads.live())
            downloads.end();   // the released transfer ends before the next one opens
    }
}

// A refused submission must not lose the request: nothing would then be left to answer while the
// stream still waits. The error is published and the request stays reachable through a button.
TEST_F(ActionHarness, AFailedDecisionKeepsTheRequestBehindTheApprovalButton)
{
    decideFails = true;
    make(remoteFile());
    press();
    auto waiting = progressOf(lan::P2P_FILE_DOWNLOAD_PHASE_WAITING_FOR_APPROVAL);
    waiting.approvalRequest = approvalRequest("a1");
    downloads.send(waiting);
    ASSERT_TRUE(action->pendingApproval().has_value());
    ASSERT_EQ(published.errors.size(), 1);
    EXPECT_TRUE(published.errors[0].startsWith(QStringLiteral("审批结果提交失败：")));
    auto* pending = action->findChild<QToolButton*>(QStringLiteral("rag-p2p-approval-pending"));
    ASSERT_NE(pending, nullptr);
    EXPECT_TRUE(pending->isVisibleTo(action));
    EXPECT_TRUE(pending->isEnabled());

    // The service reads this flag at each call, so the same action can succeed on a second try.
    // The click opens the dialog again, making two questions, but only the accepted answer is
    // recorded, making one decision.
    decideFails = false;
    pending->click();
    EXPECT_EQ(approvalsAsked.size(), 2u);
    EXPECT_EQ(decisions.size(), 1u);
    EXPECT_FALSE(action->pendingApproval().has_value());
    EXPECT_FALSE(pending->isVisibleTo(action));
}

// The answer given for a1 must not be applied to a2. While a1's dialog is open the stream delivers
// a2, so when the approval of a1 comes back it is dropped: no decision is sent and a2 stays
// pending.
TEST_F(ActionHarness, ARequestReplacedWhileTheDialogIsOpenWaitsForItsOwnAnswer)
{
    make(remoteFile());
    press();
    auto second = progressOf(lan::P2P_FILE_DOWNLOAD_PHASE_WAITING_FOR_APPROVAL);
    second.approvalRequest = approvalRequest("a2");
    whileApprovalOpen = [&] {
        whileApprovalOpen = nullptr;
        downloads.send(second);
    };
    auto first = progressOf(lan::P2P_FILE_DOWNLOAD_PHASE_WAITING_FOR_APPROVAL);
    first.approvalRequest = approvalRequest("a1");
    downloads.send(first);
    EXPECT_EQ(approvalsAsked, std::vector<std::string>{"a1"});   // the second did not open a dialog
    EXPECT_TRUE(decisions.empty());
    ASSERT_TRUE(action->pendingApproval().has_value());
    EXPECT_EQ(action->pendingApproval()->approval_id(), "a2");
}

TEST_F(ActionHarness, ABadSpaceIdPausesBeforeAnyCall)
{
    // The leading blank makes the peer service throw before it records a start. The action turns
    // that into a paused phase and one error, without passing on the exception's own text.
    make(remoteFile(1, " space-1"));
    press();
    EXPECT_EQ(action->phase(), Phase::paused);
    EXPECT_TRUE(peerStarts.empty());
    EXPECT_EQ(published.errors.size(), 1);
    EXPECT_FALSE(published.errors[0].contains(QStringLiteral("Space ID")));   // the public text only
}

TEST_F(ActionHarness, LeavingTheScreenLetsTheDownloadRun)
{
    make(lanFile());
    press();
    ASSERT_TRUE(downloads.live());
    delete action;
    // Deleting the action must not cancel the stream as a pause does: cancelling would have
    // cleared the live flag.
    EXPECT_TRUE(downloads.live());
    downloads.send(lan::P2P_FILE_DOWNLOAD_PHASE_TRANSFERRING, 5, 10);   // nobody listens; nothing breaks
    downloads.send(lan::P2P_FILE_DOWNLOAD_PHASE_COMPLETED, 10, 10);
    downloads.end();
    // Even the completed event goes unannounced, because the action that would have published it
    // is gone.
    EXPECT_EQ(published.total(), 0);
}

TEST(ReferenceFileActionNames, SafeNamesAndDownloadIdentities)
{
    // Surrounding blanks are removed, and a name with nothing left becomes "download". Each
    // forbidden character is replaced by one underscore, not removed, so "<>|" gives three
    // underscores and does not reach the fallback.
    const std::vector<std::pair<QString, QString>> names = {
        {QStringLiteral("  report.pdf "), QStringLiteral("report.pdf")},
        {QStringLiteral("   "), QStringLiteral("download")},
        {QStringLiteral("a/b\\c:d*e?f\"g<h>i|j"), QStringLiteral("a_b_c_d_e_f_g_h_i_j")},
        {QStringLiteral("<>|"), QStringLiteral("___")},
    };
    for (const auto& [name, safe] : names)
        EXPECT_EQ(RAGReferenceFileAction::safeFileName(name), safe) << name.toStdString();

    EXPECT_EQ(RAGReferenceFileAction::downloadDebugIdentity(localFile()), QStringLiteral("local-kb1-f1"));
    EXPECT_EQ(RAGReferenceFileAction::downloadDebugIdentity(lanFile()), QStringLiteral("lan-peer-a-kb-a-rec-1"));
    EXPECT_EQ(RAGReferenceFileAction::downloadDebugIdentity(lanSharedFile()),
        QStringLiteral("lan-shared-peer-b-share-1-") + QString(QStringLiteral("ab")).repeated(32)
            + QStringLiteral("-docs/plan.md"));
    // The digest is written as lower-case hex with leading zeros kept: the byte 0x0f becomes "0f",
    // and 32 of them give 64 characters.
    EXPECT_EQ(RAGReferenceFileAction::downloadDebugIdentity(remoteFile()),
        QStringLiteral("1-1-") + QString(QStringLiteral("0f")).repeated(32));
}

struct NoticeCase {
    lan::P2PFileDownloadBillingNoticeKind kind;
    // Decides where the amount goes: true puts it in the billing result as both the reserved and
    // the charged amount, false in the released amount.
    bool withResult;
    std::int64_t amount;
    const char* text;   // null: not announced
};

// A missing amount and a zero amount are different things. Without a billing result, the reserved
// and charged-once texts show a dash, while a released amount of 0 is printed as 0.
TEST(BillingNotices, EachKindHasItsTextAndAmount)
{
    const std::vector<NoticeCase> cases = {
        {lan::P2P_FILE_DOWNLOAD_BILLING_NOTICE_KIND_RESERVED, true, 30, "已预留 30 积分；仅首次有效数据读取会完成扣费"},
        {lan::P2P_FILE_DOWNLOAD_BILLING_NOTICE_KIND_RESERVED, false, 0, "已预留 — 积分；仅首次有效数据读取会完成扣费"},
        {lan::P2P_FILE_DOWNLOAD_BILLING_NOTICE_KIND_ZERO_PRICE_OPENED, false, 0,
            "本次Quelta共享网络文件下载价格为 0 积分，未预留积分"},
        {lan::P2P_FILE_DOWNLOAD_BILLING_NOTICE_KIND_CHARGED_ONCE, true, 12000,
            "已扣除 12000 积分；本次Quelta共享网络文件下载续传不会重复扣费"},
        {lan::P2P_FILE_DOWNLOAD_BILLING_NOTICE_KIND_CHARGED_ONCE, false, 0,
            "已扣除 — 积分；本次Quelta共享网络文件下载续传不会重复扣费"},
        {lan::P2P_FILE_DOWNLOAD_BILLING_NOTICE_KIND_ZERO_PRICE_ACTIVATED, false, 0,
            "已开始传输；本次Quelta共享网络文件下载为 0 积分"},
        {lan::P2P_FILE_DOWNLOAD_BILLING_NOTICE_KIND_REPLAYED_NO_ADDITIONAL_CHARGE, false, 0,
            "已确认本次Quelta共享网络文件下载的既有扣费，重放或续传未重复扣费"},
        {lan::P2P_FILE_DOWNLOAD_BILLING_NOTICE_KIND_RELEASED, false, 8, "下载未进入有效数据传输，已释放 8 预留积分"},
        {lan::P2P_FILE_DOWNLOAD_BILLING_NOTICE_KIND_RELEASED, false, 0, "下载未进入有效数据传输，已释放 0 预留积分"},
        {lan::P2P_FILE_DOWNLOAD_BILLING_NOTICE_KIND_EMPTY_FILE_RELEASED, false, 5, "来源文件为空，已释放 5 预留积分"},
        {lan::P2P_FILE_DOWNLOAD_BILLING_NOTICE_KIND_COMPLETED_RECOVERY_NO_ADDITIONAL_CHARGE, false, 0,
            "已恢复完成的Quelta共享网络文件下载，未重复扣费"},
        {lan::P2P_FILE_DOWNLOAD_BILLING_NOTICE_KIND_UNSPECIFIED, true, 3, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        lan::P2PFileDownloadBillingNotice notice;
        notice.set_kind(c.kind);
        if (c.withResult) {
            // The mutable accessor creates the billing result, and its presence is what turns the
            // dash into a number, such as 30 in the first case.
            notice.mutable_billing_result()->set_reserved_amount(c.amount);
            notice.mutable_billing_result()->set_charged_amount(c.amount);
        } else {
            notice.set_released_amount(c.amount);
        }
        const auto shown = P2PFileBillingNoticePresentation::fromNotice(notice);
        // The unspecified kind carries an amount of 3 and must still give no text, so it is the
        // kind, not the amount, that decides whether a notice is shown.
        ASSERT_EQ(shown.has_value(), c.text != nullptr);
        if (shown) {
            EXPECT_EQ(shown->text(), QString::fromUtf8(c.text));
        }
    }
}

} // namespace
} // namespace tolvane::test
