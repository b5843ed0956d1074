#pragma once

// Everything the effects page edits, with its initial values; the page owns one and the tabs
// show it. `resetEffects` puts the effect values back and keeps the output folder.

#include "core/widgets/binding/bound_part.h"

#include <QColor>
#include <QString>
#include <QStringView>

#include <functional>

namespace tolvane {

// The effects tool's key, which starts every automation key of its page.
inline constexpr QStringView kEffectsKey = u"image_effects";

struct EffectsSettings {
    double brightness = 0;
    double contrast = 0;
    double saturation = 0;
    double hue = 0;
    double gamma = 1.0;
    QString filter = QStringLiteral("none");
    double filterIntensity = 100;
    double blurAmount = 0;
    QString blurType = QStringLiteral("gaussian");
    double sharpen = 0;
    bool borderEnabled = false;
    int borderWidth = 10;
    QColor borderColor = QColor(0xFF, 0xFF, 0xFF);
    int borderRadius = 0;
    QString outputDir;

    void resetEffects()
    {
        const QString keep = outputDir;
        *this = EffectsSettings();
        outputDir = keep;
    }
};

// A tab reports a change as an edit of the page's settings.
using EffectsEdit = std::function<void(const std::function<void(EffectsSettings&)>&)>;

struct EffectsTabCallbacks {
    EffectsEdit edit;
    // Each change of the settings or the suffix, which the tabs' parts follow.
    Follow changes;
    std::function<void()> onSelectOutputDir;
    std::function<void(const QString&)> onSuffixChanged;
};

// The text under the blur kinds for a blur key ("" for an unknown one).
QString blurTypeDescription(const QString& blurType);

}  // namespace tolvane
