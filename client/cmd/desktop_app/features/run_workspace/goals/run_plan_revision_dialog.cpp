/*
 * Shows a run's plan revisions in a dialog that redraws itself whenever their source reports a
 * change. The constructor sets up the frame and a box of limited height, subscribes to the
 * history, then draws once; each later notification calls render() again. render() reads the whole
 * value anew and replaces the box's single child, so nothing is patched between states. The
 * coroutines at the end obtain the history for a run and wait until the dialog is closed.
 */
#include "features/run_workspace/goals/run_plan_revision_dialog.h"

#include "features/run_workspace/goals/goal_labels.h"
#include "features/run_workspace/goals/goals_look.h"
#include "features/run_workspace/goals/run_plan_labels.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/services/public_error_message.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/dialogs/self_deleting_dialog.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/dialogs/window_height_share.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr double kSpinnerSize = 24;
constexpr double kSpinnerStroke = 3;
constexpr int kChipPaddingH = 8;
constexpr int kChipPaddingV = 2;

QLabel* centred(QLabel* label)
{
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

QLabel* plainLabel(const QString& text, TextLookFn look, const QString& key = {})
{
    QLabel* label = themedLabel(text, std::move(look), key);
    label->setWordWrap(true);
    return label;
}

// The height is fixed at one pixel and the background fill is what makes the line visible, since
// no frame shape is set.
QFrame* divider()
{
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    line->setProperty("role", QStringLiteral("divider"));
    return line;
}

} // namespace

// Static because it runs before the dialog exists: the base class takes the finished settings in
// its constructor. The host and the close button travel along in Frame so that the constructor
// body can fill the one and connect the other.
RunPlanRevisionDialog::Frame RunPlanRevisionDialog::buildFrame()
{
    Frame built;
    built.host = setGoalDialogFrame(built.settings, t("llm.run_plan.history_title", "计划修订记录"));
    built.settings.barrierDismissible = true;
    built.close = appButton(ButtonVariant::text, t("common.close", "关闭"), QStringLiteral("llm_run_plan_history_close"));
    built.settings.actions = {built.close};
    return built;
}

// Delegates so that the frame is built once and is at hand both for the base class and for the
// body of the private constructor.
RunPlanRevisionDialog::RunPlanRevisionDialog(QWidget* parent, RunPlanRevisionHistory history)
    : RunPlanRevisionDialog(parent, std::move(history), buildFrame())
{
}

RunPlanRevisionDialog::RunPlanRevisionDialog(QWidget* parent, RunPlanRevisionHistory history, Frame frame)
    : ResponsiveDialog(parent, frame.settings)
    , history_(std::move(history))
{
    setObjectName(QStringLiteral("llm_run_plan_history_dialog"));
    box_ = new QWidget;
    box_->setObjectName(QStringLiteral("llm_run_plan_history_box"));
    new QVBoxLayout(box_);
    box_->layout()->setContentsMargins(0, 0, 0, 0);
    // The height is a share of the window's, cut to whole pixels: a window 801 high gives int(801
    // * 0.6) = 480. A longer list scrolls inside the box.
    followWindowHeight(box_, parentWidget(), [](int window) { return int(window * kHeightFactor); });
    frame.host->layout()->addWidget(box_);
    // Frame holds the button as a plain QWidget, hence the cast to reach its clicked signal. The
    // false is only a closing result; show() discards it.
    connect(static_cast<QPushButton*>(frame.close), &QPushButton::clicked, this, [this] { finishWith(false); });
    // The handle is kept in a member because the subscription lasts only as long as it does.
    // Subscribing before the first render() leaves no gap in which a change would be missed, and
    // box_ already exists for a render() called from here.
    watch_ = history_.watch(this, [this] { render(); });
    render();
}

// Picks one of four states, and the order of the tests matters: an error wins even over a value
// that is also present, and the spinner appears only when there is no value at all. A reload that
// still carries its rows therefore stays on the list.
void RunPlanRevisionDialog::render()
{
    const AsyncValue<RunPlanRevisionList> value = history_.read();
    QWidget* next = nullptr;
    if (value.hasError()) {
        shownState_ = QStringLiteral("error");
        next = centred(plainLabel(publicErrorMessage(value.error()), styleLook(&TextTheme::bodyMedium, [](const ThemeData& theme) {
            return theme.colorScheme.error;
        }), QStringLiteral("llm_run_plan_history_error")));
    } else if (!value.hasValue()) {
        shownState_ = QStringLiteral("loading");
        auto* holder = new QWidget;
        auto* row = new QHBoxLayout(holder);
        row->addWidget(new CircularProgress(kSpinnerSize, kSpinnerStroke, QColor()), 0, Qt::AlignCenter);
        next = holder;
    } else if (value.value().empty()) {
        shownState_ = QStringLiteral("empty");
        next = centred(themedLabel(t("llm.run_plan.history_empty", "暂无计划修订记录"),
            styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), QStringLiteral("llm_run_plan_history_empty")));
    } else {
        shownState_ = QStringLiteral("list");
        auto* list = new QWidget;
        auto* column = columnLayout(list, {0, 0, 0, 0}, 0);
        bool first = true;
        for (const RunPlanRevisionSummary& revision : value.value()) {
            // Lines go between entries only: three revisions get two dividers, one revision gets
            // none.
            if (!first)
                column->addWidget(divider());
            first = false;
            column->addWidget(revisionEntry(revision));
        }
        // Takes up the spare height, so that a short list stays at the top instead of spreading
        // over the viewport.
        column->addStretch(1);
        auto* scroll = new QScrollArea;
        scroll->setObjectName(QStringLiteral("llm_run_plan_history_list"));
        scroll->setFrameShape(QFrame::NoFrame);
        // The list takes the viewport's width, which makes long rationales wrap; with the
        // horizontal bar switched off, text that did not wrap would be out of reach.
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->viewport()->setAutoFillBackground(false);
        // Done once the list has its layout and entries, as the scroll area sizes the widget by
        // them. It also takes ownership of the list.
        scroll->setWidget(list);
        next = scroll;
    }
    // Null on the first call. Later the old content is hidden and taken out of the layout at once,
    // because deleteLater() only frees it when control is back in the event loop and it would
    // otherwise show beside its successor.
    if (shown_) {
        shown_->hide();
        box_->layout()->removeWidget(shown_);
        shown_->deleteLater();
    }
    shown_ = next;
    box_->layout()->addWidget(shown_);
}

// Builds one entry from top to bottom: number and reconciliation chip, author and source, then the
// two optional texts. The entry has no parent yet; the caller's layout gives it one.
QWidget* RunPlanRevisionDialog::revisionEntry(const RunPlanRevisionSummary& revision)
{
    auto* entry = new QWidget;
    entry->setObjectName(QStringLiteral("llm_run_plan_revision_%1").arg(revision.revision));
    auto* column = columnLayout(entry, {0, kEntryInset, 0, kEntryInset}, kSpacing);
    auto* head = rowLayout(kSpacing * 2);
    head->addWidget(themedLabel(tolvane::tr(QStringLiteral("llm.run_plan.revision_number"), QStringLiteral("第 {revision} 版"),
                                    {{QStringLiteral("revision"), QVariant::fromValue<qlonglong>(revision.revision)}}),
        styleLook(&TextTheme::titleSmall, onSurface())));
    QLabel* chip = themedFramedLabel(runPlanReconciliationLabel(revision.reconciliation.status),
        styleLook(&TextTheme::labelSmall, onSurfaceVariant()),
        [](const ThemeData& theme) {
            return QStringLiteral("border: 1px solid %1; border-radius: 8px;").arg(theme.colorScheme.outlineVariant.name());
        },
        QStringLiteral("llm_run_plan_revision_chip"));
    chip->setContentsMargins(kChipPaddingH, kChipPaddingV, kChipPaddingH, kChipPaddingV);
    chip->setProperty("role", QStringLiteral("chip"));
    head->addWidget(chip);
    // Pushes the number and the chip to the left, so the chip keeps its own width.
    head->addStretch(1);
    column->addLayout(head);
    column->addWidget(themedLabel(joinedParts({runPlanAuthorLabel(revision.authorKind), runPlanSourceLabel(revision.source)},
                                              QStringLiteral(" · ")),
        styleLook(&TextTheme::bodySmall, onSurface())));
    // Trimmed before the test, so a rationale of nothing but spaces adds no label and no extra
    // spacing. The summary below is treated alike.
    const QString rationale = revision.rationale.trimmed();
    if (!rationale.isEmpty())
        column->addWidget(plainLabel(rationale, styleLook(&TextTheme::bodyMedium, onSurface())));
    const QString summary = revision.reconciliation.userVisibleSummary.trimmed();
    if (!summary.isEmpty())
        column->addWidget(plainLabel(summary, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    return entry;
}

// Finishes when the dialog has been answered; the answer itself is dropped, as there is nothing to
// decide in a history.
QCoro::Task<void> RunPlanRevisionDialog::show(QWidget* parent, RunPlanRevisionHistory history)
{
    QPointer<RunPlanRevisionDialog> dialog = new RunPlanRevisionDialog(parent, std::move(history));
    QCoro::Task<std::optional<bool>> answered = showSelfDeletingDialog(dialog);
    co_await answered;
}

// The source is looked up in the scope on each call, which is where a replacement takes effect.
// The scope is held by reference, so it has to outlive the open dialog, while the run id is taken
// by value and moved on.
QCoro::Task<void> showRunPlanRevisionDialog(QWidget* parent, ProviderContainer& scope, QString runId)
{
    const RunPlanRevisionHistorySource source = scope.read(runPlanRevisionHistorySourceProvider);
    QCoro::Task<void> shown = RunPlanRevisionDialog::show(parent, source(scope, std::move(runId)));
    co_await shown;
}

} // namespace tolvane
