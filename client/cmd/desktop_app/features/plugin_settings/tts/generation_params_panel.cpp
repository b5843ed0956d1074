/*
 * Builds a collapsible card for speech sampling values, with a clickable header over a body of
 * sliders and one switch. The controls are filled once from the owner's record; after that a moved
 * control writes its field, and a shared step rebuilds the header summary and notifies the owner.
 * The record is held by reference, so it has to outlive the panel. Changes made to it from
 * elsewhere are not read back into the controls.
 */
#include "features/plugin_settings/tts/generation_params_panel.h"

#include "features/plugin_settings/frame/click_target.h"
#include "features/plugin_settings/frame/settings_card.h"

#include "core/i18n/tr.h"
#include "core/widgets/input/app_switch.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace tolvane {

GenerationParamsPanel::GenerationParamsPanel(GenerationParamsData& data, std::function<void()> onChanged, QWidget* parent)
    : QWidget(parent), data_(data), onChanged_(std::move(onChanged))
{
    setObjectName(QStringLiteral("tts_generation_params"));
    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);
    // The handler runs on a click, after construction, so it may rely on body_ and arrow_ although
    // neither is set yet at this point.
    auto* header = new ClickTarget<QWidget>([this] { setExpanded(!isExpanded()); });
    auto* headerRow = rowLayout(header, {16, 10, 12, 10}, 10);
    headerRow->addWidget(glyphLabel(QStringLiteral("tune"), 18, [](const ThemeData& t) { return t.colorScheme.primary; }));
    auto* titles = columnLayout(2);
    titles->addWidget(themedLabel(tolvane::tr(QStringLiteral("plugin_manager.tts.advanced_generation_params")),
        sizeLook(14, 500, onSurface())));
    summary_ = themedLabel(generationSummary(data_), sizeLook(11, 400, hintColor()), QStringLiteral("tts_params_summary"));
    titles->addWidget(summary_);
    headerRow->addLayout(titles, 1);
    arrow_ = new QLabel;
    headerRow->addWidget(arrow_);
    column->addWidget(header);

    body_ = new QWidget;
    auto* body = columnLayout(body_, {16, 0, 16, 12}, 4);
    // Bounds and step count fix the step size: 40 steps over 0 to 2 give 0.05 here, and 25 steps
    // over 1 to 1.5 give 0.02 for the repetition penalty.
    body->addWidget(paramSlider(QStringLiteral("Temperature"), QStringLiteral("plugin_manager.tts.temperature_hint"),
        data_.temperature, 0, 2, 40, [this](double v) { data_.temperature = v; }));
    body->addWidget(paramSlider(QStringLiteral("Top-P"), QStringLiteral("plugin_manager.tts.top_p_hint"), data_.topP, 0,
        1, 20, [this](double v) { data_.topP = v; }));
    // 99 steps over 1 to 100 make each step one unit. The cast to int truncates, so the value is
    // rounded first.
    body->addWidget(paramSlider(QStringLiteral("Top-K"), QStringLiteral("plugin_manager.tts.top_k_hint"), data_.topK, 1,
        100, 99, [this](double v) { data_.topK = static_cast<int>(std::round(v)); }));
    body->addWidget(paramSlider(QStringLiteral("Repetition Penalty"),
        QStringLiteral("plugin_manager.tts.repetition_penalty_hint"), data_.repetitionPenalty, 1, 1.5, 25,
        [this](double v) { data_.repetitionPenalty = v; }));
    // 31 steps over a span of 7936 are 256 tokens each, so step 3 stores 256 + 3 * 256 = 1024.
    body->addWidget(paramSlider(QStringLiteral("Max New Tokens"), QStringLiteral("plugin_manager.tts.max_new_tokens_hint"),
        data_.maxNewTokens, 256, 8192, 31, [this](double v) { data_.maxNewTokens = static_cast<int>(std::round(v)); }));
    auto* switchRow = new QHBoxLayout;
    auto* switchTexts = columnLayout(2);
    switchTexts->addWidget(themedLabel(tolvane::tr(QStringLiteral("plugin_manager.tts.non_streaming_mode")),
        sizeLook(13, 400, onSurface())));
    switchTexts->addWidget(themedLabel(tolvane::tr(QStringLiteral("plugin_manager.tts.non_streaming_mode_hint")),
        sizeLook(11, 400, hintColor())));
    switchRow->addLayout(switchTexts, 1);
    switch_ = new AppSwitch;
    switch_->setObjectName(QStringLiteral("tts_non_streaming"));
    // Set before toggled is connected, so showing the stored value does not count as a change.
    switch_->setChecked(data_.nonStreamingMode);
    connect(switch_, &AppSwitch::toggled, this, [this](bool on) {
        data_.nonStreamingMode = on;
        changed();
    });
    switchRow->addWidget(switch_);
    body->addLayout(switchRow);
    column->addWidget(body_);
    // Needs body_ and arrow_ to exist, and gives the arrow its first pixmap.
    setExpanded(false);
}

// QSlider holds integers, so it counts steps from 0 to `divisions` and the real value is computed
// from the step. `max` must exceed `min` and `divisions` must be above zero, as the code divides
// by both the span and the count.
QWidget* GenerationParamsPanel::paramSlider(const QString& label, const QString& hintKey, double value, double min,
    double max, int divisions, std::function<void(double)> apply)
{
    auto* box = new QWidget;
    auto* column = columnLayout(box, {0, 0, 0, 0}, 0);
    auto* row = new QHBoxLayout;
    auto* name = themedLabel(label, sizeLook(12, 400, onSurface()));
    name->setFixedWidth(150);
    row->addWidget(name);
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(QStringLiteral("tts_param_") + label);
    slider->setRange(0, divisions);
    const double clamped = std::clamp(value, min, max);
    // Picks the nearest step: a temperature of 0.93 gives 0.93 / 2 * 40 = 18.6, so step 19, which
    // stands for 0.95. The record keeps 0.93 until the slider moves, because valueChanged is
    // connected further down.
    slider->setValue(static_cast<int>(std::round((clamped - min) / (max - min) * divisions)));
    row->addWidget(slider, 1);
    auto* valueText = themedLabel(formatParamValue(clamped), sizeLook(12, 400, onSurface()));
    valueText->setFixedWidth(44);
    valueText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(valueText);
    column->addLayout(row);
    auto* hint = themedLabel(tolvane::tr(hintKey), sizeLook(10, 400, [](const ThemeData& t) { return t.colorScheme.outline; }));
    hint->setContentsMargins(4, 0, 0, 4);
    hint->setWordWrap(true);
    column->addWidget(hint);
    connect(slider, &QSlider::valueChanged, this, [this, min, max, divisions, apply = std::move(apply), valueText](int step) {
        const double next = min + (max - min) * step / divisions;
        // The field is written before changed() runs, since the summary is built from the record.
        apply(next);
        valueText->setText(formatParamValue(next));
        changed();
    });
    return box;
}

void GenerationParamsPanel::changed()
{
    summary_->setText(generationSummary(data_));
    if (onChanged_) {
        onChanged_();
    }
}

void GenerationParamsPanel::setExpanded(bool expanded)
{
    body_->setVisible(expanded);
    arrow_->setPixmap(glyphPixmap(expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), 20,
        themeOf(this).colorScheme.onSurfaceVariant, devicePixelRatioF()));
}

bool GenerationParamsPanel::isExpanded() const
{
    // isHidden() reflects the body's own hide; isVisible() would also be false while a parent is
    // not shown.
    return !body_->isHidden();
}

QString GenerationParamsPanel::summary() const
{
    return summary_->text();
}

QSlider* GenerationParamsPanel::slider(const QString& label) const
{
    // The label must match the untranslated text given to paramSlider; an unknown one yields null.
    return findChild<QSlider*>(QStringLiteral("tts_param_") + label);
}

void GenerationParamsPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintRoundedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, Qt::transparent,
        BorderSide{themeOf(this).colorScheme.outlineVariant, 1});
}

} // namespace tolvane
