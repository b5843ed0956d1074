/*
 * Follows the progress and active batch providers of one knowledge base and shows a warning line,
 * a card or nothing. Data runs one way: the banner's sync keeps the last good snapshot and hands
 * it with the batch id to the card, which stores both and sets its widgets in showState. The
 * expansion and cancel flags pass through the same showState, so the card's look follows from its
 * stored fields. Cancelling is a coroutine that outlasts the click; on success it invalidates the
 * progress provider, and the banner's listener picks up what follows.
 */
#include "features/knowledge/presentation/detail/ingest_timeline_banner.h"

#include "features/knowledge/presentation/common/kb_text.h"
#include "features/knowledge/presentation/common/progress_line.h"
#include "features/knowledge/presentation/detail/ingest_pipeline.h"
#include "features/knowledge/presentation/detail/ingest_timeline_parts.h"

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
#include "core/widgets/theme/theme_watch.h"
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
constexpr int kFadeMs = 250;

// Built on the first call and shared by later ones, so no logger is constructed during static
// initialisation.
const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("KBIngestTimeline"));
    return log;
}

ColorFn statusTone(QColor StatusVisualTheme::*member)
{
    return ingestStatusTone(member);
}

ColorFn schemeTone(QColor ColorScheme::*member)
{
    return ingestSchemeTone(member);
}

} // namespace

// Builds the widgets once; later snapshots only change their contents. Entries are keyed by record
// id, so a file that stays in the batch can keep its widget between snapshots. The update hook is
// left empty because an entry also has to know whether it is the last one, which showFiles works
// out and passes to setFile.
IngestTimelineCard::IngestTimelineCard(ProviderContainer& scope, QString knowledgeBaseId, QWidget* parent)
    : QWidget(parent)
    , scope_(scope)
    , knowledgeBaseId_(std::move(knowledgeBaseId))
    , entries_({.keyOf = [](const ActiveFileStatus& file) { return QString::fromStdString(file.fileRecordId); },
          .make = [](const ActiveFileStatus& file) { return new IngestFileEntry(file); },
          .update = {}})
{
    setObjectName(QStringLiteral("knowledge-ingest-progress"));
    auto* stack = columnLayout(this, {16, 14, 16, 12}, 10);
    stack->addWidget(buildHeader());
    pipeline_ = new IngestPipelineView;
    stack->addWidget(pipeline_);
    bar_ = new ProgressLine(0, 6, schemeTone(&ColorScheme::primary), schemeTone(&ColorScheme::surfaceContainerHighest));
    bar_->setObjectName(QStringLiteral("knowledge_ingest_bar"));
    stack->addWidget(bar_);
    stack->addWidget(buildSummary());
    // Made without a text: showFiles writes the label, which depends on the expansion and the file
    // count.
    toggle_ = appButton(ButtonVariant::text, QString(), QStringLiteral("knowledge-ingest-expand"));
    connect(toggle_, &QPushButton::clicked, this, [this] { setExpanded(!expanded_); });
    stack->addWidget(toggle_, 0, Qt::AlignLeft);
    files_ = new QWidget;
    files_->setObjectName(QStringLiteral("knowledge_ingest_files"));
    filesColumn_ = columnLayout(files_, {4, 0, 0, 0}, 0);
    stack->addWidget(files_);
    stack->addWidget(buildFooter());
    // Has to come last: showState and showFiles use the header, badges, toggle, file column and
    // footer without null checks.
    showState();
}

// Replaces the snapshot and batch id together, so the cancel action is judged against the batch
// the figures came with. The expansion is left as it was, and the final show undoes an earlier
// hide by the banner.
void IngestTimelineCard::showProgress(const IngestBatchProgress& progress, std::optional<QString> batchId)
{
    progress_ = progress;
    batchId_ = std::move(batchId);
    showState();
    QWidget::show();
}

// The early return keeps a repeated call from restarting the fade. Files fade in on opening only;
// on closing, showState hides them at once.
void IngestTimelineCard::setExpanded(bool expanded)
{
    if (expanded == expanded_)
        return;
    expanded_ = expanded;
    showState();
    // The fade starts after showState, when the file list already has its entries and its
    // visibility.
    if (expanded_)
        fadeInFiles();
}

QPushButton* IngestTimelineCard::cancelButton() const
{
    // isHidden reads the button's own flag. isVisible would also be false while the card or a
    // parent is not on screen, and would then deny a button that showState has offered.
    return cancel_->isHidden() ? nullptr : cancel_;
}

void IngestTimelineCard::fadeInFiles()
{
    // The effect is made on the first expansion and reused, since files_ owns it once it is set.
    // Each fade gets its own animation, which deletes itself when it stops; being a child of
    // files_, it also goes if the card is destroyed halfway.
    auto* fade = qobject_cast<QGraphicsOpacityEffect*>(files_->graphicsEffect());
    if (!fade) {
        fade = new QGraphicsOpacityEffect(files_);
        files_->setGraphicsEffect(fade);
    }
    auto* animation = new QPropertyAnimation(fade, "opacity", files_);
    animation->setDuration(kFadeMs);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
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
    // The half-pixel inset puts the centre of the one-pixel outline in the middle of the edge
    // pixels. On a card 100 wide the path runs from 0.5 to 99.5, so the stroke covers 0 to 1 and
    // 99 to 100 and is neither clipped nor spread over two pixels.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCardRadius, kCardRadius);
}

// Derives the whole card from progress_, batchId_, expanded_ and cancelling_. It can run at any
// time after construction, and code that changes one of those fields calls it afterwards;
// otherwise the widgets keep the old state.
void IngestTimelineCard::showState()
{
    const bool active = isIngestBatchActive(progress_);
    // The ring and the bar share this clamped value, so 37.6 fills both to 0.376 while the pill
    // reads 38%.
    const double fraction = progressFraction(progress_.progressPercent);
    // The header: the ring while the batch runs, else the mark of how it ended.
    ring_->setVisible(active);
    ring_->setValue(fraction);
    ended_->setVisible(!active);
    // One failure decides the ended look even if files were cancelled too: 2 failed and 3
    // cancelled gives the error mark and the partly failed title. With no failure the ended card
    // reads as cancelled, which relies on the banner not showing a batch that completed cleanly.
    const bool failed = progress_.failedCount >= 1;
    if (!active)
        setLabelGlyph(ended_, failed ? QStringLiteral("error") : QStringLiteral("cancel"),
            schemeTone(failed ? &ColorScheme::error : &ColorScheme::outline));
    title_->setText(active ? t("kb.ingest.processing_title", "文档导入处理中")
            : failed       ? t("kb.ingest.failed_title", "文档导入部分失败")
                           : t("kb.ingest.cancelled_title", "文档导入已取消"));
    percent_->setText(progressPillText(progress_.progressPercent));
    pipeline_->setVisible(active);
    // An ended batch hides the pipeline, so its stages are left as last set and are brought up to
    // date when a batch is active again.
    if (active)
        pipeline_->setSnapshot(pipelineSnapshotOf(progress_));
    bar_->setValue(fraction);
    pending_->setCount(progress_.pendingCount);
    processing_->setCount(progress_.processingCount);
    completed_->setCount(progress_.completedCount);
    failed_->setCount(progress_.failedCount);
    // Failed and cancelled badges appear only above zero, while the other three stay and may show
    // 0.
    failed_->setVisible(progress_.failedCount > 0);
    cancelled_->setCount(progress_.cancelledCount);
    cancelled_->setVisible(progress_.cancelledCount > 0);
    showFiles();
    // The cancel action, only for a batch this run started while it runs.
    cancel_->setVisible(active && batchId_ && !batchId_->isEmpty());
    // Disabled while a cancel is under way, so a second click cannot start another one.
    cancel_->setEnabled(!cancelling_);
    cancelSpinner_->setVisible(cancelling_);
    // The glyph is cleared while cancelling because the spinner sits over its place in the button.
    setButtonGlyph(cancel_, cancelling_ ? QString() : QStringLiteral("stop_circle"), statusTone(&StatusVisualTheme::error));
}

// Brings the entries in line with the active files even while collapsed, so expanding shows
// current contents without waiting for another snapshot. With no files both the toggle and the
// list are hidden, whatever the expansion, and expanded_ is kept for when files appear.
void IngestTimelineCard::showFiles()
{
    const std::vector<ActiveFileStatus>& active = progress_.activeFiles;
    toggle_->setVisible(!active.empty());
    toggle_->setText(expanded_ ? t("kb.ingest.hide_file_details", "收起文件详情")
                               : t("kb.ingest.show_file_details", "查看 {count} 个文件详情",
                                     {{QStringLiteral("count"), qint64(active.size())}}));
    // Set after the text, so assistive tools hear the same count and direction that is on screen.
    toggle_->setAccessibleName(toggle_->text());
    setButtonGlyph(toggle_, expanded_ ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
    files_->setVisible(expanded_ && !active.empty());
    const QList<ActiveFileStatus> files(active.begin(), active.end());
    const QList<IngestFileEntry*>& entries = entries_.sync(files);
    // Entry i is paired with file i, so this depends on sync returning the entries in the order of
    // the list it was given. With three files, i = 2 gives 3 == 3 and marks the third as last,
    // which ends its rail. The flag is passed for each entry on every run because a file that was
    // last may have gained a successor.
    for (int i = 0; i < entries.size(); ++i)
        entries.at(i)->setFile(files.at(i), i + 1 == entries.size());
    placeInOrder(filesColumn_, entries);
}

// The ring and the ended mark are both placed at the start of the row, and showState shows exactly
// one of them, so the title starts after a mark of the same size 20 in either state.
QWidget* IngestTimelineCard::buildHeader()
{
    auto* header = new QWidget;
    auto* row = rowLayout(header, {0, 0, 0, 0}, 10);
    ring_ = new ProgressRing(0, 20, schemeTone(&ColorScheme::primary));
    row->addWidget(ring_);
    ended_ = glyphLabel(QStringLiteral("cancel"), 20, schemeTone(&ColorScheme::outline));
    row->addWidget(ended_);
    title_ = themedLabel(QString(), styleLook(&TextTheme::titleSmall, onSurface()), QStringLiteral("knowledge_ingest_title"));
    row->addWidget(title_, 1);
    percent_ = themedLabel(QString(), styleLook(&TextTheme::labelMedium, schemeTone(&ColorScheme::onPrimaryContainer), 1.0, QFont::Bold),
        QStringLiteral("knowledge_ingest_percent"));
    auto* pillBox = new QWidget;
    pillBox->setObjectName(QStringLiteral("knowledge_ingest_percent_pill"));
    pillBox->setAttribute(Qt::WA_StyledBackground);
    // The colour is written into the style sheet as text, so it has to be rebuilt when the theme
    // changes. The selector names the pill's object name to keep the background and radius off the
    // label inside it.
    watchTheme(pillBox, [pillBox] {
        pillBox->setStyleSheet(QStringLiteral("QWidget#knowledge_ingest_percent_pill { background: %1; border-radius: 10px; }")
                                   .arg(themeOf(pillBox).colorScheme.primaryContainer.name()));
    });
    auto* pillRow = rowLayout(pillBox, {10, 2, 10, 2});
    pillRow->addWidget(percent_);
    row->addWidget(pillBox);
    return header;
}

// Builds the badges without counts; showState fills them in. Pending and cancelled share the
// neutral tone and differ by glyph and word.
QWidget* IngestTimelineCard::buildSummary()
{
    auto* summary = new QWidget;
    auto* flow = new FlowLayout(16, 6, summary);
    pending_ = new IngestStatBadge("hourglass_empty", t("kb.ingest.summary.pending", "待处理"), statusTone(&StatusVisualTheme::neutral),
        QStringLiteral("knowledge_ingest_pending"));
    flow->addWidget(pending_);
    processing_ = new IngestStatBadge("sync", t("kb.ingest.summary.processing", "处理中"), statusTone(&StatusVisualTheme::info),
        QStringLiteral("knowledge_ingest_processing"));
    flow->addWidget(processing_);
    completed_ = new IngestStatBadge("check_circle", t("kb.ingest.summary.completed", "已完成"), statusTone(&StatusVisualTheme::success),
        QStringLiteral("knowledge_ingest_completed"));
    flow->addWidget(completed_);
    failed_ = new IngestStatBadge("error_outline", t("kb.ingest.summary.failed", "失败"), statusTone(&StatusVisualTheme::error),
        QStringLiteral("knowledge_ingest_failed"));
    flow->addWidget(failed_);
    cancelled_ = new IngestStatBadge("block", t("kb.ingest.summary.cancelled", "已取消"), statusTone(&StatusVisualTheme::neutral),
        QStringLiteral("knowledge_ingest_cancelled"));
    flow->addWidget(cancelled_);
    return summary;
}

QWidget* IngestTimelineCard::buildFooter()
{
    auto* footer = new QWidget;
    auto* row = rowLayout(footer, {0, 0, 0, 0}, 8);
    cancel_ = appButton(ButtonVariant::text, t("kb.ingest.cancel_action", "取消导入"), QStringLiteral("knowledge-ingest-cancel"));
    // Keeps the button's error colour in step with the theme, as the sheet holds a fixed colour
    // name.
    watchTheme(cancel_, this, [this] {
        cancel_->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-size: 12px; }").arg(statusVisual(this).error.name()));
    });
    // In the glyph's place while the cancel is under way.
    cancelSpinner_ = new CircularProgress(14, 2, statusTone(&StatusVisualTheme::error), cancel_);
    cancelSpinner_->setObjectName(QStringLiteral("knowledge-ingest-cancel-spinner"));
    // The spinner is a child of the button but in no layout, so it is placed by hand and takes no
    // part in the button's size.
    cancelSpinner_->move(8, 9);
    connect(cancel_, &QPushButton::clicked, this, [this] { launchGuarded(cancelBatch()); });
    row->addWidget(cancel_);
    row->addStretch(1);
    auto* monitor = appButton(ButtonVariant::text, t("kb.ingest.view_details", "查看详细任务"),
        QStringLiteral("knowledge-ingest-view-details"));
    monitor->setStyleSheet(QStringLiteral("QPushButton { font-size: 12px; }"));
    setButtonGlyph(monitor, QStringLiteral("monitor_heart"));
    connect(monitor, &QPushButton::clicked, this, [this] {
        // The router is read at the click, not when the footer is built, and a null one makes the
        // click do nothing. The link does not depend on the batch, so it also works on a card
        // whose batch has ended.
        if (const std::shared_ptr<AppRouter>& router = scope_.read(appRouterProvider))
            router->go(taskMonitorLocationFor(knowledgeBaseId_));
    });
    row->addWidget(monitor);
    return footer;
}

// Asks, sends the cancel and reports the outcome. The card may be destroyed at either co_await, so
// after each one self is tested before a member is touched, and the rest works on locals. The
// container is held by plain pointer and must outlive the coroutine.
QCoro::Task<void> IngestTimelineCard::cancelBatch()
{
    if (cancelling_ || !batchId_ || batchId_->isEmpty())
        co_return;
    // Copied before the first wait, because showProgress may put another batch into batchId_ while
    // the dialog is open. The cancel then still goes to the batch the user was asked about.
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
    // Goes on only for an explicit yes: an empty answer and false both differ from true. The
    // visibility test covers a card hidden while the dialog was open, for instance because its
    // batch completed cleanly. It comes after the self test, which it depends on.
    if (co_await std::move(asking) != true || !self || !self->isVisible())
        co_return;
    // Set only after the confirmation, so a declined dialog leaves the button as it was. From here
    // until the end the guard at the top turns further calls away.
    self->cancelling_ = true;
    self->showState();
    const IngestBatchCanceller canceller = scope->read(kbIngestBatchCancellerProvider);
    try {
        QCoro::Task<CancelIngestBatchResult> cancelling = canceller(knowledgeBaseId, batchId);
        const CancelIngestBatchResult result = co_await std::move(cancelling);
        // With the card gone the outcome is not announced.
        if (!self)
            co_return;
        const CancelFeedback feedback = cancelFeedbackOf(result);
        if (feedback.success) {
            // Only an accepted cancel refreshes the progress. The banner keeps its last snapshot
            // meanwhile, so the card does not blink away during the reload.
            scope->invalidate(ingestProgressProvider(knowledgeBaseId));
            scope->read(appFeedbackProvider).success(feedback.message);
        } else {
            scope->read(appFeedbackProvider).error(feedback.message);
        }
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        // Logged before the self test, so a failure leaves a trace even when the card is gone and
        // no message is shown.
        logger().w(QStringLiteral("取消导入批次失败"), {.error = LogError(error)});
        if (!self)
            co_return;
        scope->read(appFeedbackProvider).error(publicErrorMessage(error),
            {.title = t("kb.ingest.cancel_failed", "取消导入失败")});
    }
    // Reached after success, refusal and exception alike, so the button is usable again in each
    // case. The earlier returns past the point where the flag is set happen only when the card no
    // longer exists.
    if (self) {
        self->cancelling_ = false;
        self->showState();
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

    // Both listeners run the same sync, which reads both providers afresh. The direct call below
    // gives the first state without waiting for a change, once the error line and the card exist.
    watchingProgress_ = scope_.listen(ingestProgressProvider(knowledgeBaseId_), this, [this] { sync(); });
    watchingBatch_ = scope_.listen(activeIngestBatchIdProvider(knowledgeBaseId_), this, [this] { sync(); });
    sync();
}

// Tells each end once. A running snapshot sets the flag and the first ended one clears it, so
// running, running, ended gives one message and the same ended snapshot read again gives none. The
// exchange is evaluated before the counts, so an end with failures clears the flag too and cannot
// be credited to a later batch.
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
        // Qualified because a plain tr inside a widget would find QObject's static member instead.
        scope_.read(appFeedbackProvider).success(tolvane::tr(QStringLiteral("kb.ingest.completed"),
            QStringLiteral("文档导入完成，已处理 {count} 个文件"), {{QStringLiteral("count"), progress.completedCount}}));
    }
}

bool IngestTimelineBanner::showsError() const
{
    // Reads the line's own flag, so the answer holds even while the banner itself is not on
    // screen.
    return !errorLine_->isHidden();
}

// Shows the warning line, the card or neither, never both. An error hides the card but leaves
// last_ alone, so the old figures can return once the error is over, even before a new value
// arrives.
void IngestTimelineBanner::sync()
{
    const std::optional<QString> batchId = scope_.read(activeIngestBatchIdProvider(knowledgeBaseId_)).state();
    const IngestProgressState& state = scope_.read(ingestProgressProvider(knowledgeBaseId_)).state();
    // A restart for another batch starts from nothing; a plain reload keeps the last figures.
    if (batchId != lastBatchId_)
        last_.reset();
    // Going from no id to an id, or back, counts as a change of batch as well, since the optionals
    // then differ.
    lastBatchId_ = batchId;
    const bool failed = state.hasError();
    // A value carried along with an error is not taken over, so it neither replaces the figures
    // nor announces an end.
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
    // Asks isHidden, not isVisible: a child of a hidden banner is never visible, so isVisible
    // would keep a hidden banner hidden for good. Hiding the whole banner also removes its margins
    // from the page.
    setVisible(failed || !card_->isHidden());
}

} // namespace tolvane
