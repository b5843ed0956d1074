#pragma once

// The checkable filter chips of the video pages' settings: one chip per choice, checked when it is
// the current one. A row of them splits its width evenly:
//
//   modes->add(videoChoiceChipRow({{"count", "video_tools.split.by_count", "By count", "grid_view"}, ...},
//                                 [this] { return mode_; }, updates(), QStringLiteral("video_split_mode_"), this,
//                                 [this](const QString& v) { setMode(v); }));

#include "core/widgets/binding/bound_part.h"

#include <QString>

#include <functional>
#include <initializer_list>

class QObject;
class QPushButton;
class QWidget;

namespace tolvane {

// A checkable filter chip with its automation key, checked or not.
QPushButton* videoChoiceChip(const QString& label, const QString& objectName, bool checked);

// One chip of a row: its value, its label (translation key and fallback) and its glyph.
struct VideoChipChoice {
    const char* value;
    const char* key;
    const char* label;
    const char* glyph;
};

// A row of one chip per choice, 8 apart without margins, each chip with stretch 1 and named
// `namePrefix` + value; the chip of `current` is checked, again at each change `follow` tells. A
// click hands the chip's value to `onChoose` while `context` lives.
QWidget* videoChoiceChipRow(std::initializer_list<VideoChipChoice> choices, const std::function<QString()>& current,
                            const Follow& follow, const QString& namePrefix, QObject* context,
                            const std::function<void(const QString&)>& onChoose);

}  // namespace tolvane
