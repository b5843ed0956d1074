/*
 * Builds the card's row once in the constructor, with each changing text bound to a closure that
 * reads the stored item. Setting a new item replaces that copy and emits the change signal, on
 * which the bindings read it again, so no widget is rebuilt.
 */
#include "features/classifier_manager/presentation/pages/classifier_management/review_item_tile.h"

#include "features/classifier_manager/presentation/widgets/classifier_texts.h"

#include "core/i18n/tr_literal.h"
#include "core/theme/theme_data.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// A glyph and a line of data, the line bound to `text`.
QWidget* smallMeta(const QString& glyph, const Follow& follow, std::function<QString()> text)
{
    auto* meta = new QWidget;
    auto* row = rowLayout(meta, {0, 0, 0, 0}, 4);
    row->addWidget(glyphLabel(glyph, 14, onSurfaceVariant()));
    QLabel* label = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    bindText(label, follow, std::move(text));
    row->addWidget(label);
    return meta;
}

} // namespace

// The press handler reads item_ when pressed, not when built, so a tile that was set again hands
// over its latest item.
ReviewItemTile::ReviewItemTile(std::function<void(const ReviewItem&)> open, QWidget* parent)
    : TappableCard([this, open = std::move(open)] { open(item_); }, parent)
{
    const Follow follow(this, &ReviewItemTile::changed);
    auto* row = rowLayout(this, {16, 12, 12, 12}, 12);
    row->addWidget(glyphLabel(QStringLiteral("rate_review"), 24,
        [](const ThemeData& theme) { return theme.colorScheme.primary; }));
    auto* column = columnLayout(4);
    ElidedLabel* heading = themedElidedLabel(QString(), 1, styleLook(&TextTheme::titleSmall, onSurface()));
    // An item whose labels give no text shows its review id instead, so the heading is not left
    // blank.
    bindText(heading, follow, [this] { return item_.labelDisplay().isEmpty() ? item_.reviewId : item_.labelDisplay(); });
    column->addWidget(heading);
    auto* metas = new QWidget;
    auto* flow = new FlowLayout(12, 4, metas);
    flow->addWidget(smallMeta(QStringLiteral("person"), follow, [this] { return item_.submitterName; }));
    flow->addWidget(smallMeta(QStringLiteral("memory"), follow, [this] { return item_.embeddingModel.displayLabel(); }));
    // The wording is looked up inside the closure, so each new reading takes both the current
    // language and the current count.
    flow->addWidget(smallMeta(QStringLiteral("text_snippet"), follow,
        [this] { return t("classifier.sampleCount", "{count} 条示例", {{QStringLiteral("count"), item_.sampleTexts.size()}}); }));
    column->addWidget(metas);
    row->addLayout(column, 1);
    row->addWidget(glyphLabel(QStringLiteral("chevron_right"), 20, onSurfaceVariant()));
}

void ReviewItemTile::setItem(const ReviewItem& item)
{
    // Store the item before emitting: the bound closures read item_, and the other order would
    // show the previous item.
    item_ = item;
    setObjectName(QStringLiteral("review_item_tile_") + item_.reviewId);
    emit changed();
}

} // namespace tolvane
