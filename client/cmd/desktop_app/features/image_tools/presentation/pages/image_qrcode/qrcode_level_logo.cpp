/*
 * Builds the level section and the logo section once, then adjusts them in place through show().
 * The current values belong to the page: user input leaves through the callbacks in setup_, and
 * the page answers by calling show() with the new values. Whether a logo path is present decides
 * the lock on the level, the hint texts and the visibility of the size slider. Only the logo box
 * is replaced, when the path changes.
 */
#include "features/image_tools/presentation/pages/image_qrcode/qrcode_level_logo.h"

#include "features/image_tools/presentation/pages/image_qrcode/qrcode_logo_box.h"
#include "features/image_tools/presentation/widgets/select_setting_tile.h"
#include "features/image_tools/presentation/widgets/settings_section.h"
#include "features/image_tools/presentation/widgets/slider_setting_tile.h"

#include "core/i18n/tr_literal.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/clear_layout.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/themed_text.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

// Leaves the sections incomplete: the hint has no text and there is no logo box until the first
// show(), so the page has to call it once after construction. The setup is moved into setup_
// first, and everything below reads it from there.
QrLevelLogoSections::QrLevelLogoSections(QrLevelLogoSetup setup) : setup_(std::move(setup))
{
    const QString& prefix = setup_.keyPrefix;
    levelHint_ = themedLabel({}, styleLook(&TextTheme::bodySmall, onSurfaceVariant()), prefix + QStringLiteral("_level_hint"));
    levelHint_->setWordWrap(true);
    level_ = new SelectSettingTile({.label = setup_.levelTitle,
                                    .value = setup_.level,
                                    .options = {{QStringLiteral("L (7%)"), QStringLiteral("L"), {}},
                                                {QStringLiteral("M (15%)"), QStringLiteral("M"), {}},
                                                {QStringLiteral("Q (25%)"), QStringLiteral("Q"), {}},
                                                {QStringLiteral("H (30%)"), QStringLiteral("H"), {}}},
                                    .onChanged = [this](const QVariant& v) {
                                        // While locked, the tile displays H in place of the user's
                                        // choice. Passing that on would overwrite the level the
                                        // page keeps for when the logo is removed.
                                        if (!locked_) {
                                            setup_.onLevel(v.toString());
                                        }
                                    },
                                    .key = prefix + QStringLiteral("_level")});
    // The widget takes ownership of the effect. show() fetches it again and casts it to this type,
    // so replacing it with another kind of effect means changing that cast too.
    level_->setGraphicsEffect(new QGraphicsOpacityEffect(level_));
    levelNote_ = themedLabel(t("image_tools.qrcode.error_correction_logo_hint", "添加 Logo 后自动使用最高纠错级别以确保可扫描"),
                             sizeLook(11, 400, [](const ThemeData& th) { return statusVisualOf(th).info; }),
                             prefix + QStringLiteral("_level_logo_note"));
    levelNote_->setWordWrap(true);
    levelSection_ = new SettingsSection(
        {.title = setup_.levelTitle, .glyph = QStringLiteral("shield"), .children = {levelHint_, level_, levelNote_}});

    auto* logoHost = new QWidget;
    logoColumn_ = columnLayout(logoHost, {0, 0, 0, 0}, 12);
    // The page works with a ratio and the slider with percent: 0.2 is shown as 20, and moving to
    // 25 reports 0.25. The range of 10 to 30 thus limits the ratio to between 0.1 and 0.3.
    logoSize_ = new SliderSettingTile({.label = setup_.logoSizeLabel,
                                       .value = setup_.logoSizeRatio * 100,
                                       .min = 10,
                                       .max = 30,
                                       .unit = QStringLiteral("%"),
                                       .onChanged = [this](double v) { setup_.onLogoSize(v / 100); },
                                       .key = prefix + QStringLiteral("_logo_size")});
    logoColumn_->addWidget(logoSize_);
    logoSection_ = new SettingsSection({.title = setup_.logoTitle,
                                        .glyph = QStringLiteral("add_photo_alternate"),
                                        .children = {logoHost},
                                        .collapsible = true,
                                        .initiallyExpanded = false,
                                        .key = prefix + QStringLiteral("_logo_section")});
}

void QrLevelLogoSections::show(const QString& level, const std::optional<QString>& logoPath, double logoSizeRatio)
{
    const bool hasLogo = logoPath.has_value();
    // Set before the tile's value is changed below, so that the H written for a logo cannot be
    // taken for a choice made by the user.
    locked_ = hasLogo;
    levelHint_->setText(hasLogo ? t("image_tools.qrcode.error_correction_hint", "使用 Logo 时自动设为最高级别 H")
                                : t("image_tools.qrcode.error_correction_desc", "级别越高，容错能力越强"));
    level_->setValue(hasLogo ? QStringLiteral("H") : level);
    level_->setEnabled(!hasLogo);
    static_cast<QGraphicsOpacityEffect*>(level_->graphicsEffect())->setOpacity(hasLogo ? 0.5 : 1.0);
    levelNote_->setVisible(hasLogo);
    // The box is made anew only when the logo changes: a tap on it may be what changed it.
    if (!logoBox_ || logoBoxPath_ != logoPath) {
        // On the first call without a logo the two paths are already equal, both empty, so it is
        // the null check on logoBox_ that gets the box built.
        retireFromLayout(logoColumn_, logoBox_);
        logoBoxPath_ = logoPath;
        // hasLogo is fixed when the box is made. That holds because going from no logo to a logo,
        // or back, changes the path and so brings a new box with the matching action.
        logoBox_ = new QrLogoBox(logoPath, setup_.addLogoLabel, [this, hasLogo] { hasLogo ? setup_.onClearLogo() : setup_.onPickLogo(); });
        // Position 0 keeps the box above the size slider, which the constructor placed in the
        // column first.
        logoColumn_->insertWidget(0, logoBox_);
    }
    logoSize_->setValue(logoSizeRatio * 100);
    logoSize_->setVisible(hasLogo);
}

}  // namespace tolvane
