/*
 * Shows the processing detail of one knowledge-base file and leads on to its chunks and to
 * feedback on its knowledge graph. fetchDetail() writes detail_, failure_ and loading_; render()
 * turns them, together with the profile check in effectiveFailure(), into the visible view, title
 * and buttons. buildBody() has to run before the first render(), which uses its widgets unchecked.
 * Feedback takes a path of its own: submittingKeys_ records what is being sent, and
 * showFeedbackState() applies it without a render().
 */
#include "features/knowledge/presentation/files/kb_file_detail_dialog.h"

#include "features/knowledge/presentation/files/file_detail_rows.h"
#include "features/knowledge/presentation/files/kb_chunk_viewer_dialog.h"
#include "features/knowledge/presentation/files/kb_file_detail_sections.h"
#include "features/knowledge/presentation/files/kg_evidence_section.h"

#include "features/knowledge/data/common/knowledge_state_error.h"
#include "features/knowledge/state/file_read_providers.h"
#include "features/knowledge/state/kg_quality_feedback_action_service.h"
#include "features/knowledge/state/knowledge_base_providers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr_literal.h"
#include "core/services/public_error_message.h"
#include "core/log/tagged_logger.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/dialogs/window_height_share.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QScrollArea>
#include <QVBoxLayout>


namespace tolvane {

namespace {

// Upper limit of the body's height, reached from a window height of 820 on; a window of 700 gives
// 700 - 200 = 500.
constexpr int kPreferredHeight = 620;

const TaggedLogger& kbFileDetailLogger()
{
    static const TaggedLogger log(QStringLiteral("KBFileDetail"));
    return log;
}

ResponsiveDialogSettings fileDetailFrameFor(QWidget* title, QWidget* body, QPushButton* chunks, QPushButton* refresh, QPushButton* close)
{
    ResponsiveDialogSettings frame;
    frame.title = title;
    frame.content = body;
    frame.actions = {chunks, refresh, close};
    frame.semanticLabel = QStringLiteral("kb_file_detail");
    frame.barrierDismissible = false;
    return frame;
}

} // namespace

// The buttons are made here because two places need the same pointers: the base gets them as
// actions in its settings, and the private constructor connects them.
KBFileDetailDialog::KBFileDetailDialog(QWidget* parent, ProviderContainer& scope, KBFile file, QString knowledgeBaseId)
    : KBFileDetailDialog(parent, scope, std::move(file), std::move(knowledgeBaseId), new QWidget, new QWidget,
          appButton(ButtonVariant::text, t("kb.file_detail.view_chunks"), QStringLiteral("kb_file_detail_view_chunks")),
          appButton(ButtonVariant::text, t("common.refresh"), QStringLiteral("kb_file_detail_refresh")),
          appButton(ButtonVariant::text, t("common.close"), QStringLiteral("kb_file_detail_close")))
{
}

KBFileDetailDialog::KBFileDetailDialog(QWidget* parent, ProviderContainer& scope, KBFile file, QString knowledgeBaseId,
    QWidget* title, QWidget* body, QPushButton* chunks, QPushButton* refresh, QPushButton* close)
    : KBProfileBoundDialog(parent, fileDetailFrameFor(title, body, chunks, refresh, close), scope)
    , file_(std::move(file))
    , knowledgeBaseId_(std::move(knowledgeBaseId))
    , bodyColumn_(new QVBoxLayout(body))
    , chunks_(chunks)
    , refresh_(refresh)
{
    setObjectName(QStringLiteral("kb_file_detail_dialog"));
    auto* row = rowLayout(title, {0, 0, 0, 0}, 12);
    icon_ = new QLabel;
    QFont font = icon_->font();
    font.setPixelSize(24);
    icon_->setFont(font);
    row->addWidget(icon_);
    title_ = themedElidedLabel(QString(), 1, styleLook(&TextTheme::titleLarge, onSurface()), QStringLiteral("kb_file_detail_title"));
    row->addWidget(title_, 1);
    spinner_ = new CircularProgress(20, 2, schemeColorOf(&ColorScheme::primary));
    row->addWidget(spinner_);

    bodyColumn_->setContentsMargins(0, 0, 0, 0);
    followDialogWidth(body, parent, WindowShareBound::minimum);
    followWindowHeight(body, parent, [](int window) { return std::min(kPreferredHeight, window - 200); });
    // In a Qt dialog, Enter can press an auto-default button; turning that off keeps a stray Enter
    // from refreshing or closing.
    for (QPushButton* button : {chunks, refresh, close})
        button->setAutoDefault(false);
    setButtonGlyph(chunks, QStringLiteral("segment"));
    setButtonGlyph(refresh, QStringLiteral("refresh"));
    connect(chunks, &QPushButton::clicked, this, [this] { openChunkViewer(); });
    // loading_ is rendered before the read starts, which hides the refresh button and so rules out
    // a second click meanwhile. detail_ is not cleared, so the earlier detail stays on view.
    connect(refresh, &QPushButton::clicked, this, [this] {
        loading_ = true;
        failure_.reset();
        render();
        launchGuarded(fetchDetail());
    });
    connect(close, &QPushButton::clicked, this, [this] { finishWith(std::nullopt); });
    buildBody();
    watchingProfile_ = scope_.listen(profileIdentityScopeProvider, this, [this] { render(); });
    render();
}

void KBFileDetailDialog::startFirstRead()
{
    launchGuarded(fetchDetail());
}

// A changed or absent profile outranks a stored failure. It is worked out at each call and not
// written to failure_, so the listener only has to call render() for it to take effect.
std::optional<KBReadFailure> KBFileDetailDialog::effectiveFailure() const
{
    if (!kept_ || scope_.read(profileIdentityScopeProvider) != kept_)
        return KBReadFailure::profileChanged;
    return failure_;
}

// A failed read leaves detail_ alone: after a failed refresh the earlier detail is still shown,
// with the failure passed to the sections. If there was no detail yet, the failure takes the whole
// body.
QCoro::Task<void> KBFileDetailDialog::fetchDetail()
{
    if (!isCurrent())
        co_return;
    QPointer<KBFileDetailDialog> self(this);
    const KBDetailLoader loader = scope_.read(kbDetailLoaderProvider);
    try {
        QCoro::Task<std::optional<FileProcessingDetailResult>> reading = loader(knowledgeBaseId_, file_.fileRecordId);
        std::optional<FileProcessingDetailResult> result = co_await std::move(reading);
        // Thrown so that an absent result shares the catch block with failed requests: it is
        // logged and ends as a failure_ too.
        if (!result)
            throw KnowledgeStateError("文件详情响应缺失");
        // The dialog may have been deleted, or the profile changed, during the wait; the result is
        // then dropped and nothing is rendered.
        if (!self || !self->isCurrent())
            co_return;
        self->detail_ = std::move(result);
        self->loading_ = false;
    } catch (...) {
        kbFileDetailLogger().w(QStringLiteral("读取文件详情失败"), {.error = LogError(std::current_exception())});
        if (!self || !self->isCurrent())
            co_return;
        self->failure_ = kbReadFailureOf(std::current_exception());
        self->loading_ = false;
    }
    self->render();
}

// Serves both places that can show a failure, the notice filling the body and the one within the
// sections.
void KBFileDetailDialog::retryDetail()
{
    if (!isCurrent())
        return;
    loading_ = true;
    failure_.reset();
    render();
    launchGuarded(fetchDetail());
}

// Without a chunkIndex the viewer opens at the start of its list. It gets this dialog's parent,
// not the dialog itself, as its parent, so it is not destroyed as a child when the detail closes.
void KBFileDetailDialog::openChunkViewer(std::optional<int> chunkIndex)
{
    if (!isCurrent() || failure_ == KBReadFailure::permissionDenied)
        return;
    launchGuarded(showKBChunkViewerDialog(parentWidget(), scope_, shownFile(), knowledgeBaseId_, chunkIndex));
}

// The key has the form kind:id, so equal ids of different kinds stay apart. submitKGFeedback()
// builds the same form and the buttons carry it in kgFeedbackKey; the three must agree, or a
// button would not follow its own submission.
bool KBFileDetailDialog::isFeedbackSubmitting(KGQualityFeedbackTargetKind kind, const QString& targetId) const
{
    return submittingKeys_.contains(kgTargetKindName(kind) + QLatin1Char(':') + targetId);
}

// Different targets can be sent at the same time, but a second rating of one target is ignored
// until the first has ended. targetId and reason are values because the callback in buildBody()
// passes on references, which may be gone once this coroutine has waited.
QCoro::Task<void> KBFileDetailDialog::submitKGFeedback(KGQualityFeedbackTargetKind kind, QString targetId, double score, QString reason)
{
    const QString key = kgTargetKindName(kind) + QLatin1Char(':') + targetId;
    if (submittingKeys_.contains(key))
        co_return;
    // Entered before the first wait, so a second click already finds the key.
    submittingKeys_.insert(key);
    showFeedbackState();
    QPointer<KBFileDetailDialog> self(this);
    ProviderContainer* scope = &scope_;
    // The shared pointer keeps the service alive while the coroutine waits for it.
    const std::shared_ptr<const KGQualityFeedbackActionService> service = scope->read(kgQualityFeedbackActionProvider);
    try {
        QCoro::Task<void> sending = service->submit(kind, targetId, score, reason);
        co_await std::move(sending);
        if (!self || !self->isVisible())
            co_return;
        scope->read(appFeedbackProvider).success(t("kb.knowledge_graph.feedback_recorded"));
    } catch (...) {
        kbFileDetailLogger().w(QStringLiteral("提交知识网络反馈失败"), {.error = LogError(std::current_exception())});
        if (!self || !self->isVisible())
            co_return;
        scope->read(appFeedbackProvider)
            .error(t("kb.knowledge_graph.feedback_failed", nullptr,
                {{QStringLiteral("error"), publicErrorMessage(std::current_exception())}}));
    }
    // Reached after success and failure alike, so a rating that failed can be sent again.
    self->submittingKeys_.remove(key);
    self->showFeedbackState();
}

void KBFileDetailDialog::showFeedbackState()
{
    // Only the feedback buttons change, so the scrolled position stays.
    for (QToolButton* button : findChildren<QToolButton*>()) {
        const QVariant key = button->property("kgFeedbackKey");
        // Tool buttons without the property have nothing to do with feedback and keep their state.
        if (key.isValid())
            button->setEnabled(!submittingKeys_.contains(key.toString()));
    }
}

void KBFileDetailDialog::buildBody()
{
    failureView_ = new FileDetailFailureNotice([this] { retryDetail(); }, true);
    bodyColumn_->addWidget(failureView_, 1);

    KGEvidenceActions actions;
    // The callbacks hold a QPointer, so one called after the dialog is gone does nothing, and
    // isSubmitting answers false.
    QPointer<KBFileDetailDialog> self(this);
    actions.isSubmitting = [self](KGQualityFeedbackTargetKind kind, const QString& id) {
        return self && self->isFeedbackSubmitting(kind, id);
    };
    actions.feedback = [self](KGQualityFeedbackTargetKind kind, const QString& id, double score, const QString& reason) {
        if (self)
            launchGuarded(self->submitKGFeedback(kind, id, score, reason));
    };
    actions.openChunk = [self](std::optional<int> chunk) {
        if (self)
            self->openChunkViewer(chunk);
    };
    sections_ = new KBFileDetailSections(std::move(actions), [this] { retryDetail(); });
    detailView_ = framelessScrollArea();
    detailView_->setObjectName(QStringLiteral("kb_file_detail_body"));
    detailView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    detailView_->viewport()->setAutoFillBackground(false);
    // The scroll area takes ownership of sections_; the member is only a pointer for later calls.
    detailView_->setWidget(sections_);
    bodyColumn_->addWidget(detailView_, 1);
}

// The full notice replaces the sections in two cases: a changed profile, even with detail loaded,
// and a failure with no detail to show. While the first read runs neither holds, so the sections
// appear with a null detail and the spinner turns.
void KBFileDetailDialog::render()
{
    const std::optional<KBReadFailure> failure = effectiveFailure();
    const bool failureView = failure == KBReadFailure::profileChanged || (failure && !detail_);
    detailView_->setVisible(!failureView);
    if (failureView) {
        icon_->hide();
        // Uses the file given at opening, so nothing from the loaded detail appears in the title
        // here.
        title_->setText(file_.fileName);
        spinner_->hide();
        failureView_->setFailure(failure);
        chunks_->hide();
        refresh_->hide();
    } else {
        failureView_->setFailure(std::nullopt);
        icon_->show();
        icon_->setText(shownFile().fileIcon());
        title_->setText(shownFile().fileName);
        spinner_->setVisible(loading_);
        // The pointer leads into detail_, whose value the next successful read replaces.
        sections_->showFile(shownFile(), detail_ ? &*detail_ : nullptr, failure_);
        // After a failed refresh the chunks can still be opened unless permission was denied. The
        // refresh button hides on any failure, where retryDetail() takes its place.
        chunks_->setVisible(!loading_ && failure_ != KBReadFailure::permissionDenied);
        refresh_->setVisible(!loading_ && !failure_);
    }
}

// Ends when the dialog has been answered; the answer is not passed on. WA_DeleteOnClose frees the
// dialog, so the caller owns nothing.
QCoro::Task<void> showKBFileDetailDialog(QWidget* parent, ProviderContainer& scope, KBFile file, QString knowledgeBaseId)
{
    QPointer<KBFileDetailDialog> dialog = new KBFileDetailDialog(parent, scope, std::move(file), std::move(knowledgeBaseId));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    QCoro::Task<std::optional<bool>> answered = AppDialog::answerOf(dialog);
    co_await std::move(answered);
}

} // namespace tolvane
