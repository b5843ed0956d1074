/*
 * Shows one number, params_.value, in three places and keeps them in step: the badge text, the
 * slider position and the checked preset chip. A slider move or a chip click stores the value,
 * calls sync() and then reports it through onChanged. setValue stores and syncs without the
 * report, so a page may call it from its own handler without starting a loop. The slider counts
 * whole steps, which positionOf and valueOf convert from and to the real range.
 */
#include "features/image_tools/presentation/widgets/slider_setting_tile.h"

#include "features/image_tools/presentation/widgets/kit_controls.h"

#include "core/widgets/input/app_buttons.h"
#include "core/widgets/input/spoken_slider.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/themed_text.h"

#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QPainter>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>

#include <cmath>

namespace tolvane {

namespace {

TextLookFn badgeLook()
{
    return styleLook(&TextTheme::labelMedium, [](const ThemeData& t) { return t.colorScheme.onPrimaryContainer; }, 1.0, 700);
}

class BadgeLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};

void BadgeLabel::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    paintRoundedBox(painter, rect(), 8, themeOf(this).colorScheme.primaryContainer);
    // Ended by hand because QLabel::paintEvent opens its own painter on this widget, and Qt allows
    // one active painter per device. The fill comes first so that the text lands on top of it.
    painter.end();
    QLabel::paintEvent(event);
}

}  // namespace

QString SliderSettingTile::badgeTextFor(double value, const std::optional<QString>& unit,
                                        const std::function<std::optional<QString>(double)>& valueLabel)
{
    if (valueLabel) {
        if (std::optional<QString> text = valueLabel(value)) {
            return *text;
        }
    }
    // Cuts toward zero and does not round: 24.9 with "px" reads "24px" and 0.75 reads "0". A range
    // whose fractions matter therefore needs a valueLabel.
    return QString::number(qint64(std::trunc(value))) + unit.value_or(QString());
}

SliderSettingTile::SliderSettingTile(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params))
{
    if (!params_.key.isEmpty()) {
        setObjectName(params_.key);
    }
    auto* column = columnLayout(this, {0, 0, 0, 0}, 8);
    auto* header = rowLayout(12);
    auto* label = themedElidedLabel(params_.label, 2, styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 500));
    header->addWidget(label, 1);
    badge_ = new BadgeLabel;
    badge_->setObjectName(QStringLiteral("slider_value_badge"));
    badge_->setContentsMargins(8, 2, 8, 2);
    badge_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    badge_->setTextFormat(Qt::PlainText);
    // Read where the badge is shown and again on every theme change: the tile is built before it
    // is placed, and the badge's fill follows the theme too.
    const auto applyBadgeLook = [badge = badge_] {
        const TextLook look = badgeLook()(themeOf(badge));
        badge->setFont(look.font);
        setLabelColor(badge, look.color);
    };
    watchTheme(badge_, applyBadgeLook);
    applyBadgeLook();
    header->addWidget(badge_, 0, Qt::AlignVCenter);
    column->addLayout(header);

    slider_ = new KitSlider;
    // The maximum doubles as the step count that positionOf and valueOf read, so it must be set
    // before the first sync().
    slider_->setRange(0, params_.divisions.value_or(kContinuousSteps));
    // Read as the row reads: by its label (a tile whose label stands in the row above is named by
    // that row, as SettingItem does) and by the badge's value.
    speakSlider(slider_, params_.label,
                {.min = params_.min, .max = params_.max, .text = [badge = QPointer<QLabel>(badge_)] {
                     // The QPointer becomes null when the badge is deleted, so a late reading gets
                     // an empty string and not a dead label.
                     return badge ? badge->text() : QString();
                 }});
    column->addWidget(slider_);
    connect(slider_, &QSlider::valueChanged, this, [this](int position) {
        params_.value = valueOf(position);
        sync();
        if (params_.onChanged) {
            params_.onChanged(params_.value);
        }
    });

    if (!params_.presets.isEmpty()) {
        auto* chips = new QWidget;
        auto* flow = new FlowLayout(8, 8, chips);
        for (const PresetValue& preset : params_.presets) {
            auto* chip = appButton(ButtonVariant::filterChip, preset.label);
            chip->setCheckable(true);
            flow->addWidget(chip);
            chips_.append(chip);
            // Qt flips a checkable button before it emits clicked, so a click on the chip already
            // chosen arrives here with `checked` false.
            connect(chip, &QPushButton::clicked, this, [this, chip, preset](bool checked) {
                if (!checked) {
                    // Deselecting a preset changes nothing.
                    QSignalBlocker quiet(chip);
                    chip->setChecked(true);
                    return;
                }
                // Kept exactly as the preset gives it, not rounded to a slider step, so the exact
                // comparison in sync() checks this chip.
                params_.value = preset.value;
                sync();
                if (params_.onChanged) {
                    params_.onChanged(preset.value);
                }
            });
        }
        column->addWidget(chips);
    }
    sync();
}

// Nearest step for a value: 24 in 12..72 with 1000 steps gives 12 / 60 * 1000 = 200. An empty or
// reversed range gives 0, which also avoids dividing by zero.
int SliderSettingTile::positionOf(double value) const
{
    const int steps = slider_->maximum();
    if (params_.max <= params_.min) {
        return 0;
    }
    return int(std::lround((value - params_.min) / (params_.max - params_.min) * steps));
}

// The way back: step 200 of 1000 in 12..72 gives 12 + 60 * 200 / 1000 = 24. The floor of 1 keeps a
// slider with no steps from dividing by zero.
double SliderSettingTile::valueOf(int position) const
{
    const int steps = std::max(1, slider_->maximum());
    return params_.min + (params_.max - params_.min) * position / steps;
}

void SliderSettingTile::setValue(double value)
{
    params_.value = value;
    sync();
}

QString SliderSettingTile::badgeText() const
{
    return badge_->text();
}

// The signals are blocked because a setValue on the slider would otherwise come back through
// valueChanged and replace the value with its nearest step. With 5 divisions over 0..10, a value
// of 2.5 puts the slider on step 1, which stands for 2, while params_.value stays 2.5.
void SliderSettingTile::sync()
{
    badge_->setText(badgeTextFor(params_.value, params_.unit, params_.valueLabel));
    {
        QSignalBlocker quiet(slider_);
        slider_->setValue(positionOf(params_.value));
    }
    // chips_ and presets share their indexes, both filled in the constructor's order. A value that
    // equals no preset leaves every chip unchecked.
    for (int i = 0; i < chips_.size(); ++i) {
        QSignalBlocker quiet(chips_[i]);
        chips_[i]->setChecked(params_.presets[i].value == params_.value);
    }
}

}  // namespace tolvane
