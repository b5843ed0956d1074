/*
 * Builds the shared parts of the document pages from the general tool page widgets. The run foot
 * stacks a progress block over the start bar, and both result card functions stamp the same
 * automation names on a result before passing it on. SettingsColumn keeps one layout whose last
 * item is a stretch, and its addWidget relies on that.
 */
#include "features/document_tools/presentation/widgets/document_tool_style.h"

#include "core/i18n/tr.h"
#include "core/widgets/feedback/snack_bar_clearance.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"

namespace tolvane::document_tools {

namespace {

// The settings column: its padding, the gap between its settings and the glyph of its heading.
constexpr int kColumnPadding = 16;
constexpr int kColumnGap = 16;
constexpr double kHeadingGlyph = 20;

}  // namespace

DocumentRunFoot documentRunFoot(ToolRunBase& run, ToolRunBar::Params bar, int spacing)
{
    auto* foot = new QWidget;
    // The progress block stays in sight of the snack bar that tells the run's end, as the button does.
    keepSnackBarsAbove(foot);
    auto* column = columnLayout(foot, ToolRunBar::kColumnMargins, spacing);
    column->addWidget(new ToolRunProgressBlock(percentAtEndProgressStyle(), run));
    // The foot's column already has the bar's margins; left in place, the bar's own would be added
    // to them and indent the button further than the progress block.
    bar.margins = QMargins{};
    auto* start = new ToolRunBar(std::move(bar));
    column->addWidget(start);
    return {foot, start};
}

namespace {

FileResultKeys documentResultKeys()
{
    return {.message = QStringLiteral("document_tools_result_message"),
            .detail = QStringLiteral("document_tools_result_detail"),
            .close = QStringLiteral("document_tools_result_close"),
            .open = QStringLiteral("document_tools_result_open"),
            .folder = QStringLiteral("document_tools_result_folder")};
}

}  // namespace

ToolResultCard* documentResultCard(FileResult result, QWidget* parent)
{
    // Replaces any names the caller has set in the result.
    result.keys = documentResultKeys();
    return fileResultCard(std::move(result), parent);
}

void showDocumentResult(ToolResultCard* card, FileResult result)
{
    // Set again because the new result brings its own keys, which would otherwise replace the
    // card's names.
    result.keys = documentResultKeys();
    showFileResult(card, std::move(result));
}

QToolButton* clearOutputButton(const QString& key, std::function<void()> onClear)
{
    auto* clear = appIconButton(IconButtonVariant::standard, QStringLiteral("close"),
                                tr(QStringLiteral("document_tools.clear"), QStringLiteral("清空")), key);
    // The connection keeps the callback until the button is destroyed, so whatever it captures
    // must live that long.
    QObject::connect(clear, &QToolButton::clicked, clear, std::move(onClear));
    return clear;
}

SettingsColumn::SettingsColumn(const QString& glyph, const QString& title, int headingSpacing, QWidget* parent)
    : QWidget(parent)
{
    auto* outer = columnLayout(this, {0, 0, 0, 0}, 0);
    auto* scroll = framelessScrollArea();
    auto* body = new QWidget;
    column_ = columnLayout(body, {kColumnPadding, kColumnPadding, kColumnPadding, kColumnPadding}, kColumnGap);
    auto* heading = rowLayout(headingSpacing);
    heading->addWidget(glyphLabel(glyph, kHeadingGlyph, onSurfaceVariant()));
    heading->addWidget(themedLabel(title, styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700)), 1);
    column_->addLayout(heading);
    // Must remain the last item, since addWidget counts back from the end.
    column_->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll);
}

void SettingsColumn::addWidget(QWidget* widget)
{
    // After construction the column holds the heading and the stretch, so the first widget goes in
    // at index 2 - 1 = 1 and the next at 2, in the order of the calls.
    column_->insertWidget(column_->count() - 1, widget);
}

}  // namespace tolvane::document_tools
