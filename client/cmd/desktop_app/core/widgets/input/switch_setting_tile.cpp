/*
 * Shows a setting's value without owning the decision to change it. A flip of the switch or a
 * click on the row goes to the callback, and value_ changes when the owner answers through
 * setValue, which brings the switch and the icon's colour in line with it. An owner that refuses a
 * flip can call setValue with the old value to put the switch back.
 */
#include "core/widgets/input/switch_setting_tile.h"

#include "core/widgets/input/app_switch.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tolvane {

SwitchSettingTile::SwitchSettingTile(const QString& title, const QString& subtitle, bool value,
                                     std::function<void(bool)> onChanged, const QString& glyph, QWidget* parent)
    : QWidget(parent), value_(value), onChanged_(std::move(onChanged)), glyph_(glyph)
{
    setCursor(Qt::PointingHandCursor);
    auto* row = rowLayout(this, {0, 8, 0, 8}, 12);
    if (!glyph_.isEmpty()) {
        icon_ = new QLabel;
        icon_->setFixedSize(22, 22);
        row->addWidget(icon_, 0, Qt::AlignVCenter);
        // Drawn in the theme's colours for the value: again on every change of theme or value.
        watchTheme(icon_, this, [this] {
            const ThemeData& theme = themeOf(this);
            const QColor colour = value_ ? theme.colorScheme.primary : statusVisual(this).neutral;
            icon_->setPixmap(glyphPixmap(glyph_, 22, colour, devicePixelRatioF()));
        });
    }
    auto* texts = columnLayout(2);
    title_ = themedLabel(title, styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 500));
    texts->addWidget(title_);
    if (!subtitle.isEmpty()) {
        subtitle_ = themedLabel(subtitle, styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("switch_tile_subtitle"));
        texts->addWidget(subtitle_);
    }
    row->addLayout(texts, 1);
    switch_ = new AppSwitch;
    switch_->setAccessibleName(title);
    row->addWidget(switch_, 0, Qt::AlignVCenter);
    connect(switch_, &QAbstractButton::toggled, this, [this](bool on) {
        if (onChanged_) {
            onChanged_(on);
        }
    });
    // The switch takes its first state here with its signals blocked, so building a tile does not
    // call the callback.
    sync();
}

void SwitchSettingTile::setValue(bool value)
{
    // Stored before sync(), since both the switch and the icon's drawing read value_.
    value_ = value;
    sync();
}

void SwitchSettingTile::setTitle(const QString& title)
{
    title_->setText(title);
    switch_->setAccessibleName(title);
}

void SwitchSettingTile::setSubtitle(const QString& subtitle)
{
    // A tile made without a subtitle has no label to fill, so the call does nothing there.
    if (subtitle_ && subtitle_->text() != subtitle) {
        subtitle_->setText(subtitle);
    }
}

void SwitchSettingTile::mouseReleaseEvent(QMouseEvent* event)
{
    // The release must still be inside the row, so dragging off it cancels the click. With value_
    // false this reports true and moves nothing itself.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onChanged_) {
        onChanged_(!value_);
    }
}

void SwitchSettingTile::sync()
{
    {
        // Without the blocker, setChecked would emit toggled and report the owner's own change
        // back to it as the user's.
        QSignalBlocker quiet(switch_);
        switch_->setChecked(value_);
    }
    if (icon_) {
        // The icon's colour depends on the value as well as the theme, so its drawing is run again
        // here.
        applyThemeWatches(icon_);
    }
}

}  // namespace tolvane
