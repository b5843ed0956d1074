#include "features/settings/speech_routing/speech_routing_settings_page.h"

#include "features/settings/speech_routing/speech_routing_capability_card.h"
#include "features/settings/speech_routing/speech_routing_services.h"
#include "features/settings/speech_routing/voice_audio_device_card.h"

#include "features/auth/presentation/prompts/auth_required_widget.h"
#include "features/voice/state/activation/voice_assistant_activation_provider.h"
#include "features/voice/presentation/cloud/cloud_voice_selection_card.h"
#include "features/voice/state/activation/voice_assistant_activation_port.h"
#include "features/voice/presentation/settings/voice_assistant_input_settings_dialog.h"
#include "features/voice/state/speech/speech_input_controller.h"
#include "features/voice/state/voice_providers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/privacy/audio/audio_consent_service.h"
#include "core/privacy/audio/request_audio_consent.h"
#include "core/router/route_sources.h"
#include "core/services/public_error_message.h"
#include "core/settings_rows/settings_tile.h"
#include "core/settings_rows/wheel_guard.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tolvane {

namespace sp = brivanta::facade::speech;
namespace llm = brivanta::facade::llm;

namespace {

QWidget* entryCard(SettingsTile* tile)
{
    auto* card = new TintedBox([](const ThemeData& t) {
        return TintedBox::Look{t.colorScheme.surfaceContainerLow, {t.colorScheme.outlineVariant, 1}, 12};
    });
    auto* column = columnLayout(card, {0, 4, 0, 4});
    column->addWidget(tile);
    return card;
}

QString profileLabel(llm::AgentBuiltInPermissionProfile profile)
{
    switch (profile) {
    case llm::AGENT_BUILT_IN_PERMISSION_PROFILE_RESTRICTED:
        return t("settings.speech.permission_profile.restricted", "受限");
    case llm::AGENT_BUILT_IN_PERMISSION_PROFILE_AUTONOMOUS:
        return t("settings.speech.permission_profile.autonomous", "自动执行");
    default:
        return t("settings.speech.permission_profile.standard", "标准");
    }
}

// The entry of the permission choice that keeps a configured profile as it is.
constexpr int kKeepConfiguredProfile = -1;
// What the permission choice reads as while it shows no entry.
constexpr int kNoProfileShown = -2;

} // namespace

SpeechRoutingSettingsContent::SpeechRoutingSettingsContent(ProviderContainer& scope,
    std::function<void()> onOpenVoiceGuests, QWidget* parent)
    : QWidget(parent), scope_(scope), onOpenVoiceGuests_(std::move(onOpenVoiceGuests))
{
    setObjectName(QStringLiteral("speech_routing_settings_content"));
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    scroll_ = framelessScrollArea();
    scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; } "
                                          "QScrollArea > QWidget > QWidget#speech_routing_list { background: transparent; }"));
    scroll_->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll_);
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("speech_routing_list"));
    auto* column = columnLayout(list, {24, 12, 24, 24}, 16);
    // While the policy is first read, a ring alone stands in the middle of the page.
    auto* loading = new QWidget;
    auto* centred = columnLayout(loading, {0, 0, 0, 0});
    auto* ring = new CircularProgress(32, 3, QColor(0x3f, 0x6f, 0xd8));
    ring->setObjectName(QStringLiteral("speech_routing_status"));
    ring->setAccessibleName(t("settings.speech.loading", "正在加载语音助手设置"));
    centred->addStretch(1);
    centred->addWidget(ring, 0, Qt::AlignCenter);
    centred->addStretch(1);
    const auto firstLoad = [this] { return busy_ && !edit_.policy && !error_; };
    bindShown(loading, updates(), firstLoad);
    column->addWidget(loading, 1);
    QWidget* form = buildForm();
    bindShown(form, updates(), [firstLoad] { return !firstLoad(); });
    column->addWidget(form, 1);
    scroll_->setWidget(list);
    launchGuarded([self = QPointer<SpeechRoutingSettingsContent>(this)]() -> QCoro::Task<void> {
        if (self) {
            QCoro::Task<void> loading = self->load();
            co_await std::move(loading);
        }
    });
}

QCoro::Task<void> SpeechRoutingSettingsContent::load()
{
    QPointer<SpeechRoutingSettingsContent> self(this);
    const SpeechRoutingServices services = scope_.read(speechRoutingServicesProvider);
    // All four run at once; each is awaited so none is left running unobserved.
    QCoro::Task<sp::SpeechRoutingPolicy> policyTask = services.gateway->getPolicy();
    QCoro::Task<QList<ProviderDetail>> providersTask = services.listProviders();
    QCoro::Task<QList<SpeechPluginOption>> asrTask = services.plugins->listPlugins(sp::SPEECH_CAPABILITY_ASR);
    QCoro::Task<QList<SpeechPluginOption>> ttsTask = services.plugins->listPlugins(sp::SPEECH_CAPABILITY_TTS);
    std::exception_ptr failure;
    std::optional<sp::SpeechRoutingPolicy> policy;
    QList<ProviderDetail> providers;
    QList<SpeechPluginOption> asr;
    QList<SpeechPluginOption> tts;
    try {
        policy = co_await std::move(policyTask);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        providers = co_await std::move(providersTask);
    } catch (...) {
        failure = failure ? failure : std::current_exception();
    }
    try {
        asr = co_await std::move(asrTask);
    } catch (...) {
        failure = failure ? failure : std::current_exception();
    }
    try {
        tts = co_await std::move(ttsTask);
    } catch (...) {
        failure = failure ? failure : std::current_exception();
    }
    if (!self) {
        co_return;
    }
    if (failure) {
        error_ = publicErrorMessage(failure);
    } else {
        edit_ = SpeechRoutingEdit::loaded(std::move(*policy), providers, std::move(asr), std::move(tts));
    }
    busy_ = false;
    emit updated();
    if (error_ && !edit_.policy) {
        save_->setFocus();
    }
}

void SpeechRoutingSettingsContent::save()
{
    if (!edit_.policy || busy_) {
        return;
    }
    busy_ = true;
    error_.reset();
    emit updated();
    launchGuarded([self = QPointer<SpeechRoutingSettingsContent>(this)]() -> QCoro::Task<void> {
        if (self) {
            QCoro::Task<void> saving = self->runSave();
            co_await std::move(saving);
        }
    });
}

QCoro::Task<void> SpeechRoutingSettingsContent::runSave()
{
    QPointer<SpeechRoutingSettingsContent> self(this);
    const SpeechRoutingServices services = scope_.read(speechRoutingServicesProvider);
    try {
        QCoro::Task<sp::SpeechRoutingPolicy> putting =
            services.gateway->putPolicy(edit_.policyToSave(), edit_.capabilitiesToSave());
        sp::SpeechRoutingPolicy stored = co_await std::move(putting);
        if (!self) {
            co_return;
        }
        // The next save is based on the stored version; the edits stay as they are.
        edit_.policy = std::move(stored);
    } catch (...) {
        if (!self) {
            co_return;
        }
        error_ = publicErrorMessage(std::current_exception());
    }
    busy_ = false;
    emit updated();
}

void SpeechRoutingSettingsContent::openLocalAssistantSettings()
{
    QPointer<SpeechRoutingSettingsContent> self(this);
    ProviderContainer* scope = &scope_;
    launchGuarded([self, scope]() -> QCoro::Task<void> {
        std::shared_ptr<AudioConsentService> consent = scope->read(audioConsentProvider);
        const bool granted = co_await requestAudioConsent(self.data(), *consent, AudioConsentFeature::voice);
        if (!granted || !self) {
            co_return;
        }
        try {
            std::shared_ptr<SpeechInputController> speech = scope->read(speechInputProvider);
            QCoro::Task<void> starting = speech->initialize();
            co_await std::move(starting);
            if (!self) {
                co_return;
            }
            auto port = voiceAssistantActivationPort(scope->read(voiceAssistantActivationProvider));
            QCoro::Task<std::optional<bool>> dialog = VoiceAssistantInputSettingsDialog::show(self->window(), speech,
                voiceInputSettingsSeams(*scope, port), &scope->read(appFeedbackProvider));
            co_await std::move(dialog);
        } catch (...) {
            if (self) {
                self->error_ = publicErrorMessage(std::current_exception());
                emit self->updated();
            }
        }
    });
}

QWidget* SpeechRoutingSettingsContent::permissionChoice()
{
    auto* box = new QWidget;
    auto* column = columnLayout(box, {0, 0, 0, 0}, 6);
    const QString label = t("settings.speech.permission_profile", "语音权限配置");
    column->addWidget(themedLabel(label, styleLook(&TextTheme::labelLarge, onSurfaceVariant())));
    auto* combo = new QComboBox;
    combo->setObjectName(QStringLiteral("speech_permission_profile"));
    combo->setAccessibleName(label);
    scrollPastUnlessFocused(combo);
    // The entry that keeps a configured profile is offered once the policy read names one.
    bindValue(combo, updates(), [this] { return edit_.hasConfiguredProfile(); }, [](QComboBox* choice, bool configured) {
        const QSignalBlocker quiet(choice);
        choice->clear();
        if (configured) {
            choice->addItem(t("settings.speech.permission_profile.configured", "保持当前配置的权限配置"), kKeepConfiguredProfile);
        }
        for (auto profile : {llm::AGENT_BUILT_IN_PERMISSION_PROFILE_RESTRICTED, llm::AGENT_BUILT_IN_PERMISSION_PROFILE_STANDARD,
                 llm::AGENT_BUILT_IN_PERMISSION_PROFILE_AUTONOMOUS}) {
            choice->addItem(profileLabel(profile), int(profile));
        }
    });
    bindValue(combo, updates(), [this] {
            const bool keeping = edit_.hasConfiguredProfile() && !edit_.profileChosen;
            return keeping ? kKeepConfiguredProfile : int(edit_.choice.permissionProfile);
        },
        [](QComboBox* choice, int profile) { choice->setCurrentIndex(choice->findData(profile)); },
        [](const QComboBox* choice) { return choice->currentIndex() < 0 ? kNoProfileShown : choice->currentData().toInt(); });
    bindEnabled(combo, updates(), [this] { return !busy_; });
    connect(combo, &QComboBox::activated, this, [this, combo](int index) {
        const QVariant value = combo->itemData(index);
        if (!value.isValid()) {
            edit_.choice.permissionProfile = llm::AGENT_BUILT_IN_PERMISSION_PROFILE_STANDARD;
            edit_.profileChosen = true;
        } else if (value.toInt() == kKeepConfiguredProfile) {
            edit_.profileChosen = false;
        } else {
            edit_.choice.permissionProfile = llm::AgentBuiltInPermissionProfile(value.toInt());
            edit_.profileChosen = true;
        }
        emit updated();
    });
    column->addWidget(combo);
    column->addWidget(themedLabel(t("settings.speech.permission_profile.desc",
        "云端、共享网络和插件执行仍受此权限配置约束；路由开关不会自行授权。"),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    return box;
}

SpeechRoutingCapabilityCard::Values SpeechRoutingSettingsContent::valuesOf(sp::SpeechCapability capability,
    const QString& title) const
{
    const SpeechCapabilityChoice& choice = edit_.of(capability);
    SpeechRoutingCapabilityCard::Values values;
    values.capability = capability;
    values.title = title;
    values.providerCapability = providerCapabilityFor(capability);
    values.providers = edit_.providers;
    values.pluginOptions = edit_.pluginsOf(capability);
    values.hasNodeBuiltin = edit_.hasNodeBuiltin(capability);
    values.preferred = edit_.effectivePreferred(capability);
    values.cloudProviderId = QString::fromStdString(choice.cloudProviderId);
    values.pluginId = QString::fromStdString(choice.pluginId);
    values.allowLan = choice.lanAllowDataToLeaveDevice;
    values.allowRemote = choice.cloudAllowDataToLeaveDevice;
    values.allowPaid = choice.cloudAllowPaidUsage;
    values.busy = busy_;
    return values;
}

QWidget* SpeechRoutingSettingsContent::capabilityCard(sp::SpeechCapability capability, const QString& title)
{
    SpeechRoutingCapabilityCard::Config config;
    static_cast<SpeechRoutingCapabilityCard::Values&>(config) = valuesOf(capability, title);
    // Each change writes the local copy only; the cards show it where they stand.
    auto change = [this, capability](std::function<void(SpeechCapabilityChoice&)> apply) {
        apply(edit_.of(capability));
        emit updated();
    };
    config.onPreferredChanged = [change](sp::SpeechBackendKind kind) {
        change([kind](SpeechCapabilityChoice& c) { c.preferredKind = kind; });
    };
    config.onCloudProviderChanged = [change](QString id) {
        change([id](SpeechCapabilityChoice& c) { c.cloudProviderId = id.toStdString(); });
    };
    config.onPluginChanged = [change](QString id) {
        change([id](SpeechCapabilityChoice& c) { c.pluginId = id.toStdString(); });
    };
    config.onAllowLanChanged = [change](bool on) {
        change([on](SpeechCapabilityChoice& c) { c.lanAllowDataToLeaveDevice = on; });
    };
    config.onAllowRemoteChanged = [change](bool on) {
        change([on](SpeechCapabilityChoice& c) { c.cloudAllowDataToLeaveDevice = on; });
    };
    config.onAllowPaidChanged = [change](bool on) {
        change([on](SpeechCapabilityChoice& c) { c.cloudAllowPaidUsage = on; });
    };
    auto* card = new SpeechRoutingCapabilityCard(std::move(config));
    // The title is worded again on a switch of language, like every text the card holds.
    bindValue(card, updates(), [this, capability, title] { return valuesOf(capability, title); },
        &SpeechRoutingCapabilityCard::setValues);
    return card;
}

QWidget* SpeechRoutingSettingsContent::buildForm()
{
    auto* form = new QWidget;
    auto* column = columnLayout(form, {0, 0, 0, 0}, 16);
    column->addWidget(themedLabel(t("settings.speech.description",
        "语音识别和语音合成可按顺序使用本机插件、Quelta共享网络内的设备或云端 AI 服务。"),
        styleLook(&TextTheme::bodyMedium, onSurfaceVariant())));

    const auto idle = [this] { return !busy_; };
    auto* local = new SettingsTile(settingsGlyph(QStringLiteral("mic")),
        t("settings.speech.local_input", "唤醒词、实时识别与声纹"),
        t("settings.speech.local_input.desc", "配置全局 KWS、ASR 模型与授权声纹；适用于语音助手和工作台输入。"),
        settingsChevron(), [this] { openLocalAssistantSettings(); }, QStringLiteral("voice_assistant_local_settings"));
    bindEnabled(local, updates(), idle);
    column->addWidget(entryCard(local));
    auto* guests = new SettingsTile(settingsGlyph(QStringLiteral("groups")), t("settings.voice_guest.title"),
        t("settings.voice_guest.entry.desc"), settingsChevron(), [this] {
            if (onOpenVoiceGuests_) {
                onOpenVoiceGuests_();
            }
        }, QStringLiteral("speech_voice_guest_settings_entry"));
    bindEnabled(guests, updates(), idle);
    column->addWidget(entryCard(guests));
    // The devices first: the audio mode below them is chosen for the devices they name.
    column->addWidget(new VoiceAudioDeviceCard(scope_.read(voiceDeviceProvider)));
    column->addWidget(new CloudVoiceSelectionCard(scope_));
    column->addWidget(permissionChoice());
    column->addWidget(capabilityCard(sp::SPEECH_CAPABILITY_ASR, t("settings.speech.asr", "语音转文字")));
    column->addWidget(capabilityCard(sp::SPEECH_CAPABILITY_TTS, t("settings.speech.tts", "文字转语音")));

    QLabel* failure = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, [](const ThemeData& t) {
        return t.colorScheme.error;
    }), QStringLiteral("speech_routing_status"));
    const auto failureLine = [this] {
        return error_ ? tolvane::tr(QStringLiteral("settings.speech.save_failed"),
                            QStringLiteral("语音路由设置保存失败，当前设置未改变：{error}"), {{QStringLiteral("error"), *error_}})
                      : QString();
    };
    bindText(failure, updates(), failureLine);
    bindValue(failure, updates(), failureLine, &QWidget::setAccessibleName);
    bindShown(failure, updates(), [this] { return error_.has_value(); });
    column->addWidget(failure);

    save_ = appButton(ButtonVariant::filled, t("common.save", "保存"), QStringLiteral("speech-routing-save"));
    setButtonGlyph(save_, QStringLiteral("save"));
    bindEnabled(save_, updates(), idle);
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    column->addWidget(save_, 0, Qt::AlignLeft);
    column->addStretch(1);
    return form;
}

SpeechRoutingSettingsPage::SpeechRoutingSettingsPage(ProviderContainer& scope, std::function<void()> onOpenVoiceGuests,
    QWidget* parent)
    : SettingsSubPage(t("settings.speech.title", "语音助手"), parent), scope_(scope),
      onOpenVoiceGuests_(std::move(onOpenVoiceGuests))
{
    setObjectName(QStringLiteral("speech_routing_settings_page"));
    watch_ = scope_.listen(isLoggedInProvider, this, [this] { follow(); });
    follow();
}

SpeechRoutingSettingsContent* SpeechRoutingSettingsPage::content() const
{
    return qobject_cast<SpeechRoutingSettingsContent*>(SettingsSubPage::content());
}

void SpeechRoutingSettingsPage::follow()
{
    const bool signedIn = scope_.read(isLoggedInProvider);
    if (signedIn_ == signedIn) {
        return;
    }
    signedIn_ = signedIn;
    if (signedIn) {
        setContent(new SpeechRoutingSettingsContent(scope_, onOpenVoiceGuests_));
    } else {
        setContent(new AuthRequiredWidget(t("feature.voiceAssistant.name", "语音助手"), nullptr, scope_));
    }
}

} // namespace tolvane
