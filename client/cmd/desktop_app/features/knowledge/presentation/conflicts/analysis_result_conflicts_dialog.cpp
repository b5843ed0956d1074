/*
 * Shows a knowledge base's conflicts in a dialog and sends the user's decision on a candidate. The
 * panel listens to the conflicts provider, and render turns its state into one of four views,
 * handing the conflicts to keyed tiles that sync their own candidate rows. A click on a row's
 * button starts decide, which passes the candidate to the action service and reports the outcome
 * as feedback. Refresh and retry both invalidate the provider, so new data comes back through the
 * same listener.
 */
#include "features/knowledge/presentation/conflicts/analysis_result_conflicts_dialog.h"

#include "features/knowledge/presentation/common/centered_notice.h"
#include "features/knowledge/presentation/common/small_chip.h"
#include "features/knowledge/presentation/conflicts/analysis_conflict_texts.h"

#include "features/knowledge/state/analysis_result_conflict_action_service.h"
#include "features/knowledge/state/analysis_result_conflicts_notifier.h"
#include "features/knowledge/state/knowledge_base_providers.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr_literal.h"
#include "core/services/public_error_message.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/log/tagged_logger.h"
#include "core/state/provider_container.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/dialogs/window_height_share.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("KBConflicts"));
    return log;
}

// Stacks the widgets between two equal stretches, which hold them in the vertical middle at any
// height. The box becomes their parent; the caller has to place the box itself.
QWidget* centred(QWidget* icon, QWidget* text, QWidget* extra = nullptr)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->addStretch(1);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addSpacing(12);
    if (auto* label = qobject_cast<QLabel*>(text))
        addAlignedText(column, label, Qt::AlignHCenter);
    else
        column->addWidget(text, 0, Qt::AlignHCenter);
    if (extra) {
        column->addSpacing(12);
        column->addWidget(extra, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    return box;
}

QWidget* infoChip(const QString& text)
{
    // Both colours are captureless functions of the theme that the chip calls at each paint, so
    // they follow a change of theme.
    return new SmallChip(text, [](const ThemeData& theme) { return theme.colorScheme.surfaceContainerHighest; },
        [](const ThemeData& theme) { return theme.colorScheme.onSurfaceVariant; });
}

// What tells a candidate's row from another: the candidate, and everything its row shows, so that
// a candidate read again the same keeps its row.
QString candidateRowKey(const AnalysisResultConflictCandidate& candidate)
{
    // The control character keeps neighbouring fields apart: "ab" and "c" give another key than
    // "a" and "bc". Rows have no update step, so a field newly shown in buildCandidate must be
    // added here too, or a kept row would go on showing its old value.
    return QStringList{conflictCandidateId(candidate), candidate.status, QString::number(candidate.confidence, 'f', 2),
        conflictModelLabel(candidate), candidate.reason}.join(QChar(0x1f));
}

QString shaLine(const AnalysisResultConflictSummary& summary)
{
    return t("kb.conflicts.sha_line", "{count} 个 sha · {schema}",
        {{QStringLiteral("count"), summary.distinctShaCount}, {QStringLiteral("schema"), summary.schemaVersion}});
}

} // namespace

// One conflict: its hash, its sha count and schema, when it was last seen, and a row a candidate
// under a toggle that folds them; set in place to the conflict as read again.
class ConflictSummaryTile : public QFrame {
public:
    using CandidateRow = std::function<QWidget*(const QString& resultKey, const AnalysisResultConflictCandidate& candidate)>;

    // Builds the fixed parts with empty texts; setSummary fills them, so the first showing and
    // later updates take the same path.
    ConflictSummaryTile(const AnalysisResultConflictSummary& summary, CandidateRow candidateRow)
        : resultKey_(summary.resultKey)
        , candidates_({.keyOf = candidateRowKey,
              .make = [this, candidateRow = std::move(candidateRow)](const AnalysisResultConflictCandidate& candidate) {
                  // Uses the member rather than the summary parameter, because rows are also made
                  // in later syncs, when that reference may be gone.
                  return candidateRow(resultKey_, candidate);
              }})
    {
        setObjectName(QStringLiteral("kb-analysis-conflict-") + summary.resultKey);
        // The selector names this one object, so the border does not spread to the labels and rows
        // inside.
        setStyleSheet(QStringLiteral("#%1 { border: 1px solid %2; border-radius: 12px; }")
                          .arg(objectName(), themeOf(this).colorScheme.outlineVariant.name()));
        auto* column = columnLayout(this, {12, 8, 12, 12}, 8);
        auto* head = new QHBoxLayout;
        auto* toggle = appIconButton(IconButtonVariant::standard, QStringLiteral("expand_less"), QString());
        auto* titles = columnLayout(2);
        title_ = themedLabel(QString(), styleLook(&TextTheme::titleSmall, onSurface()), QStringLiteral("kb-analysis-conflict-title"));
        titles->addWidget(title_);
        shaLine_ = themedElidedLabel(QString(), 1, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
        titles->addWidget(shaLine_);
        head->addLayout(titles, 1);
        time_ = themedLabel(QString(), styleLook(&TextTheme::labelSmall, onSurfaceVariant()), QStringLiteral("kb-analysis-conflict-time"));
        head->addWidget(time_);
        head->addWidget(toggle);
        column->addLayout(head);
        auto* body = new QWidget;
        rows_ = columnLayout(body, {0, 0, 0, 0}, 8);
        column->addWidget(body);
        // The fold state lives in the body's visibility alone, so setSummary leaves a folded tile
        // folded. isVisible is also false under a hidden parent, but a user can click the toggle
        // only while the tile is on screen. The glyph is chosen after the switch and so matches
        // the new state.
        connect(toggle, &QToolButton::clicked, body, [body, toggle] {
            body->setVisible(!body->isVisible());
            toggle->setText(body->isVisible() ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
        });
        // Has to come last, as it writes to the labels and rows_ created above.
        setSummary(summary);
    }

    void setSummary(const AnalysisResultConflictSummary& summary)
    {
        title_->setText(shortConflictHash(summary.contentHash));
        shaLine_->setText(shaLine(summary));
        time_->setText(formatConflictTime(summary.lastSeenAt));
        // A candidate whose shown data has changed has another key, and so gets a new row instead
        // of an edited one.
        placeInOrder(rows_, candidates_.sync(QList<AnalysisResultConflictCandidate>(summary.candidates.cbegin(), summary.candidates.cend())));
    }

private:
    // Fixed for the tile's life: the panel keys its tiles by this value, so setSummary gets
    // summaries of the same key.
    const QString resultKey_;
    QLabel* title_;
    ElidedLabel* shaLine_;
    QLabel* time_;
    QVBoxLayout* rows_;
    KeyedWidgets<AnalysisResultConflictCandidate> candidates_;
};

QString conflictCandidateId(const AnalysisResultConflictCandidate& candidate)
{
    // Also part of the object names of the row and its buttons, so another format renames them.
    // Channel "c", node "n1" and digest "ab12" give "c-n1-ab12".
    return candidate.sourceChannel + QLatin1Char('-') + candidate.producerNodeId + QLatin1Char('-') + candidate.resultSha;
}

AnalysisResultConflictsPanel::AnalysisResultConflictsPanel(ProviderContainer& scope, QString knowledgeBaseId, QWidget* parent)
    : QWidget(parent)
    , scope_(scope)
    , knowledgeBaseId_(std::move(knowledgeBaseId))
    , column_(new QVBoxLayout(this))
    , tiles_({.keyOf = [](const AnalysisResultConflictSummary& summary) { return summary.resultKey; },
          .make = [this](const AnalysisResultConflictSummary& summary) {
              // The panel builds the rows, not the tile, because their buttons call decide on the
              // panel.
              return new ConflictSummaryTile(summary, [this](const QString& resultKey, const AnalysisResultConflictCandidate& candidate) {
                  return buildCandidate(resultKey, candidate);
              });
          },
          .update = [](ConflictSummaryTile* tile, const AnalysisResultConflictSummary& summary) { tile->setSummary(summary); }})
{
    setObjectName(QStringLiteral("kb-analysis-conflicts-panel"));
    column_->setContentsMargins(0, 0, 0, 0);
    // The four views differ in natural height; a fixed one keeps the panel from resizing when they
    // change places.
    setFixedHeight(kHeight);

    errorMessage_ = themedElidedLabel(QString(), 3, styleLook(&TextTheme::bodyMedium, onSurface()), QStringLiteral("kb-analysis-conflicts-error"));
    auto* retry = appButton(ButtonVariant::outlined, t("common.retry", "重试"), QStringLiteral("kb-analysis-conflicts-retry"));
    setButtonGlyph(retry, QStringLiteral("refresh"));
    connect(retry, &QPushButton::clicked, this, [this] { refresh(); });
    errorView_ = centred(glyphLabel(QStringLiteral("error_outline"), 48, [](const ThemeData& t) { return t.colorScheme.error; }),
        errorMessage_, retry);
    column_->addWidget(errorView_, 1);
    // centred expects a text widget, so the spinner is paired with an empty one.
    loadingView_ = centred(new CircularProgress(32, 3, schemeColorOf(&ColorScheme::primary)), new QWidget);
    loadingView_->setObjectName(QStringLiteral("kb-analysis-conflicts-loading"));
    column_->addWidget(loadingView_, 1);
    emptyView_ = centred(glyphLabel(QStringLiteral("check_circle"), 48, kbPrimaryColor()),
        themedLabel(t("kb.conflicts.none", "暂无分析结果冲突"), styleLook(&TextTheme::bodyMedium, onSurfaceVariant())));
    emptyView_->setObjectName(QStringLiteral("kb-analysis-conflicts-empty"));
    column_->addWidget(emptyView_, 1);
    listView_ = buildList();
    column_->addWidget(listView_, 1);

    // Listening starts after the views are built, since render touches them all. The direct call
    // below shows the state already held without waiting for a change.
    watching_ = scope_.listen(analysisResultConflictsProvider(knowledgeBaseId_), this, [this] { render(); });
    render();
}

// Defined here because the header only forward-declares ConflictSummaryTile, the type tiles_
// holds; here it is complete.
AnalysisResultConflictsPanel::~AnalysisResultConflictsPanel() = default;

void AnalysisResultConflictsPanel::refresh()
{
    // Touches no widget: the listener set in the constructor renders whatever the provider reports
    // next.
    scope_.invalidate(analysisResultConflictsProvider(knowledgeBaseId_));
}

void AnalysisResultConflictsPanel::render()
{
    const auto& state = scope_.read(analysisResultConflictsProvider(knowledgeBaseId_)).state();
    // An error wins over a value: if the state holds both, the error view shows and the list is
    // hidden. Without an error, a held value keeps the list or the empty view up, and the spinner
    // shows only when there is no value at all.
    const bool failed = state.hasError();
    const bool read = !failed && state.hasValue();
    // The order of the conditions matters: value() is reached only once read has established that
    // there is one.
    const bool none = read && state.value().conflicts.empty();
    if (failed)
        errorMessage_->setText(publicErrorMessage(state.error()));
    errorView_->setVisible(failed);
    loadingView_->setVisible(!failed && !state.hasValue());
    emptyView_->setVisible(none);
    listView_->setVisible(read && !none);
    // The tiles stay untouched under the hidden list, so the next good read can update them in
    // place. An empty page does go on, so that tiles_ is synced to no conflicts as well.
    if (!read)
        return;
    const AnalysisResultConflictPage& page = state.value();
    // Shows the total the page reports, not the number of tiles built from it.
    count_->setText(t("kb.conflicts.total", "共 {count} 个冲突 key", {{QStringLiteral("count"), page.totalCount}}));
    placeInOrder(tilesColumn_, tiles_.sync(QList<AnalysisResultConflictSummary>(page.conflicts.cbegin(), page.conflicts.cend())));
}

// Sets count_ and tilesColumn_ besides returning the view, so it has to run before the first
// render.
QWidget* AnalysisResultConflictsPanel::buildList()
{
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("kb-analysis-conflicts-list"));
    auto* column = columnLayout(holder, {0, 0, 0, 0}, 8);
    count_ = themedLabel(QString(), styleLook(&TextTheme::titleSmall, onSurface()), QStringLiteral("kb-analysis-conflicts-count"));
    column->addWidget(count_);
    auto* scroll = framelessScrollArea();
    // There is no sideways scroll bar, so rows must fit the width; this is why their long texts
    // are elided labels.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* inner = new QWidget;
    tilesColumn_ = columnLayout(inner, {0, 0, 8, 0}, 12);
    // Takes the height that the tiles do not use.
    tilesColumn_->addStretch(1);
    scroll->setWidget(inner);
    column->addWidget(scroll, 1);
    return holder;
}

// Called back by a tile during its sync, with that tile's result key. The row is returned without
// a parent, so the caller has to place it.
QWidget* AnalysisResultConflictsPanel::buildCandidate(const QString& resultKey, const AnalysisResultConflictCandidate& candidate)
{
    const QString id = conflictCandidateId(candidate);
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("kb-analysis-conflict-candidate-") + id);
    // Asks Qt to paint the style sheet's background on this bare widget.
    row->setAttribute(Qt::WA_StyledBackground);
    row->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: 8px; }")
                           .arg(row->objectName(), themeOf(row).colorScheme.surfaceContainerHigh.name()));
    auto* layout = rowLayout(row, {12, 10, 8, 10});
    auto* left = columnLayout(4);
    auto* chips = new QWidget;
    auto* flow = new FlowLayout(8, 8, chips);
    flow->addWidget(infoChip(candidate.sourceChannel));
    flow->addWidget(infoChip(candidate.status));
    // The same two decimals as in candidateRowKey, so a change too small to see keeps the row:
    // 0.871 and 0.874 both read 0.87.
    flow->addWidget(infoChip(QStringLiteral("confidence ") + QString::number(candidate.confidence, 'f', 2)));
    left->addWidget(chips);
    left->addWidget(themedElidedLabel(conflictModelLabel(candidate), 2, styleLook(&TextTheme::bodyMedium, onSurface())));
    left->addWidget(themedElidedLabel(candidate.producerNodeId + QStringLiteral(" · ") + shortConflictHash(candidate.resultSha), 1,
        styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    if (!candidate.reason.isEmpty())
        left->addWidget(themedElidedLabel(candidate.reason, 2, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    layout->addLayout(left, 1);

    // Each entry makes one button, in this order from the left. A new action needs an entry here
    // and one in the feedbacks of decide.
    const struct {
        const char* glyph;
        const char* tooltipKey;
        const char* tooltip;
        AnalysisResultConflictCandidateAction action;
        const char* feedback;
        const char* key;
    } buttons[] = {
        {"check_circle_outline", "kb.conflicts.accept", "接受候选", AnalysisResultConflictCandidateAction::accept, "manual accept", "accept"},
        {"block", "kb.conflicts.reject", "拒绝候选", AnalysisResultConflictCandidateAction::reject, "manual reject", "reject"},
        {"warning_amber", "kb.conflicts.keep", "保持冲突", AnalysisResultConflictCandidateAction::keepConflict, "manual keep conflict", "keep"},
    };
    for (const auto& b : buttons) {
        QToolButton* button = appIconButton(IconButtonVariant::standard, QString::fromLatin1(b.glyph), t(b.tooltipKey, b.tooltip),
            QStringLiteral("kb-analysis-conflict-") + QString::fromLatin1(b.key) + QLatin1Char('-') + id);
        // Copied out because b refers to a local array that is gone by the time of a click.
        const AnalysisResultConflictCandidateAction action = b.action;
        // The lambda holds its own copies of the candidate and the key, since the references
        // passed in need not outlive this call. With the panel as context, the connection ends
        // when the panel is destroyed.
        connect(button, &QToolButton::clicked, this, [this, action, candidate, resultKey] {
            launchGuarded(decide(action, candidate, resultKey));
        });
        layout->addWidget(button, 0, Qt::AlignTop);
    }
    return row;
}

// Takes its arguments by value: the task can outlast the click and even the row that started it,
// and references could dangle once it suspends.
QCoro::Task<void> AnalysisResultConflictsPanel::decide(
    AnalysisResultConflictCandidateAction action, AnalysisResultConflictCandidate candidate, QString resultKey)
{
    // Indexed by int(action), so the order has to follow the enum's numeric values; index 1 gives
    // "manual reject".
    static const char* const feedbacks[] = {"manual accept", "manual reject", "manual keep conflict"};
    // The code after the wait uses this local instead of the member, because the panel may have
    // been closed and destroyed meanwhile. The container itself must outlive the task.
    ProviderContainer* scope = &scope_;
    // The shared pointer keeps the service alive until the update ends.
    const std::shared_ptr<const AnalysisResultConflictActionService> service = scope->read(analysisResultConflictActionProvider);
    const QString knowledgeBaseId = knowledgeBaseId_;
    try {
        // Called inside the try, so a failure to start and one during the wait are reported alike.
        // The candidate and the key are moved away here and must not be read below. Nothing in
        // this method calls refresh; the list changes when the conflicts provider reports a new
        // state.
        QCoro::Task<void> updating = service->updateCandidate(
            action, std::move(candidate), knowledgeBaseId, std::move(resultKey), QString::fromLatin1(feedbacks[int(action)]));
        co_await std::move(updating);
        scope->read(appFeedbackProvider).success(t("kb.conflicts.updated", "冲突候选状态已更新"));
    } catch (...) {
        // The log gets the exception itself, the user the text made by publicErrorMessage. It is
        // not rethrown, so a failed update still ends the task normally.
        logger().w(QStringLiteral("更新冲突候选失败"), {.error = LogError(std::current_exception())});
        scope->read(appFeedbackProvider)
            .error(t("kb.conflicts.update_failed", "更新冲突候选失败: {error}",
                {{QStringLiteral("error"), publicErrorMessage(std::current_exception())}}));
    }
}

// Shows the dialog without blocking and completes once it is answered. The knowledge base is taken
// by value, so the task does not depend on the caller's copy.
QCoro::Task<void> showAnalysisResultConflictsDialog(QWidget* parent, ProviderContainer& scope, KnowledgeBase base)
{
    auto* title = new QWidget;
    auto* row = rowLayout(title, {0, 0, 0, 0}, 8);
    row->addWidget(glyphLabel(QStringLiteral("merge"), 22, kbPrimaryColor()));
    row->addWidget(themedElidedLabel(t("kb.conflicts.title", "{name} · 分析结果冲突", {{QStringLiteral("name"), base.name}}), 1, styleLook(&TextTheme::titleLarge, onSurface()),
        QStringLiteral("kb-analysis-conflicts-title")), 1);
    QToolButton* refresh = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"), t("common.refresh", "刷新"),
        QStringLiteral("kb-analysis-conflicts-refresh"));
    row->addWidget(refresh);
    auto* close = appButton(ButtonVariant::text, t("common.close", "关闭"), QStringLiteral("kb-analysis-conflicts-close"));
    // In a QDialog, Enter can press an auto-default button; this keeps it from closing the dialog
    // that way.
    close->setAutoDefault(false);
    auto* panel = new AnalysisResultConflictsPanel(scope, base.id);
    followDialogWidth(panel, parent, WindowShareBound::minimum);
    ResponsiveDialogSettings frame;
    frame.title = title;
    frame.content = panel;
    frame.actions = {close};
    frame.semanticLabel = t("kb.conflicts.title", "{name} · 分析结果冲突", {{QStringLiteral("name"), base.name}});
    frame.barrierDismissible = true;
    // The dialog deletes itself on closing, and a QPointer then turns null instead of dangling.
    QPointer<ResponsiveDialog> dialog = new ResponsiveDialog(parent, frame);
    dialog->setObjectName(QStringLiteral("kb-analysis-conflicts-dialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(refresh, &QToolButton::clicked, panel, [panel] { panel->refresh(); });
    // The dialog is also the context of the connection, so the raw pointer is not used after its
    // deletion.
    QObject::connect(close, &QPushButton::clicked, dialog, [raw = dialog.data()] { raw->finishWith(std::nullopt); });
    dialog->show();
    // The answer is not used; waiting for it only marks the end of the dialog.
    QCoro::Task<std::optional<bool>> answered = AppDialog::answerOf(dialog);
    co_await std::move(answered);
}

} // namespace tolvane
