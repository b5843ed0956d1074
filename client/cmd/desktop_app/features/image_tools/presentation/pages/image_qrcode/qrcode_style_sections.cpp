/*
 * Builds the colour, level and logo sections once and then keeps their tiles in step with a style
 * the owner holds. A control never alters the stored style: its callback goes through `change`,
 * which hands a modified copy to `onChanged`. The owner is expected to answer with `show`, which
 * stores the new style and writes it into the tiles. The level hint's text, the level lock and the
 * hiding of the size slider are set only in `show`, so the owner has to call it once after
 * construction too.
 */
#include "features/image_tools/presentation/pages/image_qrcode/qrcode_style_sections.h"

#include "features/image_tools/presentation/pages/code_common/code_color_presets.h"
#include "features/image_tools/presentation/pages/image_qrcode/qrcode_logo_box.h"
#include "features/image_tools/presentation/widgets/color_picker_tile.h"
#include "features/image_tools/presentation/widgets/select_setting_tile.h"
#include "features/image_tools/presentation/widgets/settings_section.h"
#include "features/image_tools/presentation/widgets/slider_setting_tile.h"

#include "core/i18n/tr_literal.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/themed_text.h"

#include <QGraphicsOpacityEffect>

namespace tolvane {

QrStyleSections::QrStyleSections(QrStyleSetup setup) : setup_(std::move(setup))
{
    // Both references point into the member `setup_`, not the moved-from parameter, so they stay
    // valid for the whole constructor.
    const QString& prefix = setup_.keyPrefix;
    const QrStyle& style = setup_.style;
    foreground_ = new ColorPickerTile(t("image_tools.qrcode.foreground_color", "前景色"), style.foregroundColor,
                                      [this](QColor c) { change([&](QrStyle& s) { s.foregroundColor = c; }); }, codeForegroundPresets());
    foreground_->setObjectName(prefix + QStringLiteral("_foreground"));
    background_ = new ColorPickerTile(t("image_tools.qrcode.background_color", "背景色"), style.backgroundColor,
                                      [this](QColor c) { change([&](QrStyle& s) { s.backgroundColor = c; }); }, codeBackgroundPresets());
    background_->setObjectName(prefix + QStringLiteral("_background"));
    colourSection_ = new SettingsSection({.title = t("image_tools.qrcode.style_settings", "样式设置"),
                                          .glyph = QStringLiteral("palette"),
                                          .children = {foreground_, background_}});

    // Left empty here because the text depends on whether a logo is set; `show` fills it.
    levelHint_ = themedLabel({}, styleLook(&TextTheme::bodySmall, onSurfaceVariant()), prefix + QStringLiteral("_level_hint"));
    level_ = new SelectSettingTile({.label = t("image_tools.qrcode.error_correction", "纠错级别"),
                                    .value = style.errorCorrectionLevel,
                                    .options = {{QStringLiteral("L (7%)"), QStringLiteral("L"), {}},
                                                {QStringLiteral("M (15%)"), QStringLiteral("M"), {}},
                                                {QStringLiteral("Q (25%)"), QStringLiteral("Q"), {}},
                                                {QStringLiteral("H (30%)"), QStringLiteral("H"), {}}},
                                    .onChanged = [this](const QVariant& v) {
                                        // While a logo is set, a reported choice is dropped, so
                                        // the H the tile displays cannot overwrite the level the
                                        // style keeps for when the logo goes.
                                        if (!setup_.style.logoPath) {
                                            change([&](QrStyle& s) { s.errorCorrectionLevel = v.toString(); });
                                        }
                                    },
                                    .key = prefix + QStringLiteral("_level")});
    // `show` casts the tile's graphics effect back to this type without a check, so it must not be
    // replaced by another kind of effect.
    level_->setGraphicsEffect(new QGraphicsOpacityEffect(level_));
    levelNote_ = themedLabel(t("image_tools.qrcode.error_correction_logo_hint", "添加 Logo 后自动使用最高纠错级别以确保可扫描"),
                             sizeLook(11, 400, [](const ThemeData& th) { return statusVisualOf(th).info; }),
                             prefix + QStringLiteral("_level_logo_note"));
    levelSection_ = new SettingsSection({.title = t("image_tools.qrcode.error_correction", "纠错级别"),
                                         .glyph = QStringLiteral("shield"),
                                         .children = {levelHint_, level_, levelNote_}});

    auto* logoHost = new QWidget;
    auto* logoColumn = columnLayout(logoHost, {0, 0, 0, 0}, 12);
    // The slider works in percent and the style in a fraction: a ratio of 0.2 is shown as 20, and
    // a slider value of 25 is reported as 0.25. The range 10 to 30 therefore means ratios of 0.1
    // to 0.3.
    logoSize_ = new SliderSettingTile({.label = setup_.logoSizeLabel,
                                       .value = style.logoSizeRatio * 100,
                                       .min = 10,
                                       .max = 30,
                                       .unit = QStringLiteral("%"),
                                       .onChanged = [this](double v) { change([&](QrStyle& s) { s.logoSizeRatio = v / 100; }); },
                                       .key = prefix + QStringLiteral("_logo_size")});
    // A tap removes the logo set, or asks for one.
    logoBox_ = new QrLogoBox(style.logoPath, t("image_tools.qrcode.add_logo", "添加 Logo"), [this] {
        // The branch reads the style last shown, so it follows a logo set by the owner only after
        // `show`. Both callbacks are called without a test for being empty, so the setup has to
        // provide them.
        setup_.style.logoPath ? change([](QrStyle& s) { s.logoPath.reset(); }) : setup_.onPickLogo();
    });
    logoColumn->addWidget(logoBox_);
    logoColumn->addWidget(logoSize_);
    logoSection_ = new SettingsSection({.title = setup_.logoTitle,
                                        .glyph = QStringLiteral("add_photo_alternate"),
                                        .children = {logoHost},
                                        .collapsible = true,
                                        .initiallyExpanded = false,
                                        .key = prefix + QStringLiteral("_logo_section")});
}

// Works on a copy and leaves `setup_.style` as it was. If the owner does not call `show` with the
// result, the next change starts from the old style again and this one is lost.
void QrStyleSections::change(const std::function<void(QrStyle&)>& part)
{
    QrStyle changed = setup_.style;
    part(changed);
    setup_.onChanged(changed);
}

void QrStyleSections::show(const QrStyle& style)
{
    // Stored before the tiles are touched, so a change reported from here on builds on the new
    // style.
    setup_.style = style;
    const bool hasLogo = style.logoPath.has_value();
    foreground_->setColor(style.foregroundColor);
    background_->setColor(style.backgroundColor);
    levelHint_->setText(hasLogo ? t("image_tools.qrcode.error_correction_hint", "使用 Logo 时自动设为最高级别 H")
                                : t("image_tools.qrcode.error_correction_desc", "级别越高，容错能力越强"));
    // Only the display is forced to H. A style with level M and a logo shows H here but still
    // carries M, which appears again once the logo is removed.
    level_->setValue(hasLogo ? QStringLiteral("H") : style.errorCorrectionLevel);
    level_->setEnabled(!hasLogo);
    static_cast<QGraphicsOpacityEffect*>(level_->graphicsEffect())->setOpacity(hasLogo ? 0.5 : 1.0);
    levelNote_->setVisible(hasLogo);
    logoBox_->setLogo(style.logoPath);
    // Set even while the slider is hidden, so it already holds the right size when a logo brings
    // it back.
    logoSize_->setValue(style.logoSizeRatio * 100);
    logoSize_->setVisible(hasLogo);
}

}  // namespace tolvane
