#include "features/voice/presentation/cloud/cloud_voice_selection_card.h"

#include "features/voice/state/cloud/voice_cloud_selection_controller.h"
#include "features/voice/state/voice_model_directory_notifier.h"
#include "features/voice/state/voice_providers.h"

#include "core/i18n/tr_literal.h"
#include "core/log/tagged_logger.h"
#include "core/state/provider_container.h"
#include "core/widgets/text/accessible_marks.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/input/combo_entries.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/workspace/capability_routing_scope_provider.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("CloudVoiceSelectionCard"));
    return log;
}

// A drop-down's entries, with the full text of each candidate as its tip.
struct CandidateEntries {
    QList<ComboEntry> entries;
    QStringList tips;
    bool operator==(const CandidateEntries&) const = default;
};

void setCandidateEntries(QComboBox* combo, const CandidateEntries& offered)
{
    setComboEntries(combo, offered.entries);
    for (int i = 0; i < offered.tips.size(); ++i) {
        combo->setItemData(i, offered.tips[i].isEmpty() ? QVariant() : QVariant(offered.tips[i]), Qt::ToolTipRole);
    }
}

// The first candidate of `providerId`, none when it is not listed.
std::optional<RoutingCandidate> candidateOf(const QList<RoutingCandidate>& candidates, const QString& providerId)
{
    const auto found = std::find_if(candidates.cbegin(), candidates.cend(),
        [&](const RoutingCandidate& candidate) { return candidate.providerId == providerId; });
    return found == candidates.cend() ? std::nullopt : std::optional<RoutingCandidate>(*found);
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

    auto* choices = new QWidget;
    auto* lines = columnLayout(choices, {0, 4, 0, 0}, 8);
    const auto listed = [this]() -> const VoiceModelDirectory* { return scope_.read(voiceModelDirectoryProvider).state().valueOrNull(); };
    const auto selection = [this]() -> const VoiceCloudSelection& { return scope_.read(voiceCloudSelectionProvider).state(); };

    QComboBox* mode = choiceBox("voice_cloud_selection", t("voice.cloud.selection_title", "语音助手的音频方式"),
        [] { return t("voice.cloud.local", "本机组合语音（ASR / Agent / TTS）"); },
        [listed] { return listed() ? listed()->cloud : QList<RoutingCandidate>{}; },
        [selection] { return selection().cloudTarget ? selection().cloudTarget->providerId : QString(); },
        [] { return t("voice.cloud.selection_unavailable", "原云端目标已不可用，请重新选择"); });
    connect(mode, &QComboBox::activated, this, [this, mode, listed](int index) {
        const QString providerId = mode->itemData(index).toString();
        choose([this, providerId, listed] {
            VoiceCloudSelectionController& choice = scope_.read(voiceCloudSelectionProvider);
            if (providerId.isEmpty()) {
                choice.selectLocal();
                return;
            }
            const std::optional<RoutingCandidate> found = candidateOf(listed() ? listed()->cloud : QList<RoutingCandidate>{}, providerId);
            const std::optional<CapabilityRoutingScope> routing = scope_.read(capabilityRoutingScopeProvider);
            if (found && routing) {
                choice.selectCloud(*routing, *found);
            }
        });
    });
    lines->addWidget(mode);

    auto* llmColumn = new QWidget;
    auto* llmLayout = columnLayout(llmColumn, {0, 4, 0, 0}, 4);
    const QString llmLabel = t("voice.cloud.local_model", "本机组合链的 LLM 模型");
    llmLayout->addWidget(themedLabel(llmLabel, styleLook(&TextTheme::labelLarge, onSurfaceVariant())));
    QComboBox* llm = choiceBox("voice-cloud-local-model", llmLabel,
        [] { return t("voice.cloud.local_model_choose", "请选择，或沿用当前普通项目的已验证 LLM"); },
        [listed] { return listed() ? listed()->llm : QList<RoutingCandidate>{}; },
        [selection] { return selection().localModel ? selection().localModel->providerId : QString(); },
        [] { return t("voice.cloud.selection_unavailable", "原目标已不可用，请重新选择"); });
    connect(llm, &QComboBox::activated, this, [this, llm, listed](int index) {
        const QString providerId = llm->itemData(index).toString();
        const std::optional<RoutingCandidate> found = candidateOf(listed() ? listed()->llm : QList<RoutingCandidate>{}, providerId);
        const std::optional<CapabilityRoutingScope> routing = scope_.read(capabilityRoutingScopeProvider);
        if (providerId.isEmpty() || !found || !routing) {
            // No choice: the drop-down shows the LLM chosen before.
            emit updated();
            return;
        }
        choose([this, routing, candidate = *found] { scope_.read(voiceCloudSelectionProvider).selectLLM(*routing, candidate); });
    });
    llmLayout->addWidget(llm);
    lines->addWidget(llmColumn);

    QPushButton* refresh = appButton(ButtonVariant::text, t("common.refresh", "刷新"), QStringLiteral("voice-cloud-refresh"));
    setButtonGlyph(refresh, QStringLiteral("refresh"));
    bindEnabled(refresh, follows(), [this] { return !sessionActive() && scope_.read(capabilityRoutingScopeProvider).has_value(); });
    connect(refresh, &QPushButton::clicked, this, [this] { scope_.read(voiceModelDirectoryProvider).refresh(); });
    auto* line = new QHBoxLayout;
    line->addStretch(1);
    line->addWidget(refresh);
    lines->addLayout(line);
    lines->addWidget(notices());
    column->addWidget(choices);
}

Follow CloudVoiceSelectionCard::follows() const
{
    const Follow watched{Follow(scope_, capabilityRoutingScopeProvider), Follow(scope_, voiceCloudSelectionProvider),
        Follow(scope_, voiceModelDirectoryProvider), Follow(this, &CloudVoiceSelectionCard::updated)};
    if (const std::shared_ptr<VoiceSessionController>& session = scope_.read(voiceSessionProvider)) {
        return {watched, Follow(*session)};
    }
    return watched;
}

bool CloudVoiceSelectionCard::sessionActive() const
{
    const std::shared_ptr<VoiceSessionController>& session = scope_.read(voiceSessionProvider);
    return session && session->state().snapshot;
}

bool CloudVoiceSelectionCard::editable() const
{
    const std::optional<CapabilityRoutingScope> routing = scope_.read(capabilityRoutingScopeProvider);
    const AsyncValue<VoiceModelDirectory>& directory = scope_.read(voiceModelDirectoryProvider).state();
    return !sessionActive() && routing && !directory.isLoading() && !directory.hasError() && directory.hasValue()
        && directory.value().scope == *routing;
}

void CloudVoiceSelectionCard::choose(const std::function<void()>& select)
{
    try {
        select();
    } catch (const std::exception&) {
        logger().w(QStringLiteral("语音模型选择未被接受"));
    }
    emit updated();
}

QComboBox* CloudVoiceSelectionCard::choiceBox(const char* key, const QString& label, std::function<QString()> none,
    std::function<QList<RoutingCandidate>()> candidates, std::function<QString()> chosen, std::function<QString()> unavailable)
{
    const Follow shown = follows();
    auto* combo = new QComboBox;
    combo->setObjectName(QString::fromLatin1(key));
    combo->setAccessibleName(label);
    combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    bindValue(combo, shown, [combo, none, candidates, chosen, unavailable] {
            CandidateEntries offered;
            offered.entries.append({none(), QString()});
            offered.tips.append(QString());
            for (const RoutingCandidate& candidate : candidates()) {
                const QString text = candidate.displayName + QStringLiteral(" · ") + candidate.modelId;
                offered.entries.append({combo->fontMetrics().elidedText(text, Qt::ElideRight, 420), candidate.providerId});
                offered.tips.append(text);
            }
            // A chosen provider no longer listed stays visible, greyed, until another is picked.
            const QString id = chosen();
            const bool listed = std::any_of(offered.entries.cbegin(), offered.entries.cend(),
                [&id](const ComboEntry& entry) { return entry.data == QVariant(id); });
            if (!id.isEmpty() && !listed) {
                offered.entries.append({id + QStringLiteral(" · ") + unavailable(), id, false});
                offered.tips.append(QString());
            }
            return offered;
        },
        &setCandidateEntries);
    bindValue(combo, shown, [combo, chosen] { return std::max(0, combo->findData(chosen())); }, &QComboBox::setCurrentIndex,
        &QComboBox::currentIndex);
    bindEnabled(combo, shown, [this] { return editable(); });
    return combo;
}

QWidget* CloudVoiceSelectionCard::notices()
{
    const Follow shown = follows();
    const auto directory = [this]() -> const AsyncValue<VoiceModelDirectory>& { return scope_.read(voiceModelDirectoryProvider).state(); };
    auto* column = new QWidget;
    auto* layout = columnLayout(column, {0, 0, 0, 0}, 6);
    auto* bar = new QProgressBar;
    bar->setObjectName(QStringLiteral("voice_cloud_selection_loading"));
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(4);
    bindShown(bar, shown, [directory] { return directory().isLoading(); });
    layout->addWidget(bar);
    const auto notice = [&](std::function<QString()> text) {
        QLabel* line = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
            QStringLiteral("voice_cloud_selection_notice"));
        line->setWordWrap(true);
        bindText(line, shown, text);
        bindShown(line, shown, [text] { return !text().isEmpty(); });
        layout->addWidget(line);
    };
    // What the directory's read gave, when it gave nothing to choose.
    notice([directory] {
        if (directory().isLoading()) {
            return QString();
        }
        if (directory().hasError()) {
            return t("voice.cloud.catalog_failed", "云端候选读取失败，可在模型设置完成 S2S 验证后重试。");
        }
        if (directory().hasValue() && directory().value().cloud.isEmpty()) {
            return t("voice.cloud.no_candidates", "尚无当前配置已通过 S2S 验证的云端模型。");
        }
        return QString();
    });
    notice([this] { return sessionActive() ? t("voice.cloud.selection_active", "请结束当前语音会话后再切换音频方式。") : QString(); });
    return column;
}

} // namespace tolvane
