#include "features/image_tools/presentation/pages/local_tools/common/editor_settings.h"

#include "features/image_tools/presentation/pages/local_tools/common/one_image_source.h"
#include "features/image_tools/presentation/pages/local_tools/common/output_location_setting.h"
#include "features/image_tools/presentation/widgets/slider_setting_tile.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/widgets/themed_text.h"

#include <QLabel>

#include <cmath>

namespace tolvane {

QLabel* editorChipsHeading(const QString& text)
{
    return themedLabel(text, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600));
}

SliderSettingTile* editorQualitySlider(const QString& label, int quality, std::function<void(int quality)> onQuality,
                                       const QString& key)
{
    return new SliderSettingTile({.label = label,
                                  .value = double(quality),
                                  .min = 10,
                                  .max = 100,
                                  .divisions = 9,
                                  .unit = QStringLiteral("%"),
                                  .onChanged = [onQuality = std::move(onQuality)](double v) { onQuality(int(std::lround(v))); },
                                  .key = key});
}

OutputLocationSetting* editorOutputSetting(OneImageSource& source, const QString& location, const QString& folder,
                                           std::function<void(const QString& location)> onLocation,
                                           std::function<void(const QString& folder)> onFolderChosen, const QString& emptyText,
                                           const QString& keyPrefix)
{
    // The source is a member of the page that owns the setting, so it outlives every click.
    return new OutputLocationSetting(
        location, folder, std::move(onLocation),
        [&source, onFolderChosen = std::move(onFolderChosen)] { launchGuarded(source.pickFolder(onFolderChosen)); }, emptyText,
        keyPrefix);
}

ToolRunBar::Docked withCancelButton(ToolRunBar::Docked bar, std::function<void()> onCancel)
{
    bar.secondaryLabel = tolvane::tr(QStringLiteral("image_tools.common.cancel"), QStringLiteral("取消"));
    bar.onSecondaryPressed = std::move(onCancel);
    return bar;
}

}  // namespace tolvane
