// Asset manifests and rule-form option sets as the dictionary tab shows them.

#include "features/analysis_assets/domain/analysis_asset_view_models.h"
#include "features/analysis_assets/domain/dictionary_view_models.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace fa = brivanta::facade::analysis;
namespace sync = brivanta::client::node_agent::sync;

// Feeds hand-built protobuf messages to the fromPb conversions and compares the plain values that
// come out, with no server or container involved. The cases concentrate on what a message leaves
// out or what the app does not know: missing names, unset times, unknown groups and empty texts.
// Such input must turn into a fallback, an empty list or nullopt and must not fail.
TEST(AnalysisAssetViewModels, AManifestWithoutNameShowsItsTypeAndNoTimeForZero)
{
    struct Case {
        sync::AnalysisAssetType type;
        std::string displayName;
        qint64 updatedAt;
        QString expectedName;
        bool hasTime;
    };
    // Times of 0 and -5 both count as unset while 1 is already a time, so the boundary lies just
    // above zero. A type without a label of its own falls back to the enum's name, and a given
    // display name wins over the type.
    const Case cases[] = {
        {sync::ANALYSIS_ASSET_TYPE_KG_SCHEMA, "", 0, QStringLiteral("KG Schema"), false},
        {sync::ANALYSIS_ASSET_TYPE_DEPENDENCY_EXTRACTION_RULES, "", -5, QStringLiteral("依存规则"), false},
        {sync::ANALYSIS_ASSET_TYPE_DICTIONARY_STOPWORDS, "", 1, QStringLiteral("ANALYSIS_ASSET_TYPE_DICTIONARY_STOPWORDS"),
            true},
        {sync::ANALYSIS_ASSET_TYPE_ENTITY_ALIASES, "我的别名", 1700000000, QStringLiteral("我的别名"), true},
    };
    for (const Case& c : cases) {
        sync::AnalysisAssetManifest manifest;
        manifest.mutable_key()->set_type(c.type);
        manifest.mutable_key()->set_asset_id("a1");
        manifest.set_display_name(c.displayName);
        manifest.set_updated_at(c.updatedAt);
        // 5000000000 is above 4294967295, the largest unsigned 32-bit value, so a count narrowed
        // on the way would show up.
        manifest.set_entry_count(5000000000LL);
        const AnalysisTextAsset asset = AnalysisTextAsset::fromPb(manifest);
        EXPECT_EQ(asset.displayName, c.expectedName) << c.type;
        EXPECT_EQ(asset.updatedAt.has_value(), c.hasTime) << c.type;
        EXPECT_EQ(asset.entryCount, 5000000000LL);
    }
}

TEST(AnalysisAssetViewModels, OptionSetsSkipUnknownGroupsAndTheLaterSetOfAGroupWins)
{
    google::protobuf::RepeatedPtrField<fa::AnalysisRuleFormOptionSet> sets;
    auto add = [&sets](fa::AnalysisRuleFormOptionGroup group, const char* value) {
        auto* set = sets.Add();
        set->set_group(group);
        auto* option = set->add_options();
        option->set_value(value);
        option->set_label(std::string(value) + "-label");
    };
    add(fa::ANALYSIS_RULE_FORM_OPTION_GROUP_UNSPECIFIED, "ignored");
    add(fa::ANALYSIS_RULE_FORM_OPTION_GROUP_RELATION_PREDICATE, "created");
    add(fa::ANALYSIS_RULE_FORM_OPTION_GROUP_RELATION_PREDICATE, "works_for");
    // 99 is cast in to act as a group the app does not know, as a newer server might send.
    add(static_cast<fa::AnalysisRuleFormOptionGroup>(99), "unknown");

    const auto options = AnalysisRuleFormOptions::fromPb(sets);
    // Four sets go in and one group remains: the unspecified and the unknown set are dropped, and
    // "works_for" replaces "created" instead of being appended to it.
    EXPECT_EQ(options.groups.size(), 1);
    EXPECT_EQ(options.optionsFor(RuleFormOptionGroup::relationPredicate),
        (QList<RuleFormOption>{{QStringLiteral("works_for"), QStringLiteral("works_for-label")}}));
    // A group that was never sent yields an empty list, so callers need no check beforehand.
    EXPECT_TRUE(options.optionsFor(RuleFormOptionGroup::windowTokens).isEmpty());
}

TEST(AnalysisAssetViewModels, EmptyTextsOfDictionaryMessagesMapToNone)
{
    fa::DictionaryInfo info;
    info.set_id("d1");
    // An unset proto3 string reads as "", which the conversion turns into nullopt so that the
    // interface can tell a missing description apart.
    EXPECT_EQ(DictionaryInfo::fromPb(info).description, std::nullopt);
    EXPECT_EQ(DictionaryInfo::fromPb(info).formattedSize(), QStringLiteral("0 B"));
    fa::DictionaryEntry entry;
    entry.set_word("苹果");
    entry.set_pos("n");
    entry.set_weight(2.5);
    EXPECT_EQ(DictionaryEntry::fromPb(entry), (DictionaryEntry{QStringLiteral("苹果"), QStringLiteral("n"), 2.5}));
    entry.clear_pos();
    EXPECT_EQ(DictionaryEntry::fromPb(entry).pos, std::nullopt);
}

} // namespace
} // namespace tolvane
