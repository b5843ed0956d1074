#include "features/voice_production/presentation/pages/editor/line_tts_panel.h"

#include "features/voice_production/state/voice_production_providers.h"

#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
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

int positionOf(const SpeechSlider& range, double value) { return static_cast<int>(std::lround((range.clamp(value) - range.min) / kStep)); }
// Rounded to hundredths so that the neutral stop is exactly 1.0 or 0.0.
double valueAt(const SpeechSlider& range, int position) { return std::round((range.min + position * kStep) * 100) / 100; }

const SpeechSlider& rangeOf(int row)
{
    static const SpeechSlider ranges[3] = {kSpeedSlider, kVolumeSlider, kPitchSlider};
    return ranges[row];
}
} // namespace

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
    clear_ = clear;
    header->addWidget(clear);
    column->addLayout(header);

    auto* choices = new QWidget;
    choices_ = columnLayout(choices, {0, 0, 0, 0});
    column->addWidget(choices);

    // Kept only while the panel is open: no request carries a tone instruction.
    auto* instruct = new ThemedTextField(tolvane::tr(QStringLiteral("novel.tts_instruct_label"), QStringLiteral("TTS 语气指令（可选）")),
        QStringLiteral("voice_line_tts_instruct"));
    instruct->lineEdit()->setPlaceholderText(tolvane::tr(QStringLiteral("novel.tts_instruct_hint"), QStringLiteral("如：用温柔低沉的语气朗读")));
    column->addWidget(instruct);

    column->addWidget(sliderRow(0, tolvane::tr(QStringLiteral("novel.speed"), QStringLiteral("语速")), kSpeedSlider, &settings_.speed, &speedText));
    column->addWidget(sliderRow(1, tolvane::tr(QStringLiteral("novel.volume"), QStringLiteral("音量")), kVolumeSlider, &settings_.volume, &volumeText));
    column->addWidget(sliderRow(2, tolvane::tr(QStringLiteral("novel.pitch"), QStringLiteral("音调")), kPitchSlider, &settings_.pitch, &pitchText));

    capabilitiesWatch_ = scope_.listen(ttsCapabilitiesProvider, this, [this] { rebuildChoices(); });
    rebuildChoices();
}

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
    slider->setValue(positionOf(range, *value));
    line->addWidget(slider, 1);
    auto* shown = themedLabel(text(*value), styleLook(&TextTheme::labelMedium, onSurface()));
    shown->setMinimumWidth(48);
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->addWidget(shown);
    sliders_[row] = slider;
    values_[row] = shown;
    connect(slider, &QSlider::valueChanged, this, [this, row, value, text, shown](int position) {
        *value = valueAt(rangeOf(row), position);
        shown->setText(text(*value));
    });
    connect(slider, &QSlider::sliderReleased, this, [this] {
        if (onSave_) {
            onSave_(settings_.saved(lineId_));
        }
    });
    return box;
}

void LineTtsPanel::rebuildChoices()
{
    clearLayout(choices_);
    clear_->setVisible(!settings_.voiceId.isEmpty() || !settings_.languageCode.isEmpty());
    const auto& capabilities = scope_.read(ttsCapabilitiesProvider).state();
    auto* row = new QHBoxLayout;
    auto* voice = new QVBoxLayout;
    voice->addWidget(themedLabel(tolvane::tr(QStringLiteral("novel.voice"), QStringLiteral("音色")), styleLook(&TextTheme::labelSmall, onSurfaceVariant())));
    auto* language = new QVBoxLayout;
    language->addWidget(themedLabel(tolvane::tr(QStringLiteral("novel.language"), QStringLiteral("语言")), styleLook(&TextTheme::labelSmall, onSurfaceVariant())));
    if (capabilities.isLoading() && !capabilities.hasValue()) {
        auto* bar = new QProgressBar;
        bar->setRange(0, 0);
        bar->setTextVisible(false);
        bar->setMaximumHeight(3);
        voice->addWidget(bar);
    } else if (!capabilities.hasValue()) {
        voice->addWidget(themedLabel(tolvane::tr(QStringLiteral("novel.unable_to_load"), QStringLiteral("无法加载")), styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    } else {
        const TTSCapabilities& known = capabilities.value();
        // The role's voice unless the line has its own; an id the catalogue lacks shows as itself.
        QString name = settings_.voiceId.isEmpty() ? tolvane::tr(QStringLiteral("novel.auto"), QStringLiteral("自动")) : settings_.voiceId;
        for (const auto& v : known.voices) {
            if (v.voiceId == settings_.voiceId) {
                name = v.name;
                break;
            }
        }
        voice->addWidget(themedLabel(name, styleLook(&TextTheme::bodyMedium, onSurface())));
        if (!known.languages.empty()) {
            auto* choice = new QComboBox;
            choice->setObjectName(QStringLiteral("voice_line_tts_language"));
            choice->addItem(tolvane::tr(QStringLiteral("novel.auto"), QStringLiteral("自动")), QString());
            for (const auto& l : known.languages) {
                choice->addItem(l.displayName + QStringLiteral(" (") + l.languageCode + QLatin1Char(')'), l.languageCode);
            }
            choice->setPlaceholderText(tolvane::tr(QStringLiteral("novel.auto"), QStringLiteral("自动")));
            choice->setCurrentIndex(settings_.languageCode.isEmpty() ? -1 : choice->findData(settings_.languageCode));
            connect(choice, &QComboBox::activated, this, [this, choice](int index) {
                settings_.languageCode = choice->itemData(index).toString();
                if (onSave_) {
                    onSave_(settings_.saved(lineId_));
                }
                QMetaObject::invokeMethod(this, [this] { rebuildChoices(); }, Qt::QueuedConnection);
            });
            language->addWidget(choice);
        }
    }
    row->addLayout(voice, 1);
    row->addLayout(language, 1);
    choices_->addLayout(row);
}

void LineTtsPanel::clearAll()
{
    const LineUpdate update = settings_.cleared(lineId_);
    for (int row = 0; row < 3; ++row) {
        const QSignalBlocker quiet(sliders_[row]);
        const double value = row == 0 ? settings_.speed : row == 1 ? settings_.volume : settings_.pitch;
        sliders_[row]->setValue(positionOf(rangeOf(row), value));
    }
    showValues();
    rebuildChoices();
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
