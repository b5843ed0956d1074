/*
 * Turns a data processing boundary into a small coloured label. One table holds the text key,
 * fallback text and colour for each boundary, and the static lookups read it through rowFor. The
 * label gets its text and style from those same lookups, at the moment its boundary changes.
 */
#include "core/widgets/cards/source_badge.h"

#include "core/i18n/tr_literal.h"
#include "core/theme/color_lerp.h"
#include "core/theme/theme_style_sheet.h"

#include <array>

namespace tolvane {

namespace {

struct BoundaryRow {
    DataProcessingBoundary boundary;
    const char* key;
    const char* fallback;
    QRgb color;  // the palette's 500 shade
};

// The unspecified row stays first: rowFor falls back on the front row for a value that has none of
// its own.
constexpr std::array rows = {
    BoundaryRow{DataProcessingBoundary::unspecified, "settings.provider.source.unknown", "位置未知", 0xFFFF9800},
    BoundaryRow{DataProcessingBoundary::localDevice, "settings.provider.source.local", "本地", 0xFF4CAF50},
    BoundaryRow{DataProcessingBoundary::lan, "settings.provider.source.lan", "局域网", 0xFF009688},
    BoundaryRow{DataProcessingBoundary::dhtP2p, "settings.provider.source.dht", "Quelta共享网络", 0xFF673AB7},
    BoundaryRow{DataProcessingBoundary::cloud, "settings.provider.source.cloud", "云端", 0xFF2196F3},
};

const BoundaryRow& rowFor(DataProcessingBoundary boundary)
{
    for (const auto& row : rows) {
        if (row.boundary == boundary) {
            return row;
        }
    }
    return rows.front();
}

}  // namespace

QString SourceBadge::textFor(DataProcessingBoundary boundary)
{
    const auto& row = rowFor(boundary);
    return t(row.key, row.fallback);
}

QColor SourceBadge::colorFor(DataProcessingBoundary boundary)
{
    // The top byte is the alpha, 0xFF in each row, so the colour comes out opaque and setBoundary
    // thins it where needed.
    return QColor::fromRgba(rowFor(boundary).color);
}

SourceBadge::SourceBadge(DataProcessingBoundary boundary, QWidget* parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("source_badge"));
    setTextFormat(Qt::PlainText);
    // Fixed both ways, so a layout keeps the tag at its size hint instead of stretching its fill
    // across the row.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // boundary_ is still empty here and equals no boundary, so this first call gets past the check
    // in setBoundary and sets the text and style, even for unspecified.
    setBoundary(boundary);
}

void SourceBadge::setBoundary(DataProcessingBoundary boundary)
{
    if (boundary_ == boundary) {
        return;
    }
    boundary_ = boundary;
    setText(textFor(boundary));
    const QColor color = colorFor(boundary);
    // One colour serves three times: in full for the text, at 0.1 for the fill and at 0.4 for the
    // border.
    setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3; "
                                 "border-radius: 4px; padding: 1px 5px; font-size: 10px; "
                                 "font-weight: 700; }")
                      .arg(cssColor(color), cssColor(withAlpha(color, 0.1)),
                           cssColor(withAlpha(color, 0.4))));
}

}  // namespace tolvane
