/*
 * Lists models in three nested levels: a group for one worker type, a view for each source within
 * it, and a card for each model. The constructors build the fixed parts, and data comes in
 * afterwards from the top: setGroup() hands each source view its entries, and setEntries() syncs
 * the cards by model id. Updates reuse the widgets that are there and touch only what differs.
 * Colours are given as functions of the theme, not as fixed values.
 */
#include "features/settings/model_providers/view/unified_model_views.h"

#include "core/i18n/tr.h"
#include "core/theme/theme_data.h"
#include "core/widgets/cards/source_badge.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/theme/theme_context.h"

#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

namespace tolvane {

namespace common = brivanta::client::common;

namespace {

// Worker types without a case of their own share the general category glyph, so a type added to
// the enum still gets an icon.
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

// The label is translated at the time of the call, while the colour stays a function of the theme.
// Unspecified, and values outside the enum, leave the switch and get the neutral "unknown" look.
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

// A radius of 4 on the 8 by 8 box the card gives it makes the dot a full circle.
TintedBox::LookFn dotLook(bool available)
{
    return [available](const ThemeData& t) {
        return TintedBox::Look{available ? statusVisualOf(t).success : statusVisualOf(t).neutral, {}, 4};
    };
}

// Leaves a label alone when it already shows the text, so setters can be called with unchanged
// data. The overload below does the same for ElidedLabel.
void setTextIfOther(QLabel* label, const QString& text)
{
    if (label->text() != text) {
        label->setText(text);
    }
}

void setTextIfOther(ElidedLabel* label, const QString& text)
{
    if (label->text() != text) {
        label->setText(text);
    }
}

// Clears the margins only; the spacing stays at the style's default, which separates the parts
// stacked in these views.
QVBoxLayout* plainColumn(QWidget* widget)
{
    auto* column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    return column;
}

} // namespace

// Returns the box and its label separately, so a caller can keep just what it needs: the default
// chip keeps the box to show or hide it, the counters keep the label to change its text.
UnifiedCountChip unifiedCountChip(const QString& text)
{
    auto* chip = new TintedBox([](const ThemeData& t) {
        return TintedBox::Look{t.colorScheme.secondaryContainer, {}, 10};
    });
    auto* row = rowLayout(chip, {8, 1, 8, 1});
    QLabel* label = themedLabel(text, styleLook(&TextTheme::labelSmall, [](const ThemeData& t) {
        return t.colorScheme.onSecondaryContainer;
    }));
    row->addWidget(label);
    return {chip, label};
}

UnifiedModelCard::UnifiedModelCard(const UnifiedModelEntry& entry, QWidget* parent) : QWidget(parent)
{
    // The object name is set once and setEntry() does not renew it. That holds as long as a card
    // is only given entries with the same model id, which keying the cards by that id ensures.
    setObjectName(QStringLiteral("unified_model_") + entry.modelId);
    auto* outer = plainColumn(this);
    auto* card = new TintedBox([](const ThemeData& t) {
        return TintedBox::Look{t.colorScheme.surfaceContainerLow, {t.colorScheme.outlineVariant, 1}, 10};
    });
    outer->addWidget(card);
    auto* row = rowLayout(card, {12, 8, 12, 8});
    auto* text = columnLayout(2);
    auto* first = rowLayout(4);
    star_ = glyphLabel(QStringLiteral("star"), 14, [](const ThemeData& t) { return t.colorScheme.primary; });
    first->addWidget(star_);
    name_ = themedElidedLabel(QString(), 1, sizeLook(13, QFont::Bold, onSurface()));
    first->addWidget(name_, 1);
    defaultChip_ = unifiedCountChip(tolvane::tr(QStringLiteral("common.default"), QStringLiteral("默认"))).box;
    first->addWidget(defaultChip_);
    text->addLayout(first);
    modelId_ = themedElidedLabel(QString(), 1, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    text->addWidget(modelId_);
    runtime_ = themedElidedLabel(QString(), 1, styleLook(&TextTheme::labelSmall, onSurfaceVariant()));
    text->addWidget(runtime_);
    row->addLayout(text, 1);
    badge_ = new SourceBadge(entry.processingBoundary);
    row->addWidget(badge_);
    dot_ = new TintedBox(dotLook(entry.available));
    dot_->setFixedSize(8, 8);
    row->addWidget(dot_);
    // The labels above start empty; this call fills them, so a new card and an updated one take
    // the same path.
    setEntry(entry);
}

void UnifiedModelCard::setEntry(const UnifiedModelEntry& entry)
{
    // The star and the chip mark the same fact and must be switched together.
    star_->setVisible(entry.isDefault);
    setTextIfOther(name_, entry.displayName);
    defaultChip_->setVisible(entry.isDefault);
    setTextIfOther(modelId_, entry.modelId);
    runtime_->setVisible(entry.embeddingRuntime.has_value());
    // The runtime is read only when it is present. A model without one gets an empty text as well
    // as a hidden line, so no earlier runtime lingers in the label.
    setTextIfOther(runtime_, entry.embeddingRuntime ? embeddingRuntimeLabel(*entry.embeddingRuntime) : QString());
    badge_->setBoundary(entry.processingBoundary);
    // The availability last shown is kept as a property on the dot itself, and the look is
    // replaced only when the new value differs from it.
    if (dot_->property("available") != QVariant(entry.available)) {
        dot_->setProperty("available", entry.available);
        dot_->setLook(dotLook(entry.available));
    }
}

// The model id is the key, so an entry that comes back with a new name or availability updates its
// card through setEntry() instead of getting a new one.
UnifiedSourceView::UnifiedSourceView(ModelSource source, QWidget* parent)
    : QWidget(parent),
      cards_(std::make_unique<KeyedWidgets<UnifiedModelEntry, UnifiedModelCard>>(KeyedWidgets<UnifiedModelEntry, UnifiedModelCard>::Parts{
          .keyOf = [](const UnifiedModelEntry& entry) { return entry.modelId; },
          .make = [](const UnifiedModelEntry& entry) { return new UnifiedModelCard(entry); },
          .update = [](UnifiedModelCard* card, const UnifiedModelEntry& entry) { card->setEntry(entry); }}))
{
    auto* column = plainColumn(this);
    const SourceLook look = sourceLook(source);
    auto* head = rowLayout({8, 0, 0, 0});
    head->addWidget(glyphLabel(look.glyph, 14, look.color));
    head->addWidget(themedLabel(look.label, styleLook(&TextTheme::labelMedium, look.color)));
    const UnifiedCountChip count = unifiedCountChip(QString());
    count_ = count.text;
    head->addWidget(count.box);
    head->addStretch(1);
    column->addLayout(head);
    // The cards have a widget and column of their own, so placing them in order does not have to
    // allow for the heading above.
    auto* cards = new QWidget;
    cardColumn_ = plainColumn(cards);
    column->addWidget(cards);
}

UnifiedSourceView::~UnifiedSourceView() = default;

void UnifiedSourceView::setEntries(const QList<UnifiedModelEntry>& entries)
{
    // A source without entries disappears with its heading. The sync below still runs on the empty
    // list, so the cards follow the data and not just the visibility.
    setVisible(!entries.isEmpty());
    setTextIfOther(count_, QString::number(entries.size()));
    placeInOrder(cardColumn_, cards_->sync(entries));
}

UnifiedWorkerGroupView::UnifiedWorkerGroupView(common::WorkerType workerType, QWidget* parent) : QWidget(parent)
{
    auto* column = plainColumn(this);
    auto primary = [](const ThemeData& t) { return t.colorScheme.primary; };
    auto* head = new QHBoxLayout;
    head->addWidget(glyphLabel(workerGlyph(workerType), 18, primary));
    head->addWidget(themedLabel(unifiedWorkerTypeLabel(workerType), styleLook(&TextTheme::titleSmall, primary)));
    const UnifiedCountChip count = unifiedCountChip(QString());
    count_ = count.text;
    head->addWidget(count.box);
    head->addStretch(1);
    column->addLayout(head);
    // The sources are created once in this order, which is the order on screen whatever order a
    // group lists them in. They start hidden, since there are no entries until setGroup().
    for (const ModelSource source : {ModelSource::local, ModelSource::lan, ModelSource::cloud}) {
        auto* view = new UnifiedSourceView(source);
        view->setVisible(false);
        column->addWidget(view);
        sources_.emplace_back(source, view);
    }
}

void UnifiedWorkerGroupView::setGroup(const UnifiedWorkerGroup& group)
{
    setTextIfOther(count_, tolvane::tr(QStringLiteral("settings.ai.unified.model_count"), QStringLiteral("{count} 个模型"),
        {{QStringLiteral("count"), group.count()}}));
    // Goes through the views and not through the group's sources, so a source missing from the new
    // group is given an empty list. If a group had local and cloud models and now has cloud only,
    // the local view is emptied and hidden instead of keeping its old cards.
    for (const auto& [source, view] : sources_) {
        const auto found = std::find_if(group.sources.begin(), group.sources.end(), [source](const auto& s) { return s.first == source; });
        view->setEntries(found == group.sources.end() ? QList<UnifiedModelEntry>{} : found->second);
    }
}

} // namespace tolvane
