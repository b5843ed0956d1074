/*
 * Runs the buttons beside a cited file: find it locally or download it, pause and resume, answer
 * transfer approvals and report a finished transfer. A press leads through startDownload(), which
 * settles the path and any declaration, to openStream(), whose handlers feed onProgress(),
 * onError() and onDone(). phase_ governs what a press or a report may do, and setPhase() redraws
 * the view from the current fields. transferId_, destinationPath_ and transferConsent_ together
 * describe a transfer that can be resumed, so they are kept on pause and partly or wholly cleared
 * when it ends.
 */
#include "features/conversation_tools/reference_files/action/rag_reference_file_action.h"

#include "features/conversation_tools/reference_files/action/download_progress_face.h"
#include "features/conversation_tools/reference_files/dialogs/p2p_file_billing_notice_presentation.h"
#include "features/conversation_tools/reference_files/service/reference_file_service.h"
#include "features/conversation_tools/reference_files/support/reference_files_log.h"

#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/services/public_error_message.h"
#include "core/theme/app_icons.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"

#include <google/protobuf/util/message_differencer.h>

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QUuid>

namespace tolvane {

namespace {

constexpr int kBoxSize = 34;
constexpr int kGlyphSize = 18;
constexpr int kApprovalSpinnerSize = 16;

// Lowercase, two digits for each byte: the bytes 0x0a 0xff become "0aff".
QString hex(const std::string& bytes)
{
    return QString::fromLatin1(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())).toHex());
}

QToolButton* boxButton(const QString& glyph, const QString& tooltip, const QString& key)
{
    auto* button = appIconButton(IconButtonVariant::standard, glyph, tooltip, key);
    button->setFixedSize(kBoxSize, kBoxSize);
    button->setFont(iconFont(kGlyphSize));
    return button;
}

} // namespace

RAGReferenceFileAction::RAGReferenceFileAction(ReferenceFile file, QString threadId, QString messageId,
    ReferenceFileActionServices services, QWidget* parent)
    : QWidget(parent)
    , file_(std::move(file))
    , threadId_(std::move(threadId))
    , messageId_(std::move(messageId))
    , services_(std::move(services))
{
    auto* row = rowLayout(this, {0, 0, 0, 0}, 0);
    row->setSizeConstraint(QLayout::SetMinimumSize);

    main_ = boxButton({}, {}, MCPDebugKeys::ragReferenceDownload(downloadDebugIdentity(file_)));
    face_ = new DownloadProgressFace(main_);
    // Centres the face by hand, as no layout manages it: (34 - 22) / 2 leaves 6 pixels on each
    // side.
    face_->move((kBoxSize - DownloadProgressFace::kSize) / 2, (kBoxSize - DownloadProgressFace::kSize) / 2);
    connect(main_, &QToolButton::clicked, this, [this] { pressMain(); });
    row->addWidget(main_);

    report_ = boxButton(QStringLiteral("outlined_flag"), tolvane::tr(QStringLiteral("support.report.entry")), {});
    connect(report_, &QToolButton::clicked, this, [this] {
        if (services_.openReport)
            services_.openReport(this, reportPeerIds_, reportTransferId_);
    });
    row->addWidget(report_);

    approval_ = boxButton(QStringLiteral("shield"), t("rag.p2p_approval.pending", "等待你的传输审批"),
        QStringLiteral("rag-p2p-approval-pending"));
    approvalSpinner_ = new CircularProgress(kApprovalSpinnerSize, 2, schemeColorOf(&ColorScheme::primary), approval_);
    approvalSpinner_->setAttribute(Qt::WA_TransparentForMouseEvents);
    approvalSpinner_->setFixedSize(kApprovalSpinnerSize, kApprovalSpinnerSize);
    approvalSpinner_->move((kBoxSize - kApprovalSpinnerSize) / 2, (kBoxSize - kApprovalSpinnerSize) / 2);
    connect(approval_, &QToolButton::clicked, this, [this] { launchGuarded([this] { return handleApproval(); }); });
    row->addWidget(approval_);

    // Must come after all the buttons exist, since it touches every one of them.
    refreshView();
}

RAGReferenceFileAction::~RAGReferenceFileAction()
{
    // The transfer outlives the view; its reports find no view and are dropped.
    P2PFileDownloadStream::release(std::move(subscription_));
}

// Builds a readable key from whatever identifies the file for its kind. The order of the tests
// decides when a file meets more than one. A file of none of these kinds uses its content route:
// version 1, epoch 2 and digest byte 0xab give "1-2-ab".
QString RAGReferenceFileAction::downloadDebugIdentity(const ReferenceFile& file)
{
    if (file.isLocal())
        return QStringLiteral("local-") + file.knowledgeBaseId + QLatin1Char('-') + file.fileId;
    if (file.isLANShared()) {
        const auto& shared = *file.lanShared;
        QStringList segments;
        for (const auto& segment : shared.path_segments())
            segments.append(QString::fromStdString(segment));
        return QStringLiteral("lan-shared-") + QString::fromStdString(shared.peer_node_id()) + QLatin1Char('-')
            + QString::fromStdString(shared.share_id()) + QLatin1Char('-') + hex(shared.file_sha256())
            + QLatin1Char('-') + segments.join(QLatin1Char('/'));
    }
    if (file.isLAN()) {
        const auto& lan = *file.lan;
        return QStringLiteral("lan-") + QString::fromStdString(lan.peer_node_id()) + QLatin1Char('-')
            + QString::fromStdString(lan.knowledge_base_id()) + QLatin1Char('-')
            + QString::fromStdString(lan.file_record_id());
    }
    const auto route = file.fileContentRouteId.value_or(ReferenceFile::FileContentRouteId{});
    return QString::number(route.algorithm_version()) + QLatin1Char('-') + QString::number(route.key_epoch())
        + QLatin1Char('-') + hex(route.digest());
}

// Replaces characters that are reserved in Windows file names, after trimming: " a/b?.pdf "
// becomes "a_b_.pdf". A name that is empty after trimming becomes "download".
QString RAGReferenceFileAction::safeFileName(const QString& name)
{
    QString safe = name.trimmed();
    for (QChar& c : safe) {
        if (QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    }
    return safe.isEmpty() ? QStringLiteral("download") : safe;
}

// Covers the stages in which a step is under way, including open dialogs. The resting phases, such
// as idle, paused, completed, failed and cancelled, fall to the default and let a press start
// again.
bool RAGReferenceFileAction::isBusy() const
{
    switch (phase_) {
    case Phase::checkingLocal:
    case Phase::revealingLocal:
    case Phase::selectingPath:
    case Phase::authorizing:
    case Phase::downloading:
    case Phase::waitingApproval:
        return true;
    default:
        return false;
    }
}

void RAGReferenceFileAction::pressMain()
{
    // Tested before isBusy(), because downloading counts as busy too and a press must then pause
    // instead of being ignored.
    if (isTransferring()) {
        pauseDownload();
        return;
    }
    if (!isBusy())
        launchGuarded([this] { return startDownload(); });
}

// Carries one press from start to open stream: look for a local copy, choose a path, obtain the
// declaration, then download. Each wait may outlive the widget, so self is tested before any
// member is touched again, in the error handlers as well.
QCoro::Task<void> RAGReferenceFileAction::startDownload()
{
    if (isBusy())
        co_return;
    cancelSubscription();
    // Read before the steps below overwrite the phase; afterwards nothing would tell a resume from
    // a fresh start.
    const bool resuming = phase_ == Phase::paused;
    QPointer<RAGReferenceFileAction> self(this);

    if (!messageId_.isEmpty()) {
        setPhase(Phase::checkingLocal);
        // Set when the local lookup has dealt with the press, by showing the file or by failing.
        // It stays false when no path was found, and then the download goes on.
        bool settled = false;
        try {
            auto resolving = services_.resolveLocal(file_, messageId_, threadId_);
            const QString path = co_await resolving;
            if (!self)
                co_return;
            if (!path.isEmpty()) {
                setPhase(Phase::revealingLocal);
                auto revealing = services_.revealInExplorer(path);
                const bool shown = co_await revealing;
                if (!self)
                    co_return;
                settled = true;
                if (shown)
                    setPhase(Phase::completed);
                else
                    finishFailed(t("rag.file_reveal_failed", "无法在文件管理器中定位文件"), false);
            }
        } catch (...) {
            if (!self)
                co_return;
            logReferenceFileFailure(QStringLiteral("cited file could not be resolved or revealed"),
                std::current_exception());
            settled = true;
            finishFailed(publicErrorMessage(std::current_exception()), false);
        }
        // The phase is unchanged here only if no path was found; completed or failed, set above,
        // must not be overwritten.
        if (phase_ == Phase::checkingLocal)
            setPhase(Phase::idle);
        if (settled)
            co_return;
    }

    // A local file has no remote source to fall back on, so failing to find it ends the attempt.
    if (file_.isLocal()) {
        finishFailed(t("rag.local_source_unavailable", "来源文件已删除或失效"), false);
        co_return;
    }

    // A resume goes on writing to the path chosen earlier and skips the save dialog. Any other
    // start asks again, even if an old path is still stored.
    QString destination = resuming ? destinationPath_ : QString();
    if (destination.isEmpty()) {
        setPhase(Phase::selectingPath);
        std::optional<QString> chosen;
        bool failed = false;
        try {
            auto picking = services_.pickSavePath(this, safeFileName(file_.fileName));
            chosen = co_await picking;
        } catch (...) {
            if (!self)
                co_return;
            logReferenceFileFailure(QStringLiteral("save dialog failed"), std::current_exception());
            failed = true;
            finishFailed(publicErrorMessage(std::current_exception()), false);
        }
        if (!self)
            co_return;
        if (phase_ == Phase::selectingPath)
            setPhase(Phase::idle);
        if (failed)
            co_return;
        destination = chosen.value_or(QString());
        // One look at the path the dialog just returned; a resumed transfer keeps the answer.
        overwriteChosen_ = !destination.isEmpty() && QFileInfo::exists(destination);
    }
    // No path means the save dialog was dismissed, which is a cancellation and shows no error.
    if (destination.isEmpty()) {
        setPhase(Phase::cancelled);
        co_return;
    }

    // Resuming to the same path keeps the transfer, and with it the declaration already given.
    const bool newTransfer = destination != destinationPath_ || transferId_.isEmpty();
    if (newTransfer) {
        transferId_ = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // Lets the new transfer show a billing notice of a kind that the previous one has already
        // shown.
        lastBillingNoticeKind_.reset();
    }
    destinationPath_ = destination;

    // Files for which isLAN() holds are downloaded without a declaration. A resumed transfer skips
    // this as well and goes on with the stored consent.
    if (newTransfer && !file_.isLAN()) {
        setPhase(Phase::authorizing);
        std::optional<lan::P2PFileLawfulUseDeclaration> declaration;
        bool failed = false;
        try {
            auto asking = services_.confirmLawfulUse(this, safeFileName(file_.fileName));
            declaration = co_await asking;
        } catch (...) {
            if (!self)
                co_return;
            logReferenceFileFailure(QStringLiteral("lawful-use dialog failed"), std::current_exception());
            failed = true;
            finishFailed(publicErrorMessage(std::current_exception()), false);
        }
        if (!self)
            co_return;
        if (phase_ == Phase::authorizing)
            setPhase(Phase::idle);
        if (failed)
            co_return;
        if (!declaration) {
            // Refusing drops the id, the consent and the path together, so the next press cannot
            // pass for a resume and asks for both the path and the declaration again.
            transferId_.clear();
            transferConsent_.reset();
            destinationPath_.clear();
            setPhase(Phase::cancelled);
            co_return;
        }
        // Needs transferId_ to be assigned already, because the consent names the transfer it
        // covers.
        transferConsent_ = consentFrom(*declaration);
    }

    // Without old progress the ring spins until a report brings a known fraction.
    progress_.reset();
    // Set before the stream opens: the handlers ignore reports unless a transfer is running, and
    // openStream() keeps the stream on the same condition.
    setPhase(Phase::downloading);
    openStream();
}

void RAGReferenceFileAction::openStream()
{
    std::unique_ptr<P2PFileDownloadStream> stream;
    try {
        stream = file_.isLAN()
            ? services_.downloadLAN(destinationPath_, file_, messageId_, threadId_, transferId_, overwriteChosen_)
            : services_.downloadPeer(peerDownloadArgs());
    } catch (...) {
        logReferenceFileFailure(QStringLiteral("download could not start"), std::current_exception());
        // Counts as retryable, and the path and id are set by now, so the action ends up paused
        // and the next press tries the same transfer again.
        finishFailed(publicErrorMessage(std::current_exception()), true);
        return;
    }
    QPointer<RAGReferenceFileAction> self(this);
    // Listened to before it is kept: a stream that fails at once finds no subscription to end.
    stream->listen({
        .onProgress = [self](const P2PFileDownloadProgress& progress) {
            if (self)
                self->onProgress(progress);
        },
        .onError = [self](std::exception_ptr error) {
            if (self)
                self->onError(error);
        },
        .onDone = [self] {
            if (self)
                self->onDone();
        },
    });
    // If listen() has already ended or failed the transfer, the stream is not stored and is freed
    // on return.
    if (isTransferring() && !stream->isEnded())
        subscription_ = std::move(stream);
}

P2PFileDownloadArgs RAGReferenceFileAction::peerDownloadArgs() const
{
    P2PFileDownloadArgs args;
    // The chat reference is sent only when both ids are known, as it names a message within a
    // thread.
    if (!threadId_.isEmpty() && !messageId_.isEmpty()) {
        lan::ChatFileDownloadReference reference;
        reference.set_thread_id(threadId_.toStdString());
        reference.set_message_id(messageId_.toStdString());
        *reference.mutable_file() = ReferenceFileService::toProto(file_);
        args.chatReference = std::move(reference);
    }
    args.destinationPath = destinationPath_;
    args.overwriteExisting = overwriteChosen_;
    args.fileContentRouteId = file_.fileContentRouteId;
    args.knowledgeBaseRouteId = file_.knowledgeBaseRouteId;
    args.permissionProfile.set_built_in(brivanta::facade::llm::AGENT_BUILT_IN_PERMISSION_PROFILE_STANDARD);
    args.providerPeerIds = file_.providerPeerIds;
    args.spaceId = file_.spaceId;
    args.transferConsent = transferConsent_;
    args.transferId = transferId_;
    return args;
}

// Binds the user's declaration to this one transfer: its id, space, routes and provider peers. It
// must therefore be built anew when any of these change.
lan::P2PFileTransferConsent RAGReferenceFileAction::consentFrom(
    const lan::P2PFileLawfulUseDeclaration& declaration) const
{
    lan::P2PFileTransferConsent consent;
    consent.set_schema_version(2);
    consent.set_decision(lan::P2P_FILE_TRANSFER_CONSENT_DECISION_APPROVED);
    consent.set_transfer_id(transferId_.toStdString());
    consent.set_space_id(file_.spaceId.toStdString());
    if (file_.knowledgeBaseRouteId)
        *consent.mutable_knowledge_base_route_id() = *file_.knowledgeBaseRouteId;
    if (file_.fileContentRouteId)
        *consent.mutable_file_content_route_id() = *file_.fileContentRouteId;
    for (const auto& peer : file_.providerPeerIds)
        consent.add_provider_peer_ids(peer.toStdString());
    // Takes the time from the declaration rather than the clock, so both carry the same moment.
    consent.set_decided_at_unix_ms(declaration.declared_at_unix_ms());
    *consent.mutable_lawful_use_declaration() = declaration;
    return consent;
}

void RAGReferenceFileAction::onProgress(const P2PFileDownloadProgress& progress)
{
    // Reports still arriving after a pause or a failure must not move the phase back to
    // downloading.
    if (!isTransferring())
        return;
    // Stored before the phase changes, because refreshView() reads the fraction from it and
    // finishCompleted() the peers that can be reported.
    progress_ = progress;
    publishBillingNotice(progress.billing);
    switch (progress.phase) {
    case lan::P2P_FILE_DOWNLOAD_PHASE_WAITING_FOR_APPROVAL:
        // A waiting report without a request gives the user nothing to answer, so it is shown as
        // an ordinary download.
        if (progress.approvalRequest) {
            pendingApproval_ = *progress.approvalRequest;
            setPhase(Phase::waitingApproval);
            // Does nothing if an approval is already being handled, so repeated waiting reports do
            // not stack dialogs; the newest request is still kept in pendingApproval_.
            launchGuarded([this] { return handleApproval(); });
            return;
        }
        break;
    case lan::P2P_FILE_DOWNLOAD_PHASE_COMPLETED:
        finishCompleted();
        return;
    case lan::P2P_FILE_DOWNLOAD_PHASE_FAILED:
        finishFailed(progress.failureMessage, progress.retryable);
        return;
    default:
        break;
    }
    setPhase(Phase::downloading);
}

void RAGReferenceFileAction::onError(std::exception_ptr error)
{
    if (!isTransferring())
        return;
    logReferenceFileFailure(QStringLiteral("download stream failed"), error);
    finishFailed(publicErrorMessage(error), true);
}

void RAGReferenceFileAction::onDone()
{
    // A stream that closes without a completed or failed report was cut off. It is treated as
    // retryable, so the transfer can be resumed.
    if (isTransferring()) {
        finishFailed(t("rag.file_download_interrupted", "下载连接已中断，请重试"), true);
        return;
    }
    // After a completed report the stream is still held; it is let go here, or by the next start
    // if it never closes.
    cancelSubscription();
}

void RAGReferenceFileAction::publishBillingNotice(const std::optional<lan::P2PFileDownloadBillingNotice>& notice)
{
    if (!notice)
        return;
    const auto shown = P2PFileBillingNoticePresentation::fromNotice(*notice);
    // Compares with the last kind shown: kinds A, A, B produce two messages. A notice without a
    // presentation is skipped and not remembered.
    if (!shown || lastBillingNoticeKind_ == notice->kind())
        return;
    lastBillingNoticeKind_ = notice->kind();
    if (services_.feedback)
        services_.feedback->info(shown->text());
}

// Asks the user about the pending request and sends the answer. It is started by a waiting report
// or by the shield button, and approvalSubmitting_ keeps the two from running at once.
QCoro::Task<void> RAGReferenceFileAction::handleApproval()
{
    if (!pendingApproval_ || approvalSubmitting_)
        co_return;
    QPointer<RAGReferenceFileAction> self(this);
    approvalSubmitting_ = true;
    refreshView();
    // A copy, because a later report may replace pendingApproval_ while the dialog is open; the
    // comparison below relies on the request as it was shown.
    const lan::P2PFileDownloadApprovalRequest request = *pendingApproval_;
    try {
        auto asking = services_.askApproval(this, safeFileName(file_.fileName), request);
        const P2PFileApprovalChoice choice = co_await asking;
        // A request replaced while the dialog was open waits for its own answer.
        if (self && isTransferring() && pendingApproval_
            && google::protobuf::util::MessageDifferencer::Equals(*pendingApproval_, request)) {
            auto deciding = services_.decideApproval(choice.decision, request, file_.spaceId,
                choice.locationRiskAcknowledged);
            co_await deciding;
            if (!self)
                co_return;
            pendingApproval_.reset();
        }
    } catch (...) {
        logReferenceFileFailure(QStringLiteral("approval decision could not be sent"), std::current_exception());
        // The request stays pending after a failure, so the shield remains and the user can answer
        // again.
        if (self && services_.feedback)
            services_.feedback->error(t("rag.p2p_approval.submit_failed", "审批结果提交失败：{error}",
                {{QStringLiteral("error"), publicErrorMessage(std::current_exception())}}));
    }
    if (!self)
        co_return;
    approvalSubmitting_ = false;
    refreshView();
    // Comes last, when the flag and the buttons already show the settled state.
    emit approvalSettled();
}

// Stops the stream but keeps the id, path and consent, which is what lets startDownload() resume.
// A pending approval is dropped, since it belongs to the stopped stream.
void RAGReferenceFileAction::pauseDownload()
{
    if (!subscription_)
        return;
    std::unique_ptr<P2PFileDownloadStream> stream = std::move(subscription_);
    pendingApproval_.reset();
    // Changed before cancel(), so that anything the stream reports while being cancelled is
    // ignored instead of being taken for an interruption.
    setPhase(Phase::paused);
    stream->cancel();
}

// Ends an attempt as paused or failed. It is paused only if the failure is retryable and both a
// path and an id exist; otherwise the id and consent are cleared and the next press starts a new
// transfer. The message is shown in both cases.
void RAGReferenceFileAction::finishFailed(const QString& message, bool retryable)
{
    cancelSubscription();
    const bool paused = retryable && !destinationPath_.isEmpty() && !transferId_.isEmpty();
    if (!paused) {
        transferId_.clear();
        transferConsent_.reset();
        pendingApproval_.reset();
    }
    setPhase(paused ? Phase::paused : Phase::failed);
    if (services_.feedback)
        services_.feedback->error(t("rag.file_download_failed", "文件下载失败：{error}",
            {{QStringLiteral("error"), message}}));
}

void RAGReferenceFileAction::finishCompleted()
{
    // Copied before transferId_ is cleared, because the report button needs the id and the peers
    // after the transfer is over.
    reportTransferId_ = transferId_;
    reportPeerIds_ = progress_ ? progress_->reportableProviderPeerIds : QStringList();
    transferId_.clear();
    transferConsent_.reset();
    pendingApproval_.reset();
    setPhase(Phase::completed);
    if (services_.feedback)
        services_.feedback->success(t("rag.file_downloaded", "文件下载完成"));
}

void RAGReferenceFileAction::cancelSubscription()
{
    // After release() the member is empty, so a second call returns here and the stream is
    // cancelled and deleted once.
    if (!subscription_)
        return;
    subscription_->cancel();
    // Freed on the next turn of the event loop: this may run inside the stream's own handler.
    QTimer::singleShot(0, qApp, [stream = subscription_.release()] { delete stream; });
}

// Redraws even when the phase is the same, since successive progress reports all set downloading
// while the fraction moves. The signal is sent only for a real change.
void RAGReferenceFileAction::setPhase(Phase phase)
{
    const bool changed = phase_ != phase;
    phase_ = phase;
    refreshView();
    if (changed)
        emit phaseChanged(phase);
}

void RAGReferenceFileAction::refreshView()
{
    const bool transferring = isTransferring();
    const bool busy = isBusy();
    QString tooltip;
    if (transferring)
        tooltip = t("rag.pause_file_download", "暂停下载");
    else if (file_.isLocal())
        tooltip = t("rag.reveal_source_file", "定位来源文件");
    else
        tooltip = t("rag.download_source_file", "下载来源文件");
    main_->setToolTip(tooltip);
    main_->setAccessibleName(tooltip);
    // Locked while a lookup or dialog is under way, but usable during a transfer, when a press
    // pauses it.
    main_->setEnabled(!busy || transferring);
    // The glyph is blanked while busy, as the progress face is drawn over the same spot.
    main_->setText(busy ? QString() : (file_.isLocal() ? QStringLiteral("folder_open") : QStringLiteral("download")));
    face_->setVisible(busy);
    face_->setShowsPause(transferring);
    // No fraction makes the face spin, which covers the steps before the transfer as well as a
    // download of unknown size.
    face_->setFraction(transferring && progress_ ? progress_->fraction() : std::nullopt);

    // A report needs both a finished transfer and at least one peer to name. The values survive
    // the start of a new download, so the earlier transfer can still be reported.
    const bool reportable = !reportTransferId_.isEmpty() && !reportPeerIds_.isEmpty();
    report_->setObjectName(reportable ? MCPDebugKeys::fileReportEntry(reportTransferId_) : QString());
    report_->setVisible(reportable);

    approval_->setVisible(pendingApproval_.has_value());
    // While an answer is being handled the shield gives way to the spinner and cannot be pressed a
    // second time.
    approval_->setEnabled(!approvalSubmitting_);
    approval_->setText(approvalSubmitting_ ? QString() : QStringLiteral("shield"));
    approvalSpinner_->setVisible(approvalSubmitting_);
}

} // namespace tolvane
