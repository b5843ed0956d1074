#pragma once

// The outcome of one conversion on the tool page's result card, tinted in the success or error
// colour: the message, and on success the sizes before and after with the change, and the open
// buttons that were given.

#include "core/tool_run/tool_run_status.h"
#include "core/widgets/tool_page/tool_result_card.h"

#include <functional>
#include <optional>

namespace tolvane {

class OneFileToolPage;

struct ConvertOutcome {
    bool success = false;
    QString message;
    std::optional<qint64> originalSize;
    std::optional<qint64> resultSize;
    std::function<void()> onOpenFile;
    std::function<void()> onOpenFolder;
};

// "-40%" when smaller, "+50%" otherwise (rounded); empty for an original size of 0.
QString convertChangeText(qint64 originalSize, qint64 resultSize);

// The prefix of the keys of the convert pages' progress blocks and result cards: convert_progress,
// convert_result_message, ...
QString convertKeys();
// The convert family's result card: stacked, tinted, in the status colours of the theme in force.
ToolResultCard::Style convertResultStyle();
// The one-file convert page's card: the message beside the status glyph in the middle of the row,
// its one action at the row's end at every width.
ToolResultCard::Style convertPageResultStyle();
// The batch page's card: the outcome in a title, in the success colour or (`warning`: a batch
// cancelled or with failures) the warning one, over the counts and sizes, the glyph in the middle
// of the row, the open-folder button at its end. The card is kept to show each batch's outcome in
// place: `warning` is read each time it shows a content.
ToolResultCard::Style batchConvertResultStyle(std::function<bool()> warning);
// The batch image page's summary: the counts as a line of text on the page, with no card or
// glyph.
ToolResultCard::Style batchImageSummaryStyle();
ToolResultContent convertResultContent(ConvertOutcome outcome);
// The card of a run's end: a failure's reason, or `done` (its message and sizes) as a success
// with the open actions on `output` when the run wrote one.
ToolResultContent convertRunEndContent(const ToolRunStatus& status, ConvertOutcome done, const std::optional<QString>& output);
ToolResultCard* convertResultCard(ConvertOutcome outcome, QWidget* parent = nullptr);
// The card of the page's run's end in the convert family's look; like every convert result card,
// a screen reader names it a conversion's result with its message.
ToolResultCard* convertRunResultCard(OneFileToolPage& page);

}  // namespace tolvane
