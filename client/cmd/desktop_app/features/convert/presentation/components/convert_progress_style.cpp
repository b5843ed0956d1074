#include "features/convert/presentation/components/convert_progress_style.h"

namespace tolvane {

namespace {

constexpr int kPadding = 16;
constexpr double kRadius = 12;

}  // namespace

ToolRunProgressStyle convertProgressStyle()
{
    return {.box = ToolBoxStyle{.radius = kRadius, .fill = cardColorRole(), .border = dividerColorRole()},
            .padding = {kPadding, kPadding, kPadding, kPadding},
            .spinner = 24};
}

}  // namespace tolvane
