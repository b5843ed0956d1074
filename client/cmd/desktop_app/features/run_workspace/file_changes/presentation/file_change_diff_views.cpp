/*
 * Builds the panels that show one file change, and the git log list, out of layouts, strips and
 * painted line lists. buildDiffPanel() picks the view; the unified and side by side builders fall
 * back to buildSingleContentView() when there is no pair of texts to compare or no diff to show.
 * Widgets are created without a parent and are adopted when their layout joins the tree, so the
 * caller must place the returned widget. Colours travel as functions of the theme and not as fixed
 * values.
 */
#include "features/run_workspace/file_changes/presentation/file_change_diff_views.h"

#include "features/run_workspace/file_changes/presentation/diff_line_list.h"
#include "features/run_workspace/file_changes/presentation/file_change_action_style.h"
#include "features/run_workspace/file_changes/presentation/file_change_chip.h"
#include "features/run_workspace/file_changes/presentation/file_changes_box.h"
#include "features/run_workspace/file_changes/presentation/file_changes_look.h"
#include "features/run_workspace/file_changes/presentation/file_changes_divider.h"

#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"
#include "core/theme/status_visual_theme.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_context.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// Integer division, so a limit of 80,000 gives the 80 shown in the banner as 80K. Part of a
// thousand would be dropped.
constexpr int kTruncatedCharsInThousands = kUnifiedDiffCharLimit / 1000;
constexpr double kColumnHeaderTint = 0.08;
constexpr double kChipTint = 0.10;
constexpr double kBadgeTint = 0.12;
constexpr double kToolbarOpacity = 0.40;
constexpr double kActionIconSize = 18;
constexpr double kPlaceholderIconSize = 48;
constexpr double kBannerIconSize = 14;
constexpr int kBadgeMaxWidth = 56;
constexpr int kCommitBadgeMaxWidth = 96;

QWidget* column(QWidget* parent = nullptr)
{
    auto* box = new QWidget(parent);
    columnLayout(box, {0, 0, 0, 0}, 0);
    return box;
}

// The cast is unchecked, so pass only widgets made by column(), whose layout is known to be
// vertical.
QVBoxLayout* columnOf(QWidget* box)
{
    return static_cast<QVBoxLayout*>(box->layout());
}

// The strip is filled with a faint tint of the same colour as its text, so one argument sets both.
QWidget* columnHeader(const QString& text, ColorFn color)
{
    auto* strip = new FileChangesBox({.fill = fileChangesTint(color, kColumnHeaderTint)});
    strip->setObjectName(QStringLiteral("file_review_column_header"));
    auto* row = rowLayout(strip, {12, 5, 12, 5});
    row->addWidget(themedElidedLabel(text, 1, styleLook(&TextTheme::labelMedium, color, 1.0, QFont::DemiBold)));
    return strip;
}

QWidget* truncationBanner(const QString& text)
{
    auto* strip = new FileChangesBox({.fill = [](const ThemeData& t) { return statusVisualOf(t).warningSurface; }});
    strip->setObjectName(QStringLiteral("file_review_truncation_banner"));
    auto* row = rowLayout(strip, {12, 4, 12, 4}, 6);
    row->addWidget(glyphLabel(QStringLiteral("warning_amber"), kBannerIconSize, fileChangesWarning()));
    // The stretch gives the text all the width the icon leaves.
    row->addWidget(themedLabel(text, styleLook(&TextTheme::bodySmall, fileChangesWarningText())), 1);
    return strip;
}

QWidget* diffToolbar(const QString& viewLabel, const FileChangeItem& item)
{
    auto* strip = new FileChangesBox({.fill = [](const ThemeData& t) {
        // The theme may lack surfaceContainerHighest, and plain surface stands in for it. The
        // choice is made inside the function, so each theme is checked when its colour is asked
        // for.
        const QColor base = t.colorScheme.surfaceContainerHighest.isValid() ? t.colorScheme.surfaceContainerHighest
                                                                            : t.colorScheme.surface;
        return scaledAlpha(base, kToolbarOpacity);
    }});
    strip->setObjectName(QStringLiteral("file_review_diff_toolbar"));
    auto* layout = columnLayout(strip, {12, 6, 12, 6});
    // Only the size comes from the theme's text style; the family is the monospace one.
    auto* path = themedElidedLabel(item.path, 1, [](const ThemeData& t) {
        return TextLook{fileChangesMonospaceFont(t.textTheme.bodySmall.size, QFont::DemiBold), t.colorScheme.onSurface};
    }, QStringLiteral("file_review_diff_path"));
    auto* chips = new QWidget;
    auto* chipRow = rowLayout(chips, {0, 0, 0, 0}, 6);
    chipRow->addWidget(fileChangeChip(viewLabel, fileChangesNeutral()));
    chipRow->addWidget(fileChangeChip(fileChangeActionLabel(item.action),
        [action = item.action](const ThemeData& t) { return fileChangeActionColor(action, t); }));
    layout->addWidget(new CompactStackRow(path, chips));
    return strip;
}

// Equal stretches above and below share the spare height, which keeps the content in the middle as
// the panel is resized.
QWidget* centred(QWidget* content)
{
    auto* box = column();
    columnOf(box)->addStretch(1);
    columnOf(box)->addWidget(content, 0, Qt::AlignHCenter);
    columnOf(box)->addStretch(1);
    return box;
}

QString linesTruncatedText()
{
    // The count comes from the row limit constant, so changing the limit also changes the message.
    return tolvane::tr(QStringLiteral("file.review.content_truncated_lines"), QStringLiteral("文件过大，仅展示前 {count} 行"), {{QStringLiteral("count"), QString::number(kLineViewRowLimit)}});
}

} // namespace

// Each of these returns a function and not a colour. The palette is read when the function is
// called with a theme, so a widget can ask again after a theme switch.
ColorFn fileChangesNeutral() { return [](const ThemeData& t) { return statusVisualOf(t).neutral; }; }
ColorFn fileChangesError() { return [](const ThemeData& t) { return statusVisualOf(t).error; }; }
ColorFn fileChangesSuccess() { return [](const ThemeData& t) { return statusVisualOf(t).success; }; }
ColorFn fileChangesInfo() { return [](const ThemeData& t) { return statusVisualOf(t).info; }; }
ColorFn fileChangesWarning() { return [](const ThemeData& t) { return statusVisualOf(t).warning; }; }
ColorFn fileChangesWarningText() { return [](const ThemeData& t) { return statusVisualOf(t).warningText; }; }
ColorFn fileChangesPrimary() { return [](const ThemeData& t) { return t.colorScheme.primary; }; }

QWidget* fileChangeChip(const QString& text, ColorFn color)
{
    // The text colour and the faint fill come from the same function, so they stay matched in
    // every theme.
    auto* chip = new FileChangeChip(text, {.text = color, .fill = fileChangesTint(color, kChipTint)});
    chip->setObjectName(QStringLiteral("file_review_chip"));
    return chip;
}

QWidget* fileChangeActionBadge(FileChangeAction action)
{
    ColorFn color = [action](const ThemeData& t) { return fileChangeActionColor(action, t); };
    // Narrower and squarer than the default chip. A width of 56 less 6 of padding on both sides
    // leaves 44 for the label, and a longer translation is cut.
    auto* badge = new FileChangeChip(fileChangeActionLabel(action), {.text = color,
        .fill = fileChangesTint(color, kBadgeTint), .radius = 4, .paddingX = 6, .maxWidth = kBadgeMaxWidth});
    badge->setObjectName(QStringLiteral("file_review_action_badge"));
    return badge;
}

QWidget* fileChangeActionIcon(FileChangeAction action)
{
    return glyphLabel(fileChangeActionGlyph(action), kActionIconSize,
        [action](const ThemeData& t) { return fileChangeActionColor(action, t); });
}

QWidget* buildDiffPanel(const FileChangeItem& item, FileChangesViewMode mode)
{
    // The kind is decided from both the item and the mode, so binary files and directories can get
    // their placeholder whichever mode is selected. Unified leaves the switch and shares the
    // return below, which also catches a kind without a case.
    switch (diffPanelKind(item, mode)) {
    case DiffPanelKind::binary:
        return buildBinaryPlaceholder(item);
    case DiffPanelKind::directory:
        return buildMkdirPlaceholder(item);
    case DiffPanelKind::sideBySide:
        return buildSideBySideView(item);
    case DiffPanelKind::unified:
        break;
    }
    return buildUnifiedDiffView(item);
}

QWidget* buildUnifiedDiffView(const FileChangeItem& item)
{
    const UnifiedDiffText diff = unifiedDiffText(item);
    // With no diff lines there is nothing to colour, so the message becomes the header of an empty
    // content view, without the toolbar.
    if (diff.lines.isEmpty()) {
        return buildSingleContentView(fileChangesNeutral(), QString(),
            tolvane::tr(QStringLiteral("file.review.no_diff_content"), QStringLiteral("（无差异内容）")));
    }
    QWidget* view = column();
    view->setObjectName(QStringLiteral("file_review_unified_view"));
    columnOf(view)->addWidget(diffToolbar(tolvane::tr(QStringLiteral("file.review.unified"), QStringLiteral("Unified diff")), item));
    // The limit here counts characters, unlike the line limit of the numbered views, hence a
    // different message.
    if (diff.truncated) {
        columnOf(view)->addWidget(truncationBanner(
            tolvane::tr(QStringLiteral("file.review.diff_truncated_chars"), QStringLiteral("内容过大，仅展示前 {count}K 字符"), {{QStringLiteral("count"), QString::number(kTruncatedCharsInThousands)}})));
    }
    // Only the list has a stretch, so it takes the remaining height while the toolbar and banner
    // keep theirs.
    columnOf(view)->addWidget(DiffLineList::unified(diff.lines), 1);
    return view;
}

QWidget* buildSideBySideView(const FileChangeItem& item)
{
    const SideBySideRows rows = sideBySideRows(item);
    // A deleted file has only its old text to show and a new file only its new text. Both return
    // early with a single list in place of two columns, and without the toolbar.
    if (rows.kind == SideBySideKind::deletedFile) {
        return buildSingleContentView(fileChangesError(), item.oldContent,
            tolvane::tr(QStringLiteral("file.review.deleted_file"), QStringLiteral("将被删除")));
    }
    if (rows.kind == SideBySideKind::newFile) {
        return buildSingleContentView(fileChangesSuccess(), item.newContent,
            tolvane::tr(QStringLiteral("file.review.new_file_content"), QStringLiteral("新文件内容")));
    }
    QWidget* view = column();
    view->setObjectName(QStringLiteral("file_review_side_by_side"));
    columnOf(view)->addWidget(
        diffToolbar(tolvane::tr(QStringLiteral("file.review.side_by_side"), QStringLiteral("并排对比")), item));
    if (rows.oldRows.truncated)
        columnOf(view)->addWidget(truncationBanner(linesTruncatedText()));
    // Has no parent yet. The widgets added to it are taken over by the view when addLayout() is
    // called below.
    auto* columns = rowLayout(0);
    // Builds one half. The row count is passed apart from the lines because it may be larger: 3
    // lines with a count of 5 give rows 1 to 5, the last two blank.
    const auto side = [](const QString& header, ColorFn color, const LineRows& lines, const QString& key) {
        QWidget* box = column();
        box->setObjectName(key);
        columnOf(box)->addWidget(columnHeader(header, std::move(color)));
        columnOf(box)->addWidget(DiffLineList::numbered(lines.lines, lines.rowCount), 1);
        return box;
    };
    columns->addWidget(side(tolvane::tr(QStringLiteral("file.review.original_content"), QStringLiteral("原始内容")),
                           fileChangesError(), rows.oldRows, QStringLiteral("file_review_original_column")), 1);
    columns->addWidget(fileChangesDivider(Qt::Vertical));
    // Both halves have stretch 1 and the divider has none, so the columns share the width on equal
    // terms.
    columns->addWidget(side(tolvane::tr(QStringLiteral("file.review.modified_content"), QStringLiteral("修改后内容")),
                           fileChangesSuccess(), rows.newRows, QStringLiteral("file_review_modified_column")), 1);
    columnOf(view)->addLayout(columns, 1);
    return view;
}

QWidget* buildSingleContentView(ColorFn color, const QString& text, const QString& header)
{
    // Splits and caps the text before anything is built, because the banner and the list both
    // depend on the result.
    const LineRows rows = lineRows(text);
    QWidget* view = column();
    view->setObjectName(QStringLiteral("file_review_single_content"));
    columnOf(view)->addWidget(columnHeader(header, std::move(color)));
    if (rows.truncated)
        columnOf(view)->addWidget(truncationBanner(linesTruncatedText()));
    // The list shows the rows that were kept, numbered from 1.
    columnOf(view)->addWidget(DiffLineList::numbered(rows.lines, rows.rowCount), 1);
    return view;
}

QWidget* buildGitLogView(const QString& gitLog)
{
    const QList<GitLogEntry> entries = gitLogEntries(gitLog);
    // The empty state depends on the raw text and not on the parsed entries. A log that has text
    // but yields no entries gets the title with a count of 0 above an empty list.
    if (gitLog.isEmpty()) {
        auto* empty = themedLabel(tolvane::tr(QStringLiteral("file.review.git_log_empty"), QStringLiteral("暂无 Git 历史")),
            styleLook(&TextTheme::bodyMedium, fileChangesNeutral()), QStringLiteral("file_review_git_log_empty"));
        empty->setAlignment(Qt::AlignCenter);
        return centred(empty);
    }
    QWidget* view = column();
    view->setObjectName(QStringLiteral("file_review_git_log"));
    auto* title = rowLayout({16, 12, 16, 12}, 8);
    title->addWidget(glyphLabel(QStringLiteral("history"), 20, fileChangesPrimary()));
    title->addWidget(themedElidedLabel(
        tolvane::tr(QStringLiteral("file.review.git_log_title"), QStringLiteral("沙箱 Git 操作历史（{count} 次提交）"), {{QStringLiteral("count"), QString::number(entries.size())}}),
        1, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, QFont::DemiBold),
        QStringLiteral("file_review_git_log_title")), 1);
    columnOf(view)->addLayout(title);
    columnOf(view)->addWidget(fileChangesDivider(Qt::Horizontal));

    auto* list = column();
    list->setObjectName(QStringLiteral("file_review_git_log_rows"));
    // Each commit becomes a real row of widgets, unlike the diff lines, which are painted. The
    // cost of this view grows with the length of the log.
    for (const GitLogEntry& entry : entries) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("file_review_git_log_row"));
        auto* line = rowLayout(row, {16, 6, 16, 6}, 12);
        auto* badge = new FileChangeChip(entry.commitId, {.text = [](const ThemeData& t) {
            return t.colorScheme.onPrimaryContainer; }, .fill = [](const ThemeData& t) {
            // Padding takes 12 of the 96, leaving 84 for the id before it is cut.
            return t.colorScheme.primaryContainer; }, .fontSize = 11, .monospace = true, .radius = 4,
            .paddingX = 6, .maxWidth = kCommitBadgeMaxWidth});
        badge->setObjectName(QStringLiteral("file_review_commit_id"));
        // A subject may take two lines; top alignment keeps the id beside the first.
        line->addWidget(badge, 0, Qt::AlignTop);
        if (!entry.subject.isEmpty()) {
            line->addWidget(themedElidedLabel(entry.subject, 2, styleLook(&TextTheme::bodySmall, onSurface()),
                QStringLiteral("file_review_commit_subject")), 1);
        } else {
            // Without a subject, the stretch fills the row so that the badge stays at the left
            // edge.
            line->addStretch(1);
        }
        columnOf(list)->addWidget(row);
    }
    // Spare height goes below the last row, so a short log stays packed at the top.
    columnOf(list)->addStretch(1);
    auto* scroll = framelessScrollArea();
    // Long subjects end in an ellipsis, so there is no sideways scrolling.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    list->setAutoFillBackground(false);
    // Called after the list has its layout and rows, since a scroll area needs the layout in place
    // by then. The scroll area takes ownership of the list.
    scroll->setWidget(list);
    columnOf(view)->addWidget(scroll, 1);
    return view;
}

QWidget* buildMkdirPlaceholder(const FileChangeItem& item)
{
    QWidget* content = column();
    // column() starts with no spacing, so the gap between icon and text is set here.
    columnOf(content)->setSpacing(12);
    columnOf(content)->addWidget(glyphLabel(QStringLiteral("create_new_folder"), kPlaceholderIconSize,
        fileChangesInfo()), 0, Qt::AlignHCenter);
    auto* text = themedElidedLabel(
        tolvane::tr(QStringLiteral("file.review.create_directory"), QStringLiteral("创建目录: {path}"), {{QStringLiteral("path"), item.path}}),
        3, styleLook(&TextTheme::bodyMedium, onSurface()), QStringLiteral("file_review_mkdir_text"));
    text->setAlignment(Qt::AlignHCenter);
    // Added without an alignment, unlike the icon, so the label gets the full column width to lay
    // out a long path on up to three lines. The text is centred inside the label instead.
    columnOf(content)->addWidget(text);
    QWidget* view = centred(content);
    // The name goes on the outer box, the widget the caller receives, and not on the content
    // inside it.
    view->setObjectName(QStringLiteral("file_review_mkdir_placeholder"));
    return view;
}

QWidget* buildBinaryPlaceholder(const FileChangeItem& item)
{
    QWidget* content = column();
    columnOf(content)->setSpacing(8);
    columnOf(content)->addWidget(glyphLabel(QStringLiteral("insert_drive_file"), kPlaceholderIconSize,
        fileChangesNeutral()), 0, Qt::AlignHCenter);
    auto* text = themedElidedLabel(
        tolvane::tr(QStringLiteral("file.review.binary_unpreviewable"), QStringLiteral("二进制文件，无法预览")), 2,
        styleLook(&TextTheme::bodyMedium, onSurface()), QStringLiteral("file_review_binary_text"));
    text->setAlignment(Qt::AlignHCenter);
    columnOf(content)->addWidget(text);
    // Both sizes are formatted with the same top unit, so old and new can be compared directly.
    // They are all that is shown of the change, since the bytes cannot be displayed as text.
    auto* sizes = themedElidedLabel(formatFileSize(item.oldSize, FileSizeTopUnit::megabyte) + QStringLiteral(" → ")
            + formatFileSize(item.newSize, FileSizeTopUnit::megabyte), 1,
        styleLook(&TextTheme::bodySmall, fileChangesNeutral()), QStringLiteral("file_review_binary_sizes"));
    sizes->setAlignment(Qt::AlignHCenter);
    columnOf(content)->addWidget(sizes);
    QWidget* view = centred(content);
    view->setObjectName(QStringLiteral("file_review_binary_placeholder"));
    return view;
}

} // namespace tolvane
