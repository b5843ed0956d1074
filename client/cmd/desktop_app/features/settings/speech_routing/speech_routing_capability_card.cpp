/*
 * Shows and edits the speech routing of one capability: preferred backend, cloud provider,
 * plug-in, fallback order and permissions. The constructor builds all widgets once and ends with
 * setValues, which later updates go through as well. User actions leave through the callbacks in
 * config_; the handlers do not change the stored values, so the order chips and dependent switches
 * follow only when new values are set. The numeric capability is part of the object names, which
 * keeps two cards apart.
 */
#include "features/settings/speech_routing/speech_routing_capability_card.h"

#include "core/i18n/tr_literal.h"
#include "core/settings_rows/settings_section_builder.h"
#include "core/settings_rows/wheel_guard.h"

#include "core/i18n/tr.h"
#include "core/widgets/input/app_switch.h"
#include "core/widgets/input/combo_entries.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

namespace sp = brivanta::facade::speech;

namespace {

// The enum number serves as a name suffix: a capability with value 2 gives
// "speech-capability-card-2".
QString number(const SpeechRoutingCapabilityCard::Values& config)
{
    return QString::number(int(config.capability));
}

QComboBox* choice(const QString& key, const QString& label)
{
    auto* combo = new QComboBox;
    combo->setObjectName(key);
    combo->setAccessibleName(label);
    scrollPastUnlessFocused(combo);
    return combo;
}

QLabel* fieldLabel(const QString& value)
{
    return themedLabel(value, styleLook(&TextTheme::labelLarge, onSurfaceVariant()));
}

// The node's built-in engine, a plug-in, the LAN and the cloud.
constexpr int kBackendKinds = 4;

} // namespace

QString SpeechRoutingCapabilityCard::backendLabel(sp::SpeechBackendKind kind)
{
    switch (kind) {
    case sp::SPEECH_BACKEND_KIND_NODE_BUILTIN:
        return t("settings.speech.backend.node_builtin", "Node Agent 内置引擎");
    case sp::SPEECH_BACKEND_KIND_LAN_PROVIDER:
        return t("settings.speech.backend.lan", "Quelta共享网络");
    case sp::SPEECH_BACKEND_KIND_CLOUD_PROVIDER:
        return t("settings.speech.backend.cloud", "云端 AI 服务");
    // Covers the plug-in kind and also any value without a label of its own.
    default:
        return t("settings.speech.backend.plugin", "本机插件");
    }
}

// Lists the backends in the order shown to the user, the preferred one first. With a built-in
// engine, a cloud provider and LAN preferred, the base order built-in, plug-in, LAN, cloud becomes
// LAN, built-in, plug-in, cloud. Without built-in engine and cloud provider, and with the plug-in
// preferred, it is plug-in, LAN.
std::vector<sp::SpeechBackendKind> SpeechRoutingCapabilityCard::fallbackOrder(const Values& config)
{
    std::vector<sp::SpeechBackendKind> order;
    if (config.hasNodeBuiltin) {
        order.push_back(sp::SPEECH_BACKEND_KIND_NODE_BUILTIN);
    }
    order.push_back(sp::SPEECH_BACKEND_KIND_PLUGIN_PROVIDER);
    order.push_back(sp::SPEECH_BACKEND_KIND_LAN_PROVIDER);
    if (!config.cloudProviderId.isEmpty()) {
        order.push_back(sp::SPEECH_BACKEND_KIND_CLOUD_PROVIDER);
    }
    const auto found = std::find(order.begin(), order.end(), config.preferred);
    // Removing the preferred kind first keeps it from appearing twice. It is put in front even if
    // it was not in the base order.
    if (found != order.end()) {
        order.erase(found);
    }
    order.insert(order.begin(), config.preferred);
    return order;
}

SpeechRoutingCapabilityCard::SpeechRoutingCapabilityCard(Config config, QWidget* parent)
    : QWidget(parent), config_(std::move(config))
{
    const Config& c = config_;
    const QString n = number(c);
    setObjectName(QStringLiteral("speech-capability-card-") + n);
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    auto* card = new TintedBox([](const ThemeData& t) {
        return TintedBox::Look{t.colorScheme.surfaceContainerLow, {t.colorScheme.outlineVariant, 1}, 12};
    });
    outer->addWidget(card);
    auto* column = columnLayout(card, {16, 14, 16, 14}, 10);
    column->addWidget(themedLabel(c.title, styleLook(&TextTheme::titleMedium, onSurface())));

    // Preferred kind.
    const QString preferredLabel = t("settings.speech.preferred", "优先处理方式");
    column->addWidget(fieldLabel(preferredLabel));
    preferred_ = choice(QStringLiteral("speech-preferred-") + n, preferredLabel);
    // Listens to activated, which only a user's choice emits, so the index changes made by
    // setValues are not reported as edits.
    connect(preferred_, &QComboBox::activated, this, [this](int index) {
        const QVariant value = preferred_->itemData(index);
        // An item without data would convert to 0 and be reported as a kind, so it is left out
        // here.
        if (value.isValid() && config_.onPreferredChanged) {
            config_.onPreferredChanged(sp::SpeechBackendKind(value.toInt()));
        }
    });
    column->addWidget(preferred_);

    // Cloud provider.
    const QString cloudLabel = t("settings.speech.cloud_provider", "已配置的云端 AI 服务");
    column->addWidget(fieldLabel(cloudLabel));
    cloud_ = choice(QStringLiteral("speech-cloud-provider-") + n, cloudLabel);
    connect(cloud_, &QComboBox::activated, this, [this](int index) {
        if (config_.onCloudProviderChanged) {
            config_.onCloudProviderChanged(cloud_->itemData(index).toString());
        }
    });
    column->addWidget(cloud_);

    // Plug-in.
    const QString pluginLabel = t("settings.speech.plugin_provider", "本机插件选择");
    column->addWidget(fieldLabel(pluginLabel));
    plugin_ = choice(QStringLiteral("speech-plugin-") + n, pluginLabel);
    connect(plugin_, &QComboBox::activated, this, [this](int index) {
        const QString value = plugin_->itemData(index).toString();
        if (config_.onPluginChanged) {
            // The automatic entry carries a marker as its data, but the callback receives an empty
            // string for it; a fixed plug-in is reported by its id.
            config_.onPluginChanged(value == QLatin1String(kAutomaticPlugin) ? QString() : value);
        }
    });
    column->addWidget(plugin_);
    column->addWidget(themedLabel(t("settings.speech.plugin_provider.desc",
        "自动选择会冻结一个健康实例；固定选择指定插件，插件不可用时按下方顺序回退。"),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant())));

    // Fallback order: one chip for each backend kind there may be, those past the order hidden.
    column->addWidget(fieldLabel(t("settings.speech.fallback_order", "自动回退顺序")));
    auto* chips = new QWidget;
    auto* flow = new FlowLayout(8, 8, chips);
    for (int i = 0; i < kBackendKinds; ++i) {
        auto* chip = new TintedBox([](const ThemeData& t) {
            return TintedBox::Look{t.colorScheme.secondaryContainer, {t.colorScheme.outlineVariant, 1}, 14};
        });
        // Names count from 0 while the badge counts from 1: the chip ending in "-0" shows the
        // digit 1.
        chip->setObjectName(QStringLiteral("speech-fallback-%1-%2").arg(n).arg(i));
        auto* row = rowLayout(chip, {4, 3, 10, 3}, 6);
        auto* badge = new TintedBox([](const ThemeData& t) { return TintedBox::Look{t.colorScheme.primary, {}, 10}; });
        badge->setFixedSize(20, 20);
        auto* badgeRow = rowLayout(badge, {0, 0, 0, 0});
        QLabel* digit = themedLabel(QString::number(i + 1), styleLook(&TextTheme::labelSmall, [](const ThemeData& t) {
            return t.colorScheme.onPrimary;
        }, 1.0, 700));
        digit->setAlignment(Qt::AlignCenter);
        badgeRow->addWidget(digit);
        row->addWidget(badge);
        // Stays empty until setValues writes the backend's name; the digit never changes, since a
        // chip keeps its place and only its label moves.
        QLabel* label = themedLabel(QString(), styleLook(&TextTheme::labelMedium, [](const ThemeData& t) {
            return t.colorScheme.onSecondaryContainer;
        }), QStringLiteral("speech-fallback-label-%1-%2").arg(n).arg(i));
        row->addWidget(label);
        flow->addWidget(chip);
        // The chip's index here is its position in the fallback order, which setValues relies on.
        chips_.push_back({chip, label});
    }
    column->addWidget(chips);
    column->addWidget(themedLabel(c.capability == sp::SPEECH_CAPABILITY_ASR
            ? t("settings.speech.asr.compatibility",
                "实时转写需要支持流式处理的本机插件；共享网络和云端当前用于单次识别。语言、格式和采样率会在执行前检查。")
            : t("settings.speech.tts.compatibility",
                "实时文字流需要支持双向流式处理的本机插件；普通合成可按上述顺序安全回退。"),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant())));

    // Permissions. A switch reports through the card's config, so that its row keeps one action.
    auto addSwitch = [&](const QString& key, const QString& title, const QString& subtitle) {
        // The row starts switched off and without an action; setValues supplies both the value and
        // the action once the busy state is known.
        auto* row = SettingsSectionBuilder::buildSwitchSetting({}, subtitle, title, false);
        row->setObjectName(key);
        column->addWidget(row);
        return row;
    };
    allowLan_ = addSwitch(QStringLiteral("speech-lan-") + n, t("settings.speech.allow_lan", "允许在Quelta共享网络内处理"),
        t("settings.speech.allow_lan.desc", "音频或文本只发送到同一受信空间内的可用设备；关闭后会跳过此方式。"));
    allowRemote_ = addSwitch(QStringLiteral("speech-cloud-") + n, t("settings.speech.allow_remote", "允许将语音或文本发送到云端"),
        t("settings.speech.allow_remote.desc", "关闭后，本机或共享网络不可用时也不会自动发送到云端。"));
    allowPaid_ = addSwitch(QStringLiteral("speech-paid-") + n, t("settings.speech.allow_paid", "允许使用可能产生费用的云端语音服务"),
        t("settings.speech.allow_paid.desc", "关闭后，自动路由不会选择标记为付费的云端处理。"));

    // Passes the card's own values, so the assignment at the start of setValues copies them onto
    // themselves and the rest fills the widgets.
    setValues(config_);
}

// Brings every widget in line with the given values and can be called as often as needed. Texts,
// chip visibility and switches are touched only where they differ.
void SpeechRoutingCapabilityCard::setValues(const Values& values)
{
    // Assigns just the Values part of the config, which leaves the callbacks given at construction
    // in place.
    static_cast<Values&>(config_) = values;
    const Values& c = config_;

    QList<ComboEntry> kinds;
    QList<ComboEntry> clouds;
    // Collected before the kinds, because the entry of the cloud kind depends on whether any
    // provider serves this capability.
    for (const ProviderDetail& provider : c.providers) {
        if (provider.capabilities.contains(c.providerCapability)) {
            clouds.append({provider.name, provider.providerId});
        }
    }
    if (c.hasNodeBuiltin) {
        kinds.append({backendLabel(sp::SPEECH_BACKEND_KIND_NODE_BUILTIN), int(sp::SPEECH_BACKEND_KIND_NODE_BUILTIN)});
    }
    // The plug-in and cloud kinds stay in the list even with nothing to choose from, marked by a
    // false flag; the built-in engine is left out entirely when the node has none.
    kinds.append({backendLabel(sp::SPEECH_BACKEND_KIND_PLUGIN_PROVIDER), int(sp::SPEECH_BACKEND_KIND_PLUGIN_PROVIDER),
        !c.pluginOptions.isEmpty()});
    kinds.append({backendLabel(sp::SPEECH_BACKEND_KIND_LAN_PROVIDER), int(sp::SPEECH_BACKEND_KIND_LAN_PROVIDER)});
    kinds.append({backendLabel(sp::SPEECH_BACKEND_KIND_CLOUD_PROVIDER), int(sp::SPEECH_BACKEND_KIND_CLOUD_PROVIDER),
        !clouds.isEmpty()});
    setComboEntries(preferred_, kinds);
    // findData gives -1 for a kind that is not listed, and the drop-down then shows no selection.
    // That happens when the built-in engine is preferred but absent.
    preferred_->setCurrentIndex(preferred_->findData(int(c.preferred)));

    setComboEntries(cloud_, clouds);
    // A provider id that is empty or not among the listed ones likewise leaves this drop-down
    // without a selection.
    cloud_->setCurrentIndex(cloud_->findData(c.cloudProviderId));

    QList<ComboEntry> plugins{{t("settings.speech.plugin_provider.auto", "自动选择可用插件"), QString::fromLatin1(kAutomaticPlugin)}};
    bool fixedShown = false;
    for (const SpeechPluginOption& option : c.pluginOptions) {
        plugins.append({option.label, option.id});
        fixedShown = fixedShown || option.id == c.pluginId;
    }
    setComboEntries(plugin_, plugins);
    // Index 0 is the automatic entry. With options p1 and p2, the id p2 selects index 2, while an
    // empty or unlisted id selects 0.
    plugin_->setCurrentIndex(fixedShown ? plugin_->findData(c.pluginId) : 0);

    const auto order = fallbackOrder(c);
    for (size_t i = 0; i < chips_.size(); ++i) {
        // Chips past the end of the order are hidden: an order of two kinds shows the first two
        // and hides the others, whose old labels stay unseen.
        const bool listed = i < order.size();
        if (listed) {
            const QString label = backendLabel(order[i]);
            if (chips_[i].label->text() != label) {
                chips_[i].label->setText(label);
            }
        }
        // isHidden tells whether the chip itself was hidden, whereas isVisible would also be false
        // as long as the card is not on screen.
        if (chips_[i].box->isHidden() == listed) {
            chips_[i].box->setVisible(listed);
        }
    }

    const auto setSwitch = [this](SettingsSwitchRow* row, bool value, bool enabled,
                               std::function<void(bool)> Config::*report) {
        if (row->control()->isChecked() != value) {
            row->setValue(value);
        }
        // Qt sets this attribute on a widget disabled by its own setEnabled(false), so a disabled
        // parent does not disturb the test. The action is replaced only when the wanted state
        // differs, which spares the row a new action on every update.
        if (row->control()->testAttribute(Qt::WA_ForceDisabled) == enabled) {
            row->setAction(enabled ? std::function<void(bool)>([this, report](bool on) {
                // The callback is looked up through the member pointer at the moment of the
                // toggle, so one action serves the row for as long as it is enabled.
                if (const auto& told = config_.*report) {
                    told(on);
                }
            }) : std::function<void(bool)>());
        }
    };
    setSwitch(allowLan_, c.allowLan, !c.busy, &Config::onAllowLanChanged);
    setSwitch(allowRemote_, c.allowRemote, !c.busy, &Config::onAllowRemoteChanged);
    // Paid use also needs a chosen cloud provider; without one the switch has no action even when
    // the card is not busy.
    setSwitch(allowPaid_, c.allowPaid, !c.busy && !c.cloudProviderId.isEmpty(), &Config::onAllowPaidChanged);

    // While busy, drop-downs and switches are all locked, so no further edit is reported until
    // values with busy unset arrive.
    for (QComboBox* combo : {preferred_, cloud_, plugin_}) {
        combo->setEnabled(!c.busy);
    }
}

} // namespace tolvane
