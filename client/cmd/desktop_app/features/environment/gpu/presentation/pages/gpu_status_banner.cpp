/*
 * Rates a GPU record as ready, partial or none and draws the banner in the colour and icon of that
 * level. The constructor takes the first level from the record, and one shared colour function
 * reads `level_` each time it is asked, so fill, border, icon and summary agree. Texts follow the
 * record through their own bindings, while the last binding moves the level and refreshes what
 * depends on it.
 */
#include "features/environment/gpu/presentation/pages/gpu_status_banner.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/icon_label.h"
#include "features/environment/presentation/widgets/environment_small_views.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kPadding = 16;
constexpr double kIconSize = 32;

// Gives a function instead of a colour, so the tint is looked up in whichever theme is passed in.
// `none` leaves the switch and ends at the error colour, as would a value outside the enum.
ColorFn levelColor(GpuBannerLevel level)
{
    return [level](const ThemeData& theme) {
        const StatusVisualTheme& status = statusVisualOf(theme);
        switch (level) {
        case GpuBannerLevel::ready: return status.success;
        case GpuBannerLevel::partial: return status.warning;
        case GpuBannerLevel::none: break;
        }
        return status.error;
    };
}

AppIcon levelIcon(GpuBannerLevel level)
{
    switch (level) {
    case GpuBannerLevel::ready: return AppIcon::checkCircle;
    case GpuBannerLevel::partial: return AppIcon::warning;
    case GpuBannerLevel::none: break;
    }
    return AppIcon::error;
}

} // namespace

// Readiness is tested first and wins over the device list. A record with one GPU and no working
// acceleration is partial; one with no GPU and none ready is none.
GpuBannerLevel gpuBannerLevel(const GpuEnvironment& environment)
{
    if (environment.isAnyAccelerationReady()) {
        return GpuBannerLevel::ready;
    }
    return environment.hasAnyGpu() ? GpuBannerLevel::partial : GpuBannerLevel::none;
}

// `environment` is called in the initialiser list, so it must already give a valid record here. It
// returns a reference, and the record behind it has to stay alive during each read.
GpuStatusBanner::GpuStatusBanner(const Follow& follow, std::function<const GpuEnvironment&()> environment, QWidget* parent)
    : EnvironmentCard(kPadding, parent), level_(gpuBannerLevel(environment()))
{
    setObjectName(QStringLiteral("environment_gpu_banner"));
    // The colour of the level shown now, read as the card and its parts paint.
    const ColorFn color = [this](const ThemeData& theme) { return levelColor(level_)(theme); };
    setFill(color, 0.08);
    setBorder(color, 0.3);
    auto* row = rowLayout(12);
    // The icon's shape is passed as a value and needs setIcon() when the level changes; its tint
    // comes through `color`.
    auto* icon = new IconLabel(levelIcon(level_), kIconSize, color);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    auto* texts = columnLayout(4);
    auto* summary = environmentBoundLabel(follow, [environment] { return environment().statusSummary(); }, sizeLook(16, 600, color),
        QStringLiteral("environment_gpu_summary"));
    texts->addWidget(summary);
    auto* error = environmentBoundLabel(follow, [environment] { return environment().errorMessage; },
        sizeLook(12, 400, onSurfaceVariant()), QStringLiteral("environment_gpu_error"));
    // The error line is hidden while the message is empty, so it leaves no blank line under the
    // summary.
    bindShown(error, follow, [environment] { return !environment().errorMessage.isEmpty(); });
    texts->addWidget(error);
    row->addLayout(texts, 1);
    auto* platform = environmentBoundLabel(follow, [environment] { return environment().os + QStringLiteral(" / ") + environment().arch; },
        sizeLook(12, 400, onSurfaceVariant()), QStringLiteral("environment_gpu_platform"));
    platform->setWordWrap(false);
    row->addWidget(platform, 0, Qt::AlignVCenter);
    column()->addLayout(row);
    bindValue(this, follow, [environment] { return gpuBannerLevel(environment()); },
        [icon, summary, color](GpuStatusBanner* banner, GpuBannerLevel level) {
            // Has to come first: `color` reads `level_`, so a look applied or a repaint made
            // before this would use the former level.
            banner->level_ = level;
            icon->setIcon(levelIcon(level));
            // The look is the same as at construction, but applying it again makes the summary
            // take its colour from the new level.
            setThemedLook(summary, sizeLook(16, 600, color));
            banner->update();
        });
}

} // namespace tolvane
