#include "features/settings/model_providers/view/unified_models_section.h"

#include "features/model_providers/data/provider_list_providers.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/cards/source_badge.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

namespace common = brivanta::client::common;

namespace {

const common::WorkerType kNamedOrder[] = {common::WORKER_TYPE_LLM, common::WORKER_TYPE_VLM, common::WORKER_TYPE_S2S,
    common::WORKER_TYPE_TEXT_EMBEDDING, common::WORKER_TYPE_IMAGE_EMBEDDING, common::WORKER_TYPE_RERANK};

QString workerGlyph(common::WorkerType type)
{
    switch (type) {
    case common::WORKER_TYPE_LLM: return QStringLiteral("chat_bubble_outline");
    case common::WORKER_TYPE_VLM: return QStringLiteral("visibility");
    case common::WORKER_TYPE_S2S: return QStringLiteral("record_voice_over");
    case common::WORKER_TYPE_TEXT_EMBEDDING: return QStringLiteral("text_fields");
    case common::WORKER_TYPE_IMAGE_EMBEDDING: return QStringLiteral("image");
    case common::WORKER_TYPE_RERANK: return QStringLiteral("sort");
    default: return QStringLiteral("category");
    }
}

struct SourceLook {
    QString label;
    QString glyph;
    std::function<QColor(const ThemeData&)> color;
};

SourceLook sourceLook(ModelSource source)
{
    switch (source) {
    case ModelSource::local:
        return {tolvane::tr(QStringLiteral("settings.ai.source.local"), QStringLiteral("本地")), QStringLiteral("computer"),
            [](const ThemeData& t) { return statusVisualOf(t).success; }};
    case ModelSource::lan:
        return {tolvane::tr(QStringLiteral("settings.ai.source.lan"), QStringLiteral("LAN 节点")), QStringLiteral("lan"),
            [](const ThemeData& t) { return statusVisualOf(t).warning; }};
    case ModelSource::cloud:
        return {tolvane::tr(QStringLiteral("settings.ai.source.configured_provider"), QStringLiteral("已配置 Provider")),
            QStringLiteral("settings_suggest"), [](const ThemeData& t) { return t.colorScheme.primary; }};
    case ModelSource::unspecified: break;
    }
    return {tolvane::tr(QStringLiteral("common.unknown"), QStringLiteral("未知")), QStringLiteral("help_outline"),
        [](const ThemeData& t) { return statusVisualOf(t).neutral; }};
}

QWidget* countChip(const QString& text)
{
    auto* chip = new TintedBox([](const ThemeData& t) {
        return TintedBox::Look{t.colorScheme.secondaryContainer, {}, 10};
    });
    auto* row = rowLayout(chip, {8, 1, 8, 1});
    row->addWidget(themedLabel(text, styleLook(&TextTheme::labelSmall, [](const ThemeData& t) {
        return t.colorScheme.onSecondaryContainer;
    })));
    return chip;
}

QWidget* modelCard(const UnifiedModelEntry& entry)
{
    auto* card = new TintedBox([](const ThemeData& t) {
        return TintedBox::Look{t.colorScheme.surfaceContainerLow, {t.colorScheme.outlineVariant, 1}, 10};
    });
    card->setObjectName(QStringLiteral("unified_model_") + entry.modelId);
    auto* row = rowLayout(card, {12, 8, 12, 8});
    auto* text = columnLayout(2);
    auto* first = rowLayout(4);
    auto primary = [](const ThemeData& t) { return t.colorScheme.primary; };
    if (entry.isDefault)
        first->addWidget(glyphLabel(QStringLiteral("star"), 14, primary));
    first->addWidget(themedElidedLabel(entry.displayName, 1, sizeLook(13, QFont::Bold, onSurface())), 1);
    if (entry.isDefault)
        first->addWidget(countChip(tolvane::tr(QStringLiteral("common.default"), QStringLiteral("默认"))));
    text->addLayout(first);
    text->addWidget(themedElidedLabel(entry.modelId, 1, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    if (entry.embeddingRuntime)
        text->addWidget(themedElidedLabel(embeddingRuntimeLabel(*entry.embeddingRuntime), 1,
            styleLook(&TextTheme::labelSmall, onSurfaceVariant())));
    row->addLayout(text, 1);
    row->addWidget(new SourceBadge(entry.processingBoundary));
    const bool available = entry.available;
    auto* dot = new TintedBox([available](const ThemeData& t) {
        return TintedBox::Look{available ? statusVisualOf(t).success : statusVisualOf(t).neutral, {}, 4};
    });
    dot->setFixedSize(8, 8);
    row->addWidget(dot);
    return card;
}

} // namespace

int UnifiedWorkerGroup::count() const
{
    int total = 0;
    for (const auto& [source, entries] : sources)
        total += entries.size();
    return total;
}

std::vector<UnifiedWorkerGroup> groupModelsByWorkerType(const QList<UnifiedModelEntry>& entries)
{
    std::vector<UnifiedWorkerGroup> seen;
    for (const UnifiedModelEntry& entry : entries) {
        auto group = std::find_if(seen.begin(), seen.end(), [&](const auto& g) { return g.workerType == entry.workerType; });
        if (group == seen.end())
            group = seen.insert(seen.end(), UnifiedWorkerGroup{entry.workerType, {}});
        auto source = std::find_if(group->sources.begin(), group->sources.end(),
            [&](const auto& s) { return s.first == entry.source; });
        if (source == group->sources.end())
            source = group->sources.insert(group->sources.end(), {entry.source, {}});
        source->second.append(entry);
    }
    std::vector<UnifiedWorkerGroup> ordered;
    for (const common::WorkerType type : kNamedOrder) {
        auto found = std::find_if(seen.begin(), seen.end(), [type](const auto& g) { return g.workerType == type; });
        if (found != seen.end())
            ordered.push_back(*found);
    }
    for (const UnifiedWorkerGroup& group : seen) {
        if (std::find(std::begin(kNamedOrder), std::end(kNamedOrder), group.workerType) == std::end(kNamedOrder))
            ordered.push_back(group);
    }
    return ordered;
}

QString unifiedWorkerTypeLabel(common::WorkerType type)
{
    switch (type) {
    case common::WORKER_TYPE_LLM: return tolvane::tr(QStringLiteral("settings.ai.worker.llm"), QStringLiteral("大语言模型 (LLM)"));
    case common::WORKER_TYPE_VLM: return tolvane::tr(QStringLiteral("settings.ai.worker.vlm"), QStringLiteral("多模态模型 (VLM)"));
    case common::WORKER_TYPE_S2S: return tolvane::tr(QStringLiteral("provider.capability.realtime_s2s"), QStringLiteral("原生实时语音"));
    case common::WORKER_TYPE_TEXT_EMBEDDING:
        return tolvane::tr(QStringLiteral("settings.ai.worker.text_embedding"), QStringLiteral("文本向量化 (Embedding)"));
    case common::WORKER_TYPE_IMAGE_EMBEDDING:
        return tolvane::tr(QStringLiteral("settings.ai.worker.image_embedding"), QStringLiteral("图片向量化 (Embedding)"));
    case common::WORKER_TYPE_RERANK: return tolvane::tr(QStringLiteral("settings.ai.worker.rerank"), QStringLiteral("重排序 (Rerank)"));
    default:
        return tolvane::tr(QStringLiteral("settings.ai.worker.other"), QStringLiteral("其他 ({name})"),
            {{QStringLiteral("name"), QString::fromStdString(common::WorkerType_Name(type))}});
    }
}

QString embeddingRuntimeLabel(const TextEmbeddingRuntimeStatus& runtime)
{
    QStringList parts;
    switch (runtime.implementation) {
    case TextEmbeddingImplementation::builtinOnnx: parts.append(QStringLiteral("ONNX")); break;
    case TextEmbeddingImplementation::plugin: parts.append(QStringLiteral("Plugin")); break;
    case TextEmbeddingImplementation::unspecified: parts.append(QStringLiteral("未知实现")); break;
    }
    if (!runtime.device.isEmpty())
        parts.append(runtime.device.toUpper());
    if (!runtime.profileId.isEmpty())
        parts.append(runtime.profileId);
    parts.append(runtime.loaded ? QStringLiteral("已加载") : QStringLiteral("按需加载"));
    if (!runtime.fallbackReason.isEmpty())
        parts.append(QStringLiteral("降级: ") + runtime.fallbackReason);
    return joinedParts(parts, QStringLiteral(" · "));
}

UnifiedModelsSection::UnifiedModelsSection(ProviderContainer& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("unified_models_section"));
    auto* column = columnLayout(this, {0, 8, 0, 0});
    auto primary = [](const ThemeData& t) { return t.colorScheme.primary; };
    auto* head = new QHBoxLayout;
    head->addWidget(glyphLabel(QStringLiteral("hub"), 20, primary));
    head->addWidget(themedLabel(tolvane::tr(QStringLiteral("settings.ai.unified.title"), QStringLiteral("统一模型列表")),
        styleLook(&TextTheme::titleMedium, primary)));
    head->addWidget(countChip(tolvane::tr(QStringLiteral("settings.ai.unified.cross_source"), QStringLiteral("跨来源"))));
    head->addStretch(1);
    column->addLayout(head);
    QLabel* desc = themedLabel(tolvane::tr(QStringLiteral("settings.ai.unified.desc"),
                                   QStringLiteral("上方已配置的 Provider 及其模型会出现在此处，同时也包含本地插件和 LAN 节点自动发现的模型")),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    desc->setWordWrap(true);
    column->addWidget(desc);
    body_ = new QWidget;
    new QVBoxLayout(body_);
    body_->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(body_);
    // The holder is replaced when invalidated, so the subscription follows the provider, not an instance.
    subscription_ = scope_.listen(allUnifiedModelsProvider, this, [this] { rebuild(); });
    rebuild();
}

void UnifiedModelsSection::rebuild()
{
    auto* column = static_cast<QVBoxLayout*>(body_->layout());
    clearLayout(column);
    const AsyncValue<QList<UnifiedModelEntry>>& value = scope_.read(allUnifiedModelsProvider).state();
    if (value.isLoading() && !value.hasValue()) {
        column->addWidget(new CircularProgress(18, 2, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignHCenter);
        return;
    }
    if (value.hasError()) {
        auto* row = new QHBoxLayout;
        row->addWidget(glyphLabel(QStringLiteral("cloud_off"), 16, onSurfaceVariant()));
        row->addWidget(themedLabel(tolvane::tr(QStringLiteral("settings.ai.unified.load_failed"), QStringLiteral("模型列表加载失败")),
            styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
        QPushButton* retry = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.retry"), QStringLiteral("重试")),
            QStringLiteral("unified_models_retry"));
        connect(retry, &QPushButton::clicked, this, [this] { scope_.invalidate(allUnifiedModelsProvider); });
        row->addWidget(retry);
        row->addStretch(1);
        column->addLayout(row);
        return;
    }
    const QList<UnifiedModelEntry> entries = value.hasValue() ? value.value() : QList<UnifiedModelEntry>{};
    if (entries.isEmpty()) {
        auto* row = new QHBoxLayout;
        row->addWidget(glyphLabel(QStringLiteral("inventory_2"), 18, onSurfaceVariant()));
        row->addWidget(themedLabel(tolvane::tr(QStringLiteral("settings.ai.unified.empty"), QStringLiteral("暂无可用模型")),
            styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
        row->addStretch(1);
        column->addLayout(row);
        return;
    }
    auto primary = [](const ThemeData& t) { return t.colorScheme.primary; };
    for (const UnifiedWorkerGroup& group : groupModelsByWorkerType(entries)) {
        auto* head = new QHBoxLayout;
        head->addWidget(glyphLabel(workerGlyph(group.workerType), 18, primary));
        head->addWidget(themedLabel(unifiedWorkerTypeLabel(group.workerType), styleLook(&TextTheme::titleSmall, primary)));
        head->addWidget(countChip(tolvane::tr(QStringLiteral("settings.ai.unified.model_count"), QStringLiteral("{count} 个模型"),
            {{QStringLiteral("count"), group.count()}})));
        head->addStretch(1);
        column->addLayout(head);
        for (const ModelSource source : {ModelSource::local, ModelSource::lan, ModelSource::cloud}) {
            auto found = std::find_if(group.sources.begin(), group.sources.end(), [source](const auto& s) { return s.first == source; });
            if (found == group.sources.end())
                continue;
            const SourceLook look = sourceLook(source);
            auto* sourceHead = rowLayout({8, 0, 0, 0});
            sourceHead->addWidget(glyphLabel(look.glyph, 14, look.color));
            sourceHead->addWidget(themedLabel(look.label, styleLook(&TextTheme::labelMedium, look.color)));
            sourceHead->addWidget(countChip(QString::number(found->second.size())));
            sourceHead->addStretch(1);
            column->addLayout(sourceHead);
            for (const UnifiedModelEntry& entry : found->second)
                column->addWidget(modelCard(entry));
        }
    }
}

} // namespace tolvane
