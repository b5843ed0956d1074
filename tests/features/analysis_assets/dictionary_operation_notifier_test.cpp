// The dictionary operation state against the fake facade: messages and errors of the writes,
// which lists reload after them, the import streams and the export file.

#include "features/analysis_assets/state/dictionary_operation_notifier.h"

#include "testing/coro/wait_for_task.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/services/grpc_error.h"
#include "core/services/public_error_text.h"
#include "testing/fake_analysis/fake_analysis_worker.h"
#include "testing/fake_services/fake_agent_channel.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace fa = brivanta::facade::analysis;
namespace cc = brivanta::client::common;
using tolvane::testing::waitForTask;

// The call itself succeeds and the failure travels in the reply's error field, so these replies
// test how the notifier reads a reply, not a broken connection. Code 0 stands for success: the
// word removal below passes with it. The other codes used here (2, 3, 4, 7) must all end as
// errors.
template <class Reply>
test::UnaryReply<Reply> replyWithCode(int code)
{
    Reply reply;
    reply.mutable_error()->set_code(static_cast<cc::ErrorCode>(code));
    return test::UnaryReply<Reply>::success(reply);
}

// ASSERT_TRUE needs a void function and leaves only this helper, so a test goes on after a failed
// open. The QFile closes as the helper returns, which puts the bytes on disk before the notifier
// reads the path.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that is missing or can't be opened reads as an empty array, just like an empty file.
// Checks against it therefore compare with content that isn't empty.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class DictionaryOperationNotifierTest : public ::testing::Test {
protected:
    DictionaryOperationNotifierTest()
    {
        server.addService(&facade);
        server.start();
        channels.channel = test::channelTo(server);
    }
    // This body runs before any member is destroyed, so the calls are drained while the notifier,
    // the client and the server still exist.
    ~DictionaryOperationNotifierTest() override { test::drainCalls(server, channels.channel); }

    test::FakeAnalysisDictionaryFacadeService facade;
    test::FakeNodeAgentServer server;
    test::SettableChannelProvider channels;
    // Member initialisers run before the constructor body, so the client is built before channels
    // gets its channel. It has to take the channel from the provider later, when a call needs it.
    std::shared_ptr<const AnalysisDictionaryFacadeServiceClient> client =
        std::make_shared<const AnalysisDictionaryFacadeServiceClient>(channels);
    // Each reload callback appends one line here, so a test sees which lists reload, in which
    // order and for which language. It grows over the whole test: a test that checks a second
    // operation clears it first, unless it was just seen empty.
    QStringList reloads;
    QTemporaryDir folder;
    // Declared last and so destroyed first: the callbacks capture this and use client and reloads,
    // which must outlive the notifier. The space is fixed to team-1, the value the requests are
    // checked for.
    DictionaryOperationNotifier notifier{DictionaryOperationNotifier::Context{
        [this] { return client; },
        [] { return QStringLiteral("team-1"); },
        [this](const QString& language) { reloads.append("dictionaries:" + language); },
        [this] { reloads.append(QStringLiteral("entries")); },
        [this](const QString& language) { reloads.append("stopwords:" + language); },
        [this](const QString& language) { reloads.append("synonyms:" + language); },
    }};
};

// What follows "创建失败: " is the public text of the failure: an exception's own words (a
// library's, the channel's) are English whatever the language and stay out of it.
TEST(DictionaryFailureText, IsThePublicTextNeverTheErrorsOwnWords)
{
    // The first failure is a plain exception, the second a gRPC status error. The text in front of
    // each is the fragment that must not reach the screen.
    const std::pair<const char*, std::exception_ptr> failures[] = {
        {"Socket closed", std::make_exception_ptr(std::runtime_error("Socket closed"))},
        {"gRPC call failed",
         std::make_exception_ptr(GrpcError(grpc::Status(grpc::StatusCode::UNAVAILABLE, "failed to connect to all addresses")))},
    };
    for (const auto& [ownWords, failure] : failures) {
        const QString shown = dictionaryFailureText(failure);
        // Equality alone would pass if both functions leaked the exception's words, and the search
        // for those words would pass on an empty text. It takes all three checks together.
        EXPECT_EQ(shown, publicErrorMessage(failure)) << ownWords;
        EXPECT_FALSE(shown.contains(QString::fromUtf8(ownWords))) << shown.toStdString();
        EXPECT_FALSE(shown.isEmpty()) << ownWords;
    }
}

TEST_F(DictionaryOperationNotifierTest, BatchAddReportsProcessedCountsOrNothingParseable)
{
    // A comment and blank lines leave no entry, so the notifier stops before any call. No reply is
    // queued for it, and the request count stays 0.
    waitForTask(notifier.batchAddDictionaryEntries(QStringLiteral("# only a note\n\n"), "d1", "zh"));
    EXPECT_EQ(notifier.state(), (DictionaryOperationState{false, {}, QStringLiteral("未能解析出有效词条")}));
    EXPECT_EQ(facade.AddDictionaryEntriesRequests.size(), 0u);

    fa::AddDictionaryEntriesResponse counts;
    counts.mutable_error()->set_code(cc::ERROR_CODE_SUCCESS);
    // The message counts added plus updated entries, 3 + 2 = 5, and leaves out the 4 skipped. The
    // numbers come from the reply alone and need not match the two entries sent.
    counts.set_added_count(3);
    counts.set_updated_count(2);
    counts.set_skipped_count(4);
    facade.AddDictionaryEntriesReplies.push(test::UnaryReply<fa::AddDictionaryEntriesResponse>::success(counts));
    waitForTask(notifier.batchAddDictionaryEntries(QStringLiteral("苹果 n 2\n香蕉"), "d1", "zh"));
    EXPECT_EQ(notifier.state(), (DictionaryOperationState{false, QStringLiteral("已处理 5 条词条"), {}}));
    const auto sent = *facade.AddDictionaryEntriesRequests.last();
    EXPECT_EQ(sent.space_id(), "team-1");
    EXPECT_TRUE(sent.skip_existing());
    EXPECT_EQ(sent.entries_size(), 2);
    EXPECT_EQ(reloads, (QStringList{"dictionaries:zh", "entries"}));

    reloads.clear();
    // A failed write must not reload the lists. Only the start of the error is compared, as the
    // public text of the cause follows it.
    facade.AddDictionaryEntriesReplies.push(replyWithCode<fa::AddDictionaryEntriesResponse>(2));
    waitForTask(notifier.batchAddDictionaryEntries(QStringLiteral("梨"), "d1", "zh"));
    EXPECT_TRUE(notifier.state().error.startsWith(QStringLiteral("批量添加失败: ")));
    EXPECT_TRUE(reloads.isEmpty());
}

TEST_F(DictionaryOperationNotifierTest, QuietOperationsNeverShowLoadingAndFailuresKeepTheLists)
{
    // Attached before the first operation, so it counts every state change. A quiet operation
    // makes one change, straight to its result; passing through a loading state would add another.
    QSignalSpy changes(&notifier, &NotifierBase::changed);
    // Unlike the batch add, this error is the bare text with no prefix and no cause after it,
    // whatever code the reply carries.
    facade.UpdateDictionaryEnabledReplies.push(replyWithCode<fa::UpdateDictionaryEnabledResponse>(7));
    waitForTask(notifier.updateDictionaryEnabled("d1", true, "zh"));
    EXPECT_EQ(notifier.state(), (DictionaryOperationState{false, {}, QStringLiteral("更新失败")}));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(reloads.isEmpty());

    facade.RemoveDictionaryEntriesReplies.push(replyWithCode<fa::RemoveDictionaryEntriesResponse>(0));
    waitForTask(notifier.removeDictionaryEntry("d1", "zh", "苹果"));
    EXPECT_EQ(notifier.state(), (DictionaryOperationState{false, QStringLiteral("词条已删除"), {}}));
    // The spy counts from the start of the test: one change for the failed update and one for this
    // removal.
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(facade.RemoveDictionaryEntriesRequests.last()->words(0), "苹果");
    EXPECT_EQ(reloads, (QStringList{"dictionaries:zh", "entries"}));
}

// The failures that carry no cause read in the language in force, as every other text does; no
// table's words are English on a Chinese screen or Chinese on an English one.
TEST_F(DictionaryOperationNotifierTest, FailuresWithoutACauseReadInTheLanguageInForce)
{
    const struct {
        brivanta::common::Language language;
        const char* updateFailed;
        const char* deleteFailed;
        const char* nothingParsed;
    } cases[] = {
        {brivanta::common::LANGUAGE_ZH_CN, "更新失败", "删除失败", "未能解析出有效词条"},
        {brivanta::common::LANGUAGE_EN_US, "Update failed", "Delete failed", "No valid entries could be read"},
    };
    for (const auto& c : cases) {
        // The table has to be in force before the operations run, because the notifier stores its
        // error as finished text.
        setEffectiveTranslationTable(waitForTask(I18nService::load(c.language)));
        facade.UpdateDictionaryEnabledReplies.push(replyWithCode<fa::UpdateDictionaryEnabledResponse>(7));
        waitForTask(notifier.updateDictionaryEnabled("d1", true, "zh"));
        EXPECT_EQ(notifier.state().error, QString::fromUtf8(c.updateFailed));
        facade.DeleteDictionaryReplies.push(replyWithCode<fa::DeleteDictionaryResponse>(7));
        waitForTask(notifier.deleteDictionary("d1", "zh"));
        EXPECT_EQ(notifier.state().error, QString::fromUtf8(c.deleteFailed));
        // Blank input fails in parsing, before any request, so unlike the two operations above it
        // needs no queued reply.
        waitForTask(notifier.batchAddDictionaryEntries(QStringLiteral("  \n "), "d1", "zh"));
        EXPECT_EQ(notifier.state().error, QString::fromUtf8(c.nothingParsed));
    }
    // The table is global to the process, and the other tests here expect Chinese texts without
    // loading one. The checks in the loop are EXPECTs, which don't leave the test, so this line is
    // reached even after one fails.
    setEffectiveTranslationTable(nullptr);
}

TEST_F(DictionaryOperationNotifierTest, ANamedImportCreatesTheDictionaryAndStreamsTheFileIntoIt)
{
    // The size is chosen to end in a partial piece: two full pieces of 262144 bytes make 524288,
    // and 75712 remain. With the meta frame in front that gives the 4 frames checked below.
    QByteArray bytes(600000, 'a');
    bytes[599999] = '\n';
    const QString path = folder.filePath(QStringLiteral("big.txt"));
    writeFile(path, bytes);
    fa::UpsertDictionaryResponse created;
    // The id the server gives the new dictionary must come back in the meta frame of the import
    // stream. That ties the two calls together: the dictionary is created first, then filled.
    created.mutable_dictionary()->set_id("new-1");
    facade.UpsertDictionaryReplies.push(test::UnaryReply<fa::UpsertDictionaryResponse>::success(created));
    fa::ImportDictionaryResponse imported;
    // The file holds a single line, so the 42 in the message can only come from the reply.
    imported.set_imported_count(42);
    facade.ImportDictionaryReplies.push(test::UnaryReply<fa::ImportDictionaryResponse>::success(imported));

    waitForTask(notifier.importDictionary(path, "zh", DictionaryType::user, QStringLiteral("大词典")));

    EXPECT_EQ(notifier.state().message, QStringLiteral("导入成功：已导入 42 条词条"));
    EXPECT_FALSE(notifier.state().isLoading);
    EXPECT_EQ(facade.UpsertDictionaryRequests.last()->description(), "导入的词典");
    const auto frames = facade.ImportDictionaryFrames.all();
    // ASSERT, because the lines below index up to frames[3] and would read past the end of a
    // shorter list.
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0].meta().dictionary_id(), "new-1");
    EXPECT_EQ(frames[0].meta().total_bytes(), 600000);
    EXPECT_EQ(frames[0].meta().file_name(), "big.txt");
    EXPECT_EQ(frames[3].content_chunk().size(), 75712u);
    EXPECT_EQ(reloads, (QStringList{"dictionaries:zh", "entries"}));
}

TEST_F(DictionaryOperationNotifierTest, ImportsOfWordListsAndTheirFailures)
{
    const QString words = folder.filePath(QStringLiteral("words.txt"));
    // Two words are left to send: the blanks around the second are trimmed and the comment line is
    // dropped.
    writeFile(words, "的\n  了 \n# x\n");
    fa::AddStopwordsResponse added;
    added.set_added_count(2);
    facade.AddStopwordsReplies.push(test::UnaryReply<fa::AddStopwordsResponse>::success(added));
    waitForTask(notifier.importDictionary(words, "zh", DictionaryType::stopword));
    EXPECT_EQ(notifier.state().message, QStringLiteral("导入成功：已导入 2 个停用词"));
    EXPECT_EQ(facade.AddStopwordsRequests.last()->words_size(), 2);

    // The first group is stored before the second fails: the list still reloads.
    reloads.clear();
    const QString synonyms = folder.filePath(QStringLiteral("synonyms.txt"));
    writeFile(synonyms, "电脑 计算机\n手机 移动电话\n");
    facade.UpsertSynonymGroupReplies.push(test::UnaryReply<fa::UpsertSynonymGroupResponse>::success({}));
    // Each line of the file is its own request, so two lines use two replies: the first group is
    // accepted, the second refused. The import then ends in an error, with loading switched off
    // again.
    facade.UpsertSynonymGroupReplies.push(replyWithCode<fa::UpsertSynonymGroupResponse>(3));
    waitForTask(notifier.importDictionary(synonyms, "zh", DictionaryType::synonym));
    EXPECT_FALSE(notifier.state().error.isEmpty());
    EXPECT_FALSE(notifier.state().isLoading);
    EXPECT_EQ(reloads, (QStringList{"synonyms:zh"}));

    reloads.clear();
    const QString latin1 = folder.filePath(QStringLiteral("latin1.txt"));
    // In UTF-8 the byte E9 opens a three-byte character, but a line break follows, so the file
    // doesn't decode. The import fails before sending: the request count below is still the 1 of
    // the first import.
    writeFile(latin1, "caf\xe9\n");
    waitForTask(notifier.importDictionary(latin1, "zh", DictionaryType::stopword));
    EXPECT_FALSE(notifier.state().error.isEmpty());
    EXPECT_EQ(facade.AddStopwordsRequests.size(), 1u);
    EXPECT_TRUE(reloads.isEmpty());
}

TEST_F(DictionaryOperationNotifierTest, AnImportFileAboveTheBoundIsRefusedUnreadAndNothingIsSent)
{
    // Sparse: a disc image picked as a word list, without its disk. Read whole and parsed it
    // would take several times its size in memory.
    const struct {
        DictionaryType type;
        const char* name;
    } cases[] = {{DictionaryType::user, "词典.txt"}, {DictionaryType::stopword, "stop.txt"}, {DictionaryType::synonym, "syn.txt"}};
    for (const auto& [type, name] : cases) {
        const QString path = folder.filePath(QString::fromUtf8(name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The cast comes before the shift because 4 << 30 doesn't fit a 32-bit int. The file is 4
        // GiB, which the message gives as 4096 MB.
        ASSERT_TRUE(file.resize(qint64(4) << 30));
        file.close();
        // All three types get a dictionary name, so a named user import would create its
        // dictionary first. That no such request arrives shows that the size is checked before
        // anything is created.
        waitForTask(notifier.importDictionary(path, "zh", type, QStringLiteral("大词典")));
        EXPECT_EQ(notifier.state().error, QString::fromUtf8(name) + QStringLiteral(" 文件过大（4096 MB），最大支持 32 MB")) << name;
        EXPECT_FALSE(notifier.state().isLoading);
    }
    EXPECT_EQ(facade.UpsertDictionaryRequests.size(), 0u);
    EXPECT_EQ(facade.ImportDictionaryFrames.all().size(), 0u);
    EXPECT_EQ(facade.AddStopwordsRequests.size(), 0u);
    EXPECT_EQ(facade.UpsertSynonymGroupRequests.size(), 0u);
    EXPECT_TRUE(reloads.isEmpty());
}

TEST_F(DictionaryOperationNotifierTest, ExportWritesTheReceivedPiecesAndAFailureKeepsTheOldFile)
{
    // The folders out/sub don't exist yet in the temporary folder, so the export has to make them
    // before it can write.
    const QString target = folder.filePath(QStringLiteral("out/sub/export.txt"));
    fa::ExportDictionaryResponse first, last, afterDone;
    first.set_content_chunk("苹果 n 2\n");
    last.set_content_chunk("香蕉 n 1\n");
    last.set_done(true);
    last.set_exported_count(2);
    // This piece follows the one marked done. The file must end with the done piece, so it checks
    // that the notifier stops writing there even if the stream goes on.
    afterDone.set_content_chunk("never written");
    facade.ExportDictionaryScripts.push(
        test::StreamScript<fa::ExportDictionaryResponse>().message(first).message(last).message(afterDone).end());
    waitForTask(notifier.exportDictionary("d1", "zh", target));
    EXPECT_EQ(notifier.state().message, QStringLiteral("已导出 2 条词条到 ") + target);
    EXPECT_EQ(readFile(target), QByteArray("苹果 n 2\n香蕉 n 1\n"));

    // The error arrives after a good piece. The target must still hold the first export whole, so
    // received pieces may not replace it until the stream has ended without an error.
    fa::ExportDictionaryResponse failing;
    failing.mutable_error()->set_code(static_cast<cc::ErrorCode>(4));
    facade.ExportDictionaryScripts.push(
        test::StreamScript<fa::ExportDictionaryResponse>().message(first).message(failing).end());
    waitForTask(notifier.exportDictionary("d1", "zh", target));
    EXPECT_FALSE(notifier.state().error.isEmpty());
    EXPECT_EQ(readFile(target), QByteArray("苹果 n 2\n香蕉 n 1\n"));

    // A stream that ends normally without a done piece still counts as an export: the file is
    // replaced by the one piece received. The message says 0 because no piece carried a count.
    facade.ExportDictionaryScripts.push(test::StreamScript<fa::ExportDictionaryResponse>().message(first).end());
    waitForTask(notifier.exportDictionary("d1", "zh", target));
    EXPECT_EQ(notifier.state().message, QStringLiteral("已导出 0 条词条到 ") + target);
    EXPECT_EQ(readFile(target), QByteArray("苹果 n 2\n"));
    EXPECT_TRUE(reloads.isEmpty());
}

TEST_F(DictionaryOperationNotifierTest, AnImportedFileExportsBackByteEqual)
{
    QByteArray bytes;
    // The lines come to 508890 bytes, so the import needs two pieces. The first ends at byte
    // 262144, inside the line for 21019, right after "词2101". Only joining the pieces exactly as
    // they came restores that line.
    for (int i = 0; i < 40000; ++i)
        bytes += QStringLiteral("词%1 n %2\n").arg(i).arg(i % 7).toUtf8();
    const QString source = folder.filePath(QStringLiteral("source.txt"));
    writeFile(source, bytes);
    facade.ImportDictionaryReplies.push(test::UnaryReply<fa::ImportDictionaryResponse>::success({}));
    waitForTask(notifier.importDictionary(source, "zh"));
    ASSERT_TRUE(notifier.state().error.isEmpty());

    // The fake hands the imported pieces back as the export stream.
    test::StreamScript<fa::ExportDictionaryResponse> script;
    const auto frames = facade.ImportDictionaryFrames.all();
    // Frame 0 is the meta frame and carries no content, so the pieces start at 1.
    for (std::size_t i = 1; i < frames.size(); ++i) {
        fa::ExportDictionaryResponse piece;
        piece.set_content_chunk(frames[i].content_chunk());
        // True only for the last frame: with three frames, i is 2 and 2 + 1 == 3. Set any earlier,
        // it would end the export there and drop the rest.
        piece.set_done(i + 1 == frames.size());
        script.message(piece);
    }
    facade.ExportDictionaryScripts.push(script.end());
    const QString target = folder.filePath(QStringLiteral("back.txt"));
    waitForTask(notifier.exportDictionary("d1", "zh", target));
    EXPECT_EQ(readFile(target), bytes);
}

} // namespace
} // namespace tolvane
