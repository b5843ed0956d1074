#include "features/knowledge/presentation/files/kb_file_detail_dialog.h"

#include "features/knowledge/presentation/common/centered_notice.h"
#include "features/knowledge/presentation/common/progress_line.h"
#include "features/knowledge/presentation/files/file_detail_texts.h"
#include "features/knowledge/presentation/files/file_status_tone.h"
#include "features/knowledge/presentation/files/file_index_diagnostic_section.h"
#include "features/knowledge/presentation/files/file_quality_diagnostics.h"
#include "features/knowledge/presentation/files/kb_chunk_viewer_dialog.h"
#include "features/knowledge/presentation/files/kg_evidence_section.h"

#include "features/knowledge/data/common/knowledge_state_error.h"
#include "features/knowledge/state/file_read_providers.h"
#include "features/knowledge/state/kg_quality_feedback_action_service.h"
#include "features/knowledge/state/knowledge_base_providers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr_literal.h"
#include "core/services/public_error_message.h"
#include "core/labels/category_label_helper.h"
#include "core/log/tagged_logger.h"
#include "core/state/provider_container.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/labels/format_utils.h"
#include "core/widgets/dialogs/window_height_share.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace tolvane {

namespace {

constexpr int kLabelColumn = 120;
constexpr int kPreferredHeight = 620;

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("KBFileDetail"));
    return log;
}

QWidget* section(const QString& title, const QString& key, const QList<QWidget*>& children)
{
    auto* box = new QWidget;
    box->setObjectName(key);
    auto* column = columnLayout(box, {0, 0, 0, 0}, 0);
    column->addWidget(themedLabel(title, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 700)));
    column->addSpacing(8);
    for (QWidget* child : children)
        column->addWidget(child);
    return box;
}

QWidget* infoRow(const QString& label, const QString& value, const QString& key = {})
{
    auto* row = new QWidget;
    auto* layout = rowLayout(row, {0, 4, 0, 4}, 0);
    auto* name = themedLabel(label, styleLook(&TextTheme::bodySmall, kbOutlineColor()));
    name->setFixedWidth(kLabelColumn);
    layout->addWidget(name, 0, Qt::AlignTop);
    layout->addWidget(themedElidedLabel(value, 1, styleLook(&TextTheme::bodySmall, onSurface()), key), 1);
    return row;
}

QWidget* statusRow(const QString& label, FileProcessingStatus status, const QString& text, const QString& key)
{
    auto* row = new QWidget;
    auto* layout = rowLayout(row, {0, 4, 0, 4}, 0);
    auto* name = themedLabel(label, styleLook(&TextTheme::bodySmall, kbOutlineColor()));
    name->setFixedWidth(kLabelColumn);
    layout->addWidget(name);
    const QColor tone = kbFileStatusColor(status, statusVisualOf(themeOf(row)));
    QColor fill = tone;
    fill.setAlpha(26);
    auto* badge = new QLabel(text);
    badge->setObjectName(key);
    badge->setProperty("status", int(status));
    badge->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 4px; padding: 2px 8px; font-weight: 600; }")
                             .arg(tone.name(), fill.name(QColor::HexArgb)));
    layout->addWidget(badge);
    layout->addStretch(1);
    return row;
}

QWidget* progressRow(double value, const QString& key)
{
    auto* row = new QWidget;
    auto* layout = rowLayout(row, {kLabelColumn, 8, 0, 8}, 12);
    auto* bar = new ProgressLine(value, 6, [](const ThemeData& theme) { return theme.colorScheme.primary; },
        [](const ThemeData& theme) { return semanticColorsOf(theme).surfaceSubtle; });
    bar->setObjectName(key);
    layout->addWidget(bar, 1);
    layout->addWidget(themedLabel(formatPercent(std::clamp(value, 0.0, 1.0)),
        styleLook(&TextTheme::labelSmall, onSurfaceVariant())));
    return row;
}

QString pagesText(qint64 done, qint64 total)
{
    return QString::number(done) + QLatin1Char('/') + QString::number(total);
}

QWidget* ocrSection(const KBFile& file, const std::optional<OCRProcessingDetail>& ocr)
{
    const FileProcessingSummary& summary = file.processingSummary;
    QList<QWidget*> rows;
    const QString statusLabel = t("kb.file_detail.status");
    if (!ocr) {
        const bool notNeeded = summary.ocrNotNeeded();
        rows.append(statusRow(statusLabel, notNeeded ? FileProcessingStatus::completed : summary.ocrStatus,
            summary.ocrProgressText(), QStringLiteral("kb_file_detail_ocr_status")));
        rows.append(progressRow(notNeeded || summary.ocrStatus == FileProcessingStatus::completed ? 1.0 : summary.ocrProgress,
            QStringLiteral("kb_file_detail_ocr_progress")));
        rows.append(infoRow(t("kb.file_detail.pages"), pagesText(summary.ocrPagesDone, summary.ocrPagesTotal)));
    } else {
        const bool notNeeded = ocr->pagesTotal == 0 && ocr->pagesDone == 0 && ocr->status == FileProcessingStatus::pending;
        const FileProcessingStatus status = notNeeded ? FileProcessingStatus::completed : ocr->status;
        QString text;
        if (notNeeded)
            text = t("kb.file.ocr.completed_no_need");
        else if (status == FileProcessingStatus::completed)
            text = t("kb.file.ocr.completed_pages", nullptr, {{QStringLiteral("pages"), ocr->pagesDone}});
        else if (status == FileProcessingStatus::processing)
            text = t("kb.file.ocr.processing", nullptr, {{QStringLiteral("done"), ocr->pagesDone}, {QStringLiteral("total"), ocr->pagesTotal}});
        else
            text = t(ocr->errorMessage.isEmpty() ? "kb.file.status.pending" : "kb.file.status.failed");
        rows.append(statusRow(statusLabel, status, text, QStringLiteral("kb_file_detail_ocr_status")));
        rows.append(progressRow(notNeeded ? 1.0 : ocr->progress, QStringLiteral("kb_file_detail_ocr_progress")));
        rows.append(infoRow(t("kb.file_detail.pages"), pagesText(ocr->pagesDone, ocr->pagesTotal)));
        if (showsOcrEngineRow(ocr->ocrType)) {
            rows.append(infoRow(t("kb.file_detail.ocr_engine"), ocrEngineLabel(ocr->ocrType),
                QStringLiteral("kb_file_detail_ocr_engine")));
        }
        if (!ocr->provider.isEmpty())
            rows.append(infoRow(t("kb.file_detail.provider"), ocr->provider));
        if (!ocr->model.isEmpty())
            rows.append(infoRow(t("kb.file_detail.model"), ocr->model));
        if (ocr->qualityState != OCRQualityState::unspecified) {
            auto* quality = new QWidget;
            auto* holder = columnLayout(quality, {0, 8, 0, 0});
            holder->addWidget(ocrQualitySummary(*ocr));
            rows.append(quality);
        }
        if (ocr->durationMs > 0)
            rows.append(infoRow(t("kb.file_detail.duration"), ocr->formattedDuration()));
        if (!ocr->errorMessage.isEmpty())
            rows.append(infoRow(t("kb.file_detail.error"), ocr->errorMessage));
    }
    return section(t("kb.file_detail.section.ocr"), QStringLiteral("kb_file_detail_ocr"), rows);
}

QWidget* embeddingSection(const KBFile& file, const std::optional<EmbeddingProcessingDetail>& embedding)
{
    const FileProcessingSummary& summary = file.processingSummary;
    QList<QWidget*> rows;
    const QString statusLabel = t("kb.file_detail.status");
    if (!embedding) {
        rows.append(statusRow(statusLabel, summary.embeddingStatus, summary.embeddingProgressText(),
            QStringLiteral("kb_file_detail_embedding_status")));
        rows.append(progressRow(summary.embeddingProgress, QStringLiteral("kb_file_detail_embedding_progress")));
        rows.append(infoRow(t("kb.file_detail.chunks"), pagesText(summary.chunksDone, summary.chunksTotal)));
        rows.append(infoRow(t("kb.file_detail.tokens"), QString::number(summary.tokensTotal)));
    } else {
        const FileProcessingStatus status = embedding->status;
        QString text;
        if (status == FileProcessingStatus::completed)
            text = t("kb.file.embedding.completed", nullptr, {{QStringLiteral("chunks"), embedding->chunksDone}});
        else if (status == FileProcessingStatus::processing)
            text = t("kb.file.embedding.processing", nullptr,
                {{QStringLiteral("done"), embedding->chunksDone}, {QStringLiteral("total"), embedding->chunksTotal}});
        else if (!embedding->errorMessage.isEmpty())
            text = t("kb.file.status.failed");
        else if (embedding->chunksTotal < 1)
            text = t("kb.file.status.pending");
        else
            text = t("kb.file.embedding.pending", nullptr, {{QStringLiteral("chunks"), embedding->chunksTotal}});
        rows.append(statusRow(statusLabel, status, text, QStringLiteral("kb_file_detail_embedding_status")));
        rows.append(progressRow(embedding->progress, QStringLiteral("kb_file_detail_embedding_progress")));
        rows.append(infoRow(t("kb.file_detail.chunks"), pagesText(embedding->chunksDone, embedding->chunksTotal)));
        rows.append(infoRow(t("kb.file_detail.tokens"), QString::number(embedding->tokensTotal)));
        if (!embedding->embedProvider.isEmpty())
            rows.append(infoRow(t("kb.file_detail.provider"), embedding->embedProvider));
        if (!embedding->embedModel.isEmpty())
            rows.append(infoRow(t("kb.file_detail.model"), embedding->embedModel));
        if (embedding->embedDimension > 0)
            rows.append(infoRow(t("kb.file_detail.dimensions"), QString::number(embedding->embedDimension)));
        if (embedding->durationMs > 0)
            rows.append(infoRow(t("kb.file_detail.duration"), embedding->formattedDuration(),
                QStringLiteral("kb_file_detail_embedding_duration")));
        if (!embedding->errorMessage.isEmpty())
            rows.append(infoRow(t("kb.file_detail.error"), embedding->errorMessage));
    }
    return section(t("kb.file_detail.section.embedding"), QStringLiteral("kb_file_detail_embedding"), rows);
}

ResponsiveDialogSettings frameFor(QWidget* title, QWidget* body, QPushButton* chunks, QPushButton* refresh, QPushButton* close)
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

KBFileDetailDialog::KBFileDetailDialog(QWidget* parent, ProviderContainer& scope, KBFile file, QString knowledgeBaseId)
    : KBFileDetailDialog(parent, scope, std::move(file), std::move(knowledgeBaseId), new QWidget, new QWidget,
          appButton(ButtonVariant::text, t("kb.file_detail.view_chunks"), QStringLiteral("kb_file_detail_view_chunks")),
          appButton(ButtonVariant::text, t("common.refresh"), QStringLiteral("kb_file_detail_refresh")),
          appButton(ButtonVariant::text, t("common.close"), QStringLiteral("kb_file_detail_close")))
{
}

KBFileDetailDialog::KBFileDetailDialog(QWidget* parent, ProviderContainer& scope, KBFile file, QString knowledgeBaseId,
    QWidget* title, QWidget* body, QPushButton* chunks, QPushButton* refresh, QPushButton* close)
    : KBProfileBoundDialog(parent, frameFor(title, body, chunks, refresh, close), scope)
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
    for (QPushButton* button : {chunks, refresh, close})
        button->setAutoDefault(false);
    setButtonGlyph(chunks, QStringLiteral("segment"));
    setButtonGlyph(refresh, QStringLiteral("refresh"));
    connect(chunks, &QPushButton::clicked, this, [this] { openChunkViewer(); });
    connect(refresh, &QPushButton::clicked, this, [this] {
        loading_ = true;
        failure_.reset();
        render();
        launchGuarded(fetchDetail());
    });
    connect(close, &QPushButton::clicked, this, [this] { finishWith(std::nullopt); });
    watchingProfile_ = scope_.listen(profileIdentityScopeProvider, this, [this] { render(); });
    render();
}

void KBFileDetailDialog::startFirstRead()
{
    launchGuarded(fetchDetail());
}

std::optional<KBReadFailure> KBFileDetailDialog::effectiveFailure() const
{
    if (!kept_ || scope_.read(profileIdentityScopeProvider) != kept_)
        return KBReadFailure::profileChanged;
    return failure_;
}

QCoro::Task<void> KBFileDetailDialog::fetchDetail()
{
    if (!isCurrent())
        co_return;
    QPointer<KBFileDetailDialog> self(this);
    const KBDetailLoader loader = scope_.read(kbDetailLoaderProvider);
    try {
        QCoro::Task<std::optional<FileProcessingDetailResult>> reading = loader(knowledgeBaseId_, file_.fileRecordId);
        std::optional<FileProcessingDetailResult> result = co_await std::move(reading);
        if (!result)
            throw KnowledgeStateError("文件详情响应缺失");
        if (!self || !self->isCurrent())
            co_return;
        self->detail_ = std::move(result);
        self->loading_ = false;
    } catch (...) {
        logger().w(QStringLiteral("读取文件详情失败"), {.error = LogError(std::current_exception())});
        if (!self || !self->isCurrent())
            co_return;
        self->failure_ = kbReadFailureOf(std::current_exception());
        self->loading_ = false;
    }
    self->render();
}

void KBFileDetailDialog::retryDetail()
{
    if (!isCurrent())
        return;
    loading_ = true;
    failure_.reset();
    render();
    launchGuarded(fetchDetail());
}

void KBFileDetailDialog::openChunkViewer(std::optional<int> chunkIndex)
{
    if (!isCurrent() || failure_ == KBReadFailure::permissionDenied)
        return;
    launchGuarded(showKBChunkViewerDialog(parentWidget(), scope_, shownFile(), knowledgeBaseId_, chunkIndex));
}

bool KBFileDetailDialog::isFeedbackSubmitting(KGQualityFeedbackTargetKind kind, const QString& targetId) const
{
    return submittingKeys_.contains(kgTargetKindName(kind) + QLatin1Char(':') + targetId);
}

QCoro::Task<void> KBFileDetailDialog::submitKGFeedback(KGQualityFeedbackTargetKind kind, QString targetId, double score, QString reason)
{
    const QString key = kgTargetKindName(kind) + QLatin1Char(':') + targetId;
    if (submittingKeys_.contains(key))
        co_return;
    submittingKeys_.insert(key);
    showFeedbackState();
    QPointer<KBFileDetailDialog> self(this);
    ProviderContainer* scope = &scope_;
    const std::shared_ptr<const KGQualityFeedbackActionService> service = scope->read(kgQualityFeedbackActionProvider);
    try {
        QCoro::Task<void> sending = service->submit(kind, targetId, score, reason);
        co_await std::move(sending);
        if (!self || !self->isVisible())
            co_return;
        scope->read(appFeedbackProvider).success(t("kb.knowledge_graph.feedback_recorded"));
    } catch (...) {
        logger().w(QStringLiteral("提交知识网络反馈失败"), {.error = LogError(std::current_exception())});
        if (!self || !self->isVisible())
            co_return;
        scope->read(appFeedbackProvider)
            .error(t("kb.knowledge_graph.feedback_failed", nullptr,
                {{QStringLiteral("error"), publicErrorMessage(std::current_exception())}}));
    }
    self->submittingKeys_.remove(key);
    self->showFeedbackState();
}

void KBFileDetailDialog::showFeedbackState()
{
    // Only the feedback buttons change, so the scrolled position stays.
    for (QToolButton* button : findChildren<QToolButton*>()) {
        const QVariant key = button->property("kgFeedbackKey");
        if (key.isValid())
            button->setEnabled(!submittingKeys_.contains(key.toString()));
    }
}

void KBFileDetailDialog::render()
{
    const std::optional<KBReadFailure> failure = effectiveFailure();
    const bool failureView = failure == KBReadFailure::profileChanged || (failure && !detail_);
    if (content_) {
        bodyColumn_->removeWidget(content_);
        content_->hide();
        content_->deleteLater();
    }
    if (failureView) {
        icon_->hide();
        title_->setText(file_.fileName);
        spinner_->hide();
        auto* holder = new QWidget;
        auto* column = columnLayout(holder, {0, 0, 0, 0});
        auto* notice = new KBReadFailureNotice(*failure, [this] { retryDetail(); });
        notice->setObjectName(QStringLiteral("kb_file_detail_failure"));
        column->addWidget(notice);
        column->addStretch(1);
        content_ = holder;
        chunks_->hide();
        refresh_->hide();
    } else {
        icon_->show();
        icon_->setText(shownFile().fileIcon());
        title_->setText(shownFile().fileName);
        spinner_->setVisible(loading_);
        content_ = buildDetail();
        chunks_->setVisible(!loading_ && failure_ != KBReadFailure::permissionDenied);
        refresh_->setVisible(!loading_ && !failure_);
    }
    bodyColumn_->addWidget(content_, 1);
}

QWidget* KBFileDetailDialog::buildDetail()
{
    const KBFile& file = shownFile();
    auto* scroll = framelessScrollArea();
    scroll->setObjectName(QStringLiteral("kb_file_detail_body"));
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* inner = new QWidget;
    auto* column = columnLayout(inner, {0, 0, 8, 0}, 20);
    if (failure_) {
        auto* notice = new KBReadFailureNotice(*failure_, [this] { retryDetail(); });
        notice->setObjectName(QStringLiteral("kb_file_detail_failure"));
        column->addWidget(notice);
    }
    QList<QWidget*> basic{infoRow(t("kb.file_detail.file_size"), file.formattedSize()),
        infoRow(t("kb.file_detail.mime_type"), file.mimeType)};
    if (!file.filePath.isEmpty())
        basic.append(infoRow(t("kb.file_detail.file_path"), file.filePath));
    if (!file.fileSha256.isEmpty())
        basic.append(infoRow(QStringLiteral("SHA256"), shortDigest(file.fileSha256), QStringLiteral("kb_file_detail_sha256")));
    column->addWidget(section(t("kb.file_detail.section.basic_info"), QStringLiteral("kb_file_detail_basic"), basic));
    column->addWidget(section(t("kb.file_detail.section.processing_status"), QStringLiteral("kb_file_detail_status"),
        {statusRow(t("kb.file_detail.overall_status"), file.effectiveStatus(), file.statusText(),
            QStringLiteral("kb_file_detail_overall_status"))}));
    if (file.qualityDiagnostic.hasIssue()) {
        column->addWidget(section(t("kb.quality.section"), QStringLiteral("kb_file_detail_quality"),
            {fileQualityBadges(file.qualityDiagnostic)}));
    }
    if (detail_ && detail_->indexDiagnostic)
        column->addWidget(fileIndexDiagnosticSection(*detail_->indexDiagnostic));
    column->addWidget(ocrSection(file, detail_ ? detail_->ocrDetail : std::nullopt));
    column->addWidget(embeddingSection(file, detail_ ? detail_->embeddingDetail : std::nullopt));
    if (detail_ && (!detail_->kgEntities.empty() || !detail_->kgRelations.empty())) {
        KGEvidenceActions actions;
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
        column->addWidget(kgEvidenceSection(detail_->kgEntities, detail_->kgRelations, actions));
    }
    if (!file.errorMessage.isEmpty()) {
        const StatusVisualTheme& visual = statusVisualOf(themeOf(this));
        auto* message = new QLabel(file.errorMessage);
        message->setObjectName(QStringLiteral("kb_file_detail_error_text"));
        message->setTextFormat(Qt::PlainText);
        message->setWordWrap(true);
        message->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 8px; padding: 12px; }")
                                   .arg(visual.errorSurface.name(), visual.errorText.name()));
        column->addWidget(section(t("kb.file_detail.section.error_info"), QStringLiteral("kb_file_detail_error"), {message}));
    }
    if (!file.labels.isEmpty()) {
        column->addWidget(section(t("kb.file_detail.section.file_category"), QStringLiteral("kb_file_detail_labels"),
            {CategoryLabelHelper::buildMediumTagList(inner, file.labels, effectiveTranslationTable().get())}));
    }
    column->addStretch(1);
    scroll->setWidget(inner);
    return scroll;
}

QCoro::Task<void> showKBFileDetailDialog(QWidget* parent, ProviderContainer& scope, KBFile file, QString knowledgeBaseId)
{
    QPointer<KBFileDetailDialog> dialog = new KBFileDetailDialog(parent, scope, std::move(file), std::move(knowledgeBaseId));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    QCoro::Task<std::optional<bool>> answered = AppDialog::answerOf(dialog);
    co_await std::move(answered);
}

} // namespace tolvane
