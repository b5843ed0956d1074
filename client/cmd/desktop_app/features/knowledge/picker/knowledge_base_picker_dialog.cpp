/*
 * Lets the user tick knowledge bases for one project and hands the confirmed ids over for saving.
 * showKnowledgeBasePicker checks the project and the list state, copies both, opens the dialog and
 * waits for its outcome. Inside the dialog `chosen_` alone holds the selection: a tick, select-all
 * or clear-all edits it and then calls render(), which brings the boxes, folder glyphs and both
 * bulk buttons in line. The rows are built once and only restyled afterwards.
 */
#include "features/knowledge/picker/knowledge_base_picker_dialog.h"

#include "features/knowledge/picker/knowledge_base_selection_saving.h"
#include "features/knowledge/picker/knowledge_base_tool_ids.h"

#include "features/knowledge/state/knowledge_base_providers.h"
#include "features/chat/projects/project_providers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/dialogs/self_deleting_dialog.h"
#include "core/widgets/dialogs/selection_picker_frame.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/layout/transparent_list_scroll.h"

#include <QCheckBox>
#include <QSignalBlocker>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

namespace tolvane {
namespace {

constexpr double kTitleIconSize = 22;
constexpr double kRowIconSize = 20;
constexpr int kRowGap = 10;
constexpr int kRowPadding = 6;
constexpr int kChipSpacing = 4;
constexpr int kChipPaddingX = 6;
constexpr int kChipHeight = 18;
constexpr double kChipFontSize = 10;

// One label of a knowledge base, a small tinted pill.
class LabelChip : public QWidget {
public:
    // The fixed policy holds the chip at its size hint, so a layout does not stretch the pill.
    explicit LabelChip(QString text) : text_(std::move(text)) { setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed); }

    QSize sizeHint() const override
    {
        // Text width plus the padding on both sides: a 30 px text gives a chip of 42 by 18.
        return {QFontMetrics(chipFont()).horizontalAdvance(text_) + 2 * kChipPaddingX, kChipHeight};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Colours are looked up at paint time, so a repaint is enough to pick up another theme.
        const ColorScheme& colors = themeOf(this).colorScheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.secondaryContainer);
        // A radius of half the height (18 / 2 = 9) makes both ends semicircles.
        painter.drawRoundedRect(QRectF(rect()), kChipHeight / 2.0, kChipHeight / 2.0);
        painter.setPen(colors.onSecondaryContainer);
        painter.setFont(chipFont());
        painter.drawText(rect(), Qt::AlignCenter, text_);
    }

private:
    // Measuring and painting both go through this font; if they differed, the text could overrun
    // the width computed in sizeHint().
    QFont chipFont() const
    {
        QFont small = font();
        small.setPointSizeF(kChipFontSize);
        return small;
    }

    QString text_;
};

// Builds one row and hands its check box and folder glyph back through `box` and `folder`, because
// render() updates both later. The row has no parent until the caller adds it to a layout.
QWidget* knowledgeBaseRow(const KnowledgeBase& base, bool ticked, std::function<void(bool)> onToggle, QCheckBox** box, QLabel** folder)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("llm_kb_picker_item_") + base.id);
    auto* line = rowLayout(row, {0, kRowPadding, 0, kRowPadding}, kRowGap);
    auto* check = new QCheckBox;
    check->setObjectName(QStringLiteral("llm_kb_picker_check_") + base.id);
    // Set before the signal is connected, so the initial tick is not reported as a change by the
    // user.
    check->setChecked(ticked);
    // The box carries no text of its own; without this a screen reader could not tell which base
    // it belongs to.
    check->setAccessibleName(base.name);
    // With the row as context, the connection ends when the row is destroyed.
    QObject::connect(check, &QCheckBox::toggled, row, [onToggle = std::move(onToggle)](bool on) { onToggle(on); });
    line->addWidget(check, 0, Qt::AlignTop);
    *box = check;
    *folder = glyphLabel(QStringLiteral("folder"), kRowIconSize, ticked ? schemeColorOf(&ColorScheme::primary) : onSurfaceVariant());
    line->addWidget(*folder, 0, Qt::AlignTop);
    auto* text = columnLayout(2);
    text->addWidget(themedElidedLabel(base.name, 1, styleLook(&TextTheme::bodyMedium, onSurface())));
    text->addWidget(themedElidedLabel(kbSubtitle(base.documentCount, base.description), 1,
        styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    // Without labels no chip container is added, which would otherwise leave an extra gap under
    // the subtitle.
    if (!base.labels.isEmpty()) {
        auto* chips = new QWidget;
        auto* flow = new FlowLayout(kChipSpacing, kChipSpacing, chips);
        // mid() copes with short lists: seven labels show the first five, three show all three.
        for (const QString& label : base.labels.mid(0, KnowledgeBasePickerDialog::kMaxLabels))
            flow->addWidget(new LabelChip(label));
        text->addWidget(chips);
    }
    line->addLayout(text, 1);
    return row;
}

} // namespace

// Static because it runs before the dialog object exists: the base class needs the finished frame
// for its own construction. `rows` stays null for an empty list, and buildRows() relies on that.
KnowledgeBasePickerDialog::Parts KnowledgeBasePickerDialog::buildParts(bool empty)
{
    const SelectionTitleRow heading = selectionTitleRow(QStringLiteral("local_library"), kTitleIconSize,
        tolvane::tr(QStringLiteral("llm.kb_picker.title"), QStringLiteral("选择知识库")), QStringLiteral("llm_kb_picker"));

    auto* content = new QWidget;
    content->setMinimumHeight(kPreferredHeight);
    auto* column = columnLayout(content, {0, 0, 0, 0});
    QVBoxLayout* rows = nullptr;
    if (empty) {
        auto* none = themedElidedLabel(tolvane::tr(QStringLiteral("llm.kb_picker.empty"), QStringLiteral("暂无知识库，请先创建")), 2,
            styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), QStringLiteral("llm_kb_picker_empty"));
        none->setAlignment(Qt::AlignCenter);
        column->addWidget(none, 1);
    } else {
        rows = addTransparentListScroll(column).rows;
    }

    const SelectionPickerFrame picker = selectionPickerFrame(heading, content,
        tolvane::tr(QStringLiteral("llm.kb_picker.title"), QStringLiteral("选择知识库")),
        tolvane::tr(QStringLiteral("common.confirm"), QStringLiteral("确认")), QStringLiteral("llm_kb_picker"));
    return Parts{picker.frame, picker.selectAll, picker.clearAll, rows, picker.cancel, picker.confirm};
}

// Delegates so that the parts are ready before the base class is constructed. `bases` is copied
// here, not moved: the same argument list calls bases.empty(), and with unspecified evaluation
// order a move could empty the vector first.
KnowledgeBasePickerDialog::KnowledgeBasePickerDialog(QWidget* parent, std::vector<KnowledgeBase> bases, QStringList chosenIds)
    : KnowledgeBasePickerDialog(parent, bases, std::move(chosenIds), buildParts(bases.empty()))
{
}

KnowledgeBasePickerDialog::KnowledgeBasePickerDialog(QWidget* parent, std::vector<KnowledgeBase> bases,
    QStringList chosenIds, Parts parts)
    : ResponsiveDialog(parent, parts.frame), bases_(std::move(bases)), chosen_(std::move(chosenIds)), parts_(parts)
{
    setObjectName(QStringLiteral("llm_kb_picker"));
    // render() compares the number of chosen ids with the number of distinct bases. A repeated id
    // would distort that: {a, a} against bases a and b counts as 2 of 2 and hides select-all while
    // b is still unticked.
    chosen_.removeDuplicates();
    connect(parts_.cancel, &QPushButton::clicked, this, [this] { finishWith(false); });
    connect(parts_.confirm, &QPushButton::clicked, this, [this] { finishWith(true); });
    connect(parts_.selectAll, &QPushButton::clicked, this, [this] {
        // Only missing ids are appended, so earlier ticks keep their place: {b} with bases a, b, c
        // becomes {b, a, c}. The check also keeps a base listed twice from being added twice.
        for (const KnowledgeBase& base : bases_) {
            if (!chosen_.contains(base.id))
                chosen_.append(base.id);
        }
        render();
    });
    connect(parts_.clearAll, &QPushButton::clicked, this, [this] {
        // Empties the whole selection, including ids that belong to no listed base.
        chosen_.clear();
        render();
    });
    // Rows come first, since render() walks `rows_`; it also sets the initial visibility of the
    // two bulk buttons.
    buildRows();
    render();
}

// Every tick by the user arrives here. The full render() afterwards matters even for one box,
// because another row may show the same id and the bulk buttons may have to appear or vanish.
void KnowledgeBasePickerDialog::toggle(const QString& id, bool on)
{
    setIdChosen(chosen_, id, on);
    render();
}

void KnowledgeBasePickerDialog::buildRows()
{
    // The empty state has no row layout; `rows_` then stays empty and render() only handles the
    // buttons.
    if (!parts_.rows)
        return;
    for (const KnowledgeBase& base : bases_) {
        const QString id = base.id;
        PickerRow row{.id = id};
        // knowledgeBaseRow fills row.check and row.folder during the call, so the entry may be
        // copied into `rows_` only after it. The lambda holds its own copy of the id.
        parts_.rows->addWidget(knowledgeBaseRow(base, chosen_.contains(id), [this, id](bool on) { toggle(id, on); }, &row.check, &row.folder));
        rows_.push_back(row);
    }
    // The trailing stretch keeps a short list at the top instead of spreading its rows over the
    // height.
    parts_.rows->addStretch(1);
}

void KnowledgeBasePickerDialog::render()
{
    // A base listed twice counts once; counting rows instead would leave select-all visible after
    // everything had been chosen. With no bases the count is 0 and select-all is hidden.
    QSet<QString> distinct;
    for (const KnowledgeBase& base : bases_)
        distinct.insert(base.id);
    parts_.selectAll->setVisible(chosen_.size() < distinct.size());
    parts_.clearAll->setVisible(!chosen_.isEmpty());
    // Each row shows whether its base is chosen, the box toggled by the user too (a base listed twice
    // ticks both of its rows).
    for (const PickerRow& row : rows_) {
        const bool ticked = chosen_.contains(row.id);
        if (row.check->isChecked() != ticked) {
            // Without the blocker setChecked() would emit toggled and re-enter toggle() and
            // render() from inside this loop.
            const QSignalBlocker quiet(row.check);
            row.check->setChecked(ticked);
        }
        setLabelGlyph(row.folder, QStringLiteral("folder"), ticked ? schemeColorOf(&ColorScheme::primary) : onSurfaceVariant());
    }
}

// On confirm `scope` is used again after the wait, so it must still exist then.
QCoro::Task<void> showKnowledgeBasePicker(QWidget* parent, ProviderContainer& scope)
{
    AppFeedbackNotifier& feedback = scope.read(appFeedbackProvider);
    const ChatProject* current = scope.read(currentProjectProvider).project();
    if (!current) {
        feedback.warning(tolvane::tr(QStringLiteral("llm.feedback.project_required"), QStringLiteral("请先创建或选择一个项目")));
        co_return;
    }
    // A copy, because `current` points into state that can change while the dialog is open; both
    // the initial ticks and the later save refer to this project.
    const ChatProject openedFor = *current;
    KnowledgeBaseListNotifier& list = scope.read(knowledgeBaseListProvider);
    const KnowledgeBaseListState& bases = list.state();
    // Tested before the error, so a state reporting both gets only the loading message.
    if (bases.isLoading()) {
        feedback.info(tolvane::tr(QStringLiteral("llm.feedback.kb_loading"), QStringLiteral("知识库列表加载中，请稍候...")));
        co_return;
    }
    if (bases.hasError()) {
        // An error state may carry no exception; the reason is then left empty instead of wording
        // a null one. The retry action refreshes the list but does not reopen the picker.
        const QString reason = bases.error() ? publicErrorMessage(bases.error()) : QString();
        feedback.error(tolvane::tr(QStringLiteral("llm.feedback.kb_load_failed"), QStringLiteral("知识库加载失败: {error}"), {{"error", reason}}),
            AppFeedbackErrorOptions{.actionLabel = tolvane::tr(QStringLiteral("common.retry"), QStringLiteral("重试")),
                .onAction = [&list] { launchGuarded(list.refresh()); }});
        co_return;
    }
    // `bases` refers to the notifier's live state, so the dialog gets its own copy and later
    // refreshes do not alter its rows. Without a value the list is empty and the dialog shows its
    // empty notice.
    std::vector<KnowledgeBase> shown = bases.hasValue() ? bases.value() : std::vector<KnowledgeBase>{};
    QPointer<KnowledgeBasePickerDialog> dialog =
        new KnowledgeBasePickerDialog(parent, std::move(shown), chosenKnowledgeBaseIds(openedFor.selectedToolIds));
    KnowledgeBasePickerDialog* raw = dialog.data();
    // The dialog deletes itself, so its ids are read through this callback while it exists, not
    // from `raw` after the wait.
    QCoro::Task<std::optional<QStringList>> picking = showSelfDeletingDialogReading(raw, [raw] { return raw->chosenIds(); });
    const std::optional<QStringList> chosen = co_await picking;
    // No value means nothing is saved. An empty list is a real choice: saving it removes all
    // knowledge bases from the project's tools.
    if (chosen)
        launchGuarded(updateProjectKnowledgeBases(scope, openedFor, *chosen));
}

} // namespace tolvane
