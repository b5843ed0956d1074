#include "features/knowledge/presentation/detail/ingest_timeline_banner.h"

#include "features/knowledge/presentation/common/kb_text.h"
#include "features/knowledge/presentation/common/progress_line.h"
#include "features/knowledge/presentation/detail/ingest_pipeline.h"

#include "features/knowledge/state/knowledge_base_providers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/log/tagged_logger.h"
#include "core/router/app_router.h"
#include "core/router/app_router_provider.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/text/themed_text.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace tolvane {

namespace {

constexpr double kCardRadius = 12;
constexpr int kStageIndicator = 22;
constexpr int kFileIndicator = 16;
constexpr int kFadeMs = 250;

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("KBIngestTimeline"));
    return log;
}

const char* const kStageGlyphs[kPipelineStageCount] = {"upload_file", "search", "article", "hub", "storage", "task_alt"};

ColorFn statusColor(IngestStatus status)
{
    return [status](const ThemeData& theme) -> QColor {
        const StatusVisualTheme& visual = statusVisualOf(theme);
        const ColorScheme& scheme = theme.colorScheme;
        switch (status) {
        case IngestStatus::pending:
        case IngestStatus::cancelled: return visual.neutral;
        case IngestStatus::scanning: return visual.info;
        case IngestStatus::parsing: return visual.warning;
        case IngestStatus::embedding: return scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary;
        case IngestStatus::indexing: return scheme.secondary;
        case IngestStatus::completed: return visual.success;
        case IngestStatus::failed: return visual.error;
        }
        return visual.neutral;
    };
}

ColorFn statusTone(QColor StatusVisualTheme::*member)
{
    return [member](const ThemeData& theme) { return statusVisualOf(theme).*member; };
}

ColorFn schemeTone(QColor ColorScheme::*member)
{
    return [member](const ThemeData& theme) { return theme.colorScheme.*member; };
}

// A dot of the pipeline or of the per-file timeline: outlined, filled with a mark, or spinning.
class TimelineDot : public QWidget {
public:
    enum class Look { outlined, filledCheck, filledCross, spinning };

    TimelineDot(Look look, int diameter, QString glyph, ColorFn color, QWidget* parent = nullptr)
        : QWidget(parent)
        , look_(look)
        , glyph_(std::move(glyph))
        , color_(std::move(color))
    {
        setFixedSize(diameter, diameter);
        if (look == Look::spinning) {
            auto* ring = new CircularProgress(diameter, 2, color_, this);
            ring->setObjectName(QStringLiteral("knowledge_ingest_spinner"));
            ring->move(0, 0);
        }
    }

    Look look() const { return look_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ThemeData& theme = themeOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        const double glyphSize = width() * 0.6;
        QString glyph = glyph_;
        QColor glyphColor = theme.colorScheme.outline;
        switch (look_) {
        case Look::outlined:
            painter.setPen(QPen(theme.colorScheme.outlineVariant, 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(box);
            break;
        case Look::filledCheck:
        case Look::filledCross:
            painter.setPen(Qt::NoPen);
            painter.setBrush(color_(theme));
            painter.drawEllipse(box);
            glyph = look_ == Look::filledCheck ? QStringLiteral("check") : QStringLiteral("close");
            glyphColor = theme.colorScheme.onPrimary;
            break;
        case Look::spinning: glyphColor = color_(theme); break;
        }
        if (glyph.isEmpty())
            return;
        const QPixmap pixmap = glyphPixmap(glyph, glyphSize, glyphColor, devicePixelRatioF());
        const QSizeF drawn = QSizeF(pixmap.size()) / pixmap.devicePixelRatio();
        painter.drawPixmap(QPointF((width() - drawn.width()) / 2, (height() - drawn.height()) / 2), pixmap);
    }

private:
    Look look_;
    QString glyph_;
    ColorFn color_;
};

// A thin line of the pipeline on one side of an indicator.
class PipelineLine : public QWidget {
public:
    enum class Tone { none, primary, muted };
    explicit PipelineLine(Tone tone)
        : tone_(tone)
    {
        setFixedHeight(2);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (tone_ == Tone::none)
            return;
        const ThemeData& theme = themeOf(this);
        QPainter painter(this);
        painter.fillRect(rect(), tone_ == Tone::primary ? theme.colorScheme.primary : theme.colorScheme.outlineVariant);
    }

private:
    Tone tone_;
};

QWidget* buildPipeline(const PipelineSnapshot& snapshot)
{
    auto* pipeline = new QWidget;
    pipeline->setObjectName(QStringLiteral("knowledge_ingest_pipeline"));
    auto* row = rowLayout(pipeline, {0, 4, 0, 4}, 0);
    for (int i = 0; i < kPipelineStageCount; ++i) {
        const StageStatus status = snapshot[i];
        auto* column = new QWidget;
        column->setObjectName(QStringLiteral("knowledge_ingest_stage_%1").arg(i));
        column->setProperty("stageStatus", int(status));
        auto* stack = columnLayout(column, {0, 0, 0, 0}, 4);
        auto* indicatorRow = rowLayout(0);
        const PipelineLine::Tone before = i == 0 ? PipelineLine::Tone::none
            : snapshot[i - 1] == StageStatus::done ? PipelineLine::Tone::primary
                                                   : PipelineLine::Tone::muted;
        const PipelineLine::Tone after = i == kPipelineStageCount - 1 ? PipelineLine::Tone::none
            : status == StageStatus::done                           ? PipelineLine::Tone::primary
                                                                    : PipelineLine::Tone::muted;
        indicatorRow->addWidget(new PipelineLine(before), 1, Qt::AlignVCenter);
        const TimelineDot::Look look = status == StageStatus::done ? TimelineDot::Look::filledCheck
            : status == StageStatus::active                      ? TimelineDot::Look::spinning
                                                                  : TimelineDot::Look::outlined;
        indicatorRow->addWidget(new TimelineDot(look, kStageIndicator, QString::fromLatin1(kStageGlyphs[i]),
            schemeTone(&ColorScheme::primary)));
        indicatorRow->addWidget(new PipelineLine(after), 1, Qt::AlignVCenter);
        stack->addLayout(indicatorRow);
        const ColorFn labelColor = status == StageStatus::active ? schemeTone(&ColorScheme::primary)
            : status == StageStatus::done                        ? schemeTone(&ColorScheme::onSurface)
                                                                 : schemeTone(&ColorScheme::outline);
        auto* label = themedElidedLabel(kbIngestStatusLabel(pipelineStageWord(PipelineStage(i))), 2,
            sizeLook(10, status == StageStatus::active ? QFont::Bold : QFont::Normal, labelColor));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        stack->addWidget(label);
        row->addWidget(column, 1);
    }
    return pipeline;
}

QWidget* statBadge(const char* glyph, const QString& label, int count, ColorFn color, const QString& key)
{
    auto* badge = new QWidget;
    badge->setObjectName(key);
    auto* row = rowLayout(badge, {0, 0, 0, 0}, 4);
    row->addWidget(glyphLabel(QString::fromLatin1(glyph), 14, color));
    row->addWidget(themedLabel(joinedParts({label, QString::number(count)}, QStringLiteral(" ")), sizeLook(12, QFont::Medium, color),
        key + QStringLiteral("_text")));
    return badge;
}

QWidget* fileEntry(const ActiveFileStatus& file, bool last)
{
    auto* entry = new QWidget;
    entry->setObjectName(QStringLiteral("knowledge_ingest_file_") + QString::fromStdString(file.fileRecordId));
    auto* row = rowLayout(entry, {0, 0, 0, 0}, 10);

    auto* rail = columnLayout(0);
    const IngestStatus status = file.status;
    const bool running = status >= IngestStatus::scanning && status <= IngestStatus::indexing;
    const TimelineDot::Look look = status == IngestStatus::pending ? TimelineDot::Look::outlined
        : running                                                  ? TimelineDot::Look::spinning
        : status == IngestStatus::completed                        ? TimelineDot::Look::filledCheck
                                                                   : TimelineDot::Look::filledCross;
    const ColorFn dotColor = running ? schemeTone(&ColorScheme::primary)
        : status == IngestStatus::completed ? statusTone(&StatusVisualTheme::success)
                                            : statusTone(&StatusVisualTheme::error);
    rail->addWidget(new TimelineDot(look, kFileIndicator, QString(), dotColor), 0, Qt::AlignHCenter);
    if (!last) {
        auto* line = new QWidget;
        line->setFixedWidth(1);
        line->setMinimumHeight(12);
        line->setAutoFillBackground(false);
        line->setStyleSheet(QStringLiteral("background:%1;").arg(themeOf(line).colorScheme.outlineVariant.name()));
        rail->addWidget(line, 1, Qt::AlignHCenter);
    }
    row->addLayout(rail);

    auto* text = columnLayout(4);
    text->addWidget(themedElidedLabel(QString::fromStdString(file.fileName), 1, sizeLook(13, QFont::Medium, onSurface())));
    auto* statusRow = rowLayout(8);
    const ColorFn color = statusColor(status);
    auto* chip = themedFramedLabel(kbIngestStatusLabel(ingestStatusWord(status)), sizeLook(10, QFont::Medium, color),
        [color](const ThemeData& theme) {
            const QColor tone = color(theme);
            return QStringLiteral("background: %1; border: 1px solid %2; border-radius: 6px; padding: 1px 6px;")
                .arg(withAlpha(tone, 0.1).name(QColor::HexArgb), withAlpha(tone, 0.4).name(QColor::HexArgb));
        },
        entry->objectName() + QStringLiteral("_status"));
    statusRow->addWidget(chip);
    const QString failure = ingestFailureText(file);
    if (!failure.isEmpty()) {
        auto* failureLabel = themedElidedLabel(failure, 1, sizeLook(10, QFont::Normal, statusTone(&StatusVisualTheme::error)),
            entry->objectName() + QStringLiteral("_failure"));
        if (file.documentFailureReason != DocumentFailureReason::unspecified && !file.errorMessage.empty())
            failureLabel->setToolTip(QString::fromStdString(file.errorMessage));
        statusRow->addWidget(failureLabel, 1);
    } else {
        statusRow->addStretch(1);
    }
    text->addLayout(statusRow);
    if (status <= IngestStatus::indexing) {
        auto* bar = new ProgressLine(progressFraction(file.progressPercent), 3, color,
            schemeTone(&ColorScheme::surfaceContainerHighest));
        bar->setObjectName(entry->objectName() + QStringLiteral("_progress"));
        text->addWidget(bar);
    }
    text->addSpacing(last ? 0 : 8);
    row->addLayout(text, 1);
    return entry;
}

} // namespace

IngestTimelineCard::IngestTimelineCard(ProviderContainer& scope, QString knowledgeBaseId, QWidget* parent)
    : QWidget(parent)
    , scope_(scope)
    , knowledgeBaseId_(std::move(knowledgeBaseId))
    , column_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("knowledge-ingest-progress"));
    column_->setContentsMargins(16, 14, 16, 12);
    column_->setSpacing(0);
}

void IngestTimelineCard::showProgress(const IngestBatchProgress& progress, std::optional<QString> batchId)
{
    progress_ = progress;
    batchId_ = std::move(batchId);
    rebuild();
    QWidget::show();
}

void IngestTimelineCard::setExpanded(bool expanded)
{
    if (expanded == expanded_)
        return;
    expanded_ = expanded;
    rebuild();
}

void IngestTimelineCard::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor outline = theme.colorScheme.outlineVariant;
    outline.setAlphaF(0.6F);
    painter.setPen(QPen(outline, 1));
    painter.setBrush(theme.colorScheme.surfaceContainerLow);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCardRadius, kCardRadius);
}

void IngestTimelineCard::rebuild()
{
    if (body_) {
        column_->removeWidget(body_);
        body_->hide();
        body_->deleteLater();
    }
    body_ = new QWidget;
    auto* stack = columnLayout(body_, {0, 0, 0, 0}, 10);
    stack->addWidget(buildHeader());
    if (isIngestBatchActive(progress_))
        stack->addWidget(buildPipeline(pipelineSnapshotOf(progress_)));
    auto* bar = new ProgressLine(progressFraction(progress_.progressPercent), 6, schemeTone(&ColorScheme::primary),
        schemeTone(&ColorScheme::surfaceContainerHighest));
    bar->setObjectName(QStringLiteral("knowledge_ingest_bar"));
    stack->addWidget(bar);
    stack->addWidget(buildSummary());
    if (!progress_.activeFiles.empty()) {
        auto* toggle = appButton(ButtonVariant::text,
            expanded_ ? t("kb.ingest.hide_file_details", "收起文件详情")
                      : t("kb.ingest.show_file_details", "查看 {count} 个文件详情",
                            {{QStringLiteral("count"), qint64(progress_.activeFiles.size())}}),
            QStringLiteral("knowledge-ingest-expand"));
        setButtonGlyph(toggle, expanded_ ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
        toggle->setAccessibleName(toggle->text());
        connect(toggle, &QPushButton::clicked, this, [this] { setExpanded(!expanded_); });
        stack->addWidget(toggle, 0, Qt::AlignLeft);
        if (expanded_) {
            auto* files = new QWidget;
            files->setObjectName(QStringLiteral("knowledge_ingest_files"));
            auto* list = columnLayout(files, {4, 0, 0, 0}, 0);
            for (std::size_t i = 0; i < progress_.activeFiles.size(); ++i)
                list->addWidget(fileEntry(progress_.activeFiles[i], i + 1 == progress_.activeFiles.size()));
            auto* fade = new QGraphicsOpacityEffect(files);
            files->setGraphicsEffect(fade);
            auto* animation = new QPropertyAnimation(fade, "opacity", files);
            animation->setDuration(kFadeMs);
            animation->setStartValue(0.0);
            animation->setEndValue(1.0);
            animation->start(QAbstractAnimation::DeleteWhenStopped);
            stack->addWidget(files);
        }
    }
    stack->addWidget(buildFooter());
    column_->addWidget(body_);
}

QWidget* IngestTimelineCard::buildHeader()
{
    auto* header = new QWidget;
    auto* row = rowLayout(header, {0, 0, 0, 0}, 10);
    QString title;
    if (isIngestBatchActive(progress_)) {
        row->addWidget(new ProgressRing(progressFraction(progress_.progressPercent), 20, schemeTone(&ColorScheme::primary)));
        title = t("kb.ingest.processing_title", "文档导入处理中");
    } else if (progress_.failedCount < 1) {
        row->addWidget(glyphLabel(QStringLiteral("cancel"), 20, schemeTone(&ColorScheme::outline)));
        title = t("kb.ingest.cancelled_title", "文档导入已取消");
    } else {
        row->addWidget(glyphLabel(QStringLiteral("error"), 20, schemeTone(&ColorScheme::error)));
        title = t("kb.ingest.failed_title", "文档导入部分失败");
    }
    title_ = themedLabel(title, styleLook(&TextTheme::titleSmall, onSurface()), QStringLiteral("knowledge_ingest_title"));
    row->addWidget(title_, 1);
    auto* pill = themedLabel(progressPillText(progress_.progressPercent),
        styleLook(&TextTheme::labelMedium, schemeTone(&ColorScheme::onPrimaryContainer), 1.0, QFont::Bold),
        QStringLiteral("knowledge_ingest_percent"));
    auto* pillBox = new QWidget;
    pillBox->setObjectName(QStringLiteral("knowledge_ingest_percent_pill"));
    pillBox->setAttribute(Qt::WA_StyledBackground);
    pillBox->setStyleSheet(QStringLiteral("QWidget#knowledge_ingest_percent_pill { background: %1; border-radius: 10px; }")
                               .arg(themeOf(this).colorScheme.primaryContainer.name()));
    auto* pillRow = rowLayout(pillBox, {10, 2, 10, 2});
    pillRow->addWidget(pill);
    row->addWidget(pillBox);
    percent_ = pill;
    return header;
}

QWidget* IngestTimelineCard::buildSummary()
{
    auto* summary = new QWidget;
    auto* flow = new FlowLayout(16, 6, summary);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(statBadge("hourglass_empty", t("kb.ingest.summary.pending", "待处理"), progress_.pendingCount,
        statusTone(&StatusVisualTheme::neutral), QStringLiteral("knowledge_ingest_pending")));
    flow->addWidget(statBadge("sync", t("kb.ingest.summary.processing", "处理中"), progress_.processingCount,
        statusTone(&StatusVisualTheme::info), QStringLiteral("knowledge_ingest_processing")));
    flow->addWidget(statBadge("check_circle", t("kb.ingest.summary.completed", "已完成"), progress_.completedCount,
        statusTone(&StatusVisualTheme::success), QStringLiteral("knowledge_ingest_completed")));
    if (progress_.failedCount > 0) {
        flow->addWidget(statBadge("error_outline", t("kb.ingest.summary.failed", "失败"), progress_.failedCount,
            statusTone(&StatusVisualTheme::error), QStringLiteral("knowledge_ingest_failed")));
    }
    if (progress_.cancelledCount > 0) {
        flow->addWidget(statBadge("block", t("kb.ingest.summary.cancelled", "已取消"), progress_.cancelledCount,
            statusTone(&StatusVisualTheme::neutral), QStringLiteral("knowledge_ingest_cancelled")));
    }
    return summary;
}

QWidget* IngestTimelineCard::buildFooter()
{
    auto* footer = new QWidget;
    auto* row = rowLayout(footer, {0, 0, 0, 0}, 8);
    cancel_ = nullptr;
    if (isIngestBatchActive(progress_) && batchId_ && !batchId_->isEmpty()) {
        auto* cancel = appButton(ButtonVariant::text, t("kb.ingest.cancel_action", "取消导入"),
            QStringLiteral("knowledge-ingest-cancel"));
        cancel->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-size: 12px; }").arg(statusVisual(this).error.name()));
        if (cancelling_) {
            auto* spinner = new CircularProgress(14, 2, statusVisual(this).error, cancel);
            spinner->setObjectName(QStringLiteral("knowledge-ingest-cancel-spinner"));
            spinner->move(8, 9);
            cancel->setEnabled(false);
        } else {
            setButtonGlyph(cancel, QStringLiteral("stop_circle"), statusTone(&StatusVisualTheme::error));
        }
        connect(cancel, &QPushButton::clicked, this, [this] { launchGuarded(cancelBatch()); });
        row->addWidget(cancel);
        cancel_ = cancel;
    }
    row->addStretch(1);
    auto* monitor = appButton(ButtonVariant::text, t("kb.ingest.view_details", "查看详细任务"),
        QStringLiteral("knowledge-ingest-view-details"));
    monitor->setStyleSheet(QStringLiteral("QPushButton { font-size: 12px; }"));
    setButtonGlyph(monitor, QStringLiteral("monitor_heart"));
    connect(monitor, &QPushButton::clicked, this, [this] {
        if (const std::shared_ptr<AppRouter>& router = scope_.read(appRouterProvider))
            router->go(taskMonitorLocationFor(knowledgeBaseId_));
    });
    row->addWidget(monitor);
    return footer;
}

QCoro::Task<void> IngestTimelineCard::cancelBatch()
{
    if (cancelling_ || !batchId_ || batchId_->isEmpty())
        co_return;
    const QString batchId = *batchId_;
    QPointer<IngestTimelineCard> self(this);
    ProviderContainer* scope = &scope_;
    const QString knowledgeBaseId = knowledgeBaseId_;
    ConfirmOptions options;
    options.cancelLabel = t("common.cancel", "返回");
    options.confirmKey = QStringLiteral("knowledge-ingest-cancel-confirm");
    QCoro::Task<std::optional<bool>> asking = AppDialog::confirm(window(),
        t("kb.ingest.cancel_confirm_title", "取消当前导入？"),
        t("kb.ingest.cancel_confirm_message", "将停止当前批次中尚未完成的文件处理，已完成的文件不受影响。"),
        t("kb.ingest.cancel_confirm_action", "确认取消"), options);
    if (co_await std::move(asking) != true || !self || !self->isVisible())
        co_return;
    self->cancelling_ = true;
    self->rebuild();
    const IngestBatchCanceller canceller = scope->read(kbIngestBatchCancellerProvider);
    try {
        QCoro::Task<CancelIngestBatchResult> cancelling = canceller(knowledgeBaseId, batchId);
        const CancelIngestBatchResult result = co_await std::move(cancelling);
        if (!self)
            co_return;
        const CancelFeedback feedback = cancelFeedbackOf(result);
        if (feedback.success) {
            scope->invalidate(ingestProgressProvider(knowledgeBaseId));
            scope->read(appFeedbackProvider).success(feedback.message);
        } else {
            scope->read(appFeedbackProvider).error(feedback.message);
        }
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        logger().w(QStringLiteral("取消导入批次失败"), {.error = LogError(error)});
        if (!self)
            co_return;
        scope->read(appFeedbackProvider).error(publicErrorMessage(error),
            {.title = t("kb.ingest.cancel_failed", "取消导入失败")});
    }
    if (self) {
        self->cancelling_ = false;
        self->rebuild();
    }
}

IngestTimelineBanner::IngestTimelineBanner(ProviderContainer& scope, QString knowledgeBaseId, QWidget* parent)
    : QWidget(parent)
    , scope_(scope)
    , knowledgeBaseId_(std::move(knowledgeBaseId))
{
    setObjectName(QStringLiteral("knowledge_ingest_banner"));
    auto* column = columnLayout(this, {16, 12, 16, 0}, 0);

    errorLine_ = new QWidget;
    errorLine_->setObjectName(QStringLiteral("knowledge_ingest_error"));
    auto* errorRow = rowLayout(errorLine_, {0, 0, 0, 0}, 6);
    errorRow->addWidget(glyphLabel(QStringLiteral("warning_amber"), 16, statusTone(&StatusVisualTheme::warning)));
    errorRow->addWidget(themedLabel(t("kb.ingest.progress_error", "无法获取处理进度，请检查服务连接"),
        sizeLook(12, QFont::Normal, statusTone(&StatusVisualTheme::warningText))), 1);
    column->addWidget(errorLine_);
    card_ = new IngestTimelineCard(scope_, knowledgeBaseId_);
    column->addWidget(card_);

    watchingProgress_ = scope_.listen(ingestProgressProvider(knowledgeBaseId_), this, [this] { sync(); });
    watchingBatch_ = scope_.listen(activeIngestBatchIdProvider(knowledgeBaseId_), this, [this] { sync(); });
    sync();
}

void IngestTimelineBanner::tellEndOf(const IngestBatchProgress& progress)
{
    if (isIngestBatchActive(progress)) {
        sawRunning_ = true;
        return;
    }
    // A batch that ended with every file done takes its card away: the end is told instead, so an
    // import that finished is not taken for one that vanished. One that failed in part or was
    // cancelled keeps its card, which says so; one that was over before the banner saw it run
    // is not told again.
    if (std::exchange(sawRunning_, false) && progress.failedCount < 1 && progress.cancelledCount < 1) {
        scope_.read(appFeedbackProvider).success(tolvane::tr(QStringLiteral("kb.ingest.completed"),
            QStringLiteral("文档导入完成，已处理 {count} 个文件"), {{QStringLiteral("count"), progress.completedCount}}));
    }
}

bool IngestTimelineBanner::showsError() const
{
    return !errorLine_->isHidden();
}

void IngestTimelineBanner::sync()
{
    const std::optional<QString> batchId = scope_.read(activeIngestBatchIdProvider(knowledgeBaseId_)).state();
    const IngestProgressState& state = scope_.read(ingestProgressProvider(knowledgeBaseId_)).state();
    // A restart for another batch starts from nothing; a plain reload keeps the last figures.
    if (batchId != lastBatchId_)
        last_.reset();
    lastBatchId_ = batchId;
    const bool failed = state.hasError();
    if (!failed && state.hasValue()) {
        last_ = state.value();
        tellEndOf(*last_);
    }
    errorLine_->setVisible(failed);
    if (!failed && last_ && ingestBatchNeedsCard(*last_)) {
        card_->showProgress(*last_, batchId);
    } else {
        card_->hide();
    }
    setVisible(failed || !card_->isHidden());
}

} // namespace tolvane
