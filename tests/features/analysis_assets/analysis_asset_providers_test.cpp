// The language-keyed lists following the active space, entry pages, the stopword, synonym and
// asset writes with what they reload, the asset payloads, the rule-form options and the import
// template, inside a provider container against the fake facade.

#include "features/analysis_assets/state/analysis_asset_providers.h"
#include "features/analysis_assets/state/dictionary_query_providers.h"
#include "features/analysis_assets/state/import_template_loader.h"
#include "features/analysis_assets/state/supported_languages_providers.h"

#include "core/i18n/i18n_providers.h"
#include "core/i18n/language_notifier.h"
#include "core/state/provider_container.h"
#include "core/workspace/active_space_providers.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_analysis/fake_analysis_worker.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_services/fake_agent_channel.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace fa = brivanta::facade::analysis;
namespace sync = brivanta::client::node_agent::sync;
using tolvane::testing::waitForTask;
using test::pumpUntil;

// Runs the providers in a container whose client, active space and language are overridden, so
// reads and writes travel over a real channel to a fake server and come back as notifier state.
// The server-backed tests script replies on the facade, read a provider, pump events until its
// state arrives, and then compare both that state and the request the facade recorded. Pushed
// replies serve single calls in order, while a fallback covers repeated ones, so a reply must be
// in place before the call meant to receive it. After a write or an invalidation the provider is
// read again, and the recorded request count shows whether it was fetched anew or served from
// cache.
template <class Reply>
test::UnaryReply<Reply> ok(Reply reply = {})
{
    return test::UnaryReply<Reply>::success(std::move(reply));
}

// Holds the fake server and the container under test. The space and language overrides capture
// this and look at the members when they are evaluated, so a changed member has an effect only
// once its provider is invalidated.
class AnalysisAssetProvidersTest : public ::testing::Test {
protected:
    AnalysisAssetProvidersTest()
    {
        // The service is registered before the server starts, and the channel is made from the
        // started server.
        server.addService(&facade);
        server.start();
        channels.channel = test::channelTo(server);
        container = std::make_unique<ProviderContainer>(std::vector<Override>{
            analysisDictionaryClientProvider.overrideWithValue(
                std::make_shared<const AnalysisDictionaryFacadeServiceClient>(channels)),
            activeSpaceIdProvider.overrideWith([this](Ref&) { return space; }),
            languageProvider.overrideWith([this](Ref&) { return std::make_unique<LanguageNotifier>(language); })});
    }
    ~AnalysisAssetProvidersTest() override
    {
        // The container goes first so that its providers are gone before the remaining calls are
        // drained; the server and the facade are still alive at that point, as members are
        // destroyed after this body.
        container.reset();
        test::drainCalls(server, channels.channel);
    }

    // The member is assigned before the invalidation, because the override reads it when the
    // provider is evaluated again; the other way round a listener could pick up the old space.
    void switchSpace(QString next)
    {
        space = std::move(next);
        container->invalidate(activeSpaceIdProvider);
    }

    // True as soon as loading has ended, with or without a value. It suits lists whose content
    // does not matter to the test, where waiting for hasValue would ask for more than is needed.
    template <class Notifier>
    static bool settled(const Notifier& notifier)
    {
        return !notifier.state().isLoading();
    }

    // Declared before the server, so it is destroyed after the server that refers to it.
    test::FakeAnalysisDictionaryFacadeService facade;
    test::FakeNodeAgentServer server;
    test::SettableChannelProvider channels;
    // The surrounding blanks are deliberate input: requests are expected to carry "team-1", which
    // shows that the space id is trimmed before use.
    QString space = QStringLiteral(" team-1 ");
    Language language = brivanta::common::LANGUAGE_ZH_CN;
    std::unique_ptr<ProviderContainer> container;
};

TEST_F(AnalysisAssetProvidersTest, LanguageListsFollowTheActiveSpaceAndKeepEachSpaceCached)
{
    fa::GetStopwordsResponse first, second;
    first.add_words("的");
    second.add_words("the");
    // Pushed replies are used up in order: the first answers the load for team-1, the second the
    // load for the next space.
    facade.GetStopwordsReplies.push(ok(first));
    facade.GetStopwordsReplies.push(ok(second));

    // A pointer, since another space leads to another notifier and the variable has to be pointed
    // at it after a switch.
    auto* words = &container->read(stopwordsProvider(QStringLiteral("zh")));
    ASSERT_TRUE(pumpUntil([&] { return words->state().hasValue(); }));
    EXPECT_EQ(words->state().value(), QStringList{QStringLiteral("的")});
    EXPECT_EQ(facade.GetStopwordsRequests.last()->space_id(), "team-1");

    // A space of nothing but blanks is empty once trimmed, and the request then falls back to
    // "public".
    switchSpace(QStringLiteral("   "));
    words = &container->read(stopwordsProvider(QStringLiteral("zh")));
    // Waits for the new word itself, because hasValue alone could also be met by a list still
    // showing the former space's words.
    ASSERT_TRUE(pumpUntil([&] { return words->state().hasValue() && words->state().value().size() == 1
                                       && words->state().value().first() == QStringLiteral("the"); }));
    EXPECT_EQ(facade.GetStopwordsRequests.last()->space_id(), "public");

    // Without blanks this time, yet it must reach the same cached list as " team-1 ". The value is
    // there without pumping and the request count stays at 2, so nothing was fetched again.
    switchSpace(QStringLiteral("team-1"));
    words = &container->read(stopwordsProvider(QStringLiteral("zh")));
    EXPECT_EQ(words->state().value(), QStringList{QStringLiteral("的")});
    EXPECT_EQ(facade.GetStopwordsRequests.size(), 2u);
}

TEST_F(AnalysisAssetProvidersTest, EntryPagesAskForTheirWindowAndReloadAfterAnEntryWrite)
{
    fa::QueryEntriesResponse page;
    auto* entry = page.add_entries();
    entry->set_word("苹果");
    entry->set_weight(2.5);
    // This entry has neither a tag nor a weight set, so it must come out as nullopt and 0.0.
    page.add_entries()->set_word("香蕉");
    // The total covers the whole match and not the page: 120 is reported although only two entries
    // are delivered.
    page.set_total_count(120);
    facade.QueryEntriesReplies.setFallback(ok(page));

    // A limit of 50 with an offset of 100 asks for the third window of fifty, and both numbers
    // must reach the request unchanged.
    const DictionaryEntriesQuery query{QStringLiteral("d1"), QStringLiteral("果"), 50, 100};
    auto* entries = &container->read(dictionaryEntriesProvider(query));
    ASSERT_TRUE(pumpUntil([&] { return entries->state().hasValue(); }));
    const DictionaryEntriesResult expected{
        {{QStringLiteral("苹果"), std::nullopt, 2.5}, {QStringLiteral("香蕉"), std::nullopt, 0.0}}, 120};
    EXPECT_EQ(entries->state().value(), expected);
    const auto sent = *facade.QueryEntriesRequests.last();
    EXPECT_EQ(sent.space_id(), "team-1");
    EXPECT_EQ(sent.keyword(), "果");
    EXPECT_EQ(sent.limit(), 50);
    EXPECT_EQ(sent.offset(), 100);

    // The fallback answers both page loads with the same content, so only the request count, going
    // from 1 to 2, reveals the reload after this write.
    facade.UpdateDictionaryEntryReplies.push(ok<fa::UpdateDictionaryEntryResponse>());
    waitForTask(container->read(dictionaryOperationProvider)
                    .updateDictionaryEntry(QStringLiteral("d1"), std::nullopt, QStringLiteral("苹果"), 3.0));
    entries = &container->read(dictionaryEntriesProvider(query));
    ASSERT_TRUE(pumpUntil([&] { return facade.QueryEntriesRequests.size() == 2 && entries->state().hasValue(); }));
}

TEST_F(AnalysisAssetProvidersTest, StopwordAndSynonymWritesReportAndReloadTheirList)
{
    auto& operation = container->read(dictionaryOperationProvider);
    // Both lists are loaded before any write, so each has made one request; a second one can then
    // be put down to the write that follows.
    auto& groups = container->read(synonymGroupsBySpaceProvider({QStringLiteral("zh"), QStringLiteral("team-1")}));
    ASSERT_TRUE(pumpUntil([&] { return settled(groups); }));
    auto& words = container->read(stopwordsBySpaceProvider({QStringLiteral("zh"), QStringLiteral("team-1")}));
    ASSERT_TRUE(pumpUntil([&] { return settled(words); }));

    fa::AddStopwordsResponse added;
    added.set_added_count(2);
    facade.AddStopwordsReplies.push(ok(added));
    waitForTask(operation.addStopwords(QStringLiteral("zh"), {QStringLiteral("的"), QStringLiteral("了")}));
    // The state compares as loading flag, message and error, in that order; a finished operation
    // fills one of the two texts and leaves the other empty.
    EXPECT_EQ(operation.state(), (DictionaryOperationState{false, QStringLiteral("已添加 2 个停用词"), {}}));
    EXPECT_EQ(facade.AddStopwordsRequests.last()->words_size(), 2);
    ASSERT_TRUE(pumpUntil([&] { return facade.GetStopwordsRequests.size() == 2 && settled(words); }));

    // Here the call itself succeeds and only the error record inside the reply marks the failure.
    // The operation has to look into the reply, tell the failure and leave the stopword list
    // alone, so its request count remains 2.
    fa::RemoveStopwordsResponse failed;
    failed.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_INTERNAL_ERROR);
    facade.RemoveStopwordsReplies.push(ok(failed));
    waitForTask(operation.removeStopwords(QStringLiteral("zh"), {QStringLiteral("的")}));
    EXPECT_EQ(operation.state(), (DictionaryOperationState{false, {}, QStringLiteral("删除失败")}));
    EXPECT_EQ(facade.GetStopwordsRequests.size(), 2u);

    // An emptied edit is sent as an empty main word and list, and keeps the group's id.
    facade.UpsertSynonymGroupReplies.push(ok<fa::UpsertSynonymGroupResponse>());
    waitForTask(operation.updateSynonymGroup(QStringLiteral("g1"), QStringLiteral("zh"), std::nullopt, std::nullopt));
    EXPECT_EQ(operation.state(), (DictionaryOperationState{false, QStringLiteral("同义词组已更新"), {}}));
    const auto update = *facade.UpsertSynonymGroupRequests.last();
    EXPECT_EQ(update.group_id(), "g1");
    EXPECT_EQ(update.main_word(), "");
    EXPECT_EQ(update.synonyms_size(), 0);
    ASSERT_TRUE(pumpUntil([&] { return facade.ListSynonymGroupsRequests.size() == 2 && settled(groups); }));

    // This time the call fails at the gRPC level instead of through an error record, and the
    // operation must end in the same failure text without letting an exception out of the awaited
    // task.
    facade.DeleteSynonymGroupReplies.push(test::UnaryReply<fa::DeleteSynonymGroupResponse>::failure(
        grpc::Status(grpc::StatusCode::UNAVAILABLE, "down")));
    waitForTask(operation.deleteSynonymGroup(QStringLiteral("g1"), QStringLiteral("zh")));
    EXPECT_EQ(operation.state(), (DictionaryOperationState{false, {}, QStringLiteral("删除失败")}));
}

TEST_F(AnalysisAssetProvidersTest, AssetWritesSendTheirFormatAndDropEveryCachedContent)
{
    const auto type = sync::ANALYSIS_ASSET_TYPE_ENTITY_DICTIONARY;
    auto& operation = container->read(dictionaryOperationProvider);
    fa::ListFacadeAnalysisAssetsResponse listed;
    // The manifest has no display name, so the list has to show the label of its type, "KG
    // Schema". The fake returns it although another type was asked for, which is why the requested
    // type is checked separately.
    auto* manifest = listed.add_assets();
    manifest->mutable_key()->set_type(sync::ANALYSIS_ASSET_TYPE_KG_SCHEMA);
    manifest->mutable_key()->set_asset_id("kg");
    // Fallbacks are used for the list and the content because both are fetched several times here
    // and the calls are counted rather than scripted one by one.
    facade.ListAnalysisAssetsReplies.setFallback(ok(listed));
    fa::GetFacadeAnalysisAssetContentResponse content;
    content.set_content("苹果\n香蕉");
    facade.GetAnalysisAssetContentReplies.setFallback(ok(content));

    auto* assets = &container->read(analysisTextAssetsProvider({type, QStringLiteral("zh")}));
    ASSERT_TRUE(pumpUntil([&] { return assets->state().hasValue(); }));
    EXPECT_EQ(assets->state().value().first().displayName, QStringLiteral("KG Schema"));
    EXPECT_EQ(facade.ListAnalysisAssetsRequests.last()->types(0), type);

    // A reply without a payload gives one carrying the content as its text.
    const AnalysisAssetContentKey other{QStringLiteral("other"), type, QStringLiteral("zh"), QStringLiteral("")};
    auto* payload = &container->read(analysisAssetPayloadProvider(other));
    ASSERT_TRUE(pumpUntil([&] { return payload->state().hasValue(); }));
    EXPECT_EQ(payload->state().value()->text(), "苹果\n香蕉");
    // The key's space is the empty string, which is sent as "public", just like a blank active
    // space.
    EXPECT_EQ(facade.GetAnalysisAssetContentRequests.last()->space_id(), "public");

    facade.UpsertAnalysisAssetReplies.push(ok<fa::UpsertFacadeAnalysisAssetResponse>());
    waitForTask(operation.saveAnalysisTextAsset(QStringLiteral("entities"), type, QStringLiteral("苹果"),
        QStringLiteral("实体词典"), QStringLiteral("entities.txt"), QStringLiteral("zh")));
    EXPECT_EQ(operation.state(), (DictionaryOperationState{false, QStringLiteral("实体词典 已保存"), {}}));
    const auto text = *facade.UpsertAnalysisAssetRequests.last();
    EXPECT_TRUE(text.enabled());
    // A text asset travels as plain content in the line format with no payload; the rule asset
    // below is the reverse, with the binary format, an empty content and a typed payload.
    EXPECT_EQ(text.format(), sync::ANALYSIS_ASSET_FORMAT_TEXT_LINES_UTF8);
    EXPECT_EQ(text.content(), "苹果");
    EXPECT_FALSE(text.has_payload());

    brivanta::client::plugins::analysis::AnalysisExtractionRulePattern pattern;
    pattern.set_schema_version("analysis-extraction-rule-pattern-v1");
    facade.UpsertAnalysisAssetReplies.push(ok<fa::UpsertFacadeAnalysisAssetResponse>());
    waitForTask(operation.saveAnalysisRuleAsset(QStringLiteral("rules"), type, QStringLiteral("规则"), QString(),
        QStringLiteral("zh"), pattern));
    const auto rule = *facade.UpsertAnalysisAssetRequests.last();
    EXPECT_EQ(rule.format(), sync::ANALYSIS_ASSET_FORMAT_PROTO_BINARY);
    EXPECT_EQ(rule.content(), "");
    EXPECT_EQ(rule.payload().extraction_rule_pattern().schema_version(), "analysis-extraction-rule-pattern-v1");

    // Deleting one asset drops the cached content of another too.
    const auto contentCalls = facade.GetAnalysisAssetContentRequests.size();
    facade.DeleteAnalysisAssetReplies.push(ok<fa::DeleteFacadeAnalysisAssetResponse>());
    waitForTask(operation.deleteAnalysisTextAsset(QStringLiteral("entities"), type, QStringLiteral("实体词典"),
        QStringLiteral("zh")));
    EXPECT_EQ(operation.state(), (DictionaryOperationState{false, QStringLiteral("实体词典 已删除"), {}}));
    // Read again because the delete dropped the cached payload. The key names the asset "other"
    // while "entities" was deleted, so the one extra content call shows that the drop is not
    // limited to the deleted asset.
    payload = &container->read(analysisAssetPayloadProvider(other));
    ASSERT_TRUE(pumpUntil([&] { return payload->state().hasValue(); }));
    EXPECT_EQ(facade.GetAnalysisAssetContentRequests.size(), contentCalls + 1);
    // Four list calls: the first load plus one for each of the three successful writes, namely the
    // text save, the rule save and the delete.
    EXPECT_EQ(facade.ListAnalysisAssetsRequests.size(), 4u);

    fa::UpsertFacadeAnalysisAssetResponse refused;
    refused.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_INTERNAL_ERROR);
    facade.UpsertAnalysisAssetReplies.push(ok(refused));
    waitForTask(operation.saveAnalysisTextAsset(QStringLiteral("entities"), type, QString(), QStringLiteral("实体词典"),
        QString(), QStringLiteral("zh")));
    // Only the fixed prefix is compared, which leaves the detail after the colon open. The refused
    // save must not reload the list, so the count stays at 4.
    EXPECT_TRUE(operation.state().error.startsWith(QStringLiteral("保存失败: ")));
    EXPECT_EQ(facade.ListAnalysisAssetsRequests.size(), 4u);
}

TEST_F(AnalysisAssetProvidersTest, RuleFormOptionsFollowTheApplicationLanguage)
{
    fa::ListAnalysisRuleFormOptionsResponse reply;
    auto* set = reply.add_option_sets();
    set->set_group(fa::ANALYSIS_RULE_FORM_OPTION_GROUP_ENTITY_TYPE);
    auto* option = set->add_options();
    option->set_value("PERSON");
    option->set_label("人物");
    // The same labels are returned whatever the language, so the second load can be told only by
    // the language in the recorded request.
    facade.ListAnalysisRuleFormOptionsReplies.setFallback(ok(reply));

    auto* options = &container->read(analysisRuleFormOptionsProvider);
    ASSERT_TRUE(pumpUntil([&] { return options->state().hasValue(); }));
    EXPECT_EQ(options->state().value().optionsFor(RuleFormOptionGroup::entityType),
        (QList<RuleFormOption>{{QStringLiteral("PERSON"), QStringLiteral("人物")}}));
    const auto first = *facade.ListAnalysisRuleFormOptionsRequests.last();
    EXPECT_EQ(first.language(), brivanta::common::LANGUAGE_ZH_CN);
    // All five option groups are asked for in one request, even though this reply fills just one
    // of them.
    EXPECT_EQ(first.groups_size(), 5);

    // The member changes first, then the provider is invalidated, so that the new notifier is
    // created with English and the options depending on it are loaded again.
    language = brivanta::common::LANGUAGE_EN_US;
    container->invalidate(languageProvider);
    options = &container->read(analysisRuleFormOptionsProvider);
    ASSERT_TRUE(pumpUntil([&] { return options->state().hasValue(); }));
    EXPECT_EQ(facade.ListAnalysisRuleFormOptionsRequests.last()->language(), brivanta::common::LANGUAGE_EN_US);
}

TEST_F(AnalysisAssetProvidersTest, TheTemplateIsPackagedAndAFailedLoadIsNotTriedAgain)
{
    // The loader is used through static functions and its cache outlasts a single test, so it is
    // emptied first to force a real load.
    ImportTemplateLoader::clearCacheForTesting();
    const QString packaged = waitForTask(ImportTemplateLoader::loadTemplate(ImportFormat::txt));
    EXPECT_TRUE(packaged.contains(QStringLiteral("人工智能 n 10")));

    QTemporaryDir folder;
    // Without this second clearing, the template loaded above would be returned and the missing
    // file never tried.
    ImportTemplateLoader::clearCacheForTesting();
    ImportTemplateLoader::setTemplatePathForTesting(folder.filePath(QStringLiteral("missing.txt")));
    EXPECT_EQ(waitForTask(ImportTemplateLoader::loadTemplate(ImportFormat::txt)), QString());
    // The path now names a packaged resource, yet the result is still empty: the failed load was
    // remembered and the new path is not looked at.
    ImportTemplateLoader::setTemplatePathForTesting(QStringLiteral(":/assets/template/import_dictionary_template.txt"));
    EXPECT_EQ(waitForTask(ImportTemplateLoader::loadTemplate(ImportFormat::txt)), QString());
    // Clears the remembered failure so that it does not leak into later tests in the same process.
    ImportTemplateLoader::clearCacheForTesting();
}

} // namespace
} // namespace tolvane
