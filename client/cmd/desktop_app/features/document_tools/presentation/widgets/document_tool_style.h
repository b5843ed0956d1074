#pragma once

// The document tools' looks and automation keys for the tool page's parts: the progress block of
// a run over its start button, the result card of a written file, the clear button of a chosen
// output place and the settings column, as every document page shows them.
//
//   const DocumentRunFoot foot = documentRunFoot(run, {.key = ..., .run = &run});
//   frame->setBottomBar(foot.widget);  // foot.bar->startButton(): the start button
//   auto* card = documentResultCard({.success = true, .message = ..., .onOpenFolder = open});
//   folder.chosenMark = clearOutputButton("pdf_merge_clear_output_dir", [this] { ... });
//   auto* panel = new SettingsColumn(QStringLiteral("tune"), t("document_tools.merge_settings", "Merge settings"));
//   panel->addWidget(new OptionCard(...));

#include "core/widgets/tool_page/file_result_card.h"
#include "core/widgets/tool_page/tool_run_bar.h"

#include <QToolButton>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace tolvane::document_tools {

// The foot of a document page: the run's progress block (shown while it works, its percentage at
// the message's end) `spacing` above the start bar (-1: the style's spacing), in the bar's margins.
struct DocumentRunFoot {
    QWidget* widget = nullptr;
    ToolRunBar* bar = nullptr;
};
DocumentRunFoot documentRunFoot(ToolRunBase& run, ToolRunBar::Params bar, int spacing = -1);
// The card's parts named document_tools_result_message, _detail, _close, _open and _folder.
ToolResultCard* documentResultCard(FileResult result, QWidget* parent = nullptr);
// Another result shown in such a card, in place, its parts keeping those names.
void showDocumentResult(ToolResultCard* card, FileResult result);
// The close glyph at the end of an output row once a place is chosen; a click forgets the place.
QToolButton* clearOutputButton(const QString& key, std::function<void()> onClear);

// The settings side of a document tool page: a frameless scrolling column (16 around, 16 between)
// that opens with the tool's heading, a 20-pixel glyph and the title. What the page adds stays
// above a closing stretch, so short settings sit at the top.
class SettingsColumn : public QWidget {
    Q_OBJECT
public:
    // `headingSpacing`: between the glyph and the title.
    SettingsColumn(const QString& glyph, const QString& title, int headingSpacing = 8, QWidget* parent = nullptr);

    // Below what is there, above the closing stretch.
    void addWidget(QWidget* widget);

private:
    QVBoxLayout* column_;
};

}  // namespace tolvane::document_tools
