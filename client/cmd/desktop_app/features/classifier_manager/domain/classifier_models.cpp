/*
 * Converts the classifier's protobuf messages to the plain Qt values the screens use, and labels
 * and model references back again for requests. Categories and review items are only read, so they
 * have no way back. Both are built from the same smaller conversions, which keeps a label or a
 * model reading alike in either.
 */
#include "features/classifier_manager/domain/classifier_models.h"

#include "core/services/wire_record_list.h"
#include "core/services/wire_text_list.h"
#include "core/services/wire_timestamp.h"

namespace tolvane {

namespace fc = brivanta::facade::classifier;

namespace {

QList<LabelNode> labelsOf(const google::protobuf::RepeatedPtrField<fc::LabelNode>& labels)
{
    return wireRecordList<QList>(labels, LabelNode::fromPb);
}

} // namespace

LabelNode LabelNode::fromPb(const fc::LabelNode& message)
{
    // Braces fill the fields in the order the struct declares them, so a field added or moved
    // there must be matched here.
    return {QString::fromStdString(message.code()), QString::fromStdString(message.name()),
        QString::fromStdString(message.parent_code()), message.level()};
}

fc::LabelNode LabelNode::toPb() const
{
    fc::LabelNode message;
    message.set_code(code.toStdString());
    message.set_name(name.toStdString());
    message.set_parent_code(parentCode.toStdString());
    message.set_level(level);
    return message;
}

QString EmbeddingModelRef::displayLabel() const
{
    // Blank counts as missing: a display name of "  " with the model id " m1 " gives "m1". The
    // provider id is the last resort and is returned untrimmed.
    if (!displayName.trimmed().isEmpty())
        return displayName.trimmed();
    if (!modelId.trimmed().isEmpty())
        return modelId.trimmed();
    return providerId;
}

EmbeddingModelRef EmbeddingModelRef::fromPb(const fc::EmbeddingModelRef& message)
{
    return {QString::fromStdString(message.provider_id()), QString::fromStdString(message.model_id()),
        QString::fromStdString(message.display_name()), message.dimension()};
}

fc::EmbeddingModelRef EmbeddingModelRef::toPb() const
{
    fc::EmbeddingModelRef message;
    message.set_provider_id(providerId.toStdString());
    message.set_model_id(modelId.toStdString());
    message.set_display_name(displayName.toStdString());
    message.set_dimension(dimension);
    return message;
}

CategoryEntry CategoryEntry::fromPb(const fc::CategoryInfo& message)
{
    // Without a model message the entry gets a default reference, whose empty provider id makes
    // isValid() false.
    return {labelsOf(message.labels()), wireTextList(message.sample_texts()),
        message.has_embedding_model() ? EmbeddingModelRef::fromPb(message.embedding_model()) : EmbeddingModelRef{},
        message.shared()};
}

QString ReviewItem::labelDisplay() const
{
    QStringList names;
    // Joins names only, without parent codes; an item with no labels gives an empty string.
    for (const LabelNode& label : labels)
        names.append(label.name);
    return names.join(QStringLiteral(", "));
}

ReviewItem ReviewItem::fromPb(const fc::ReviewItemInfo& message)
{
    ReviewItem item;
    item.reviewId = QString::fromStdString(message.review_id());
    item.submitterName = QString::fromStdString(message.submitter_name());
    item.labels = labelsOf(message.labels());
    item.sampleTexts = wireTextList(message.sample_texts());
    if (message.has_embedding_model())
        item.embeddingModel = EmbeddingModelRef::fromPb(message.embedding_model());
    if (message.has_created_at()) {
        const auto& stamp = message.created_at();
        item.createdAt = wireTimestampUtc(stamp);
    } else {
        item.createdAt = QDateTime::fromMSecsSinceEpoch(0);
    }
    return item;
}

} // namespace tolvane
