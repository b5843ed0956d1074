#include "features/voice/presentation/cloud/cloud_voice_selection_card.h"

#include "features/voice/state/cloud/voice_cloud_selection_controller.h"
#include "features/voice/state/voice_model_directory_notifier.h"
#include "features/voice/state/voice_providers.h"

#include "core/i18n/tr_literal.h"
#include "core/log/tagged_logger.h"
#include "core/state/provider_container.h"
#include "core/widgets/text/accessible_marks.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/workspace/capability_routing_scope_provider.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("CloudVoiceSelectionCard"));
    return log;
}

void addCandidates(QComboBox* combo, const QList<RoutingCandidate>& candidates)
{
    for (const RoutingCandidate& candidate : candidates) {
        const QString label = candidate.displayName + QStringLiteral(" · ") + candidate.modelId;
        combo->addItem(combo->fontMetrics().elidedText(label, Qt::ElideRight, 420), candidate.providerId);
        combo->setItemData(combo->count() - 1, label, Qt::ToolTipRole);
    }
}

// A chosen provider no longer listed stays visible, greyed, until another is picked.
void addUnavailable(QComboBox* combo, const QString& providerId, const QString& label)
{
    if (providerId.isEmpty() || combo->findData(providerId) >= 0) {
        return;
    }
    combo->addItem(providerId + QStringLiteral(" · ") + label, providerId);
    if (auto* model = qobject_cast<QStandardItemModel*>(combo->model())) {
        model->item(combo->count() - 1)->setEnabled(false);
    }
}

QComboBox* choiceBox(const char* key, const QString& emptyText, bool enabled)
{
    auto* combo = new QComboBox;
    combo->setObjectName(QString::fromLatin1(key));
    combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    combo->addItem(emptyText, QString());
    combo->setEnabled(enabled);
    return combo;
}

} // namespace

CloudVoiceSelectionCard::CloudVoiceSelectionCard(ProviderContainer& scope, QWidget* parent)
    : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("cloud_voice_selection_card"));
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    auto* card = new TintedBox([](const ThemeData& t) {
        return TintedBox::Look{t.colorScheme.surfaceContainerLow, {t.colorScheme.outlineVariant, 1}, 12};
    });
    outer->addWidget(card);
    auto* column = columnLayout(card, {16, 14, 16, 14}, 8);
    QLabel* heading = themedLabel(t("voice.cloud.selection_title", "语音助手的音频方式"),
        styleLook(&TextTheme::titleMedium, onSurface()));
    markAsHeading(heading);
    column->addWidget(heading);
    QLabel* hint = themedLabel(t("voice.cloud.selection_hint",
        "本次应用会话可选本机组合语音或云端原生双向音频。云端需要单独验证 S2S 模型，每次开始都重新确认音频出端；已验证配置不代表当前网络或设备通话已验收。"),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    hint->setWordWrap(true);
    column->addWidget(hint);
    body_ = new QVBoxLayout;
    column->addLayout(body_);

    const auto later = [this] { QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection); };
    subscriptions_.push_back(scope_.listen(capabilityRoutingScopeProvider, this, later));
    subscriptions_.push_back(scope_.listen(voiceCloudSelectionProvider, this, later));
    subscriptions_.push_back(scope_.listen(voiceModelDirectoryProvider, this, later));
    if (const auto& session = scope_.read(voiceSessionProvider)) {
        sessionWatch_ = connect(session.get(), &NotifierBase::changed, this, [this] { rebuild(); });
    }
    rebuild();
}

bool CloudVoiceSelectionCard::editable() const
{
    const std::shared_ptr<VoiceSessionController>& session = scope_.read(voiceSessionProvider);
    const std::optional<CapabilityRoutingScope> routing = scope_.read(capabilityRoutingScopeProvider);
    const AsyncValue<VoiceModelDirectory>& directory = scope_.read(voiceModelDirectoryProvider).state();
    return !(session && session->state().snapshot) && routing && !directory.isLoading() && !directory.hasError()
        && directory.hasValue() && directory.value().scope == *routing;
}

void CloudVoiceSelectionCard::choose(const std::function<void()>& select)
{
    try {
        select();
    } catch (const std::exception&) {
        logger().w(QStringLiteral("语音模型选择未被接受"));
    }
    rebuild();
}

QWidget* CloudVoiceSelectionCard::modeChoice(bool enabled)
{
    const VoiceCloudSelection& selection = scope_.read(voiceCloudSelectionProvider).state();
    const VoiceModelDirectory* directory = scope_.read(voiceModelDirectoryProvider).state().valueOrNull();
    QComboBox* combo = choiceBox("voice_cloud_selection", t("voice.cloud.local", "本机组合语音（ASR / Agent / TTS）"), enabled);
    combo->setAccessibleName(t("voice.cloud.selection_title", "语音助手的音频方式"));
    const QList<RoutingCandidate> cloud = directory ? directory->cloud : QList<RoutingCandidate>{};
    addCandidates(combo, cloud);
    const QString chosen = selection.cloudTarget ? selection.cloudTarget->providerId : QString();
    addUnavailable(combo, chosen, t("voice.cloud.selection_unavailable", "原云端目标已不可用，请重新选择"));
    combo->setCurrentIndex(std::max(0, combo->findData(chosen)));
    connect(combo, &QComboBox::activated, this, [this, combo, cloud](int index) {
        const QString providerId = combo->itemData(index).toString();
        choose([this, providerId, cloud] {
            VoiceCloudSelectionController& selection = scope_.read(voiceCloudSelectionProvider);
            if (providerId.isEmpty()) {
                selection.selectLocal();
                return;
            }
            const auto found = std::find_if(cloud.cbegin(), cloud.cend(),
                [&](const RoutingCandidate& candidate) { return candidate.providerId == providerId; });
            const std::optional<CapabilityRoutingScope> routing = scope_.read(capabilityRoutingScopeProvider);
            if (found != cloud.cend() && routing) {
                selection.selectCloud(*routing, *found);
            }
        });
    });
    return combo;
}

QWidget* CloudVoiceSelectionCard::llmChoice(bool enabled)
{
    const VoiceCloudSelection& selection = scope_.read(voiceCloudSelectionProvider).state();
    const VoiceModelDirectory* directory = scope_.read(voiceModelDirectoryProvider).state().valueOrNull();
    auto* column = new QWidget;
    auto* layout = columnLayout(column, {0, 4, 0, 0}, 4);
    const QString label = t("voice.cloud.local_model", "本机组合链的 LLM 模型");
    layout->addWidget(themedLabel(label, styleLook(&TextTheme::labelLarge, onSurfaceVariant())));
    QComboBox* combo = choiceBox("voice-cloud-local-model",
        t("voice.cloud.local_model_choose", "请选择，或沿用当前普通项目的已验证 LLM"), enabled);
    combo->setAccessibleName(label);
    const QList<RoutingCandidate> llm = directory ? directory->llm : QList<RoutingCandidate>{};
    addCandidates(combo, llm);
    const QString chosen = selection.localModel ? selection.localModel->providerId : QString();
    addUnavailable(combo, chosen, t("voice.cloud.selection_unavailable", "原目标已不可用，请重新选择"));
    combo->setCurrentIndex(std::max(0, combo->findData(chosen)));
    connect(combo, &QComboBox::activated, this, [this, combo, llm](int index) {
        const QString providerId = combo->itemData(index).toString();
        const auto found = std::find_if(llm.cbegin(), llm.cend(),
            [&](const RoutingCandidate& candidate) { return candidate.providerId == providerId; });
        const std::optional<CapabilityRoutingScope> routing = scope_.read(capabilityRoutingScopeProvider);
        if (providerId.isEmpty() || found == llm.cend() || !routing) {
            rebuild();
            return;
        }
        choose([this, routing, candidate = *found] { scope_.read(voiceCloudSelectionProvider).selectLLM(*routing, candidate); });
    });
    layout->addWidget(combo);
    return column;
}

QWidget* CloudVoiceSelectionCard::notice()
{
    const std::shared_ptr<VoiceSessionController>& session = scope_.read(voiceSessionProvider);
    const AsyncValue<VoiceModelDirectory>& directory = scope_.read(voiceModelDirectoryProvider).state();
    auto* column = new QWidget;
    auto* layout = columnLayout(column, {0, 0, 0, 0}, 6);
    const auto say = [&](const char* key, const char* fallback) {
        QLabel* line = themedLabel(t(key, fallback), styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
            QStringLiteral("voice_cloud_selection_notice"));
        line->setWordWrap(true);
        layout->addWidget(line);
    };
    if (directory.isLoading()) {
        auto* bar = new QProgressBar;
        bar->setObjectName(QStringLiteral("voice_cloud_selection_loading"));
        bar->setRange(0, 0);
        bar->setTextVisible(false);
        bar->setFixedHeight(4);
        layout->addWidget(bar);
    } else if (directory.hasError()) {
        say("voice.cloud.catalog_failed", "云端候选读取失败，可在模型设置完成 S2S 验证后重试。");
    } else if (directory.hasValue() && directory.value().cloud.isEmpty()) {
        say("voice.cloud.no_candidates", "尚无当前配置已通过 S2S 验证的云端模型。");
    }
    if (session && session->state().snapshot) {
        say("voice.cloud.selection_active", "请结束当前语音会话后再切换音频方式。");
    }
    return column;
}

void CloudVoiceSelectionCard::rebuild()
{
    if (content_) {
        body_->removeWidget(content_);
        retireWidget(content_);
    }
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 4, 0, 0}, 8);
    content_ = content;
    body_->addWidget(content);

    const bool canEdit = editable();
    const std::shared_ptr<VoiceSessionController>& session = scope_.read(voiceSessionProvider);
    const bool canRefresh = !(session && session->state().snapshot) && scope_.read(capabilityRoutingScopeProvider);
    column->addWidget(modeChoice(canEdit));
    column->addWidget(llmChoice(canEdit));
    QPushButton* refresh = appButton(ButtonVariant::text, t("common.refresh", "刷新"), QStringLiteral("voice-cloud-refresh"));
    setButtonGlyph(refresh, QStringLiteral("refresh"));
    refresh->setEnabled(canRefresh);
    connect(refresh, &QPushButton::clicked, this, [this] { scope_.read(voiceModelDirectoryProvider).refresh(); });
    auto* line = new QHBoxLayout;
    line->addStretch(1);
    line->addWidget(refresh);
    column->addLayout(line);
    column->addWidget(notice());
}

} // namespace tolvane
