#pragma once

// The sizes the image-tool kit's parts agree on.

namespace tolvane::kit {

constexpr int kCompactWidth = 600;
constexpr int kMediumWidth = 900;
constexpr int kWideWidth = 1200;
constexpr int kPanelPadding = 20;
constexpr int kSectionGap = 16;

}  // namespace tolvane::kit
