/*
 * Sorts a flat list of models into worker types and, within each, sources, and builds the section
 * that shows them. The constructor makes the widgets once and binds them to
 * allUnifiedModelsProvider, so later changes come through the bindings. From the provider's state,
 * exactly one of four things shows: the progress ring, the failure row, the empty note or the
 * groups. Grouped models pass through groups_, which keeps one view per worker type, and are then
 * placed in groupColumn_.
 */
#include "features/settings/model_providers/view/unified_models_section.h"

#include "features/model_providers/data/provider_list_providers.h"
#include "features/settings/model_providers/view/unified_model_views.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

namespace common = brivanta::client::common;

namespace {

// The display order of the groups. A type missing here still gets its group, after these six; the
// switch in unifiedWorkerTypeLabel names the same six, so a type added to one usually belongs in
// the other.
const common::WorkerType kNamedOrder[] = {common::WORKER_TYPE_LLM, common::WORKER_TYPE_VLM, common::WORKER_TYPE_S2S,
    common::WORKER_TYPE_TEXT_EMBEDDING, common::WORKER_TYPE_IMAGE_EMBEDDING, common::WORKER_TYPE_RERANK};

// A glyph and a line beside it, for the states without models.
QWidget* noteRow(const QString& glyph, double size, QLabel* text)
{
    // Made without a parent: the caller's column takes the box in when it is added. The layout
    // must stay a QHBoxLayout, because callers cast box->layout() back to that type to append to
    // the row.
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(glyphLabel(glyph, size, onSurfaceVariant()));
    row->addWidget(text);
    return box;
}

} // namespace

int UnifiedWorkerGroup::count() const
{
    // Sums over the sources, so 2 local and 3 LAN models give 5; a group without sources gives 0.
    int total = 0;
    for (const auto& [source, entries] : sources)
        total += entries.size();
    return total;
}

std::vector<UnifiedWorkerGroup> groupModelsByWorkerType(const QList<UnifiedModelEntry>& entries)
{
    // Works in two stages: collect groups as first met, then copy them out in display order.
    // Entries of types RERANK, LLM, RERANK give seen = RERANK (2 models), LLM (1 model), and
    // ordered = LLM, RERANK.
    std::vector<UnifiedWorkerGroup> seen;
    for (const UnifiedModelEntry& entry : entries) {
        auto group = std::find_if(seen.begin(), seen.end(), [&](const auto& g) { return g.workerType == entry.workerType; });
        // insert returns an iterator to the new element, so group stays usable even when the
        // vector has moved its storage; the iterator held before the insert would not.
        if (group == seen.end())
            group = seen.insert(seen.end(), UnifiedWorkerGroup{entry.workerType, {}});
        auto source = std::find_if(group->sources.begin(), group->sources.end(),
            [&](const auto& s) { return s.first == entry.source; });
        if (source == group->sources.end())
            source = group->sources.insert(group->sources.end(), {entry.source, {}});
        // Appending keeps the models of one source in the order they came in; duplicates are not
        // merged.
        source->second.append(entry);
    }
    std::vector<UnifiedWorkerGroup> ordered;
    // A named type without models is skipped, so no empty group reaches the view.
    for (const common::WorkerType type : kNamedOrder) {
        auto found = std::find_if(seen.begin(), seen.end(), [type](const auto& g) { return g.workerType == type; });
        if (found != seen.end())
            ordered.push_back(*found);
    }
    // Second pass for the types outside kNamedOrder. The find keeps the groups already copied
    // above from being added twice.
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
    // Other types carry their protobuf enum name in the label. WorkerType_Name gives an empty
    // string for a number the enum does not know, which leaves the brackets empty.
    default:
        return tolvane::tr(QStringLiteral("settings.ai.worker.other"), QStringLiteral("其他 ({name})"),
            {{QStringLiteral("name"), QString::fromStdString(common::WorkerType_Name(type))}});
    }
}

QString embeddingRuntimeLabel(const TextEmbeddingRuntimeStatus& runtime)
{
    QStringList parts;
    // There is no default case, so a new enumerator needs its own case here or the line starts
    // without an implementation.
    switch (runtime.implementation) {
    case TextEmbeddingImplementation::builtinOnnx: parts.append(QStringLiteral("ONNX")); break;
    case TextEmbeddingImplementation::plugin: parts.append(QStringLiteral("Plugin")); break;
    case TextEmbeddingImplementation::unspecified:
        parts.append(tolvane::tr(QStringLiteral("settings.ai.unified.runtime.unknown"), QStringLiteral("未知实现")));
        break;
    }
    // Device and profile are left out when empty, so no stray separators appear. A plugin on
    // "cuda" with profile "p1", not loaded and without a fallback, reads "Plugin · CUDA · p1 ·
    // 按需加载".
    if (!runtime.device.isEmpty())
        parts.append(runtime.device.toUpper());
    if (!runtime.profileId.isEmpty())
        parts.append(runtime.profileId);
    parts.append(runtime.loaded ? tolvane::tr(QStringLiteral("settings.ai.unified.runtime.loaded"), QStringLiteral("已加载"))
                                : tolvane::tr(QStringLiteral("settings.ai.unified.runtime.on_demand"), QStringLiteral("按需加载")));
    if (!runtime.fallbackReason.isEmpty())
        parts.append(tolvane::tr(QStringLiteral("settings.ai.unified.runtime.fallback"), QStringLiteral("降级: {reason}"),
            {{QStringLiteral("reason"), runtime.fallbackReason}}));
    return joinedParts(parts, QStringLiteral(" · "));
}

// The groups are keyed by the number of their worker type. That key is unique within a list
// because groupModelsByWorkerType makes one group per type.
UnifiedModelsSection::UnifiedModelsSection(ProviderContainer& scope, QWidget* parent)
    : QWidget(parent), scope_(scope),
      groups_(std::make_unique<KeyedWidgets<UnifiedWorkerGroup, UnifiedWorkerGroupView>>(KeyedWidgets<UnifiedWorkerGroup, UnifiedWorkerGroupView>::Parts{
          .keyOf = [](const UnifiedWorkerGroup& group) { return QString::number(int(group.workerType)); },
          .make = [](const UnifiedWorkerGroup& group) {
              // A new view is filled before it is handed over; a kept one gets its new values
              // through update, by the same setGroup.
              auto* view = new UnifiedWorkerGroupView(group.workerType);
              view->setGroup(group);
              return view;
          },
          .update = [](UnifiedWorkerGroupView* view, const UnifiedWorkerGroup& group) { view->setGroup(group); }}))
{
    setObjectName(QStringLiteral("unified_models_section"));
    auto* column = columnLayout(this, {0, 8, 0, 0});
    auto primary = [](const ThemeData& t) { return t.colorScheme.primary; };
    auto* head = new QHBoxLayout;
    head->addWidget(glyphLabel(QStringLiteral("hub"), 20, primary));
    head->addWidget(themedLabel(tolvane::tr(QStringLiteral("settings.ai.unified.title"), QStringLiteral("统一模型列表")),
        styleLook(&TextTheme::titleMedium, primary)));
    head->addWidget(unifiedCountChip(tolvane::tr(QStringLiteral("settings.ai.unified.cross_source"), QStringLiteral("跨来源"))).box);
    head->addStretch(1);
    column->addLayout(head);
    QLabel* desc = themedLabel(tolvane::tr(QStringLiteral("settings.ai.unified.desc"),
                                   QStringLiteral("上方已配置的 Provider 及其模型会出现在此处，同时也包含本地插件和 LAN 节点自动发现的模型")),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    desc->setWordWrap(true);
    column->addWidget(desc);

    // The holder is replaced when invalidated, so the parts follow the provider, not an instance.
    const Follow models(scope_, allUnifiedModelsProvider);
    // Reads the state afresh on each call, as a reference kept from here would point into a holder
    // that invalidation replaces. The lambdas below copy one another by value because the bindings
    // call them after the constructor has returned.
    const auto value = [this]() -> const AsyncValue<QList<UnifiedModelEntry>>& { return scope_.read(allUnifiedModelsProvider).state(); };
    // Loading counts as the first load just while there is no value, so a reload that still has
    // its old value keeps the list on screen instead of the ring.
    const auto firstLoad = [value] { return value().isLoading() && !value().hasValue(); };
    // The first load wins over an error, so a retry without a value shows the ring. Otherwise an
    // error hides the list even if an older value is still held.
    const auto failed = [value, firstLoad] { return !firstLoad() && value().hasError(); };
    // The order of the tests matters: the inner value() is read after hasValue() has confirmed
    // there is one.
    const auto listed = [value, firstLoad, failed] { return !firstLoad() && !failed() && value().hasValue() && !value().value().isEmpty(); };

    auto* ring = new CircularProgress(18, 2, schemeColorOf(&ColorScheme::primary));
    bindShown(ring, models, firstLoad);
    column->addWidget(ring, 0, Qt::AlignHCenter);

    QWidget* failure = noteRow(QStringLiteral("cloud_off"), 16,
        themedLabel(tolvane::tr(QStringLiteral("settings.ai.unified.load_failed"), QStringLiteral("模型列表加载失败")),
            styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    QPushButton* retry = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.retry"), QStringLiteral("重试")),
        QStringLiteral("unified_models_retry"));
    // Invalidating makes the provider fetch again; the bindings follow the new state, so nothing
    // else has to be reset here.
    connect(retry, &QPushButton::clicked, this, [this] { scope_.invalidate(allUnifiedModelsProvider); });
    // The cast holds because noteRow builds a QHBoxLayout. The button goes in before the stretch,
    // which keeps note and button together at the left.
    auto* failureRow = static_cast<QHBoxLayout*>(failure->layout());
    failureRow->addWidget(retry);
    failureRow->addStretch(1);
    bindShown(failure, models, failed);
    column->addWidget(failure);

    QWidget* empty = noteRow(QStringLiteral("inventory_2"), 18,
        themedLabel(tolvane::tr(QStringLiteral("settings.ai.unified.empty"), QStringLiteral("暂无可用模型")),
            styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    static_cast<QHBoxLayout*>(empty->layout())->addStretch(1);
    // Defined as whatever the other three states leave over, so the section is not blank when a
    // list comes back with no models or the state has neither value nor error.
    bindShown(empty, models, [firstLoad, failed, listed] { return !firstLoad() && !failed() && !listed(); });
    column->addWidget(empty);

    auto* groups = new QWidget;
    groupColumn_ = new QVBoxLayout(groups);
    groupColumn_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(groups);
    // The groups of the list as it stands; none while it is not shown, so that a list loaded again
    // finds the groups it had.
    bindValue(groups, models, [value, listed] { return listed() ? groupModelsByWorkerType(value().value()) : std::vector<UnifiedWorkerGroup>{}; },
        [this](QWidget* box, const std::vector<UnifiedWorkerGroup>& shown) {
            // If three groups were shown and a reload fails, the box is hidden with its three
            // views still in it; the next list that is not empty is synced against them.
            box->setVisible(!shown.empty());
            if (!shown.empty()) {
                placeInOrder(groupColumn_, groups_->sync(QList<UnifiedWorkerGroup>(shown.begin(), shown.end())));
            }
        });
}

// Defined here, where UnifiedWorkerGroupView is a complete type; the header just forward-declares
// it, and groups_ is destroyed here.
UnifiedModelsSection::~UnifiedModelsSection() = default;

} // namespace tolvane
