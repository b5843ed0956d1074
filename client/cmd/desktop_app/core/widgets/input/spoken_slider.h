#pragma once

// What a screen reader reads of a slider of a setting row: the row's label as its name, and as its
// value the setting's value as the row shows it beside the slider ("36", "30%", "1.25x") rather
// than the thumb's step among its own steps (a font size of 12 to 96 pt moved in 28 steps would
// otherwise be read "8"). The number it reports is on the setting's scale too.
//
//   speakSlider(slider, t("document_tools.font_size", "字号"),
//               {.min = 12, .max = 96, .text = [this] { return fontSizeText(); }});

#include <QString>

#include <functional>

class QAbstractSlider;

namespace tolvane {

struct SpokenSliderValue {
    // The setting's value at the slider's first and last step; equal ends, as by default, when
    // the thumb's step is the setting's value itself.
    double min = 0;
    double max = 0;
    // The value as the row shows it; empty, the number.
    std::function<QString()> text;
};

// Names `slider` by `name` and has it read its value as `value` tells, for as long as it lives.
void speakSlider(QAbstractSlider* slider, const QString& name, SpokenSliderValue value);

}  // namespace tolvane
