#pragma once

// The small parts the OCR status cards are made of: the status colours by band, chips with and
// without an icon, and the usage bar filled in its band's colour.
//
//   column->addWidget(usageBar(tr("plugin_manager.image.memory_usage"), 120, 1024, "MB", memoryBand(0.5)));

#include "features/plugin_settings/image/ocr_status_formats.h"

#include "core/widgets/text/themed_text.h"

#include <QWidget>

#include <cstdint>

namespace tolvane {

ColorFn bandColour(StatusBand band);
// The colour at an opacity, as a background.
ColorFn tinted(ColorFn colour, double opacity);

// Text at 11 points in the colour on the colour at 10 %, corner radius 4.
QWidget* chip(const QString& text, ColorFn colour, const QString& key = {});
// A 12-point icon before the text, otherwise as `chip`.
QWidget* featureChip(const QString& glyph, const QString& text, ColorFn colour, const QString& key = {});
// A 14-point icon and the text at 12 points, corner radius 12. Normal: on is success, off
// neutral; inverted: on is error, off success.
QWidget* statusChip(const QString& glyph, const QString& text, bool on, bool inverted, const QString& key = {});

// The label, "current / maximum" (each with the unit when given) and an 8-point bar filled
// in the band's colour over that colour at 20 %.
QWidget* usageBar(const QString& label, std::int64_t current, std::int64_t maximum, const QString& unit, StatusBand band);

// The width of one statistic tile in a row `available` wide: four to a row from 520, else two,
// 8 apart; at least 120 but never wider than the row.
int statTileWidth(int available);

// Statistic tiles all of statTileWidth, wrapping into rows 8 apart.
class StatTileWrap : public QWidget {
public:
    explicit StatTileWrap(QWidget* parent = nullptr);
    void addTile(QWidget* tile);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Places the tiles when `apply`; returns the height they take.
    int arrange(int width, bool apply) const;

    QList<QWidget*> tiles_;
};

// The fill of a usage bar: a share from 0 to 1 in a colour.
class UsageBarFill : public QWidget {
    Q_OBJECT
public:
    UsageBarFill(double share, ColorFn colour, QWidget* parent = nullptr);

    double share() const { return share_; }
    QColor colour() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double share_;
    ColorFn colour_;
};

} // namespace tolvane
