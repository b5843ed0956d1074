/*
 * Maps a file change action to its label, colour and icon glyph through three independent
 * switches. None has a default: an unspecified or out of range action leaves the switch and gets
 * the neutral value after it. A new action therefore needs a case in all three, or it shows as
 * unknown.
 */
#include "features/run_workspace/file_changes/presentation/file_change_action_style.h"

#include "core/i18n/tr.h"
#include "core/theme/status_visual_theme.h"

namespace tolvane {

QString fileChangeActionLabel(FileChangeAction action)
{
    // The label is looked up on each call and returned as plain text, so a widget that keeps it
    // holds the wording of that moment.
    switch (action) {
    case FileChangeAction::write:
        return tolvane::tr(QStringLiteral("llm.file_action.write"), QStringLiteral("修改"));
    case FileChangeAction::append:
        return tolvane::tr(QStringLiteral("llm.file_action.append"), QStringLiteral("追加"));
    case FileChangeAction::remove:
        return tolvane::tr(QStringLiteral("llm.file_action.delete"), QStringLiteral("删除"));
    case FileChangeAction::move:
        return tolvane::tr(QStringLiteral("llm.file_action.move"), QStringLiteral("移动"));
    case FileChangeAction::copy:
        return tolvane::tr(QStringLiteral("llm.file_action.copy"), QStringLiteral("复制"));
    case FileChangeAction::mkdir:
        return tolvane::tr(QStringLiteral("llm.file_action.mkdir"), QStringLiteral("创建"));
    case FileChangeAction::unspecified:
        break;
    }
    return tolvane::tr(QStringLiteral("common.unknown"), QStringLiteral("未知"));
}

QColor fileChangeActionColor(FileChangeAction action, const ThemeData& theme)
{
    const StatusVisualTheme& status = statusVisualOf(theme);
    switch (action) {
    case FileChangeAction::write:
    // Overwriting and appending share the warning colour.
    case FileChangeAction::append:
        return status.warning;
    case FileChangeAction::remove:
        return status.error;
    case FileChangeAction::move:
        return status.info;
    case FileChangeAction::copy:
        // A theme may leave tertiary unset. Copy then falls back to secondary and has the same
        // colour as mkdir.
        return theme.colorScheme.tertiary.isValid() ? theme.colorScheme.tertiary : theme.colorScheme.secondary;
    case FileChangeAction::mkdir:
        return theme.colorScheme.secondary;
    case FileChangeAction::unspecified:
        break;
    }
    return status.neutral;
}

QString fileChangeActionGlyph(FileChangeAction action)
{
    switch (action) {
    case FileChangeAction::write:
    // Append has the glyph and the colour of write, so only the label tells the two apart.
    case FileChangeAction::append:
        return QStringLiteral("edit_note");
    case FileChangeAction::remove:
        return QStringLiteral("delete");
    case FileChangeAction::move:
        return QStringLiteral("drive_file_move");
    case FileChangeAction::copy:
        return QStringLiteral("content_copy");
    case FileChangeAction::mkdir:
        return QStringLiteral("create_new_folder");
    case FileChangeAction::unspecified:
        break;
    }
    return QStringLiteral("insert_drive_file");
}

} // namespace tolvane
