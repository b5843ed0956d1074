#pragma once

// The views of one staged file change in the review dialog, and of the sandbox's git log. Each
// builder returns a new widget that owns what it shows; the rules behind them (fallback diff,
// caps, line classes) are in domain/file_change_diff.h.
//
//   layout->addWidget(buildDiffPanel(item, FileChangesViewMode::sideBySide));
//   layout->addWidget(buildGitLogView(changeset.gitLog));

#include "features/run_workspace/file_changes/domain/file_change_diff.h"

#include "core/widgets/text/themed_text.h"

class QWidget;

namespace tolvane {

// Binary placeholder, directory placeholder, side by side (in that mode) or unified view.
QWidget* buildDiffPanel(const FileChangeItem& item, FileChangesViewMode mode);

QWidget* buildUnifiedDiffView(const FileChangeItem& item);
QWidget* buildSideBySideView(const FileChangeItem& item);
QWidget* buildSingleContentView(ColorFn color, const QString& text, const QString& header);
QWidget* buildGitLogView(const QString& gitLog);
QWidget* buildMkdirPlaceholder(const FileChangeItem& item);
QWidget* buildBinaryPlaceholder(const FileChangeItem& item);

// The helpers the dialog's file list shares.
QWidget* fileChangeChip(const QString& text, ColorFn color);
QWidget* fileChangeActionBadge(FileChangeAction action);
QWidget* fileChangeActionIcon(FileChangeAction action);

// Colours of the status palette, by role.
ColorFn fileChangesNeutral();
ColorFn fileChangesError();
ColorFn fileChangesSuccess();
ColorFn fileChangesInfo();
ColorFn fileChangesWarning();
ColorFn fileChangesWarningText();
ColorFn fileChangesPrimary();

} // namespace tolvane
