// The text-analysis page's language resources through the app's own operations and lists against
// the demo's node agent: what a success notice says was done is what the list reloaded shows, a
// count told is the count stored, and a write to something gone is told as a failure.

#include "features/analysis_assets/state/analysis_asset_providers.h"
#include "features/analysis_assets/state/dictionary_query_providers.h"
#include "features/analysis_assets/state/supported_languages_providers.h"

#include "core/state/provider_container.h"
#include "core/workspace/active_space_providers.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_node_agent_exe/demo_agent_test.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace tolvane {
namespace {

namespace sync = brivanta::client::node_agent::sync;
using tolvane::testing::waitForTask;
using test::pumpUntil;

// Drives the operation notifier against the demo's agent and reads the lists back, so a notice is
// measured against stored data and not against a scripted reply. told() awaits one operation and
// returns its message or error, listed() waits until a keyed list has finished loading, and small
// helpers reduce lists to names, words or ids. The tests start from the demo's sample data, such
// as one dictionary and a few stopwords, and their steps build on each other: later expectations
// count on what earlier writes left behind.
const QString kZh = QStringLiteral("zh");
// Serves both as the active space override and as the space in the list keys. The two must agree,
// since operations write to the active space while the checks read the list of the named one.
const QString kSpace = QStringLiteral("personal");

class TextAnalysisDemo : public test::DemoAgentTest {
protected:
    void SetUp() override
    {
        // The base class goes first, as the client below is built on the channels it provides.
        test::DemoAgentTest::SetUp();
        container = std::make_unique<ProviderContainer>(std::vector<Override>{
            analysisDictionaryClientProvider.overrideWithValue(
                std::make_shared<const AnalysisDictionaryFacadeServiceClient>(channels)),
            activeSpaceIdProvider.overrideWithValue(kSpace)});
    }
    void TearDown() override
    {
        // The container is released before the base class takes down its part, so that no provider
        // outlives the connection it uses.
        container.reset();
        test::DemoAgentTest::TearDown();
    }

    DictionaryOperationNotifier& operation() { return container->read(dictionaryOperationProvider); }

    // What one operation told: its message, or its failure.
    QString told(QCoro::Task<> operation)
    {
        // The parameter hides the method of the same name, which is why the state below is read
        // through this->operation().
        waitForTask(std::move(operation));
        const DictionaryOperationState state = this->operation().state();
        EXPECT_FALSE(state.isLoading);
        // A finished operation may report a message or an error but not both, otherwise returning
        // one would hide the other.
        EXPECT_TRUE(state.message.isEmpty() || state.error.isEmpty());
        return state.error.isEmpty() ? state.message : state.error;
    }

    // A list as it is once loaded after the last write (writes reload the lists they touch).
    template <class Provider, class Key>
    auto listed(const Provider& provider, const Key& key)
    {
        auto& list = container->read(provider(key));
        // Both conditions are needed: during a reload a list may still hold its old value, so
        // hasValue alone could return what was there before the write.
        EXPECT_TRUE(pumpUntil([&list] { return list.state().hasValue() && !list.state().isLoading(); }));
        // If the wait ran out, an empty value is returned; the failed expectation above is
        // recorded and the caller does not read a value that is not there.
        return list.state().hasValue() ? list.state().value() : decltype(list.state().value()){};
    }

    QStringList dictionaryNames()
    {
        QStringList names;
        for (const DictionaryInfo& dictionary : listed(dictionariesBySpaceProvider, AnalysisLanguageSpaceKey{kZh, kSpace}))
            names.append(dictionary.name);
        return names;
    }
    // Returns the first dictionary with this name as a copy, or nullopt, so the result stays
    // usable after later writes reload the list. It is a snapshot, and checks after a write have
    // to look it up again.
    std::optional<DictionaryInfo> dictionaryNamed(const QString& name)
    {
        for (const DictionaryInfo& dictionary : listed(dictionariesBySpaceProvider, AnalysisLanguageSpaceKey{kZh, kSpace}))
            if (dictionary.name == name)
                return dictionary;
        return std::nullopt;
    }
    QStringList wordsOf(const QString& dictionaryId)
    {
        QStringList words;
        const auto page = listed(dictionaryEntriesBySpaceProvider, std::pair{DictionaryEntriesQuery{dictionaryId}, kSpace});
        for (const DictionaryEntry& entry : page.entries)
            words.append(entry.word);
        // The query names only the dictionary and leaves the window at its defaults, so the total
        // equals the words read as long as the dictionary fits into one page.
        EXPECT_EQ(page.totalCount, words.size());
        return words;
    }

    std::unique_ptr<ProviderContainer> container;
};

TEST_F(TextAnalysisDemo, ADeletedDictionaryLeavesTheListAndWhatAnEntryWriteTellsIsWhatItHolds)
{
    ASSERT_EQ(dictionaryNames(), QStringList{QStringLiteral("产品词典")});
    // The id is kept before the delete, because looking the dictionary up by name finds nothing
    // afterwards and the second delete needs it.
    const QString sampleId = dictionaryNamed(QStringLiteral("产品词典"))->id;
    EXPECT_EQ(told(operation().deleteDictionary(sampleId, kZh)), QStringLiteral("词典已删除"));
    EXPECT_EQ(dictionaryNames(), QStringList{});
    EXPECT_TRUE(told(operation().deleteDictionary(sampleId, kZh)).startsWith(QStringLiteral("删除失败")))
        << "a dictionary already gone is not deleted again";

    EXPECT_EQ(told(operation().createDictionary(QStringLiteral("地名"), kZh, QStringLiteral("城市"))),
        QStringLiteral("词典创建成功"));
    const std::optional<DictionaryInfo> made = dictionaryNamed(QStringLiteral("地名"));
    // An assertion, because the lines below dereference the optional.
    ASSERT_TRUE(made);
    EXPECT_EQ(made->description, QStringLiteral("城市"));
    EXPECT_EQ(made->entryCount, 0);

    // The tag "ns" is passed ahead of the word here, while a line of batch text puts the word
    // first, then the tag and the weight.
    EXPECT_EQ(told(operation().addDictionaryEntry(made->id, kZh, QStringLiteral("ns"), QStringLiteral("杭州"), 2)),
        QStringLiteral("词条已添加"));
    // Of the three lines, 杭州 is already held and 苏州 and 宁波 are new, which makes 2. The line with
    // 宁波 alone shows that tag and weight may be left out.
    EXPECT_EQ(told(operation().batchAddDictionaryEntries(QStringLiteral("杭州 ns 2\n苏州 ns 3\n宁波\n"), made->id, kZh)),
        QStringLiteral("已处理 2 条词条")) << "the entry already held is skipped, not counted";
    EXPECT_EQ(wordsOf(made->id), (QStringList{QStringLiteral("杭州"), QStringLiteral("苏州"), QStringLiteral("宁波")}));
    EXPECT_EQ(told(operation().removeDictionaryEntry(made->id, kZh, QStringLiteral("苏州"))), QStringLiteral("词条已删除"));
    EXPECT_EQ(wordsOf(made->id), (QStringList{QStringLiteral("杭州"), QStringLiteral("宁波")}));
    // One entry added singly plus two from the batch, less one removed, gives 2; the stored count
    // must agree with the words listed above.
    EXPECT_EQ(dictionaryNamed(QStringLiteral("地名"))->entryCount, 2);

    EXPECT_EQ(told(operation().updateDictionaryEnabled(made->id, false, kZh)), QStringLiteral("词典已禁用"));
    EXPECT_FALSE(dictionaryNamed(QStringLiteral("地名"))->enabled);

    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("景点.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Four lines, of which the comment and the blank one are skipped, leaving the two entries the
    // notice reports.
    file.write("西湖 ns 5\n# 注释\n\n灵隐寺 ns 4\n");
    // Closing flushes the buffered text to disk; the import opens the file by name and could
    // otherwise find it empty.
    file.close();
    EXPECT_EQ(told(operation().importDictionary(file.fileName(), kZh, DictionaryType::user, QStringLiteral("景点"))),
        QStringLiteral("导入成功：已导入 2 条词条"));
    const std::optional<DictionaryInfo> imported = dictionaryNamed(QStringLiteral("景点"));
    ASSERT_TRUE(imported);
    EXPECT_EQ(wordsOf(imported->id), (QStringList{QStringLiteral("西湖"), QStringLiteral("灵隐寺")}));
}

TEST_F(TextAnalysisDemo, StopwordsAndSynonymGroupsFollowTheirWrites)
{
    const AnalysisLanguageSpaceKey key{kZh, kSpace};
    EXPECT_EQ(told(operation().addStopwords(kZh, {QStringLiteral("的"), QStringLiteral("吧")})),
        QStringLiteral("已添加 1 个停用词")) << "a stopword already held is not added again";
    EXPECT_TRUE(listed(stopwordsBySpaceProvider, key).contains(QStringLiteral("吧")));
    // Both words are in the sample data, so both are counted; 的 was also part of the add above,
    // which did not store it twice.
    EXPECT_EQ(told(operation().removeStopwords(kZh, {QStringLiteral("的"), QStringLiteral("了")})),
        QStringLiteral("已删除 2 个停用词"));
    // What remains is 和 from the sample data, followed by 吧 added here, so removing the others
    // keeps the order.
    EXPECT_EQ(listed(stopwordsBySpaceProvider, key), (QStringList{QStringLiteral("和"), QStringLiteral("吧")}));

    EXPECT_EQ(told(operation().addSynonymGroup(kZh, QStringLiteral("手机"), {QStringLiteral("移动电话")})),
        QStringLiteral("同义词组已添加"));
    const QList<SynonymGroup> groups = listed(synonymGroupsBySpaceProvider, key);
    // One sample group plus the new one, which is appended at the end; first() and last() below
    // rely on there being two.
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups.last().mainWord, QStringLiteral("手机"));
    // The main word is passed as nullopt, and the synonyms given replace the former list as a
    // whole: 移动电话 stays only because it is passed again.
    EXPECT_EQ(told(operation().updateSynonymGroup(groups.last().id, kZh, std::nullopt,
                  QStringList{QStringLiteral("移动电话"), QStringLiteral("手提电话")})),
        QStringLiteral("同义词组已更新"));
    EXPECT_EQ(listed(synonymGroupsBySpaceProvider, key).last().synonyms,
        (QStringList{QStringLiteral("移动电话"), QStringLiteral("手提电话")}));
    EXPECT_EQ(told(operation().deleteSynonymGroup(groups.first().id, kZh)), QStringLiteral("同义词组已删除"));
    EXPECT_EQ(listed(synonymGroupsBySpaceProvider, key).size(), 1);
    // groups was copied before the writes, so first() still names the deleted group and the agent
    // must refuse the second delete.
    EXPECT_TRUE(told(operation().deleteSynonymGroup(groups.first().id, kZh)).startsWith(QStringLiteral("删除失败")));
}

TEST_F(TextAnalysisDemo, AnAssetSavedIsListedUnderItsTypeAndADeletedOneIsGone)
{
    // Looks the list up again at each call, so the same lambda serves before and after a write.
    auto assetIds = [this](AnalysisAssetType type) {
        QStringList ids;
        for (const AnalysisTextAsset& asset : listed(analysisTextAssetsBySpaceProvider, AnalysisAssetListBySpaceKey{type, kZh, kSpace}))
            ids.append(asset.assetId);
        return ids;
    };
    const auto aliases = sync::ANALYSIS_ASSET_TYPE_ENTITY_ALIASES;
    const auto entities = sync::ANALYSIS_ASSET_TYPE_ENTITY_DICTIONARY;
    // The sample data does hold an entity dictionary, checked further down, so an empty list here
    // means that it is not shown under aliases.
    EXPECT_EQ(assetIds(aliases), QStringList{}) << "an asset is listed under its own type only";
    EXPECT_EQ(told(operation().saveAnalysisTextAsset(QStringLiteral("entity-aliases-default"), aliases,
                  QStringLiteral("星河\t星河科技\n小助手\t智能助手\n"), QStringLiteral("实体别名"),
                  QStringLiteral("entity-aliases-default.txt"), kZh)),
        QStringLiteral("实体别名 已保存"));
    const QList<AnalysisTextAsset> saved = listed(analysisTextAssetsBySpaceProvider, AnalysisAssetListBySpaceKey{aliases, kZh, kSpace});
    ASSERT_EQ(saved.size(), 1);
    // Two lines of text make two entries; the newline at the end does not count as a third.
    EXPECT_EQ(saved.first().entryCount, 2);
    auto& content = container->read(analysisTextAssetContentProvider(
        {QStringLiteral("entity-aliases-default"), aliases, kZh, kSpace}));
    ASSERT_TRUE(pumpUntil([&content] { return content.state().hasValue(); }));
    // The text comes back exactly as saved, including the tabs and the final newline.
    EXPECT_EQ(content.state().value(), QStringLiteral("星河\t星河科技\n小助手\t智能助手\n"));

    ASSERT_EQ(assetIds(entities), QStringList{QStringLiteral("entity-dictionary-default")});
    EXPECT_EQ(told(operation().deleteAnalysisTextAsset(QStringLiteral("entity-dictionary-default"), entities,
                  QStringLiteral("实体词典"), kZh)),
        QStringLiteral("实体词典 已删除"));
    EXPECT_EQ(assetIds(entities), QStringList{});
    // Repeating the delete must be told as a failure; only the start of the text is compared, as a
    // detail may follow it.
    EXPECT_TRUE(told(operation().deleteAnalysisTextAsset(QStringLiteral("entity-dictionary-default"), entities,
                         QStringLiteral("实体词典"), kZh))
                    .startsWith(QStringLiteral("删除失败")));
}

} // namespace
} // namespace tolvane
