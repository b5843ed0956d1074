/*
 * Maps a GPU vendor to its colour and its name and joins both in a small badge label. The colour
 * function is also used alone, for the border of the vendor cards.
 */
#include "features/environment/gpu/presentation/pages/gpu_vendor_badge.h"

#include "core/i18n/tr.h"
#include "features/environment/presentation/widgets/environment_small_views.h"

#include <QLabel>

namespace tolvane {

// The four known vendors keep one fixed colour in every theme; only `unknown` asks the theme, for
// its neutral status colour.
ColorFn gpuVendorColor(GpuVendor vendor)
{
    return [vendor](const ThemeData& theme) {
        switch (vendor) {
        case GpuVendor::nvidia: return QColor(0x76, 0xB9, 0x00);
        case GpuVendor::amd: return QColor(0xED, 0x1C, 0x24);
        case GpuVendor::intel: return QColor(0x00, 0x71, 0xC5);
        case GpuVendor::apple: return QColor(0x55, 0x55, 0x55);
        case GpuVendor::unknown: break;
        }
        return statusVisualOf(theme).neutral;
    };
}

// Vendor names are the same in every language, so only the fallback for `unknown` goes through
// tr().
QString gpuVendorName(GpuVendor vendor)
{
    switch (vendor) {
    case GpuVendor::nvidia: return QStringLiteral("NVIDIA");
    case GpuVendor::amd: return QStringLiteral("AMD");
    case GpuVendor::intel: return QStringLiteral("Intel");
    case GpuVendor::apple: return QStringLiteral("Apple");
    case GpuVendor::unknown: break;
    }
    return tr(QStringLiteral("environment.unknown"), QStringLiteral("未知"));
}

QLabel* gpuVendorBadge(GpuVendor vendor)
{
    auto* badge = environmentBadge(gpuVendorName(vendor), gpuVendorColor(vendor), 11, 700, 0.12, 0.4, 4,
        QStringLiteral("environment_gpu_vendor_badge"));
    // QWidget::font() gives a read-only reference, so the spacing is set on a copy that is then
    // handed back with setFont().
    QFont font = badge->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
    badge->setFont(font);
    return badge;
}

} // namespace tolvane
