#pragma once

// The options of the catalogue's quick tools, shown beside the chosen file. Each editor starts
// from the values it is given, shows its own fields and reports every valid change at once; text
// that fails its check reports nothing, so the tool keeps its last value.

#include <QWidget>

#include <functional>
#include <optional>

namespace tolvane {

// A multiplier from 0 to 3 in steps of 0.05, with mute, half, 1.5× and 2× chips.
QWidget* volumeOptions(double initial, std::function<void(double)> onChanged);
// A time in seconds (a real number not below 0) with 1, 5, 10, 30 and 60 s chips.
QWidget* timePointOptions(double initialSeconds, std::function<void(double)> onChanged);
// 1 to 30 frames per second and "png" or "jpg".
QWidget* extractFramesOptions(int initialFps, const QString& initialFormat, std::function<void(int)> onFps,
                              std::function<void(QString)> onFormat);
// A time point and a size above 0, with four size presets.
QWidget* thumbnailOptions(double initialSeconds, int initialWidth, int initialHeight, std::function<void(double)> onSeconds,
                          std::function<void(int)> onWidth, std::function<void(int)> onHeight);
// Video and audio bit rates in kbps, starting at 2000 and 128; presets set the video rate only.
QWidget* bitrateOptions(std::function<void(int)> onVideo, std::function<void(int)> onAudio);
// A width and a height, each absent when its text is not a number; four size chips.
QWidget* resolutionOptions(std::optional<int> width, std::optional<int> height,
                           std::function<void(std::optional<int>, std::optional<int>)> onChanged);
// 24, 30 or 60 frames per second; another initial value selects nothing.
QWidget* frameRateOptions(int initialFps, std::function<void(int)> onChanged);

}  // namespace tolvane
