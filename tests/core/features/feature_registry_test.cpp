/*
 * Guards the feature catalogue, a fixed list whose order, ids and keys have to agree, and the
 * lookups by id and by key that read from it.
 */
#include "core/features/feature_registry.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace tolvane;

TEST(FeatureRegistry, HoldsTheWholeCatalogueInOrder)
{
    const auto& features = FeatureRegistry::instance().features();
    ASSERT_EQ(features.size(), 140);
    EXPECT_EQ(features.first().key, "imageResize");
    EXPECT_EQ(features.at(99).key, "knowledgeBaseManage");  // row 100
    EXPECT_EQ(features.last().key, "diarization");
    QSet<QString> keys;
    for (int row = 0; row < features.size(); ++row) {
        // The enum value has to equal the row, so a feature added in the middle needs the same
        // place in both the enum and the list.
        EXPECT_EQ(static_cast<int>(features[row].id), row);
        keys.insert(features[row].key);
    }
    // A key used twice would leave the set smaller than the list.
    EXPECT_EQ(keys.size(), 140);
    const FeatureInfo& assistant = FeatureRegistry::instance().feature(FeatureId::voiceAssistant);
    EXPECT_EQ(assistant.nameKey, "feature.voiceAssistant.name");
    EXPECT_EQ(assistant.descriptionKey, "feature.voiceAssistant.description");
    EXPECT_EQ(assistant.category, "speech");
    EXPECT_EQ(FeatureRegistry::instance().feature(FeatureId::lanShare).description,
              "局域网发现、文件共享与远端浏览能力");
}

TEST(FeatureRegistry, LooksUpByExactKey)
{
    const FeatureRegistry& registry = FeatureRegistry::instance();
    const FeatureInfo* resize = registry.getFeatureByKey(QStringLiteral("imageResize"));
    ASSERT_NE(resize, nullptr);
    EXPECT_EQ(resize->name, "调整大小");
    // Both calls give the same address: the pointer leads to the stored entry, not to a copy made
    // per call.
    EXPECT_EQ(registry.getFeatureByKey(QStringLiteral("imageResize")), resize);
    // Case matters, and a key that is not found gives null, which callers have to check.
    EXPECT_EQ(registry.getFeatureByKey(QStringLiteral("ImageResize")), nullptr);
    EXPECT_EQ(registry.getFeatureByKey(QString()), nullptr);
}
