/*
 * Shows a fixed description of the rerank worker and the models found in its runtime status. The
 * status provider is the only source of data: a change calls rebuild(), which empties body_ and
 * lets whenShimmer build one view for loading, failure or data. The refresh button takes the same
 * path, since refresh() only invalidates the provider and the listener does the redrawing. Widgets
 * below body_ live no longer than one rebuild, so no pointer to them may be kept in the class.
 */
#include "features/plugin_settings/rerank/rerank_config_tab.h"

#include "features/plugin_settings/frame/settings_card.h"
#include "features/plugins/state/plugin_providers.h"

#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/startup/root/when_shimmer.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/feedback/shimmer.h"
#include "core/widgets/theme/theme_surface.h"
#include "core/widgets/cards/tinted_box.h"

#include "brivanta/client/common/common.pb.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace pc = brivanta::client::plugins::common;

namespace {

// The listener, the read and the invalidation all use this one type as the provider's argument. If
// they differed, refresh() would drop a status other than the one on screen.
constexpr WorkerType kRerank = brivanta::client::common::WORKER_TYPE_RERANK;

// A small rounded label on a tint; the tile's size chip, "current" chip and tags.
QWidget* pill(const QString& text, int weight, ColorFn textColor, ColorFn fill, const QString& key)
{
    // The key becomes the box's object name, and the label inside gets the same name with "_text"
    // added: "rerank_model_tag" holds "rerank_model_tag_text". Tiles repeat these names, so a
    // lookup by name can match several widgets.
    auto* box = new TintedBox(std::move(fill), 4);
    box->setObjectName(key);
    auto* row = rowLayout(box, {6, 2, 6, 2});
    row->addWidget(themedLabel(text, sizeLook(10, weight, std::move(textColor)), key + QStringLiteral("_text")));
    // Fixed in both directions, so the chip keeps the size of its text and the row gives spare
    // room to its neighbours.
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return box;
}

// Takes translation keys, not finished text; both are translated here. The glyph is aligned to the
// top so that it stays beside the title when the description needs more height.
void addInformationItem(QVBoxLayout* column, const QString& glyph, const QString& titleKey, const QString& descriptionKey)
{
    auto* row = rowLayout(12);
    row->addWidget(glyphLabel(glyph, 20, schemeColorOf(&ColorScheme::secondary)), 0, Qt::AlignTop);
    auto* texts = columnLayout(2);
    texts->addWidget(themedLabel(tolvane::tr(titleKey), sizeLook(13, 600, onSurface()), QStringLiteral("rerank_info_title")));
    texts->addWidget(themedLabel(tolvane::tr(descriptionKey), sizeLook(12, 400, hintColor()),
        QStringLiteral("rerank_info_description")));
    row->addLayout(texts, 1);
    column->addLayout(row);
}

// Independent of the status: the three items describe the kind of plug-in, so they appear even
// when no worker is running. It is built only in the data view, not while loading or after an
// error.
QWidget* instructionCard()
{
    auto* card = new SettingsCard(QStringLiteral("rerank_config_instructions"));
    card->addHeader(QStringLiteral("tune"), tolvane::tr(QStringLiteral("plugin_manager.rerank.config")));
    card->addDivider();
    addInformationItem(card->column(), QStringLiteral("auto_awesome"), QStringLiteral("plugin_manager.rerank.instruction_aware"),
        QStringLiteral("plugin_manager.rerank.instruction_aware_desc"));
    addInformationItem(card->column(), QStringLiteral("translate"), QStringLiteral("plugin_manager.rerank.multilingual_support"),
        QStringLiteral("plugin_manager.rerank.multilingual_support_desc"));
    addInformationItem(card->column(), QStringLiteral("memory"), QStringLiteral("plugin_manager.rerank.inference_backend"),
        QStringLiteral("plugin_manager.rerank.inference_backend_desc"));
    return card;
}

// Reads two halves of the snapshot: the definition supplies the name, size, description and tags,
// while the runtime half only decides whether the "current" chip appears. Optional texts are
// tested first, because an empty one would leave a bare chip or a blank line.
QWidget* modelTile(const pc::ModelSnapshot& snapshot)
{
    const pc::ModelDescriptor& model = snapshot.definition();
    auto* tile = new QWidget;
    tile->setObjectName(QStringLiteral("rerank_model_tile"));
    auto* row = rowLayout(tile, {0, 4, 0, 4}, 12);
    if (!model.parameter_size_label().empty()) {
        row->addWidget(pill(QString::fromStdString(model.parameter_size_label()), 700,
                           [](const ThemeData& t) { return t.colorScheme.primary; },
                           [](const ThemeData& t) {
                               // Works on a copy, so the theme's own primary colour stays opaque.
                               // At alpha 0.1 the fill is a faint wash behind text in the full
                               // colour.
                               QColor tint = t.colorScheme.primary;
                               tint.setAlphaF(0.1);
                               return tint;
                           },
                           QStringLiteral("rerank_model_size")),
            0, Qt::AlignTop);
    }
    auto* texts = columnLayout(4);
    auto* titleRow = rowLayout(8);
    // The stretch gives the name the width left over by the chip, and the label is limited to one
    // line, so a long name is cut short and does not push the "current" chip out of the row.
    titleRow->addWidget(themedElidedLabel(QString::fromStdString(model.display_name()), 1, sizeLook(14, 600, onSurface()),
                            QStringLiteral("rerank_model_name")),
        1);
    if (snapshot.runtime().is_active()) {
        titleRow->addWidget(pill(tolvane::tr(QStringLiteral("plugin_manager.current")), 500,
            [](const ThemeData& t) { return statusVisualOf(t).success; },
            [](const ThemeData& t) { return statusVisualOf(t).successSurface; }, QStringLiteral("rerank_model_current")));
    }
    texts->addLayout(titleRow);
    if (!model.description().empty()) {
        texts->addWidget(themedLabel(QString::fromStdString(model.description()), sizeLook(12, 400, hintColor()),
            QStringLiteral("rerank_model_description")));
    }
    // The precision and quantization are always named, also when unspecified, so that a worker
    // that reports nothing is told apart from one that reports the defaults.
    QStringList tags{QString::fromStdString(pc::ModelPrecision_Name(model.precision())),
        QString::fromStdString(pc::ModelQuantization_Name(model.quantization()))};
    // A repeated enum field in protobuf yields plain ints, hence the cast before the name lookup.
    // The tags keep the reported order after precision and quantization: a model with two devices
    // gets four tags.
    for (int device : model.supported_devices()) {
        tags << QString::fromStdString(pc::ModelDevice_Name(static_cast<pc::ModelDevice>(device)));
    }
    auto* tagBox = new QWidget;
    auto* flow = new FlowLayout(6, 4, tagBox);
    for (const QString& tag : tags) {
        flow->addWidget(pill(tag, 400, [](const ThemeData& t) { return statusVisualOf(t).neutral; },
            [](const ThemeData& t) { return statusVisualOf(t).neutralSurface; }, QStringLiteral("rerank_model_tag")));
    }
    texts->addWidget(tagBox);
    row->addLayout(texts, 1);
    return tile;
}

// Used inside the models card for both cases without tiles. The caller passes a translation key,
// and the object name is the same for each, so only the text tells them apart.
QWidget* modelsHint(const QString& key)
{
    auto* label = themedLabel(tolvane::tr(key), sizeLook(12, 400, hintColor()), QStringLiteral("rerank_models_hint"));
    label->setAlignment(Qt::AlignCenter);
    label->setContentsMargins(16, 16, 16, 16);
    return label;
}

} // namespace

RerankConfigTab::RerankConfigTab(ProviderContainer& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("rerank_config_tab"));
    fillWithThemeSurface(this);
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    // The holder stays for the life of the tab, while the contents of its layout are replaced on
    // each rebuild. The outer layout is thus never touched after construction.
    auto* holder = new QWidget;
    body_ = columnLayout(holder, {0, 0, 0, 0});
    outer->addWidget(holder, 1);
    // Must follow the creation of body_, which rebuild() writes to. The direct call afterwards
    // draws the present state at once, without waiting for the first change.
    statusWatch_ = scope_.listen(pluginRuntimeStatusByWorkerTypeProvider(kRerank), this, [this] { rebuild(); });
    rebuild();
}

// Draws nothing itself. The tab changes when the provider reports its new state to the listener
// set up in the constructor.
void RerankConfigTab::refresh()
{
    scope_.invalidate(pluginRuntimeStatusByWorkerTypeProvider(kRerank));
}

void RerankConfigTab::rebuild()
{
    // The old view goes before the new one is added; otherwise each status change would stack
    // another view in the tab. Scroll position is lost with it, because the scroll area is rebuilt
    // too.
    clearLayout(body_);
    const auto& state = scope_.read(pluginRuntimeStatusByWorkerTypeProvider(kRerank)).state();
    // The three builders cover data, failure and loading in that order, and one widget comes back
    // for the current state. Data can itself be an empty optional, which is a successful answer
    // and so reaches the first builder, not the error one.
    QWidget* view = whenShimmer<std::optional<PluginRuntimeStatus>>(
        state,
        [this](const std::optional<PluginRuntimeStatus>& status) -> QWidget* {
            auto* scroll = framelessScrollArea();
            auto* content = new QWidget;
            fillWithThemeSurface(content);
            auto* column = columnLayout(content, {16, 16, 16, 16}, 16);
            column->addWidget(instructionCard());

            auto* models = new SettingsCard(QStringLiteral("rerank_config_models"));
            auto* header = rowLayout(8);
            header->addWidget(glyphLabel(QStringLiteral("model_training"), 20,
                [](const ThemeData& theme) { return theme.colorScheme.primary; }));
            header->addWidget(themedElidedLabel(tolvane::tr(QStringLiteral("plugin_manager.rerank.model_list")), 1,
                                  styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600),
                                  QStringLiteral("rerank_models_title")),
                1);
            auto* reload = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
                tolvane::tr(QStringLiteral("common.refresh")), QStringLiteral("rerank_config_refresh"));
            // Queued: the rebuild that the invalidation starts deletes this button.
            connect(reload, &QToolButton::clicked, this,
                [this] { QMetaObject::invokeMethod(this, [this] { refresh(); }, Qt::QueuedConnection); });
            header->addWidget(reload);
            models->column()->addLayout(header);
            models->addDivider();
            // Two kinds of absence are told apart: no status at all reads as a plug-in that is not
            // running, whereas a status with an empty list means a worker that answered but named
            // no models. The null test has to come first, since the next branch dereferences the
            // status.
            if (!status) {
                models->column()->addWidget(modelsHint(QStringLiteral("plugin_manager.rerank.plugin_not_running")));
            } else if (status->models.empty()) {
                models->column()->addWidget(modelsHint(QStringLiteral("plugin_manager.rerank.no_reported_models")));
            } else {
                for (const pc::ModelSnapshot& snapshot : status->models) {
                    models->column()->addWidget(modelTile(snapshot));
                }
            }
            column->addWidget(models);
            // Takes up the spare height, so the cards stay at the top when they are shorter than
            // the tab.
            column->addStretch(1);
            scroll->setWidget(content);
            return scroll;
        },
        [](const std::exception_ptr& error, const QString&) -> QWidget* {
            // The message goes through publicErrorMessage, and the builder's second argument is
            // left unused. The stretches above and below centre the glyph and text vertically.
            auto* box = new QWidget;
            box->setObjectName(QStringLiteral("rerank_config_error"));
            auto* column = new QVBoxLayout(box);
            column->addStretch(1);
            column->addWidget(glyphLabel(QStringLiteral("error_outline"), 48,
                                  [](const ThemeData& t) { return statusVisualOf(t).error; }),
                0, Qt::AlignCenter);
            auto* text = themedLabel(publicErrorMessage(error), sizeLook(12, 400, onSurface()),
                QStringLiteral("rerank_config_error_text"));
            text->setAlignment(Qt::AlignCenter);
            column->addWidget(text);
            column->addStretch(1);
            return box;
        },
        [] { return new ShimmerListTile(40, 160, 240); }, 3);
    body_->addWidget(view, 1);
}

} // namespace tolvane
