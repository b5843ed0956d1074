/*
 * Shows what a restore would do and lets the user start it. The constructors delegate in a chain
 * because the buttons are needed twice: in the frame passed to the base class and later for the
 * click connections. Eligibility decides between a restore button and a list of blockers. The
 * dialog sends nothing itself; the restore click calls the given action, and that action decides
 * when the dialog closes.
 */
#include "features/thread_tools/checkpoints/checkpoint_restore_preview_dialog.h"

#include "features/thread_tools/checkpoints/checkpoint_labels.h"
#include "features/thread_tools/common/thread_tool_divider.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace llm = brivanta::facade::llm;

namespace {

constexpr int kLineSpacing = 8;

// Runs while the base class is still being constructed, so it is a free function that works from
// its arguments alone. `restore` may be null; `cancel` may not.
ResponsiveDialogSettings frameFor(const llm::ThreadCheckpointRestorePreview& preview, QPushButton* cancel,
    QPushButton* restore)
{
    auto* body = new QWidget;
    auto* column = columnLayout(body, {0, 0, 0, 0}, kLineSpacing);
    const auto look = styleLook(&TextTheme::bodyMedium, onSurface());
    // Appends one row in the shared look, so rows appear in the order of the calls below. The key
    // names the label and may be left out.
    const auto line = [&](const QString& text, const QString& key = {}) {
        column->addWidget(themedLabel(text, look, key));
    };
    const auto n = [](std::int64_t value) { return QString::number(value); };
    // The counts are shown as received and not checked against each other: source 40, after 12 and
    // total 52 simply fill the three places.
    line(tolvane::tr(QStringLiteral("llm.checkpoint.preview_messages"), std::nullopt,
        {{QStringLiteral("source"), n(preview.checkpoint().source_end_offset())},
            {QStringLiteral("after"), n(preview.messages_after_checkpoint())},
            {QStringLiteral("total"), n(preview.total_message_count())}}));
    line(tolvane::tr(QStringLiteral("llm.checkpoint.preview_window"), std::nullopt,
        {{QStringLiteral("window"), n(preview.model_context_window())},
            {QStringLiteral("prepared"), n(preview.prepared_history_limit())},
            {QStringLiteral("recent"), n(preview.recent_history_target())}}));
    line(tolvane::tr(QStringLiteral("llm.checkpoint.preview_model"), std::nullopt,
        {{QStringLiteral("provider"), QString::fromStdString(preview.current_provider_id())},
            {QStringLiteral("model"), QString::fromStdString(preview.current_model_name())}}));
    // The line above names the current model; this one is added when it is not the model the
    // checkpoint was made with.
    if (preview.model_changed_since_checkpoint())
        line(tolvane::tr(QStringLiteral("llm.checkpoint.model_changed")), QStringLiteral("llm_checkpoint_model_changed"));
    line(tolvane::tr(QStringLiteral("llm.checkpoint.permission_retained"), std::nullopt,
        {{QStringLiteral("profile"), permissionProfileLabel(preview.current_permission_profile())}}));
    column->addWidget(threadToolDivider());
    // The summary is shown without a line limit, which is one reason the frame is made scrollable.
    line(QString::fromStdString(preview.checkpoint().summary().task_context()), QStringLiteral("llm_checkpoint_preview_summary"));
    // Blockers are looked at only when the restore is not eligible. If none are listed then, the
    // missing restore button is the one sign that it is blocked.
    if (preview.eligibility() != llm::THREAD_CHECKPOINT_RESTORE_ELIGIBILITY_ELIGIBLE) {
        const auto errorLook = styleLook(&TextTheme::bodyMedium,
            [](const ThemeData& theme) { return theme.colorScheme.error; });
        // C++ protobuf stores repeated enumerations as int, hence the cast. A number without a
        // label of its own gets the "unspecified" text.
        for (int blocker : preview.blockers()) {
            column->addWidget(themedLabel(bulleted(checkpointBlockerLabel(static_cast<llm::ThreadCheckpointRestoreBlocker>(blocker))),
                errorLook, QStringLiteral("llm_checkpoint_blocker")));
        }
    }

    // A null restore button must not enter the list, since its entries are widgets to be placed in
    // the dialog.
    QList<QWidget*> actions{cancel};
    if (restore)
        actions.append(restore);
    return titledDialogSettings(tolvane::tr(QStringLiteral("llm.checkpoint.preview_title")), body, std::move(actions),
        {.scrollable = true});
}

// Returns null when the restore is not eligible; frameFor() and the last constructor both read
// that null as "no restore offered".
QPushButton* restoreButtonFor(const llm::ThreadCheckpointRestorePreview& preview)
{
    if (preview.eligibility() != llm::THREAD_CHECKPOINT_RESTORE_ELIGIBILITY_ELIGIBLE)
        return nullptr;
    auto* button = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("llm.checkpoint.restore")),
        MCPDebugKeys::llmCheckpointRestore(QString::fromStdString(preview.checkpoint().checkpoint_id())));
    button->setAutoDefault(false);
    return button;
}

} // namespace

CheckpointRestorePreviewDialog::CheckpointRestorePreviewDialog(QWidget* parent,
    llm::ThreadCheckpointRestorePreview preview, RestoreAction onRestore)
    : CheckpointRestorePreviewDialog(parent, std::move(preview), std::move(onRestore),
          appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")),
              QStringLiteral("llm_checkpoint_preview_cancel")))
{
}

// `preview` is copied into the next constructor, not moved, because restoreButtonFor() reads it in
// the same argument list. The order in which arguments are evaluated is not fixed, so a move could
// leave that function an emptied message.
CheckpointRestorePreviewDialog::CheckpointRestorePreviewDialog(QWidget* parent,
    llm::ThreadCheckpointRestorePreview preview, RestoreAction onRestore, QPushButton* cancel)
    : CheckpointRestorePreviewDialog(parent, preview, std::move(onRestore), cancel, restoreButtonFor(preview))
{
}

// Bases are initialized before members, so frameFor() has finished reading `preview` by the time
// it is moved into preview_. The body must use preview_.
CheckpointRestorePreviewDialog::CheckpointRestorePreviewDialog(QWidget* parent,
    llm::ThreadCheckpointRestorePreview preview, RestoreAction onRestore, QPushButton* cancel, QPushButton* restore)
    : ResponsiveDialog(parent, frameFor(preview, cancel, restore))
    , preview_(std::move(preview))
{
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, [this] { finishWith(false); });
    if (restore) {
        // The click does not close the dialog. The action receives the dialog and can call
        // finishWith() on it, so a failed restore can leave it open.
        connect(restore, &QPushButton::clicked, this, [this, onRestore = std::move(onRestore)] {
            if (onRestore)
                onRestore(this);
        });
    }
}

} // namespace tolvane
