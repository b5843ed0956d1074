#include "features/convert/presentation/components/convert_progress_style.h"

namespace tolvane {

namespace {

constexpr int kProgressPadding = 16;
constexpr double kRadius = 12;

}  // namespace

ToolRunProgressStyle convertProgressStyle()
{
    return {.box = ToolBoxStyle{.radius = kRadius, .fill = cardColorRole(), .border = dividerColorRole()},
            .padding = {kProgressPadding, kProgressPadding, kProgressPadding, kProgressPadding},
            .spinner = 24};
}

}  // namespace tolvane
