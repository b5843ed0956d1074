/*
 * Turns up to three optional replies into one view: a header with a copy button, a row of counts,
 * metadata chips and a section per reply. A null reply counts as 0 and gets no section, while a
 * reply that arrived without entities or relations gets a section saying so. The counts cover the
 * whole reply, but the sentence and triple lists stop after the first few. The replies are read
 * while the view is built and no pointer to them is kept, so a new result needs a new view.
 */
#include "features/analysis_console/presentation/debug/results/spacy_extraction_result.h"

#include "features/analysis_console/data/debug_result_figures.h"
#include "features/analysis_console/presentation/debug/results/debug_result_parts.h"

#include "core/i18n/tr_literal.h"
#include "core/labels/format_utils.h"
#include "core/theme/status_visual_theme.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/semantic_color_of.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace pa = brivanta::client::plugins::analysis;

namespace {

// Adds 12 above a section. With the column's own spacing of 8 this leaves 20 between a section and
// what stands before it, while the chip rows stay 8 apart.
QWidget* spaced(QWidget* section)
{
    auto* holder = new QWidget;
    auto* column = columnLayout(holder, {0, 12, 0, 0});
    column->addWidget(section);
    return holder;
}

// Entities and keywords are handled separately: the notice depends on the entities alone, so it
// can stand above a row of keyword chips. Missing keywords get no notice.
QWidget* entitiesSection(const pa::TokenizeResponse& reply)
{
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0}, 8);
    if (reply.entities_size() > 0) {
        QList<QWidget*> chips;
        for (const pa::Entity& entity : reply.entities()) {
            // The type stands in for an empty label. An entity with the text "Berlin", no label,
            // the type "GPE" and a score of 0.873 becomes "Berlin [GPE] 0.87".
            const QString label = entity.label().empty() ? QString::fromStdString(entity.type()) : QString::fromStdString(entity.label());
            QString text = QString::fromStdString(entity.text()) + QStringLiteral(" [") + label + QStringLiteral("] ");
            // A score of zero or less is left out instead of being shown as a figure. Keywords
            // further down show their score whatever it is.
            if (entity.score() > 0)
                text += formatFixed(entity.score(), 2);
            chips.append(compactChip(text));
        }
        column->addWidget(chipRow(chips));
    } else {
        column->addWidget(themedLabel(t("analysis.debug.spacy.no_entities", "未返回实体"),
            sizeLook(13, 400, semanticColorOf(&SemanticColors::textSecondary)), QStringLiteral("analysis_spacy_no_entities")));
    }
    if (reply.keywords_size() > 0) {
        QList<QWidget*> chips;
        for (const pa::Keyword& keyword : reply.keywords())
            chips.append(compactChip(QString::fromStdString(keyword.text()) + QLatin1Char(' ') + formatFixed(keyword.score(), 3)));
        column->addWidget(chipRow(chips));
    }
    return resultSection(QStringLiteral("sell"), t("analysis.debug.spacy.entities_keywords", "实体 / 关键词"), content);
}

// Lists at most three sentences, so a parse of ten shows three rows while the count chip says 10.
// A parse without sentences leaves just the section header.
QWidget* dependencySection(const pa::DependencyParseResult& result)
{
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0}, 8);
    for (int i = 0; i < std::min(3, result.sentences_size()); ++i) {
        const pa::DependencySentence& sentence = result.sentences(i);
        column->addWidget(themedLabel(QStringLiteral("%1: %2  (%3 tokens)")
                                          .arg(sentence.sentence_index())
                                          .arg(QString::fromStdString(sentence.text()))
                                          .arg(sentence.tokens_size()),
            sizeLook(13, 400, onSurface()), QStringLiteral("analysis_spacy_sentence")));
    }
    return resultSection(QStringLiteral("linear_scale"), t("analysis.debug.spacy.dependencies", "依存句法"), content);
}

// Lists at most six triples in the order of the reply, without sorting by confidence. The loop
// does not run for an empty reply, which leaves the notice as the only content.
QWidget* relationsSection(const pa::ExtractRelationsResponse& reply)
{
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0}, 6);
    if (reply.triples_size() == 0) {
        column->addWidget(themedLabel(t("analysis.debug.spacy.no_relations", "未抽取到关系"),
            sizeLook(13, 400, semanticColorOf(&SemanticColors::textSecondary)), QStringLiteral("analysis_spacy_no_relations")));
    }
    for (int i = 0; i < std::min(6, reply.triples_size()); ++i) {
        const pa::KgRelationTriple& triple = reply.triples(i);
        auto* row = new QHBoxLayout;
        row->addWidget(themedLabel(QString::fromStdString(triple.subject().label()) + QStringLiteral("  ->  ")
                                       + shownPredicate(QString::fromStdString(triple.predicate())) + QStringLiteral("  ->  ")
                                       + QString::fromStdString(triple.object().label()),
                           sizeLook(13, 400, onSurface()), QStringLiteral("analysis_spacy_triple")),
            1);
        row->addWidget(themedLabel(formatFixed(triple.confidence(), 2),
            sizeLook(12, 400, [](const ThemeData& theme) { return statusVisualOf(theme).neutral; })));
        column->addLayout(row);
    }
    return resultSection(QStringLiteral("account_tree"), t("analysis.debug.spacy.relation_triples", "关系三元组"), content);
}

QString metadataLabel(SpacyMetadataKind kind)
{
    switch (kind) {
    case SpacyMetadataKind::relationFingerprint:
        return t("analysis.debug.spacy.relation_asset_fingerprint", "关系资产指纹");
    case SpacyMetadataKind::dependencyFingerprint:
        return t("analysis.debug.spacy.dependency_asset_fingerprint", "依存资产指纹");
    case SpacyMetadataKind::modelProfile:
        // Leaves the switch for the return below, which also serves any kind without a case of its
        // own. A new kind would therefore carry the model profile label until it gets a case.
        break;
    }
    return t("analysis.debug.spacy.model_profile", "模型配置");
}

} // namespace

// Each of the three replies may be null. The copy handler is moved into the connection and lasts
// as long as the view, so what it captures must live that long too.
QWidget* spacyExtractionResult(const pa::TokenizeResponse* entities, const pa::ParseDependenciesResponse* dependencies,
    const pa::ExtractRelationsResponse* relations, std::function<void()> onCopy)
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("analysis_spacy_result"));
    auto* column = columnLayout(view, {0, 0, 0, 0}, 8);
    auto* header = rowLayout(8);
    header->addWidget(glyphLabel(QStringLiteral("analytics"), 18, [](const ThemeData& theme) { return theme.colorScheme.primary; }));
    header->addWidget(themedLabel(t("analysis.debug.spacy.result_title", "抽取结果"), sizeLook(14, 700, onSurface())), 1);
    auto* copy = appIconButton(IconButtonVariant::standard, QStringLiteral("content_copy"),
        t("analysis.debug.spacy.copy_raw_json", "复制原始 JSON"), QStringLiteral("analysis_spacy_result_copy"));
    QObject::connect(copy, &QToolButton::clicked, view, std::move(onCopy));
    header->addWidget(copy);
    column->addLayout(header);

    // The parse is chosen from the dependency and the relation reply and may be null. The sentence
    // count and the dependency section both use this one result, so they cannot disagree.
    const pa::DependencyParseResult* parse = shownDependencyResult(dependencies, relations);
    column->addWidget(chipRow({statChip(t("analysis.debug.spacy.entities", "实体"), QString::number(entities ? entities->entities_size() : 0), 0.14),
        statChip(t("analysis.debug.spacy.keywords", "关键词"), QString::number(entities ? entities->keywords_size() : 0), 0.14),
        statChip(t("analysis.debug.spacy.sentences", "句子"), QString::number(parse ? parse->sentences_size() : 0), 0.14),
        statChip(t("analysis.debug.spacy.relations", "关系"), QString::number(relations ? relations->triples_size() : 0), 0.14)}));
    const QList<SpacyMetadataChip> metadata = spacyMetadataChips(dependencies, relations);
    // With no metadata the row is left out altogether, because an empty row would still add the
    // column's spacing.
    if (!metadata.isEmpty()) {
        QList<QWidget*> chips;
        for (const SpacyMetadataChip& chip : metadata) {
            QWidget* shown = statChip(metadataLabel(chip.kind), chip.value, 0.14, chip.tooltip);
            // Replaces the name given by statChip, so that these chips can be told from the four
            // counts above.
            shown->setObjectName(QStringLiteral("analysis_spacy_metadata_chip"));
            chips.append(shown);
        }
        column->addWidget(chipRow(chips));
    }
    if (entities)
        column->addWidget(spaced(entitiesSection(*entities)));
    // Tests the chosen parse and not the dependencies argument, so the section follows the same
    // source as the count.
    if (parse)
        column->addWidget(spaced(dependencySection(*parse)));
    if (relations)
        column->addWidget(spaced(relationsSection(*relations)));
    return view;
}

} // namespace tolvane
