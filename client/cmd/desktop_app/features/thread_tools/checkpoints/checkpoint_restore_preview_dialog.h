#pragma once

// What restoring a completed checkpoint would do: the message counts, the context window, the
// model, whether it changed, the permission profile kept, the summary and, when the restore is
// blocked, its blockers. The restore button (only when eligible) hands the dialog to `onRestore`,
// which closes it on success and leaves it open after a failure so the user can press again.

#include "core/widgets/dialogs/responsive_dialog.h"

#include "brivanta/facade/llm/threads.pb.h"

#include <functional>

class QPushButton;

namespace tolvane {

class CheckpointRestorePreviewDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    using RestoreAction = std::function<void(CheckpointRestorePreviewDialog*)>;

    CheckpointRestorePreviewDialog(QWidget* parent, brivanta::facade::llm::ThreadCheckpointRestorePreview preview,
        RestoreAction onRestore);

    const brivanta::facade::llm::ThreadCheckpointRestorePreview& preview() const { return preview_; }

private:
    CheckpointRestorePreviewDialog(QWidget* parent, brivanta::facade::llm::ThreadCheckpointRestorePreview preview,
        RestoreAction onRestore, QPushButton* cancel);
    CheckpointRestorePreviewDialog(QWidget* parent, brivanta::facade::llm::ThreadCheckpointRestorePreview preview,
        RestoreAction onRestore, QPushButton* cancel, QPushButton* restore);

    brivanta::facade::llm::ThreadCheckpointRestorePreview preview_;
};

} // namespace tolvane
