/*
 * Builds the widget for one checkpoint in a single pass of the constructor. A stretching column
 * holds the text lines, some of them left out when the checkpoint has nothing to say there, and
 * the status picks at most one action button beside it. A click hands the card's own copy of the
 * checkpoint to the matching callback. Nothing is updated later: a changed state needs a new card.
 */
#include "features/thread_tools/checkpoints/checkpoint_card.h"

#include "features/thread_tools/checkpoints/checkpoint_labels.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"

#include "features/chat/presentation/markdown/text_chip.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/theme/app_icons.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace llm = brivanta::facade::llm;

namespace {

constexpr double kChipFillOpacity = 0.12;

// Text and fill share the theme's secondary colour, the fill at 12 percent opacity. The fill is a
// function of the theme rather than a fixed colour, so it is worked out from whichever theme is
// passed in.
TextChip* chip(const QString& text, const QString& key)
{
    auto* made = new TextChip(text, schemeColorOf(&ColorScheme::secondary), [](const ThemeData& theme) {
        QColor fill = theme.colorScheme.secondary;
        fill.setAlphaF(kChipFillOpacity);
        return fill;
    });
    made->setObjectName(key);
    return made;
}

// QString::number ignores the locale and adds no group separators: 12345 becomes "12345".
QString number(std::int64_t value)
{
    return QString::number(value);
}

} // namespace

// The card owns its checkpoint, so it does not depend on the list it was made from. The parameter
// is moved from in the initializer; the body must read checkpoint_ instead.
CheckpointCard::CheckpointCard(llm::ThreadCheckpoint checkpoint, bool isActive, bool isBusy, Actions actions,
    QWidget* parent)
    : ThreadToolCard(parent)
    , checkpoint_(std::move(checkpoint))
{
    const QString id = QString::fromStdString(checkpoint_.checkpoint_id());
    setObjectName(MCPDebugKeys::llmCheckpointItem(id));

    auto* row = rowLayout(this, {0, 0, 0, 0});
    auto* column = columnLayout(kSpacing);
    // Stretch 1 gives the spare width to the text, so the button added last stays at the right
    // edge.
    row->addLayout(column, 1);

    auto* heading = rowLayout(kSpacing);
    heading->addWidget(themedLabel(checkpointStatusLabel(checkpoint_.status()),
        styleLook(&TextTheme::titleMedium, onSurface()), QStringLiteral("llm_checkpoint_status")));
    heading->addWidget(chip(checkpointTriggerLabel(checkpoint_.trigger()), QStringLiteral("llm_checkpoint_trigger")));
    if (isActive)
        heading->addWidget(chip(tolvane::tr(QStringLiteral("llm.checkpoint.active")), QStringLiteral("llm_checkpoint_active")));
    heading->addStretch(1);
    column->addLayout(heading);

    const auto body = styleLook(&TextTheme::bodyMedium, onSurface());
    // Offsets and revision are shown as stored, with no arithmetic: start 0, end 40 and revision 3
    // fill the three named places of the translated text.
    column->addWidget(themedLabel(tolvane::tr(QStringLiteral("llm.checkpoint.source_range"), std::nullopt,
        {{QStringLiteral("start"), number(checkpoint_.source_start_offset())},
            {QStringLiteral("end"), number(checkpoint_.source_end_offset())},
            {QStringLiteral("revision"), number(checkpoint_.source_history_revision())}}), body));
    // An unset protobuf string reads as empty, so a checkpoint without a parent gets no line.
    if (!checkpoint_.parent_checkpoint_id().empty()) {
        column->addWidget(themedLabel(tolvane::tr(QStringLiteral("llm.checkpoint.parent"), std::nullopt,
            {{QStringLiteral("id"), QString::fromStdString(checkpoint_.parent_checkpoint_id())}}), body));
    }
    column->addWidget(themedLabel(tolvane::tr(QStringLiteral("llm.checkpoint.tokens"), std::nullopt,
        {{QStringLiteral("input"), number(checkpoint_.input_tokens())},
            {QStringLiteral("output"), number(checkpoint_.output_tokens())}}), body));
    // If no summary was set, protobuf returns a default instance with an empty task context, and
    // that line is left out below.
    const llm::ThreadCheckpointSummary& summary = checkpoint_.summary();
    if (summary.summary_source() == llm::CHECKPOINT_SUMMARY_SOURCE_FALLBACK) {
        column->addWidget(themedLabel(fallbackSummaryLabel(summary.fallback_reason()),
            styleLook(&TextTheme::bodySmall, schemeColorOf(&ColorScheme::secondary)), QStringLiteral("llm_checkpoint_fallback")));
    }
    if (!summary.task_context().empty()) {
        // Cut to kTaskContextLines (3) lines; the restore preview dialog shows the same text
        // uncut.
        column->addWidget(themedElidedLabel(QString::fromStdString(summary.task_context()), kTaskContextLines, body,
            QStringLiteral("llm_checkpoint_task_context")));
    }
    // Presence is tested, not the number, so a failure with code 0 still gets its line.
    if (checkpoint_.has_failure()) {
        column->addWidget(themedLabel(tolvane::tr(QStringLiteral("llm.checkpoint.failure_code"), std::nullopt,
            {{QStringLiteral("code"), number(checkpoint_.failure().code())}}),
            styleLook(&TextTheme::bodyMedium, schemeColorOf(&ColorScheme::error)), QStringLiteral("llm_checkpoint_failure")));
    }

    // Stays null when no action fits. A failed checkpoint gets retry even if it is active; a
    // completed one gets preview unless it is active; a running one gets nothing.
    QPushButton* action = nullptr;
    if (isRetryableCheckpoint(checkpoint_.status())) {
        action = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("llm.checkpoint.retry")),
            MCPDebugKeys::llmCheckpointRetry(id));
        setButtonIcon(action, AppIcon::refresh);
        connect(action, &QPushButton::clicked, this, [this, onRetry = actions.onRetry] {
            // Calling an empty std::function throws, so a callback that was not supplied makes the
            // click do nothing.
            if (onRetry)
                onRetry(checkpoint_);
        });
    } else if (checkpoint_.status() == llm::THREAD_CHECKPOINT_STATUS_COMPLETED && !isActive) {
        action = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("llm.checkpoint.preview")),
            MCPDebugKeys::llmCheckpointPreview(id));
        setButtonGlyph(action, QStringLiteral("preview"));
        connect(action, &QPushButton::clicked, this, [this, onPreview = actions.onPreview] {
            if (onPreview)
                onPreview(checkpoint_);
        });
    }
    if (action) {
        // Push buttons in a QDialog are auto-default, and Enter could press one of them; this
        // turns that off.
        action->setAutoDefault(false);
        action->setEnabled(!isBusy);
        row->addWidget(action, 0, Qt::AlignRight | Qt::AlignVCenter);
    }
}

} // namespace tolvane
