/*
 * Builds three kinds of setting row from themed labels and one Qt control each, and passes edits
 * to the callback given at construction. Each row sets its control's first value before connecting
 * the signal, so building a row does not report an edit. The slider works in whole positions and
 * converts them with step_, the drop-down carries its numbers as item data, and the switch
 * forwards its checked state.
 */
#include "features/chat_settings/chat_settings_rows.h"

#include "core/theme/theme_data.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QResizeEvent>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace tolvane {
namespace {

QLabel* titleLabel(const QString& text)
{
    return themedLabel(text, styleLook(&TextTheme::titleSmall, onSurface()));
}

QLabel* descriptionLabel(const QString& text)
{
    QLabel* label = themedLabel(text, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    label->setWordWrap(true);
    return label;
}

} // namespace

// spec.maximum and spec.divisions must be above zero, because step_ is their quotient and is
// divided by below. The scale starts at 0, so a value of -1.5 prints as "-1.5" while the handle
// rests at position 0.
SliderSettingRow::SliderSettingRow(const SliderRowSpec& spec, std::function<void(double)> onChange, QWidget* parent)
    : QWidget(parent)
    , slider_(new QSlider(Qt::Horizontal))
    , value_(themedLabel(QString::number(spec.value, 'f', 1), styleLook(&TextTheme::labelLarge, onSurfaceVariant())))
    , step_(spec.maximum / spec.divisions)
{
    auto* column = columnLayout(this, {0, 0, 0, 0}, 4);
    auto* head = new QHBoxLayout;
    head->addWidget(titleLabel(spec.label), 1);
    head->addWidget(value_);
    column->addLayout(head);
    column->addWidget(descriptionLabel(spec.description));
    slider_->setObjectName(spec.key);
    slider_->setAccessibleName(spec.label);
    slider_->setRange(0, spec.divisions);
    // With a maximum of 2 and 20 divisions the step is 0.1, and 0.7 / 0.1 comes out just under 7
    // in floating point. lround() makes that 7, where a plain cast would give 6.
    slider_->setValue(static_cast<int>(std::lround(std::clamp(spec.value, 0.0, spec.maximum) / step_)));
    column->addWidget(slider_);
    watchTheme(slider_, [slider = slider_] {
        const ColorScheme& colors = themeOf(slider).colorScheme;
        // The handle is 16px high on a 4px groove, so it needs a margin of -6px above and below (4
        // + 2 * 6 = 16) to sit centred. Change these numbers together.
        slider->setStyleSheet(QStringLiteral(
            "QSlider::groove:horizontal{height:4px;border-radius:2px;background:%1;}"
            "QSlider::sub-page:horizontal{height:4px;border-radius:2px;background:%2;}"
            "QSlider::handle:horizontal{width:16px;height:16px;margin:-6px 0;border-radius:8px;background:%2;}")
                .arg(colors.surfaceContainerHighest.name(), colors.primary.name()));
    });
    // valueChanged also fires for changes made in code. Connected before setValue(), it would
    // report the rounded position as an edit: 0.33 at a step of 0.05 would become 0.35.
    connect(slider_, &QSlider::valueChanged, this, [this, onChange = std::move(onChange)](int position) {
        const double value = position * step_;
        value_->setText(QString::number(value, 'f', 1));
        onChange(value);
    });
}

QString SliderSettingRow::valueText() const
{
    return value_->text();
}

ChoiceSettingRow::ChoiceSettingRow(const QString& label, const QString& description,
    const QList<ChoiceOption>& options, std::int64_t current, std::function<void(std::int64_t)> onChange,
    const QString& key, QWidget* parent)
    : QWidget(parent)
    , layout_(new QBoxLayout(QBoxLayout::TopToBottom, this))
    , box_(new QComboBox)
{
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(8);
    auto* texts = columnLayout(2);
    QLabel* title = titleLabel(label);
    texts->addWidget(title);
    QLabel* words = descriptionLabel(description);
    // Room for two lines and 2px of slack; a longer description is cut off instead of making the
    // row taller.
    words->setMaximumHeight(words->fontMetrics().lineSpacing() * 2 + 2);
    texts->addWidget(words);
    layout_->addLayout(texts, 1);
    box_->setObjectName(key);
    box_->setAccessibleName(label);
    for (const ChoiceOption& option : options)
        box_->addItem(option.label, QVariant::fromValue<qlonglong>(option.value));
    // findData() returns -1 for a number that no option carries, which leaves the box without a
    // selection, so options should include current.
    box_->setCurrentIndex(box_->findData(QVariant::fromValue<qlonglong>(current)));
    applyInputLook(box_);
    layout_->addWidget(box_, 0, Qt::AlignVCenter);
    // activated fires only for a user's choice, but also when the same entry is picked again, so
    // onChange has to accept an unchanged value.
    connect(box_, &QComboBox::activated, this, [this, onChange = std::move(onChange)](int index) {
        if (index >= 0)
            onChange(box_->itemData(index).toLongLong());
    });
}

void ChoiceSettingRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // 599 puts the box under the texts, 600 beside them.
    layout_->setDirection(event->size().width() < kCompactWidth ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

SwitchSettingRow::SwitchSettingRow(const QString& title, const QString& subtitle, bool on,
    std::function<void(bool)> onToggle, const QString& key, QWidget* parent)
    : QWidget(parent)
    , toggle_(new QCheckBox(title))
{
    auto* column = columnLayout(this, {0, 0, 0, 0}, 2);
    toggle_->setObjectName(key);
    toggle_->setChecked(on);
    toggle_->setCursor(Qt::PointingHandCursor);
    column->addWidget(toggle_);
    QLabel* below = descriptionLabel(subtitle);
    below->setContentsMargins(24, 0, 0, 0);
    column->addWidget(below);
    // toggled fires for setChecked() too, so a later call through toggle() would reach onToggle.
    connect(toggle_, &QCheckBox::toggled, this, std::move(onToggle));
}

} // namespace tolvane
