#include "features/convert/presentation/components/convert_progress_indicator.h"

#include <cmath>

namespace tolvane {

namespace {

constexpr int kPadding = 16;
constexpr double kRadius = 12;

}  // namespace

ToolRunProgressStyle convertProgressStyle()
{
    return {.box = ToolBoxStyle{.radius = kRadius, .fill = cardColorRole(), .border = dividerColorRole()},
            .padding = {kPadding, kPadding, kPadding, kPadding},
            .spinner = 24,
            .spinnerStroke = 3,
            .spinnerGap = 12,
            .barHeight = 4,
            .key = QStringLiteral("convert_progress_indicator"),
            .percentKey = QStringLiteral("convert_progress_percent")};
}

ConvertProgressIndicator::ConvertProgressIndicator(double progress, const QString& message, QWidget* parent)
    : ToolRunProgressBlock(convertProgressStyle(), message, progress > 0 ? std::optional<double>(progress) : std::nullopt, parent)
{
}

}  // namespace tolvane
