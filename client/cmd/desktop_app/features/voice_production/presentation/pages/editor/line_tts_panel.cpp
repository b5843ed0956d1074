/*
 * Builds the panel that edits one line's speech settings and hands each change to the owner as a
 * LineUpdate. `settings_` is the state that the sliders, the language box and the clear button
 * share; it is filled from the line once, in the constructor. Sliders write into it through
 * pointers and set their own value text, while a language choice or a clear emits `settingsShown`,
 * which makes the bound parts read it again. The voice and language parts also follow the
 * capabilities provider, so they fill in when the catalogue arrives.
 */
#include "features/voice_production/presentation/pages/editor/line_tts_panel.h"

#include "features/voice_production/state/voice_production_providers.h"

#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"
#include "core/widgets/cards/tinted_box.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace tolvane::voice_production {

namespace {
constexpr double kStep = 0.05;

// Clamps first, so a stored value outside the range lands on an end stop. Rounding to the nearest
// step also absorbs floating-point error, where a division may fall just under a whole number.
// With a minimum of 0.5, a value of 1.0 gives 0.5 / 0.05, position 10, and valueAt turns 10 back
// into 1.0.
int positionOf(const SpeechSlider& range, double value) { return static_cast<int>(std::lround((range.clamp(value) - range.min) / kStep)); }
// Rounded to hundredths so that the neutral stop is exactly 1.0 or 0.0.
double valueAt(const SpeechSlider& range, int position) { return std::round((range.min + position * kStep) * 100) / 100; }

// The row number ties a slider to its range: 0 speed, 1 volume, 2 pitch. The constructor's
// sliderRow calls, clearAll and showValues rely on the same order, and a row outside 0 to 2 would
// read past the array.
const SpeechSlider& rangeOf(int row)
{
    static const SpeechSlider ranges[3] = {kSpeedSlider, kVolumeSlider, kPitchSlider};
    return ranges[row];
}
} // namespace

// After this the panel keeps the line's id and its own copy of the settings, so a later change to
// the line does not reach an open panel.
LineTtsPanel::LineTtsPanel(ProviderContainer& scope, const DialogueLine& line, OnSave onSave, QWidget* parent)
    : QWidget(parent), scope_(scope), lineId_(line.lineId), onSave_(std::move(onSave)), settings_(LineSpeechSettings::of(line))
{
    setObjectName(QStringLiteral("voice_line_tts_panel_") + line.lineId);
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    auto* box = new TintedBox([](const ThemeData& t) { return t.colorScheme.surface; }, 8, nullptr,
        [](const ThemeData& t) { return t.colorScheme.outlineVariant; });
    outer->addWidget(box);
    auto* column = columnLayout(box, {12, 10, 12, 10}, 8);

    auto* header = new QHBoxLayout;
    header->addWidget(glyphLabel(QStringLiteral("record_voice_over"), 18, onSurfaceVariant()));
    header->addWidget(themedLabel(tolvane::tr(QStringLiteral("novel.line_tts_config"), QStringLiteral("行级 TTS 配置")),
        styleLook(&TextTheme::titleSmall, onSurface())), 1);
    auto* clear = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.clear"), QStringLiteral("清空")),
        QStringLiteral("voice_line_tts_clear"));
    setButtonGlyph(clear, QStringLiteral("clear"), [](const ThemeData& t) { return t.colorScheme.error; });
    connect(clear, &QPushButton::clicked, this, &LineTtsPanel::clearAll);
    // Stored before choices() runs below, because choices() binds this button's visibility through
    // `clear_`.
    clear_ = clear;
    header->addWidget(clear);
    column->addLayout(header);

    column->addWidget(choices());

    // Kept only while the panel is open: no request carries a tone instruction.
    auto* instruct = new ThemedTextField(tolvane::tr(QStringLiteral("novel.tts_instruct_label"), QStringLiteral("TTS 语气指令（可选）")),
        QStringLiteral("voice_line_tts_instruct"));
    instruct->lineEdit()->setPlaceholderText(tolvane::tr(QStringLiteral("novel.tts_instruct_hint"), QStringLiteral("如：用温柔低沉的语气朗读")));
    column->addWidget(instruct);

    // The last-but-one argument points into `settings_`, which lives as long as the panel and so
    // outlasts the slider connections that write through it.
    column->addWidget(sliderRow(0, tolvane::tr(QStringLiteral("novel.speed"), QStringLiteral("语速")), kSpeedSlider, &settings_.speed, &speedText));
    column->addWidget(sliderRow(1, tolvane::tr(QStringLiteral("novel.volume"), QStringLiteral("音量")), kVolumeSlider, &settings_.volume, &volumeText));
    column->addWidget(sliderRow(2, tolvane::tr(QStringLiteral("novel.pitch"), QStringLiteral("音调")), kPitchSlider, &settings_.pitch, &pitchText));
}

// Makes one caption, slider and value text, and stores the slider and the text under `row` for
// clearAll and showValues. `value` must stay valid while the panel lives, since the slider's
// handler keeps the pointer.
QWidget* LineTtsPanel::sliderRow(int row, const QString& label, const SpeechSlider& range, double* value, QString (*text)(double))
{
    auto* box = new QWidget;
    auto* line = rowLayout(box, {0, 0, 0, 0});
    auto* caption = themedLabel(label, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    caption->setMinimumWidth(40);
    line->addWidget(caption);
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(QStringLiteral("voice_line_tts_slider_%1").arg(row));
    slider->setRange(0, range.divisions());
    // Set before valueChanged is connected, so building the row never rounds the stored value.
    // With a minimum of 0.5, a stored 1.03 puts the handle at position 11, whose value is 1.05,
    // yet the setting stays 1.03 and the text is made from 1.03 until the slider moves.
    slider->setValue(positionOf(range, *value));
    line->addWidget(slider, 1);
    auto* shown = themedLabel(text(*value), styleLook(&TextTheme::labelMedium, onSurface()));
    shown->setMinimumWidth(48);
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->addWidget(shown);
    sliders_[row] = slider;
    values_[row] = shown;
    // Each move updates the setting and its text in memory without a save. The range is looked up
    // by row, so the handler holds no reference to the `range` parameter.
    connect(slider, &QSlider::valueChanged, this, [this, row, value, text, shown](int position) {
        *value = valueAt(rangeOf(row), position);
        shown->setText(text(*value));
    });
    // Comes once when a drag ends, so a drag over many positions makes one save with the last
    // value.
    connect(slider, &QSlider::sliderReleased, this, [this] {
        if (onSave_) {
            onSave_(settings_.saved(lineId_));
        }
    });
    return box;
}

// The voice and the language, built once and set as the catalogue loads and as the user chooses.
QWidget* LineTtsPanel::choices()
{
    // Two sources make the parts below refresh: the catalogue's loading state and this panel's own
    // settings signal.
    const Follow shown{{scope_, ttsCapabilitiesProvider}, {this, &LineTtsPanel::settingsShown}};
    // Reads the provider anew on each call, so a binding sees the present state and not the one
    // from when it was built.
    const auto capabilities = [this]() -> const auto& { return scope_.read(ttsCapabilitiesProvider).state(); };
    bindShown(clear_, shown, [this] { return !settings_.voiceId.isEmpty() || !settings_.languageCode.isEmpty(); });
    auto* box = new QWidget;
    auto* row = rowLayout(box, {0, 0, 0, 0});
    auto* voice = new QVBoxLayout;
    voice->addWidget(themedLabel(tolvane::tr(QStringLiteral("novel.voice"), QStringLiteral("音色")), styleLook(&TextTheme::labelSmall, onSurfaceVariant())));
    auto* loading = new QProgressBar;
    // An equal minimum and maximum turns the bar into Qt's busy indicator, as there is no progress
    // to measure.
    loading->setRange(0, 0);
    loading->setTextVisible(false);
    loading->setMaximumHeight(3);
    // The bar, the failure text and the voice name exclude one another: loading without a value,
    // neither loading nor a value, and a value. A reload that still holds an earlier value keeps
    // showing the name.
    bindShown(loading, shown, [capabilities] { return capabilities().isLoading() && !capabilities().hasValue(); });
    voice->addWidget(loading);
    auto* unknown = themedLabel(tolvane::tr(QStringLiteral("novel.unable_to_load"), QStringLiteral("无法加载")), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    bindShown(unknown, shown, [capabilities] { return !capabilities().isLoading() && !capabilities().hasValue(); });
    voice->addWidget(unknown);
    auto* name = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface()));
    // The role's voice unless the line has its own; an id the catalogue lacks shows as itself.
    bindText(name, shown, [this, capabilities] {
        if (settings_.voiceId.isEmpty()) {
            return tolvane::tr(QStringLiteral("novel.auto"), QStringLiteral("自动"));
        }
        if (capabilities().hasValue()) {
            for (const auto& v : capabilities().value().voices) {
                if (v.voiceId == settings_.voiceId) {
                    return v.name;
                }
            }
        }
        return settings_.voiceId;
    });
    bindShown(name, shown, [capabilities] { return capabilities().hasValue(); });
    voice->addWidget(name);
    auto* language = new QVBoxLayout;
    language->addWidget(themedLabel(tolvane::tr(QStringLiteral("novel.language"), QStringLiteral("语言")), styleLook(&TextTheme::labelSmall, onSurfaceVariant())));
    auto* choice = new QComboBox;
    choice->setObjectName(QStringLiteral("voice_line_tts_language"));
    choice->setPlaceholderText(tolvane::tr(QStringLiteral("novel.auto"), QStringLiteral("自动")));
    using Languages = std::vector<std::pair<QString, QString>>;   // shown as, code
    // Builds the entries as plain pairs, for example "English (en)" with the code "en". Without a
    // catalogue the list is empty, and the box then holds just the automatic entry.
    bindValue(choice, shown, [capabilities] {
        Languages known;
        if (capabilities().hasValue()) {
            for (const auto& l : capabilities().value().languages) {
                known.emplace_back(l.displayName + QStringLiteral(" (") + l.languageCode + QLatin1Char(')'), l.languageCode);
            }
        }
        return known;
    }, [this](QComboBox* box, const Languages& known) {
        // Refilling the box changes its current index several times, and the blocker keeps those
        // steps from being signalled.
        const QSignalBlocker quiet(box);
        box->clear();
        box->addItem(tolvane::tr(QStringLiteral("novel.auto"), QStringLiteral("自动")), QString());
        for (const auto& [text, code] : known) {
            box->addItem(text, code);
        }
        // clear() dropped the selection, so it is set again once the items are in. Index -1 shows
        // the placeholder, which is how an empty code reads as automatic; findData also gives -1
        // for a code that the list lacks.
        box->setCurrentIndex(settings_.languageCode.isEmpty() ? -1 : box->findData(settings_.languageCode));
    });
    // Moves the selection when the code changes while the list stays the same, as after a clear.
    bindValue(choice, shown, [this] { return settings_.languageCode; }, [](QComboBox* box, const QString& code) {
        box->setCurrentIndex(code.isEmpty() ? -1 : box->findData(code));
    });
    bindShown(choice, shown, [capabilities] { return capabilities().hasValue() && !capabilities().value().languages.empty(); });
    // `activated` comes from the user's choice and not from setCurrentIndex, so the bindings above
    // cannot start a save. The automatic entry carries an empty string, so choosing it empties the
    // line's language code.
    connect(choice, &QComboBox::activated, this, [this, choice](int index) {
        settings_.languageCode = choice->itemData(index).toString();
        if (onSave_) {
            onSave_(settings_.saved(lineId_));
        }
        emit settingsShown();
    });
    language->addWidget(choice);
    row->addLayout(voice, 1);
    row->addLayout(language, 1);
    return box;
}

// Resets the settings, then brings the widgets into line with them, and hands the update over
// last, when the panel already shows the new state.
void LineTtsPanel::clearAll()
{
    const LineUpdate update = settings_.cleared(lineId_);
    for (int row = 0; row < 3; ++row) {
        // Without the blocker, setValue would run the valueChanged handler, which writes the
        // stepped value back into `settings_`. Since that handler also sets the text, showValues
        // has to do it afterwards.
        const QSignalBlocker quiet(sliders_[row]);
        const double value = row == 0 ? settings_.speed : row == 1 ? settings_.volume : settings_.pitch;
        sliders_[row]->setValue(positionOf(rangeOf(row), value));
    }
    showValues();
    emit settingsShown();
    if (onSave_) {
        onSave_(update);
    }
}

void LineTtsPanel::showValues()
{
    values_[0]->setText(speedText(settings_.speed));
    values_[1]->setText(volumeText(settings_.volume));
    values_[2]->setText(pitchText(settings_.pitch));
}

} // namespace tolvane::voice_production
