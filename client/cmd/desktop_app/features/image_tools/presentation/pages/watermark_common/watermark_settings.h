#pragma once

// The watermark settings both watermark pages keep in their state and hand to their panel, and
// the fourteen callbacks through which the panel reports the user's changes.

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

namespace tolvane {

struct WatermarkSettings {
    QString type = QStringLiteral("text");  // "text" or "image"
    QString text;
    double fontSize = 24;
    QColor color = QColor(Qt::white);
    double opacity = 0.7;
    bool shadow = true;
    std::optional<QString> watermarkImagePath;
    double scale = 0.2;
    QString positionKey = QStringLiteral("bottom_right");
    int marginX = 20;
    int marginY = 20;
    QString outputMode = QStringLiteral("same");  // "same" or "custom"
    QString outputDir;
    QString suffix = QStringLiteral("_watermarked");
};

struct WatermarkSettingsCallbacks {
    std::function<void(const QString&)> onTypeChanged;
    std::function<void(const QString&)> onTextChanged;
    std::function<void(double)> onFontSizeChanged;
    std::function<void(QColor)> onColorChanged;
    std::function<void(double)> onOpacityChanged;
    std::function<void(bool)> onShadowChanged;
    std::function<void()> onPickWatermarkImage;
    std::function<void(double)> onScaleChanged;
    std::function<void(const QString&)> onPositionChanged;
    std::function<void(int)> onMarginXChanged;
    std::function<void(int)> onMarginYChanged;
    std::function<void(const QString&)> onOutputModeChanged;
    std::function<void()> onSelectOutputDir;
    std::function<void(const QString&)> onSuffixChanged;
};

}  // namespace tolvane
