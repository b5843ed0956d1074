/*
 * Defines the style with the percentage beside the message, and a progress block whose
 * indeterminate mode is fixed at construction.
 */
#include "core/widgets/tool_page/process_progress_indicator.h"

#include "core/theme/theme_data.h"

namespace tolvane {

ToolRunProgressStyle percentAtEndProgressStyle()
{
    return {.padding = {0, 0, 0, 0},
            .spacing = 8,
            .percentBeside = true,
            .percentLook = styleLook(&TextTheme::bodyMedium, [](const ThemeData& theme) { return theme.colorScheme.primary; }, 1.0, 700),
            .barHeight = 8,
            .barWhileUnknown = true};
}

// An indeterminate block starts with no fraction at all, while any other starts at a known 0.0.
ProcessProgressIndicator::ProcessProgressIndicator(const QString& message, bool indeterminate, QWidget* parent)
    : ToolRunProgressBlock(percentAtEndProgressStyle(), message, indeterminate ? std::nullopt : std::optional<double>(0.0), parent),
      indeterminate_(indeterminate)
{
}

void ProcessProgressIndicator::setProgress(double progress)
{
    // Values are dropped here, so callers may report progress in either mode.
    if (!indeterminate_) {
        ToolRunProgressBlock::setProgress(progress);
    }
}

}  // namespace tolvane
