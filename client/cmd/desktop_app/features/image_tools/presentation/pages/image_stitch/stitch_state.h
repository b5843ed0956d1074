#pragma once

// What the stitch page holds: its images in stitching order with their selection, and the
// settings the panel edits, with their initial values. The size statistics are what the panel
// and the previews show: minimum, maximum and the middle element of the sorted sizes.

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace tolvane {

struct StitchImageItem {
    QString path;
    QString fileName;
    int width = 0;
    int height = 0;
    bool isSelected = true;
};

struct StitchSettings {
    QString direction = QStringLiteral("horizontal");
    int columns = 2;
    int spacing = 10;
    std::optional<QColor> backgroundColor = QColor(0xFF, 0xFF, 0xFF);
    QString widthMode = QStringLiteral("none");
    QString heightMode = QStringLiteral("none");
    QString outputDir;
    QString outputFormat = QStringLiteral("jpg");
    int quality = 90;
};

struct StitchAxisStats {
    int min = 0;
    int max = 0;
    int median = 0;  // the element at n / 2 of the sorted list (the upper middle for an even count)
    int mean = 0;    // rounded as the stitch service rounds it, so the preview shows what is written

    // The target a mode shows: min, max, the mean for "avg", none otherwise.
    std::optional<int> targetFor(const QString& mode) const;
};

struct StitchSizeStats {
    StitchAxisStats widths;
    StitchAxisStats heights;
};

// None without images.
std::optional<StitchSizeStats> stitchSizeStats(const QList<StitchImageItem>& images);

QList<StitchImageItem> selectedStitchImages(const QList<StitchImageItem>& images);

// Relative luminance above 0.5; no background counts as 0.5 (not light).
bool isLightBackground(const std::optional<QColor>& background);

}  // namespace tolvane
