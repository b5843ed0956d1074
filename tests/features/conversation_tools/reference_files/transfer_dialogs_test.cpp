// The lawful-use, approval and report dialogs as the user meets them, and screenshots of the
// action in its main phases.

#include "action_harness.h"

#include "features/conversation_tools/reference_files/dialogs/file_report_dialog.h"
#include "features/conversation_tools/reference_files/dialogs/p2p_file_approval_dialog.h"
#include "features/conversation_tools/reference_files/dialogs/p2p_file_lawful_use_dialog.h"

#include "tests/features/llm/fake_agent_channel.h"
#include "testing/fake_llm/fake_support_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tolvane::test {
namespace {

// Looks a widget up by object name anywhere below root, since findChild searches recursively. The
// result is null when no widget has both that name and type W, so the tests assert on it where
// they dereference it later, and compare with null to show that a control was not built.
template <class W = QWidget>
W* child(QWidget* root, const char* key)
{
    return root->findChild<W*>(QString::fromLatin1(key));
}

// The whole label text must match, so a sentence that merely contains the text does not count.
// Hidden labels are searched too, because findChildren ignores visibility.
bool showsText(QWidget* root, const QString& text)
{
    for (auto* label : root->findChildren<QLabel*>()) {
        if (label->text() == text)
            return true;
    }
    return false;
}

// Approval hangs on five things at once: a chosen basis and four ticked statements. The test
// reaches the enabled state from both sides and then checks that the click turns the widgets into
// a filled-in declaration.
TEST_F(ReferenceFilesTest, TheDeclarationNeedsABasisAndEveryStatement)
{
    auto* dialog = new P2PFileLawfulUseDialog(placed.view(), QStringLiteral("研究报告.pdf"));
    dialog->show();
    auto* approve = child<QPushButton>(dialog, "rag-p2p-transfer-consent-approve");
    auto* basis = child<QComboBox>(dialog, "rag-p2p-lawful-use-basis");
    ASSERT_NE(approve, nullptr);
    ASSERT_NE(basis, nullptr);
    // The names are kept in an array so that one statement can be taken back by index further
    // down; rows[2] is the cross-node confirmation.
    const char* rows[] = {"rag-p2p-lawful-access-confirmation", "rag-p2p-no-redistribution-confirmation",
        "rag-p2p-cross-node-confirmation", "rag-p2p-audit-confirmation"};
    EXPECT_FALSE(approve->isEnabled());
    shoot(QStringLiteral("lawful_use"));
    for (const char* row : rows)
        child<QCheckBox>(dialog, row)->setChecked(true);
    EXPECT_FALSE(approve->isEnabled());   // no basis yet
    // Index 4 is the entry that must come out as ENTERPRISE_AUTHORIZATION in the declaration
    // below.
    basis->setCurrentIndex(4);
    EXPECT_TRUE(approve->isEnabled());
    // Clearing one box of four while the basis stands has to disable the button again, so the
    // state is worked out on each change and does not latch once it has been reached.
    child<QCheckBox>(dialog, rows[2])->setChecked(false);
    EXPECT_FALSE(approve->isEnabled());
    child<QCheckBox>(dialog, rows[2])->setChecked(true);

    approve->click();
    // An empty answer would make the dereference on the next line undefined, hence the ASSERT.
    ASSERT_TRUE(dialog->answered().has_value());
    const auto& declaration = *dialog->answered();
    EXPECT_EQ(declaration.basis(), lan::P2P_FILE_LAWFUL_USE_BASIS_ENTERPRISE_AUTHORIZATION);
    EXPECT_EQ(declaration.statement_id(), "p2p-file-download-lawful-use");
    EXPECT_EQ(declaration.schema_version(), 1u);
    EXPECT_EQ(declaration.statement_version(), 1u);
    EXPECT_FALSE(declaration.statement_locale().empty());
    EXPECT_TRUE(declaration.lawful_access_confirmed() && declaration.no_unauthorized_redistribution_confirmed()
        && declaration.cross_node_transfer_understood() && declaration.audit_record_understood());
    // The time comes from the running clock, so the test can ask only that it was filled in.
    EXPECT_GT(declaration.declared_at_unix_ms(), 0);
}

TEST_F(ReferenceFilesTest, RefusingTheDeclarationAnswersNothing)
{
    // The task is held unfinished while the dialog is found and clicked. Waiting for it here would
    // hang, as nobody would press the button.
    auto asked = showP2PFileLawfulUseDialog(placed.view(), QStringLiteral("a.pdf"));
    P2PFileLawfulUseDialog* dialog = nullptr;
    // The lambda both tests and assigns: once pumpUntil succeeds, dialog points at the widget the
    // call opened.
    ASSERT_TRUE(pumpUntil([&] { return (dialog = placed.view()->window()->findChild<P2PFileLawfulUseDialog*>()) != nullptr; }));
    child<QPushButton>(dialog, "rag-p2p-transfer-consent-reject")->click();
    EXPECT_FALSE(testing::waitForTask(std::move(asked)).has_value());
}

// One request goes through two dialogs: first with a manual decision that demands an
// acknowledgement, then with an allowed transfer that has no such box.
TEST_F(ReferenceFilesTest, ManualApprovalNeedsTheRiskAcknowledgement)
{
    test::allowShownData({QStringLiteral("下载"), QStringLiteral("研究报告")});
    auto request = approvalRequest("a1");
    request.set_destination_path("/home/u/下载/研究报告.pdf");
    // preflight points into request, so the edits made for the second dialog change the same
    // message and leave its other fields as they were set here.
    auto* preflight = request.mutable_compliance_preflight();
    preflight->set_route_kind(lan::TRANSFER_ROUTE_KIND_DHT_P2P_RELAY);
    preflight->mutable_receiver_location()->set_country_code("CN");
    preflight->set_decision(lan::CROSS_BORDER_DECISION_REQUIRE_MANUAL_APPROVAL);
    auto* dialog = new P2PFileApprovalDialog(placed.view(), QStringLiteral("研究报告.pdf"), request);
    dialog->show();
    EXPECT_TRUE(showsText(dialog, QStringLiteral("Quelta共享网络中转")));
    EXPECT_TRUE(showsText(dialog, QStringLiteral("暂时无法可靠确认")));   // no provider country code
    EXPECT_TRUE(showsText(dialog, QStringLiteral("CN")));
    // No size is set in this test; the 5.0 MB shown is the formatted size that approvalRequest
    // brings along.
    EXPECT_TRUE(showsText(dialog, QStringLiteral("5.0 MB")));
    auto* approve = child<QPushButton>(dialog, "rag-p2p-approval-approve");
    auto* acknowledgement = child<QCheckBox>(dialog, "rag-p2p-approval-risk-acknowledgement");
    ASSERT_NE(acknowledgement, nullptr);
    EXPECT_FALSE(approve->isEnabled());
    shoot(QStringLiteral("approval_manual"));
    acknowledgement->setChecked(true);
    approve->click();
    EXPECT_EQ(dialog->choice().decision, lan::P2P_FILE_DOWNLOAD_APPROVAL_DECISION_APPROVED);
    // The choice carries the acknowledgement beside the decision, so a manual approval can be told
    // from a plain one.
    EXPECT_TRUE(dialog->choice().locationRiskAcknowledged);

    // Without a manual decision: no risk box, approve at once, nothing acknowledged.
    preflight->set_decision(lan::CROSS_BORDER_DECISION_ALLOW);
    preflight->set_route_kind(lan::TRANSFER_ROUTE_KIND_THIRD_PARTY_STORAGE);
    auto asked = showP2PFileApprovalDialog(placed.view(), QStringLiteral("b.pdf"), request);
    P2PFileApprovalDialog* plain = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        // The first dialog was created under the same view and may still be found there. Asking
        // for a visible dialog without manual approval picks out the second one, where a bare
        // findChild could return either.
        for (auto* d : placed.view()->window()->findChildren<P2PFileApprovalDialog*>())
            if (d->isVisible() && !d->requiresManualApproval())
                plain = d;
        return plain != nullptr;
    }));
    // Null means the box does not exist in this dialog, which is stronger than its being hidden.
    EXPECT_EQ(child<QCheckBox>(plain, "rag-p2p-approval-risk-acknowledgement"), nullptr);
    EXPECT_TRUE(showsText(plain, QStringLiteral("远程来源")));
    EXPECT_TRUE(child<QPushButton>(plain, "rag-p2p-approval-approve")->isEnabled());
    plain->finishWith(std::nullopt);   // closed without a choice: a refusal
    const auto choice = testing::waitForTask(std::move(asked));
    // A dismissed approval still yields a choice, with DENIED in it, whereas a refused lawful-use
    // declaration yields an empty optional.
    EXPECT_EQ(choice.decision, lan::P2P_FILE_DOWNLOAD_APPROVAL_DECISION_DENIED);
    EXPECT_FALSE(choice.locationRiskAcknowledged);
}

// Adds a fake support service behind a real channel to the base fixture, so that reports travel
// through GrpcSupportRepository to a server that records them. Members are destroyed in reverse
// order: the repository goes before the channels it was built on, and the service outlives the
// server it was added to.
class FileReportTest : public ReferenceFilesTest {
protected:
    void SetUp() override
    {
        // This override replaces the base version, so the base setup has to be called by hand.
        ReferenceFilesTest::SetUp();
        // The service is registered before the server starts, and the channels connect once there
        // is a running server to reach.
        server.addService(&support);
        server.start();
        channels.connectTo(server);
    }

    FakeSupportService support;
    FakeNodeAgentServer server;
    tolvane::FakeAgentChannel channels;
    GrpcSupportRepository repository{channels};
};

// A blank transfer id, or a peer list with nothing left after trimming, makes the call answer
// false without opening a dialog.
TEST_F(FileReportTest, TheDialogOpensOnlyWithATransferAndAPeer)
{
    EXPECT_FALSE(testing::waitForTask(showFileReportDialog(placed.view(), feedback,
        {QStringLiteral("peer-x")}, QStringLiteral("  "), &repository)));
    EXPECT_FALSE(testing::waitForTask(showFileReportDialog(placed.view(), feedback,
        {QStringLiteral(" "), QString()}, QStringLiteral("t1"), &repository)));
    EXPECT_EQ(placed.view()->window()->findChild<FileReportDialog*>(), nullptr);
    // Ids are trimmed, blanks and repeats dropped, and the order of first appearance kept: " b ",
    // "a", "b" and an empty id become b, a, not the sorted a, b.
    EXPECT_EQ(FileReportDialog::cleanPeerIds({QStringLiteral(" b "), QStringLiteral("a"), QStringLiteral("b"), {}}),
        (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
}

TEST_F(FileReportTest, AReportIsSentForTheChosenPeerAndRetriedWithANewId)
{
    auto reported = showFileReportDialog(placed.view(), feedback,
        {QStringLiteral("peer-x"), QStringLiteral(" peer-y"), QStringLiteral("peer-x")}, QStringLiteral("t1"),
        &repository);
    FileReportDialog* dialog = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (dialog = placed.view()->window()->findChild<FileReportDialog*>()) != nullptr; }));
    auto* provider = child<QComboBox>(dialog, "file_report_provider");
    auto* details = child<QPlainTextEdit>(dialog, "file_report_details");
    auto* submit = child<QPushButton>(dialog, "file_report_submit");
    // Three ids give two entries: " peer-y" is trimmed and the second "peer-x" is a repeat.
    ASSERT_EQ(provider->count(), 2);
    EXPECT_EQ(provider->currentText(), QStringLiteral("peer-x"));
    shoot(QStringLiteral("file_report"));

    details->setPlainText(QStringLiteral("   \n "));
    submit->click();
    // One pass of the event loop gives queued work a chance to run before the absence of a request
    // is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(support.submitFileReport.requests().empty());   // blanks are not a report

    details->setPlainText(QString(4100, QLatin1Char('x')));
    EXPECT_EQ(details->toPlainText().size(), FileReportDialog::kMaxDetailsLength);

    provider->setCurrentIndex(1);
    child<QComboBox>(dialog, "file_report_reason")->setCurrentIndex(2);
    details->setPlainText(QStringLiteral(" 文件含有未授权的内容 "));
    // The first attempt fails at the transport. The dialog must stay open with the button enabled
    // and the text as typed, so the user can simply press again.
    support.submitFileReport.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, ""));
    submit->click();
    ASSERT_TRUE(pumpUntil([&] { return !dialog->isSubmitting() && published.errors.size() == 1; }));
    EXPECT_TRUE(submit->isEnabled());
    EXPECT_EQ(details->toPlainText(), QStringLiteral(" 文件含有未授权的内容 "));

    support::SubmitFileReportResponse created;
    created.mutable_support_case()->set_case_id("case-1");
    support.submitFileReport.pushSuccess(created);
    submit->click();
    EXPECT_TRUE(testing::waitForTask(std::move(reported)));
    const auto sent = support.submitFileReport.requests();
    // Both attempts are recorded, the failed one included; sent[1] is the retry.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].p2p().provider_peer_id(), "peer-y");
    EXPECT_EQ(sent[1].reason(), support::FILE_REPORT_REASON_COPYRIGHT);
    // The spaces at both ends are gone from the request although the edit field still held them
    // after the failure: trimming happens on the way out.
    EXPECT_EQ(sent[1].details(), "文件含有未授权的内容");
    EXPECT_EQ(sent[1].p2p().transfer_id(), "t1");
    // Each press makes its own operation id, even when the report is otherwise the same.
    EXPECT_NE(sent[0].client_operation_id(), sent[1].client_operation_id());
    EXPECT_EQ(published.successes.size(), 1);
}

TEST_F(ActionHarness, ScreenshotsOfTheActionInItsMainPhases)
{
    // The window, and the action alone four times as large to check its faces by eye.
    const auto shootAction = [this](const QString& name) {
        shoot(name);
        const QPixmap face = action->grab();
        // Width and height both grow fourfold, so a 40 by 40 face is saved as 160 by 160. The
        // default scaling does not smooth, which keeps single pixels visible.
        EXPECT_TRUE(saveTestScreenshot(face.scaled(face.size() * 4).toImage(),
            QStringLiteral("reference_files_%1_zoom.png").arg(name)));
    };
    make(remoteFile());
    shootAction(QStringLiteral("action_idle"));
    press();
    downloads.send(lan::P2P_FILE_DOWNLOAD_PHASE_TRANSFERRING, 60, 100);
    // 60 of 100 bytes gives the fraction 0.6.
    EXPECT_DOUBLE_EQ(*action->progress()->fraction(), 0.6);
    shootAction(QStringLiteral("action_downloading"));
    decideFails = true;
    auto waiting = P2PFileDownloadProgress{};
    waiting.phase = lan::P2P_FILE_DOWNLOAD_PHASE_WAITING_FOR_APPROVAL;
    waiting.approvalRequest = approvalRequest("a1");
    downloads.send(waiting);
    shootAction(QStringLiteral("action_waiting_approval"));
    // The same progress object is reused for the last phase, so the approval request is taken out
    // first; otherwise the completed update would still carry it.
    waiting.phase = lan::P2P_FILE_DOWNLOAD_PHASE_COMPLETED;
    waiting.approvalRequest.reset();
    waiting.reportableProviderPeerIds = {QStringLiteral("peer-x")};
    downloads.send(waiting);
    shootAction(QStringLiteral("action_completed"));
}

} // namespace
} // namespace tolvane::test
