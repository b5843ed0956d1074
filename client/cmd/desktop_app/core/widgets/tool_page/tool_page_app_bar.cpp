#include "core/widgets/tool_page/tool_page_app_bar.h"

#include "core/theme/color_lerp.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/cards/gradient_icon_badge.h"
#include "core/widgets/navigation/page_back_button.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/focus/focus_order.h"
#include "core/widgets/theme/theme_context.h"

#include <QToolButton>

namespace tolvane {

namespace {

constexpr double kBadgeRadius = 8;
constexpr double kTintedBadgeFill = 0.15;  // of the accent, behind the glyph
constexpr int kTitleSpacing = 6;  // between the title and the views beside it

}  // namespace

ToolPageAppBar::ToolPageAppBar(ToolPageAppBarStyle style, Params params, QWidget* parent)
    : QWidget(parent), glyph_(params.glyph), badgeGlyphSize_(style.badgeGlyph), accent_(params.accent)
{
    setObjectName(toolPartKey(params.keys, u"app_bar"));
    column_ = columnLayout(this, {0, 0, 0, 0}, 0);
    if (style.height > 0) {
        setFixedHeight(style.height);
    }
    // The bar's row is a widget of its own, so that what stands in it shares its parent.
    auto* rowWidget = new QWidget;
    auto* row = rowLayout(rowWidget, style.padding, style.spacing);
    back_ = pageBackButton(toolPartKey(params.keys, u"back"), std::move(params.onBack), this);
    row->addWidget(back_);
    if (style.tintedBadge) {
        // The colours read the accent in force, so that setAccent recolours the badge. A square
        // with no room around its glyph has no fill.
        const double fillAlpha = style.tintedBadge->side > style.badgeGlyph ? kTintedBadgeFill : 0;
        auto* badge = new TintedBox([this, fillAlpha](const ThemeData& theme) { return scaledAlpha(accentIn(theme), fillAlpha); },
                                    kBadgeRadius);
        badge->setFixedSize(style.tintedBadge->side, style.tintedBadge->side);
        badgeGlyph_ = glyphLabel(params.glyph, style.badgeGlyph, [this](const ThemeData& theme) { return accentIn(theme); });
        endThemeWatchesWith(badgeGlyph_, this);
        columnLayout(badge, {0, 0, 0, 0})->addWidget(badgeGlyph_, 0, Qt::AlignCenter);
        badge_ = badge;
        row->addWidget(badge);
    } else if (style.badgeGlyph > 0) {
        badge_ = iconBadge(params.glyph, style.badgeGlyph, kBadgeRadius);
        row->addWidget(badge_);
    }
    const QString titleKey = toolPartKey(params.keys, u"title");
    auto* texts = columnLayout(0);
    titleRow_ = rowLayout(kTitleSpacing);
    const TextLookFn titleLook = style.titleLook ? style.titleLook : styleLook(&TextTheme::titleLarge, onSurface(), 1.0, 700);
    if (style.titleLines > 0) {
        titleRow_->addWidget(themedElidedLabel(params.title, style.titleLines, titleLook, titleKey));
    } else {
        plainTitle_ = themedLabel(params.title, titleLook, titleKey);
        plainTitle_->setWordWrap(false);
        titleRow_->addWidget(plainTitle_);
    }
    // The title block takes the row up to the actions; the title and its views keep their widths.
    titleRow_->addStretch();
    texts->addLayout(titleRow_);
    if (params.subtitle) {
        texts->addWidget(themedElidedLabel(*params.subtitle, 1, styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
                                           toolPartKey(params.keys, u"subtitle")));
    }
    row->addLayout(texts, 1);
    if (style.height > 0) {
        // A bar taller than its titles holds them in its middle.
        row->setAlignment(texts, Qt::AlignVCenter);
    }
    if (style.actionsGap > 0) {
        row->addSpacing(style.actionsGap);
    }
    actions_ = rowLayout(style.actionSpacing);
    row->addLayout(actions_);
    column_->addWidget(rowWidget);
}

void ToolPageAppBar::setActions(QWidget* actions)
{
    retireFromLayout(actions_, actionsWidget_);
    actionsWidget_ = actions;
    if (actions) {
        actions_->addWidget(actions);
    }
}

void ToolPageAppBar::setAccent(ColorFn accent)
{
    accent_ = std::move(accent);
    if (badgeGlyph_) {
        badge_->update();
        badgeGlyph_->setPixmap(glyphPixmap(glyph_, badgeGlyphSize_, accentIn(themeOf(this)), badgeGlyph_->devicePixelRatioF()));
    }
}

void ToolPageAppBar::addAction(QWidget* action)
{
    actions_->addWidget(action);
    // An action added once the page stands (a page's reselect) is reached in the bar, not after
    // the page's settings.
    placeTabStopsWhereHeld(action);
}

void ToolPageAppBar::addTitleTrailing(QWidget* widget)
{
    titleRow_->insertWidget(titleRow_->count() - 1, widget);
}

void ToolPageAppBar::setBottom(QWidget* bottom)
{
    column_->addWidget(bottom);
}

}  // namespace tolvane
