/*
 * Creates the controls from the given values and wires each to its callback. Nothing is stored
 * here: the page holds the current settings and receives the changes.
 */
#include "features/convert/presentation/components/image_output_settings.h"

#include "core/i18n/tr_literal.h"
#include "features/convert/presentation/components/format_selector.h"
#include "features/convert/presentation/components/setting_items.h"

#include "core/widgets/text/themed_text.h"

namespace tolvane {

namespace {

constexpr int kMinQuality = 10;
constexpr int kMaxQuality = 100;

}  // namespace

ImageOutputSettings imageOutputSettings(const ImageOutputSettingsParams& params)
{
    ImageOutputSettings settings;
    // Created without a parent, like the other sections, so the caller must place them all.
    settings.formats = new FormatSelector(t("convert_tools.target_format", "目标格式"), params.formats, params.format,
                                          params.onFormatChanged);
    if (!params.formatKey.isEmpty()) {
        settings.formats->setObjectName(params.formatKey);
    }
    // The quality key goes to the slider itself, whereas the format and lossless keys rename the
    // whole selector and the whole switch item.
    auto* quality = new SettingItem(t("quality_label", "质量"), t("convert.image.quality_hint", "仅对有损格式（如 JPG）有效"),
                                    qualitySlider(params.quality, kMinQuality, kMaxQuality, params.onQualityChanged, {},
                                                  params.qualityKey));
    auto* lossless = new SwitchSettingItem(t("convert.image.lossless", "无损模式"),
                                           t("convert.image.lossless_hint", "仅对 PNG 有效，JPG 会使用最高质量。"), params.lossless,
                                           params.onLosslessChanged);
    if (!params.losslessKey.isEmpty()) {
        lossless->setObjectName(params.losslessKey);
    }
    auto* hint = themedLabel(params.hint, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    // The selector is both the first section and the separate `formats` pointer, so a page can
    // later call setSelectedFormat on the very widget it placed.
    settings.sections = {settings.formats, quality, lossless, hint};
    return settings;
}

}  // namespace tolvane
