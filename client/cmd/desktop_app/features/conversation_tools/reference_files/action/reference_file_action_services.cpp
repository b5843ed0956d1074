/*
 * Fills the service struct with lambdas that pass their by-value arguments on to the app's
 * services and dialogs, with no logic of their own. The struct's one piece of shared state is the
 * address of the feedback notifier, so copies of the struct stay valid only as long as that
 * notifier lives.
 */
#include "features/conversation_tools/reference_files/action/reference_file_action_services.h"

#include "features/conversation_tools/reference_files/action/save_source_file_dialog.h"
#include "features/conversation_tools/reference_files/dialogs/file_report_dialog.h"
#include "features/conversation_tools/reference_files/dialogs/p2p_file_approval_dialog.h"
#include "features/conversation_tools/reference_files/dialogs/p2p_file_lawful_use_dialog.h"
#include "features/conversation_tools/reference_files/service/reference_file_service.h"

#include "core/async/guarded_launch.h"
#include "core/file/utils/file_utils_service.h"

#include <QPointer>

namespace tolvane {

namespace {

// Gives the approval hook its plain void task. Whatever the call yields is dropped, so the caller
// learns only that it finished or, through a rethrown exception, that it failed.
QCoro::Task<void> sendApprovalDecision(lan::P2PFileDownloadApprovalDecision decision,
    lan::P2PFileDownloadApprovalRequest request, QString spaceId, bool acknowledged)
{
    // Kept as a named local so that it lives in this coroutine's frame until the await is over.
    auto call = P2PFileDownloadService::instance().decideApproval(decision, std::move(request), std::move(spaceId),
        acknowledged);
    co_await call;
}

} // namespace

ReferenceFileActionServices ReferenceFileActionServices::live(AppFeedbackNotifier& feedback)
{
    ReferenceFileActionServices services;
    services.resolveLocal = [](ReferenceFile file, QString messageId, QString threadId) {
        return ReferenceFileService::instance().resolveLocal(std::move(file), std::move(messageId), std::move(threadId));
    };
    services.revealInExplorer = [](QString path) { return FileUtilsService::instance().revealInExplorer(std::move(path)); };
    // The raw parent is wrapped in a QPointer here because the window may be destroyed while the
    // save dialog is open.
    services.pickSavePath = [](QWidget* parent, QString suggestedName) {
        return pickSourceFileSavePath(QPointer<QWidget>(parent), std::move(suggestedName));
    };
    services.downloadLAN = [](QString destinationPath, ReferenceFile file, QString messageId, QString threadId,
                               QString transferId, bool overwriteExisting) {
        return ReferenceFileService::instance().downloadLAN(std::move(destinationPath), std::move(file),
            std::move(messageId), std::move(threadId), std::move(transferId), overwriteExisting);
    };
    // A plain function and not a coroutine, so an exception thrown by the download call reaches
    // the caller on the spot.
    services.downloadPeer = [](P2PFileDownloadArgs args) {
        return P2PFileDownloadService::instance().download(std::move(args));
    };
    services.decideApproval = [](lan::P2PFileDownloadApprovalDecision decision,
                                  lan::P2PFileDownloadApprovalRequest request, QString spaceId, bool acknowledged) {
        return sendApprovalDecision(decision, std::move(request), std::move(spaceId), acknowledged);
    };
    services.confirmLawfulUse = [](QWidget* parent, QString fileName) {
        return showP2PFileLawfulUseDialog(parent, std::move(fileName));
    };
    services.askApproval = [](QWidget* parent, QString fileName, lan::P2PFileDownloadApprovalRequest request) {
        return showP2PFileApprovalDialog(parent, std::move(fileName), std::move(request));
    };
    // The hook returns nothing, so the dialog's task is launched on its own and its result is
    // dropped. With a blank transfer id or no usable peer id, no dialog opens and the caller is
    // not told.
    services.openReport = [feedback = &feedback](QWidget* parent, QStringList peers, QString transferId) {
        launchGuarded(showFileReportDialog(parent, *feedback, std::move(peers), std::move(transferId)));
    };
    services.feedback = &feedback;
    return services;
}

} // namespace tolvane
