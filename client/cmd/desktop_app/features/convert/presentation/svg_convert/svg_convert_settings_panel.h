#pragma once

// The settings of the SVG convert page: the output folder, PNG or JPG, the pixel size in steps of
// 16 between 16 and 4096 with its proportion lock and size chips, the extra scale and the preview;
// made once, and shown again on each change.

#include "features/convert/presentation/components/output_preview_box.h"

#include "core/widgets/binding/bound_part.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace tolvane {

struct SvgSettings {
    QString format = QStringLiteral("PNG");
    int width = 1024;
    int height = 1024;
    bool lockAspectRatio = true;
    double scale = 1.0;
};

struct SvgSettingsCallbacks {
    std::function<void(const QString&)> onFormatChanged;
    std::function<void(int)> onWidthChanged;
    std::function<void(int)> onHeightChanged;
    std::function<void()> onToggleLock;
    std::function<void(double)> onScaleChanged;
};

// "1536 × 1536 px" for 1024 at 1.5x.
QString svgDisplayedSize(const SvgSettings& settings);

// The panel's sections, made once: `settings` is the page's own, read at each press of a stepper
// and shown at each change `follow` tells.
QList<QWidget*> svgConvertSettingsPanel(const SvgSettings& settings, QWidget* outputDirCard, const SvgSettingsCallbacks& callbacks,
                                        const Follow& follow);

}  // namespace tolvane
