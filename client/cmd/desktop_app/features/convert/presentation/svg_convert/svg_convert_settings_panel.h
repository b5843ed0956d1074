#pragma once

// The settings of the SVG convert page: the output folder, PNG or JPG, the pixel size in steps of
// 16 between 16 and 4096 with its proportion lock and size chips, the extra scale and the preview;
// made once, and shown again on each change.

#include "features/convert/presentation/components/output_preview_box.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QToolButton;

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
// 1.0 reads "1.0x".
QString svgScaleText(double scale);

class FormatSelector;

// The panel's parts, made once; syncSvgSettings shows the settings on them.
struct SvgSettingsView {
    QList<QWidget*> sections;
    FormatSelector* format = nullptr;
    QWidget* jpgHint = nullptr;
    QWidget* pngHint = nullptr;
    QLabel* width = nullptr;
    QToolButton* widthDown = nullptr;
    QToolButton* widthUp = nullptr;
    QLabel* height = nullptr;
    QToolButton* heightDown = nullptr;
    QToolButton* heightUp = nullptr;
    QToolButton* lock = nullptr;
    QWidget* sizes = nullptr;
    QWidget* scales = nullptr;
    OutputPreviewBox* preview = nullptr;
};

// `settings` is the page's own, read at each press of a stepper.
SvgSettingsView svgConvertSettingsPanel(const SvgSettings& settings, QWidget* outputDirCard, const SvgSettingsCallbacks& callbacks);
void syncSvgSettings(const SvgSettingsView& view, const SvgSettings& settings);

}  // namespace tolvane
