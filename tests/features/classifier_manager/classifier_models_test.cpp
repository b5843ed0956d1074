// The classifier's domain values read from the facade's messages: labels, model references,
// categories without a model and review items without a creation time.

#include "features/classifier_manager/domain/classifier_models.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace fc = brivanta::facade::classifier;

TEST(ClassifierModelsTest, LabelsAndModelReferences)
{
    // The path puts the parent's code, not its name, before the label's own name; a label without
    // a parent shows the name alone.
    EXPECT_EQ((LabelNode{"c2", QStringLiteral("水果"), "c1", 2}).displayPath(), QStringLiteral("c1 / 水果"));
    EXPECT_EQ((LabelNode{"c1", QStringLiteral("食品"), {}, 1}).displayPath(), QStringLiteral("食品"));

    // The label falls back step by step: the trimmed display name, then the trimmed model id, then
    // the provider id as it stands, so " " is kept in the last row. A dimension of 0 does not make
    // a reference invalid.
    const std::tuple<EmbeddingModelRef, QString, bool> cases[] = {
        {{"p1", "intfloat/multilingual-e5-base", "  E5 Base ", 768}, QStringLiteral("E5 Base"), true},
        {{"p1", " m-1 ", "  ", 0}, QStringLiteral("m-1"), true},
        {{" ", "", "", 0}, QStringLiteral(" "), false},
    };
    for (const auto& [model, label, valid] : cases) {
        EXPECT_EQ(model.displayLabel(), label);
        EXPECT_EQ(model.isValid(), valid);
        // The round trip must not trim: " m-1 " has to come back with its spaces even though its
        // label drops them.
        EXPECT_EQ(EmbeddingModelRef::fromPb(model.toPb()), model);
    }
}

TEST(ClassifierModelsTest, MessagesWithoutOptionalParts)
{
    fc::CategoryInfo category;
    auto* label = category.add_labels();
    label->set_code("c1");
    label->set_name("食品");
    label->set_level(1);
    category.add_sample_texts("苹果很好吃");
    const CategoryEntry entry = CategoryEntry::fromPb(category);
    EXPECT_EQ(entry.labels.at(0), (LabelNode{"c1", QStringLiteral("食品"), {}, 1}));
    // A category without a model reads as a default reference, so callers ask `isValid()` instead
    // of checking for absence.
    EXPECT_EQ(entry.embeddingModel, EmbeddingModelRef{});
    EXPECT_FALSE(entry.embeddingModel.isValid());

    fc::ReviewItemInfo bare;
    bare.set_review_id("r1");
    const ReviewItem item = ReviewItem::fromPb(bare);
    EXPECT_EQ(item.createdAt.toMSecsSinceEpoch(), 0);
    // A missing time becomes the epoch in local time, while a given one is in UTC as checked
    // below, so the time spec differs as well as the value.
    EXPECT_EQ(item.createdAt.timeSpec(), Qt::LocalTime);
    EXPECT_TRUE(item.labelDisplay().isEmpty());

    fc::ReviewItemInfo full = bare;
    full.mutable_created_at()->set_seconds(1700000000);
    *full.add_labels() = *label;
    // This label has a name and no code; the display joins names alone, with a comma and a space.
    full.add_labels()->set_name("水果");
    const ReviewItem dated = ReviewItem::fromPb(full);
    EXPECT_EQ(dated.createdAt.toSecsSinceEpoch(), 1700000000);
    EXPECT_EQ(dated.createdAt.timeSpec(), Qt::UTC);
    EXPECT_EQ(dated.labelDisplay(), QStringLiteral("食品, 水果"));
}

} // namespace
} // namespace tolvane
