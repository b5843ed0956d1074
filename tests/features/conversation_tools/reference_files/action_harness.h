/*
 * Backs the services of a cited-file action with scripted answers and records what the action
 * asked for. services() builds lambdas over the fixture's fields, make() hands them to a new
 * action, and press() starts the flow. Both download services open the one ScriptedDownloads,
 * through which the test then pushes progress, an end or an error. Answers have to be set before
 * the press that uses them, and the records grow until a test clears them.
 */
#pragma once

// A cited-file action over scripted services: the local copy, the save dialog's answer, the
// lawful-use and approval dialogs' answers, and download streams the test feeds by hand.

#include "reference_files_fixture.h"

#include "features/conversation_tools/reference_files/action/rag_reference_file_action.h"

#include <QToolButton>

#include <stdexcept>

namespace tolvane::test {

namespace lan = brivanta::facade::lan_share;

// One download stream at a time, fed by the test.
class ScriptedDownloads {
public:
    // The stream's start function captures this, so this object must outlive the stream. A second
    // start overwrites handlers_, which is why two streams cannot be fed at once.
    std::unique_ptr<P2PFileDownloadStream> open()
    {
        return std::make_unique<P2PFileDownloadStream>([this](P2PFileDownloadStream::Handlers handlers) {
            handlers_ = std::move(handlers);
            live_ = true;
            ++opened;
            // Only this function clears live_. end() and fail() leave it alone, so live() turning
            // false shows that the stream itself was let go.
            return std::function<void()>([this] { live_ = false; });
        });
    }

    bool live() const { return live_; }
    void send(lan::P2PFileDownloadPhase phase, std::int64_t downloaded = 0, std::int64_t total = 0)
    {
        P2PFileDownloadProgress progress;
        progress.phase = phase;
        progress.downloadedBytes = downloaded;
        progress.totalBytes = total;
        send(progress);
    }
    void send(const P2PFileDownloadProgress& progress)
    {
        // ASSERT_TRUE returns from this helper only: sending to a stopped stream records a failure
        // while the test body goes on.
        ASSERT_TRUE(live_);
        handlers_.onProgress(progress);
    }
    void end()
    {
        ASSERT_TRUE(live_);
        handlers_.onDone();
    }
    void fail(std::exception_ptr error)
    {
        ASSERT_TRUE(live_);
        handlers_.onError(error);
    }

    int opened = 0;

private:
    P2PFileDownloadStream::Handlers handlers_;
    bool live_ = false;
};

// The time is a parameter so that a test can follow it into the consent, which must carry the same
// value.
inline lan::P2PFileLawfulUseDeclaration declarationAt(std::int64_t when)
{
    lan::P2PFileLawfulUseDeclaration declaration;
    declaration.set_schema_version(1);
    declaration.set_basis(lan::P2P_FILE_LAWFUL_USE_BASIS_LICENSED);
    declaration.set_declared_at_unix_ms(when);
    return declaration;
}

// The transfer id is derived from the approval id, "a1" giving "t-a1", and is unrelated to the id
// of the action under test.
inline lan::P2PFileDownloadApprovalRequest approvalRequest(const std::string& id)
{
    lan::P2PFileDownloadApprovalRequest request;
    request.set_approval_id(id);
    request.set_transfer_id("t-" + id);
    request.set_request_sha256(digest('\x42'));
    request.set_expected_size_bytes(5 * 1024 * 1024);
    return request;
}

// One accepted decision. A refused one throws before it is recorded, so the list counts successes
// only.
struct SentDecision {
    lan::P2PFileDownloadApprovalDecision decision;
    std::string approvalId;
    QString spaceId;
    bool acknowledged;
};

class ActionHarness : public ReferenceFilesTest {
protected:
    void TearDown() override
    {
        // A transfer the test left running ends here: a stream that the action released to run
        // on is freed once it ends, not kept for a node agent that never answers.
        if (downloads.live())
            downloads.end();
        ReferenceFilesTest::TearDown();
    }

    // The lambdas capture this and read the fields when called. Changing savePath or decideFails
    // between two presses therefore changes the next answer of the same action.
    ReferenceFileActionServices services()
    {
        ReferenceFileActionServices s;
        s.resolveLocal = [this](ReferenceFile, QString, QString) -> QCoro::Task<QString> {
            ++resolveCalls;
            // Thrown inside a coroutine, so the caller meets the error when it awaits the task,
            // not at the call.
            if (resolveFails)
                throw std::runtime_error("resolve refused");
            co_return QString(localCopy);   // a copy: GCC 12 moves from a named member here
        };
        s.revealInExplorer = [this](QString path) -> QCoro::Task<bool> {
            revealed.append(path);
            co_return revealWorks;
        };
        s.pickSavePath = [this](QWidget*, QString suggested) -> QCoro::Task<std::optional<QString>> {
            suggestedNames.append(suggested);
            co_return std::optional<QString>(savePath);
        };
        s.downloadLAN = [this](QString path, ReferenceFile, QString, QString, QString transferId, bool overwrite) {
            lanStarts.append({path, transferId});
            lanOverwrites.append(overwrite);
            return downloads.open();
        };
        s.downloadPeer = [this](P2PFileDownloadArgs args) {
            // Throws directly from the call, before the start is recorded or a stream opened: "
            // space-1" differs from its trimmed form, so peerStarts stays empty.
            if (args.spaceId.isEmpty() || args.spaceId != args.spaceId.trimmed())
                throw std::invalid_argument("Space ID 必须非空且不能包含首尾空白");
            peerStarts.push_back(args);
            return downloads.open();
        };
        s.decideApproval = [this](lan::P2PFileDownloadApprovalDecision decision,
                               lan::P2PFileDownloadApprovalRequest request, QString spaceId,
                               bool acknowledged) -> QCoro::Task<void> {
            if (decideFails)
                throw std::runtime_error("decision refused");
            decisions.push_back({decision, request.approval_id(), spaceId, acknowledged});
            co_return;
        };
        s.confirmLawfulUse = [this](QWidget*, QString) -> QCoro::Task<std::optional<lan::P2PFileLawfulUseDeclaration>> {
            ++lawfulUseAsked;
            co_return std::optional<lan::P2PFileLawfulUseDeclaration>(declaration);
        };
        s.askApproval = [this](QWidget*, QString, lan::P2PFileDownloadApprovalRequest request)
            -> QCoro::Task<P2PFileApprovalChoice> {
            approvalsAsked.push_back(request.approval_id());
            // Runs before the dialog's answer is returned, so a test can send a newer request
            // while this one is still open.
            if (whileApprovalOpen)
                whileApprovalOpen();
            co_return P2PFileApprovalChoice(approvalChoice);
        };
        s.openReport = [this](QWidget*, QStringList peers, QString transferId) {
            reportsOpened.append(transferId + QLatin1Char(':') + peers.join(QLatin1Char(',')));
        };
        s.feedback = &feedback;
        return s;
    }

    // Only the pointer is replaced. An earlier action is not deleted here, so a test that needs it
    // gone deletes it first.
    RAGReferenceFileAction* make(ReferenceFile file, QString messageId = QStringLiteral("m1"),
        QString threadId = QStringLiteral("t1"))
    {
        action = new RAGReferenceFileAction(std::move(file), threadId, messageId, services(), placed.view());
        action->show();
        return action;
    }

    void press() { action->mainButton()->click(); }
    bool settled() const { return !action->isBusy() || action->phase() == RAGReferenceFileAction::Phase::downloading; }

    RAGReferenceFileAction* action = nullptr;
    ScriptedDownloads downloads;
    // Empty means that no local copy was found: a LAN or peer file then goes on to the save
    // dialog, while a local file fails.
    QString localCopy;
    bool resolveFails = false;
    bool revealWorks = true;
    // No value stands for a cancelled save dialog; declaration below works the same way for the
    // lawful-use dialog.
    std::optional<QString> savePath = QStringLiteral("/tmp/reference_files_test/out.bin");
    std::optional<lan::P2PFileLawfulUseDeclaration> declaration = declarationAt(1700000000123);
    P2PFileApprovalChoice approvalChoice{lan::P2P_FILE_DOWNLOAD_APPROVAL_DECISION_APPROVED, false};
    bool decideFails = false;
    std::function<void()> whileApprovalOpen;

    int resolveCalls = 0;
    int lawfulUseAsked = 0;
    QStringList revealed;
    QStringList suggestedNames;
    QList<QPair<QString, QString>> lanStarts;
    QList<bool> lanOverwrites;   // the replace answer each LAN start carried
    std::vector<P2PFileDownloadArgs> peerStarts;
    std::vector<std::string> approvalsAsked;
    std::vector<SentDecision> decisions;
    QStringList reportsOpened;
};

} // namespace tolvane::test
