/*
 * Holds the dark and light colour tables of the power indicator and blends two such themes. Each
 * table row passes through the layer's field list to become one layer, and its position in the
 * table decides which state it serves. Interpolation pairs layers by that same position.
 */
#include "core/theme/power_visual_theme.h"

namespace tolvane {

// The order here gives the table columns their meaning; reordering it without the tables would
// swap colours silently.
const std::array<QColor PowerVisualLayer::*, 5>& PowerVisualLayer::fields()
{
    using L = PowerVisualLayer;
    static const std::array<QColor L::*, 5> list = {&L::background, &L::border, &L::foreground,
                                                    &L::accent, &L::glow};
    return list;
}

namespace {

using LayerValues = std::array<QRgb, 5>;

PowerVisualTheme fromLayers(const std::array<LayerValues, powerVisualStateCount>& values)
{
    PowerVisualTheme theme;
    // Row i becomes the layer that `layerFor` returns for the state with value i, so row 2 is
    // decreasing.
    for (std::size_t i = 0; i < values.size(); ++i) {
        theme.layers[i] = PowerVisualLayer::fromArgb(values[i]);
    }
    return theme;
}

}  // namespace

const PowerVisualTheme& PowerVisualTheme::darkFallback()
{
    // Values are AARRGGBB, so a leading B8 is an alpha of 184 out of 255, about 72 %. A row
    // missing at the end would still compile and leave its state fully transparent.
    static const PowerVisualTheme theme = fromLayers({{
        {0xB83B2B0B, 0x8AFBBF24, 0xFFFDE68A, 0xFFFBBF24, 0x52F59E0B},
        {0xB8063B31, 0x8A34D399, 0xFFA7F3D0, 0xFF34D399, 0x5234D399},
        {0xB84C1422, 0x8AF87171, 0xFFFECACA, 0xFFF87171, 0x52F87171},
        {0xB8452B0A, 0x8AFBBF24, 0xFFFDE68A, 0xFFFBBF24, 0x52F59E0B},
        {0xB84C1422, 0x8AFB7185, 0xFFFFE4E6, 0xFFFB7185, 0x52FB7185},
        {0xB81E293B, 0x6694A3B8, 0xFFCBD5E1, 0xFF94A3B8, 0x3394A3B8},
        {0xB845131B, 0x8AF87171, 0xFFFECACA, 0xFFF87171, 0x52F87171},
        {0xB811182A, 0x6675809E, 0xFFAAB5D1, 0xFF75809E, 0x2675809E},
    }});
    return theme;
}

const PowerVisualTheme& PowerVisualTheme::lightFallback()
{
    static const PowerVisualTheme theme = fromLayers({{
        {0xB8FFF9E8, 0x66E7A617, 0xFF704000, 0xFFD88700, 0x33F0A000},
        {0xB8ECFDF5, 0x6610B981, 0xFF065F46, 0xFF047857, 0x3310B981},
        {0xB8FFF1F2, 0x66F43F5E, 0xFF9F1239, 0xFFDC2626, 0x33F43F5E},
        {0xB8FFF7ED, 0x66F59E0B, 0xFF92400E, 0xFFD97706, 0x33F59E0B},
        {0xB8FFF1F2, 0x66FB7185, 0xFF9F1239, 0xFFE11D48, 0x33FB7185},
        {0xB8F1F5F9, 0x5264748B, 0xFF475569, 0xFF64748B, 0x1F64748B},
        {0xB8FEF2F2, 0x66EF4444, 0xFF991B1B, 0xFFDC2626, 0x33EF4444},
        {0xB8E9EDF4, 0x52708098, 0xFF52617F, 0xFF708098, 0x1F708098},
    }});
    return theme;
}

PowerVisualTheme PowerVisualTheme::lerp(const PowerVisualTheme* other, double t) const
{
    if (other == nullptr) {
        return *this;
    }
    PowerVisualTheme out;
    // Every layer is overwritten, so starting from an empty theme loses nothing.
    for (std::size_t i = 0; i < layers.size(); ++i) {
        out.layers[i] = layers[i].lerp(&other->layers[i], t);
    }
    return out;
}

}  // namespace tolvane
