/*
 * Builds the widgets that show which entities and relations were extracted from a file, and where
 * from. `kgEvidenceSection` makes a heading and a tile per item; each tile joins a text column,
 * optional source chips and a button column inside a shared bordered frame. Data flows one way,
 * from the evidence records into labels, and user actions go back only through the
 * `KGEvidenceActions` callbacks. The section keeps no link to the vectors, so changed evidence
 * needs a new section. Object names and the `kgFeedbackKey` property carry the record ids by which
 * single widgets can be found again.
 */
#include "features/knowledge/presentation/files/kg_evidence_section.h"

#include "features/knowledge/presentation/common/centered_notice.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr_literal.h"
#include "core/theme/semantic_colors.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/theme/theme_context.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/text/themed_text.h"
#include "core/labels/format_utils.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace tolvane {

namespace {

QString engineLabel(const QString& engine)
{
    if (engine == QLatin1String("spacy"))
        return t("kb.analysis.local_basic", "本地基础分析");
    if (engine == QLatin1String("ai"))
        return t("kb.analysis.ai_deep", "AI 深度分析");
    if (engine == QLatin1String("disabled"))
        return t("kb.analysis.disabled_label", "增强分析关闭");
    // An empty or unfamiliar engine gets this general label, so the raw engine word does not reach
    // the screen.
    return t("kb.analysis.method.unknown", "其他分析方式");
}

// The chunk an evidence was read from, in the words of the tables ("分块 3", "chunk 3").
QString chunkText(int index)
{
    return t("kb.kg.chunk", "分块 {index}", {{QStringLiteral("index"), index}});
}

// Shortens a hash for display by trimming first and then keeping 12 characters: "
// abcdef0123456789" becomes "abcdef012345". Text of 12 or fewer is kept whole, and blank text
// becomes empty, which makes `analysisSourceChipTexts` leave its chip out. The result is for
// reading, not for comparing.
QString shortFingerprint(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.size() > 12 ? trimmed.left(12) : trimmed;
}

// Returns null when there is nothing to show, so callers test the result before adding it to a
// layout.
QWidget* sourceChips(const AnalysisEvidenceSource& source)
{
    const QStringList texts = analysisSourceChipTexts(source);
    if (texts.isEmpty())
        return nullptr;
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("kb-file-kg-source-chips"));
    auto* flow = new FlowLayout(4, 4, holder);
    flow->setContentsMargins(0, 4, 0, 0);
    for (const QString& text : texts) {
        auto* chip = themedFramedLabel(text, styleLook(&TextTheme::labelSmall, onSurfaceVariant()), [](const ThemeData& theme) {
            // The colour is written with its alpha (`HexArgb`), since the plain form of `name()`
            // would drop the 0.7 and give a solid chip.
            return QStringLiteral("background: %1; border-radius: 6px; padding: 2px 6px;")
                .arg(withAlpha(theme.colorScheme.surfaceContainerHighest, 0.7).name(QColor::HexArgb));
        });
        flow->addWidget(chip);
    }
    return holder;
}

// Makes the confirm and reject buttons for one item. For an entity with id 42 the confirm button
// is named "kg-quality-feedback-confirm-entity-42" and both buttons carry the key "entity:42". The
// kind is part of both, so an entity and a relation with the same id stay apart.
QWidget* feedbackButtons(KGQualityFeedbackTargetKind kind, const QString& targetId, const KGEvidenceActions& actions)
{
    auto* holder = new QWidget;
    auto* row = rowLayout(holder, {0, 0, 0, 0}, 0);
    const QString name = kgTargetKindName(kind);
    // Read once, while the buttons are built. An absent callback counts as not submitting, so the
    // buttons start enabled.
    const bool submitting = actions.isSubmitting && actions.isSubmitting(kind, targetId);
    // The reject reason depends on the kind, while confirming sends the same reason for both.
    const QString rejectReason = kind == KGQualityFeedbackTargetKind::entity ? QStringLiteral("wrong_entity") : QStringLiteral("wrong_relation");
    const struct {
        const char* glyph;
        const char* tooltip;
        const char* key;
        double score;
        QString reason;
    } buttons[] = {
        {"thumb_up", "确认正确", "kg-quality-feedback-confirm-", 1.0, QStringLiteral("confirmed")},
        {"thumb_down", "标记不准确", "kg-quality-feedback-reject-", -1.0, rejectReason},
    };
    for (const auto& b : buttons) {
        QToolButton* button = appIconButton(IconButtonVariant::standard, QString::fromLatin1(b.glyph), QString::fromUtf8(b.tooltip),
            QString::fromLatin1(b.key) + name + QLatin1Char('-') + targetId);
        button->setIconSize(QSize(18, 18));
        // The file detail flips this as the item's feedback starts and ends.
        button->setProperty("kgFeedbackKey", name + QLatin1Char(':') + targetId);
        button->setEnabled(!submitting);
        const double score = b.score;
        const QString reason = b.reason;
        // Everything is captured by value: `actions` is only a reference here and the `buttons`
        // array ends with this function, while a click can come long after. With `holder` as the
        // context, the connection ends when the holder is destroyed.
        QObject::connect(button, &QToolButton::clicked, holder, [actions, kind, targetId, score, reason] {
            if (actions.feedback)
                actions.feedback(kind, targetId, score, reason);
        });
        row->addWidget(button);
    }
    return holder;
}

QToolButton* openChunkButton(const QString& key, int chunkIndex, const KGEvidenceActions& actions, QWidget* owner)
{
    QToolButton* button = appIconButton(IconButtonVariant::standard, QStringLiteral("segment"), t("kb.kg.open_chunk", "查看来源分块"), key);
    button->setIconSize(QSize(18, 18));
    // `actions` is copied for the same reason as in `feedbackButtons`, and `owner` bounds the life
    // of the connection.
    QObject::connect(button, &QToolButton::clicked, owner, [actions, chunkIndex] {
        if (actions.openChunk)
            actions.openChunk(chunkIndex);
    });
    return button;
}

QWidget* container(const QString& key, QWidget* content, QWidget* buttons)
{
    auto* box = new QFrame;
    box->setObjectName(key);
    // The selector names the box by its key, so the border is not inherited by the labels and
    // buttons within. The object name and the selector must therefore stay the same string.
    box->setStyleSheet(QStringLiteral("#%1 { border: 1px solid %2; border-radius: 8px; }")
                           .arg(key, semanticColorsOf(themeOf(box)).divider.name()));
    auto* row = rowLayout(box, {8, 8, 8, 8});
    row->addWidget(content, 1, Qt::AlignTop);
    row->addWidget(buttons, 0, Qt::AlignTop);
    // The outer widget adds 8 pixels below the frame. The gap between tiles thus lies outside the
    // border and the section's column needs no spacing of its own.
    auto* spaced = new QWidget;
    auto* column = columnLayout(spaced, {0, 0, 0, 8});
    column->addWidget(box);
    return spaced;
}

QWidget* entityTile(const KGEntityEvidence& entity, const KGEvidenceActions& actions)
{
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0}, 0);
    // The text as found in the file is preferred, with the normalized form standing in when it is
    // empty.
    const QString name = entity.surfaceText.isEmpty() ? entity.normalizedText : entity.surfaceText;
    column->addWidget(themedElidedLabel(name, 1, styleLook(&TextTheme::bodyMedium, onSurface()),
        QStringLiteral("kb-file-kg-entity-name-") + entity.entityId));
    column->addSpacing(2);
    column->addWidget(themedElidedLabel(
            joinedParts({entity.entityType, chunkText(entity.chunkIndex), evidenceConfidenceText(entity.confidence)}, QStringLiteral(" · ")),
        1, styleLook(&TextTheme::bodySmall, kbOutlineColor()), QStringLiteral("kb-file-kg-entity-meta-") + entity.entityId));
    if (QWidget* chips = sourceChips(entity.source))
        column->addWidget(chips);
    auto* buttons = new QWidget;
    auto* row = rowLayout(buttons, {0, 0, 0, 0}, 0);
    // This name uses the mention id, whereas the tile and its feedback buttons use the entity id.
    // Feedback is therefore sent for the entity, and the chunk button opens the chunk of this
    // record.
    row->addWidget(openChunkButton(QStringLiteral("kb-file-kg-open-chunk-entity-") + entity.mentionId, entity.chunkIndex, actions, buttons));
    row->addWidget(feedbackButtons(KGQualityFeedbackTargetKind::entity, entity.entityId, actions));
    return container(QStringLiteral("kb-file-kg-entity-") + entity.entityId, content, buttons);
}

QWidget* relationTile(const KGRelationEvidence& relation, const KGEvidenceActions& actions)
{
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0}, 0);
    // Same preference as for entities: the predicate as written, then its normalized form.
    const QString predicate = relation.predicate.isEmpty() ? relation.predicateNormalized : relation.predicate;
    column->addWidget(themedElidedLabel(relation.subjectName + QStringLiteral(" → ") + predicate + QStringLiteral(" → ") + relation.objectName,
        1, styleLook(&TextTheme::bodyMedium, onSurface()), QStringLiteral("kb-file-kg-relation-statement-") + relation.relationId));
    column->addSpacing(2);
    column->addWidget(themedElidedLabel(
        joinedParts({chunkText(relation.chunkIndex), evidenceConfidenceText(relation.confidence)}, QStringLiteral(" · ")), 1,
        styleLook(&TextTheme::bodySmall, kbOutlineColor())));
    if (QWidget* chips = sourceChips(relation.source))
        column->addWidget(chips);
    // The quoted evidence is optional; its spacing is added inside the test so that a relation
    // without it leaves no gap.
    if (!relation.evidenceText.isEmpty()) {
        column->addSpacing(2);
        column->addWidget(themedElidedLabel(relation.evidenceText, 2, styleLook(&TextTheme::bodySmall, onSurface())));
    }
    auto* buttons = new QWidget;
    auto* row = rowLayout(buttons, {0, 0, 0, 0}, 0);
    row->addWidget(openChunkButton(QStringLiteral("kb-file-kg-open-chunk-relation-") + relation.relationId, relation.chunkIndex, actions, buttons));
    row->addWidget(feedbackButtons(KGQualityFeedbackTargetKind::relation, relation.relationId, actions));
    return container(QStringLiteral("kb-file-kg-relation-") + relation.relationId, content, buttons);
}

// Puts the number of items after the title, so three entities read "实体 (3)".
QLabel* subheading(const QString& title, std::size_t count, const QString& key)
{
    return themedLabel(joinedParts({title, QStringLiteral("(%1)").arg(count)}, QStringLiteral(" ")),
        styleLook(&TextTheme::labelLarge, onSurface()), key);
}

} // namespace

// A fixed word used in object names and feedback keys, so it is not translated. Code that looks up
// those keys has to use the same word.
QString kgTargetKindName(KGQualityFeedbackTargetKind kind)
{
    return kind == KGQualityFeedbackTargetKind::entity ? QStringLiteral("entity") : QStringLiteral("relation");
}

// Lists the chip texts in display order: source label, engine, model, extractor, versions,
// fingerprints, then one origin. An empty source gives an empty list before `engineLabel` is
// asked, which would otherwise add its general label for an unnamed engine.
QStringList analysisSourceChipTexts(const AnalysisEvidenceSource& source)
{
    if (source.isEmpty())
        return {};
    QStringList texts{source.displaySourceLabel(), engineLabel(source.engine)};
    // Each named by the tables' word for what it is ("版本 2", "ver 2"), the model and extractor alone.
    const auto add = [&texts](const char* key, const char* fallback, const QString& value) {
        // The value is tested before it is put into its phrase. An empty version would otherwise
        // give a chip with only the word "版本", which the blank filter at the end would not catch.
        if (!value.isEmpty())
            texts.append(key ? t(key, fallback, {{QStringLiteral("value"), value}}) : value);
    };
    add(nullptr, nullptr, source.displayModel());
    add(nullptr, nullptr, source.extractor);
    add("kb.kg.source.version", "版本 {value}", source.modelVersion);
    add("kb.kg.source.prompt", "提示词 {value}", source.promptVersion);
    add("kb.kg.source.asset", "资产 {value}", shortFingerprint(source.analysisAssetFingerprint));
    add("kb.kg.source.config", "配置 {value}", shortFingerprint(source.engineConfigHash));
    // Only one origin is shown: the peer id when there is one, otherwise the node id, and no chip
    // when both are empty.
    if (!source.producerPeerId.isEmpty())
        add("kb.kg.source.peer", "对端 {value}", shortFingerprint(source.producerPeerId));
    else
        add("kb.kg.source.node", "节点 {value}", shortFingerprint(source.producerNodeId));
    // The first two texts did not pass through `add`, and `add` lets through values made only of
    // spaces, so blanks are removed here for the whole list.
    QStringList kept;
    for (const QString& text : texts) {
        if (!text.trimmed().isEmpty())
            kept.append(text);
    }
    return kept;
}

QString evidenceConfidenceText(double confidence)
{
    return formatPercent(confidence);
}

QWidget* kgEvidenceSection(const std::vector<KGEntityEvidence>& entities, const std::vector<KGRelationEvidence>& relations,
    const KGEvidenceActions& actions)
{
    auto* section = new QWidget;
    section->setObjectName(QStringLiteral("kb-file-kg-evidence-section"));
    // With no evidence the caller still gets a widget, of zero size and without a heading, so it
    // can be placed in a layout without a null check.
    if (entities.empty() && relations.empty()) {
        section->setFixedSize(0, 0);
        return section;
    }
    auto* column = columnLayout(section, {0, 0, 0, 0}, 0);
    column->addWidget(themedLabel(t("kb.kg.title", "知识网络证据"), styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 700)));
    column->addSpacing(8);
    if (!entities.empty()) {
        column->addWidget(subheading(t("kb.kg.entities", "实体"), entities.size(), QStringLiteral("kb-file-kg-entities-heading")));
        column->addSpacing(4);
        for (const KGEntityEvidence& entity : entities)
            column->addWidget(entityTile(entity, actions));
    }
    if (!relations.empty()) {
        // The 12-pixel gap separates two groups, so it is left out when the relations come first
        // under the title.
        if (!entities.empty())
            column->addSpacing(12);
        column->addWidget(subheading(t("kb.kg.relations", "关系"), relations.size(), QStringLiteral("kb-file-kg-relations-heading")));
        column->addSpacing(4);
        for (const KGRelationEvidence& relation : relations)
            column->addWidget(relationTile(relation, actions));
    }
    return section;
}

} // namespace tolvane
