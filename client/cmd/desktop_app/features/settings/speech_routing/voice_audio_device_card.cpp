/*
 * Builds a card with one combo box per audio direction and binds each part to the shared device
 * controller and to the card's own saving and error state. The bindings follow both change
 * signals, so a refresh, a choice or a failure redraws the parts without rebuilding them. A user's
 * pick goes through choose(), which marks the card as saving, sends both directions to the
 * controller and clears the mark when the call ends. Without a controller, only the heading and
 * description show, and choices are ignored.
 */
#include "features/settings/speech_routing/voice_audio_device_card.h"

#include "features/voice/state/device/voice_device_controller.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/services/public_error_message.h"
#include "core/settings_rows/wheel_guard.h"
#include "core/widgets/text/accessible_marks.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/input/combo_entries.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace sp = brivanta::facade::speech;

VoiceAudioDeviceCard::VoiceAudioDeviceCard(std::shared_ptr<VoiceDeviceController> devices, QWidget* parent)
    : QWidget(parent), devices_(std::move(devices))
{
    setObjectName(QStringLiteral("voice_audio_device_card"));
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    auto* card = new TintedBox([](const ThemeData& t) {
        return TintedBox::Look{t.colorScheme.surfaceContainerLow, {t.colorScheme.outlineVariant, 1}, 12};
    });
    outer->addWidget(card);
    auto* column = columnLayout(card, {16, 14, 16, 14}, 8);
    QLabel* heading = themedLabel(t("settings.speech.devices.title", "输入与输出设备"),
        styleLook(&TextTheme::titleMedium, onSurface()));
    markAsHeading(heading);
    column->addWidget(heading);
    column->addWidget(themedLabel(t("settings.speech.devices.description",
        "设备由 Node Agent 权威管理；固定麦克风丢失时会停止聆听，不会静默切换。"),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    // Starts a read only while the state is loading at generation 0. A later generation means the
    // devices were already read elsewhere, so opening the card again does not trigger another
    // read.
    if (devices_) {
        // Nothing else may have read the devices yet (the controller starts out loading).
        if (devices_->state().loading && devices_->state().generation == 0) {
            launchGuarded(devices_->refresh());
        }
    }
    const Follow shown = updates();
    // The spinner uses this condition and the selectors its opposite, so they are never visible
    // together. With no controller both stay hidden, because each test also requires devices_.
    const auto loading = [this] { return devices_ && devices_->state().loading; };

    auto* ring = new CircularProgress(24, 3, QColor(0x3f, 0x6f, 0xd8));
    ring->setObjectName(QStringLiteral("speech_device_status"));
    ring->setAccessibleName(t("settings.speech.devices.loading", "正在读取音频设备"));
    bindShown(ring, shown, loading);
    column->addWidget(ring, 0, Qt::AlignHCenter);

    auto* choices = new QWidget;
    auto* lines = columnLayout(choices, {0, 4, 0, 0}, 8);
    bindShown(choices, shown, [this, loading] { return devices_ && !loading(); });
    lines->addWidget(themedLabel(t("settings.speech.devices.input", "麦克风"), styleLook(&TextTheme::labelLarge, onSurfaceVariant())));
    lines->addWidget(selector(true));
    lines->addWidget(themedLabel(t("settings.speech.devices.output", "扬声器"), styleLook(&TextTheme::labelLarge, onSurfaceVariant())));
    lines->addWidget(selector(false));
    column->addWidget(choices);

    auto* bar = new QProgressBar;
    bar->setObjectName(QStringLiteral("speech_device_status"));
    // An equal minimum and maximum puts a QProgressBar in its busy state, which suits a save that
    // reports no progress.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(4);
    bar->setAccessibleName(t("settings.speech.devices.saving", "正在保存音频设备选择"));
    bindShown(bar, shown, [this] { return saving_; });
    column->addWidget(bar);

    // The card's own failure first, else the controller's.
    const auto failure = [this]() -> std::optional<QString> {
        if (error_) {
            return error_;
        }
        if (devices_ && devices_->state().error) {
            return publicErrorMessage(devices_->state().error);
        }
        return std::nullopt;
    };
    QLabel* message = themedLabel(QString(), styleLook(&TextTheme::bodySmall, [](const ThemeData& t) {
        return t.colorScheme.error;
    }), QStringLiteral("speech_device_error"));
    bindText(message, shown, [failure] { return failure().value_or(QString()); });
    bindShown(message, shown, [failure] { return failure().has_value(); });
    column->addWidget(message);
    QPushButton* retry = appButton(ButtonVariant::text, t("common.retry", "重试"), QStringLiteral("speech_device_retry"));
    setButtonGlyph(retry, QStringLiteral("refresh"));
    bindShown(retry, shown, [failure] { return failure().has_value(); });
    bindEnabled(retry, shown, [this] { return !saving_; });
    connect(retry, &QPushButton::clicked, this, [this] {
        if (devices_) {
            launchGuarded(devices_->refresh());
        }
    });
    auto* line = new QHBoxLayout;
    line->addWidget(retry);
    line->addStretch(1);
    column->addLayout(line);
}

// Joins the controller's changes with the card's own signal. Without the second, the bindings
// would miss saving_ and error_, which live here and not in the controller. With no controller,
// the card's signal is the only source.
Follow VoiceAudioDeviceCard::updates() const
{
    const Follow own(this, &VoiceAudioDeviceCard::updated);
    return devices_ ? Follow{Follow(*devices_), own} : own;
}

QComboBox* VoiceAudioDeviceCard::selector(bool input)
{
    const auto kind = input ? sp::AUDIO_ROUTER_DEVICE_KIND_INPUT : sp::AUDIO_ROUTER_DEVICE_KIND_OUTPUT;
    auto* combo = new QComboBox;
    combo->setObjectName(input ? QStringLiteral("speech_input_device") : QStringLiteral("speech_output_device"));
    combo->setAccessibleName(input ? t("settings.speech.devices.input", "麦克风")
                                   : t("settings.speech.devices.output", "扬声器"));
    scrollPastUnlessFocused(combo);
    // The system default, then the devices of this direction on offer, each named in full by its tip.
    bindValue(combo, updates(), [this, combo, kind] {
            DeviceEntries offered;
            offered.entries.append({t("settings.speech.devices.system_default", "跟随系统默认"), QString::fromLatin1(kSystemDefault)});
            // The empty tip keeps tips and entries the same length, since the tooltips are later
            // assigned by index.
            offered.tips.append(QString());
            if (!devices_) {
                return offered;
            }
            for (const auto& device : devices_->state().devices) {
                if (device.kind() != kind || device.availability() != sp::AUDIO_ROUTER_DEVICE_AVAILABILITY_AVAILABLE) {
                    continue;
                }
                const QString label = QString::fromStdString(device.label());
                // Long labels are cut to 320 pixels for display only; the id stays whole and the
                // tip keeps the full label.
                offered.entries.append(
                    {combo->fontMetrics().elidedText(label, Qt::ElideRight, 320), QString::fromStdString(device.device_id())});
                offered.tips.append(label);
            }
            return offered;
        },
        [](QComboBox* shownBox, const DeviceEntries& offered) {
            setComboEntries(shownBox, offered.entries);
            for (int i = 0; i < offered.tips.size(); ++i) {
                // An invalid QVariant leaves the entry without a tooltip, which is what the system
                // default row gets.
                shownBox->setItemData(i, offered.tips[i].isEmpty() ? QVariant() : QVariant(offered.tips[i]), Qt::ToolTipRole);
            }
        });
    // A fixed device that is missing or unavailable shows no selection.
    bindValue(combo, updates(), [this, combo, input] {
            QString current = QString::fromLatin1(kSystemDefault);
            const VoiceDeviceState* state = devices_ ? &devices_->state() : nullptr;
            if (state && state->settings) {
                const auto& selection = input ? state->settings->input() : state->settings->output();
                if (selection.mode() == sp::AUDIO_ROUTER_SELECTION_MODE_FIXED) {
                    current = QString::fromStdString(selection.fixed_device_id());
                }
            }
            return combo->findData(current);
        },
        &QComboBox::setCurrentIndex, &QComboBox::currentIndex);
    bindEnabled(combo, updates(), [this] { return devices_ && !saving_ && devices_->state().ready(); });
    // QComboBox emits activated for user picks only, not for setCurrentIndex, so a binding that
    // moves the selection does not start a save.
    connect(combo, &QComboBox::activated, this, [this, combo, input](int index) {
        const QVariant value = combo->itemData(index);
        if (value.isValid()) {
            choose(input, value.toString());
        }
    });
    return combo;
}

// Allows one save at a time for the two directions together: a second call returns early until
// saving_ is cleared. The state must also be ready, since the other direction's current selection
// is read from it.
void VoiceAudioDeviceCard::choose(bool input, const QString& value)
{
    if (!devices_ || saving_) {
        return;
    }
    // Works on a copy, so the generation and both selections come from the same moment even if a
    // handler of updated() changes the controller's state.
    const VoiceDeviceState state = devices_->state();
    if (!state.ready()) {
        return;
    }
    // Set before the signal, so the followers already see the save in progress: the bar appears,
    // the selectors and retry are disabled, and the last failure of the card is gone.
    saving_ = true;
    error_.reset();
    emit updated();
    const auto kind = input ? sp::AUDIO_ROUTER_DEVICE_KIND_INPUT : sp::AUDIO_ROUTER_DEVICE_KIND_OUTPUT;
    sp::AudioRouterDeviceSelection chosen;
    chosen.set_kind(kind);
    if (value == QLatin1String(kSystemDefault)) {
        chosen.set_mode(sp::AUDIO_ROUTER_SELECTION_MODE_SYSTEM_DEFAULT);
    } else {
        chosen.set_mode(sp::AUDIO_ROUTER_SELECTION_MODE_FIXED);
        chosen.set_fixed_device_id(value.toStdString());
        // A fixed pick carries the generation of the list it was made from, for example 7 if the
        // state held generation 7. The system default names no device, so it carries neither an id
        // nor a generation.
        chosen.set_expected_device_generation(std::uint64_t(state.generation));
    }
    // updateSelection takes both directions, so the untouched one is sent back as currently held.
    // Picking a microphone gives in = chosen and out = the present output. This relies on ready()
    // being true only when settings is present.
    sp::AudioRouterDeviceSelection in = input ? chosen : state.settings->input();
    sp::AudioRouterDeviceSelection out = input ? state.settings->output() : chosen;
    // The card may be destroyed while the update is pending. The QPointer then turns null, while
    // the copied shared_ptr keeps the controller alive until the call has finished.
    QPointer<VoiceAudioDeviceCard> self(this);
    std::shared_ptr<VoiceDeviceController> devices = devices_;
    launchGuarded([self, devices, in, out]() -> QCoro::Task<void> {
        std::optional<QString> failure;
        try {
            QCoro::Task<void> updating = devices->updateSelection(in, out);
            co_await std::move(updating);
        } catch (...) {
            // The exception is turned into text inside the handler, where it is still current.
            // Catching everything here also lets the coroutine reach the lines that end the saving
            // state.
            failure = publicErrorMessage(std::current_exception());
        }
        if (!self) {
            co_return;
        }
        // After a success failure is empty, so this leaves no error. Both fields change before the
        // signal, so followers see the finished state at once.
        self->error_ = failure;
        self->saving_ = false;
        emit self->updated();
    });
}

} // namespace tolvane
