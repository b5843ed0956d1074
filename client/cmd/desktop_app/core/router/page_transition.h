#pragma once

#include <QWidget>

namespace tolvane {

// Routed pages fade in: 150 ms when opened, 300 ms when revealed by going back.
inline constexpr int kPageForwardFadeMs = 150;
inline constexpr int kPageReverseFadeMs = 300;

void fadeIn(QWidget* page, int durationMs);

}  // namespace tolvane
