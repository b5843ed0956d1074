// The SubRip reader and writer, and the subtitle tab's state holder over the fake agent.

#include "features/translation/state/translation_providers/subtitle_translation_notifier.h"

#include "tests/features/translation/tabs/translation_tabs_fixture.h"

#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>

namespace tolvane {
namespace {

using namespace test;

// Checks SubRip text in both directions, then a whole run of the tab. The plain tests call the
// reader, the writer and the file naming directly; the fixture tests write real files into a
// temporary folder, load them through the notifier and read its state back. A run needs its steps
// in order: choose a target, load a file, script the fake agent, then start translateAll, which
// stops at the consent phase until the test accepts or cancels. Tasks start without blocking, so
// pumpUntil turns the event loop while they work.
TEST(SrtReader, ReadsCuesAsWrittenAndSkipsMalformedBlocks)
{
    const QString lf = QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\nHello\nthere\n\n2\n00:00:03,000 --> 00:00:04,000\nBye\n");
    QString crlf = lf;
    crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    const auto fromLf = parseSrt(lf);
    ASSERT_EQ(fromLf.size(), 2);
    EXPECT_EQ(fromLf[0].sourceText, QStringLiteral("Hello\nthere"));
    EXPECT_EQ(fromLf[1].timeCode, QStringLiteral("00:00:03,000 --> 00:00:04,000"));
    EXPECT_EQ(parseSrt(crlf), fromLf);
    // Left in place, the mark would stick to the first cue's number, and a block whose number does
    // not parse is dropped, as the "x" block below shows.
    EXPECT_EQ(parseSrt(QChar(0xFEFF) + lf), fromLf);

    // A line holding one space does not end a cue.
    const auto joined = parseSrt(QStringLiteral("1\n00:01 --> 00:02\nA\n \n2\n00:03 --> 00:04\nB"));
    // Everything after the space line, the second number and its time line included, becomes text
    // of cue 1.
    ASSERT_EQ(joined.size(), 1);
    EXPECT_EQ(joined[0].sourceText, QStringLiteral("A\n \n2\n00:03 --> 00:04\nB"));

    // Three of the five blocks fall out: "x" is no number, 2 has no arrow between its times, and
    // the first 3 has no text. Cues 5 and 3 remain in file order, so the reader neither sorts nor
    // renumbers.
    const auto skipped = parseSrt(QStringLiteral(
        "x\n00:01 --> 00:02\nA\n\n2\n00:03 00:04\nB\n\n3\n00:05 --> 00:06\n\n5\n00:07 --> 00:08\nC\n\n3\n00:09 --> 00:10\nD"));
    ASSERT_EQ(skipped.size(), 2);
    EXPECT_EQ(skipped[0].index, 5);
    EXPECT_EQ(skipped[1].index, 3);
    EXPECT_TRUE(parseSrt(QStringLiteral("no cues here")).isEmpty());
}

TEST(SrtWriter, WritesNumberTimeAndTranslationWithOneBlankLineBetweenCues)
{
    QList<SubtitleEntry> entries;
    // Falling and repeated numbers show that the writer copies each index as it is and does not
    // merge equal cues.
    for (int i : {5, 3, 3}) {
        SubtitleEntry entry;
        entry.index = i;
        entry.timeCode = QStringLiteral("00:01 --> 00:02");
        entry.translatedText = QStringLiteral("译%1").arg(i);
        entries.append(entry);
    }
    // The last cue ends with a single line break; the blank line stands only between cues.
    EXPECT_EQ(toSrtContent(entries), QStringLiteral("5\n00:01 --> 00:02\n译5\n\n3\n00:01 --> 00:02\n译3\n\n3\n00:01 --> 00:02\n译3\n"));
    // Only the last suffix is cut, so "movie.en.srt" keeps its ".en"; an empty name falls back to
    // "subtitle".
    EXPECT_EQ(translatedSrtName(QStringLiteral("movie.en.srt")), QStringLiteral("movie.en_translated.srt"));
    EXPECT_EQ(translatedSrtName(QString()), QStringLiteral("subtitle_translated.srt"));
}

class SubtitleTranslationTest : public TranslationTabsFixture {
protected:
    SubtitleTranslationNotifier& subtitles() { return container->read(subtitleTranslationProvider); }

    // Writes the bytes as given, without text mode, so that line ends and byte order marks reach
    // the loader unchanged.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The QFile goes out of scope on return, which flushes and closes it before load opens the
        // path.
        file.write(bytes);
        return path;
    }

    // Runs one load to its end. A failed ASSERT here leaves only this helper, so the calling test
    // goes on to its own checks.
    void load(const QString& path)
    {
        // The lambda captures nothing: it is a temporary that dies before the coroutine does,
        // while parameters live in the coroutine's own frame.
        auto loading = startTask([](SubtitleTranslationNotifier& n, QString p) -> QCoro::Task<bool> {
            co_await n.loadSrtFile(p, QFileInfo(p).fileName());
            co_return true;
        }(subtitles(), path));
        ASSERT_TRUE(pumpUntil([&] { return loading->done; }));
    }

    // googletest builds a new fixture object for each test, so each test has its own folder,
    // removed with its files at the end.
    QTemporaryDir dir;
};

TEST_F(SubtitleTranslationTest, ReadsUtf8AndUtf16FilesByTheirByteOrderMark)
{
    const QString cues = QStringLiteral("1\r\n00:00:01,000 --> 00:00:02,000\r\n你好\r\n\r\n"
                                        "2\r\n00:00:03,000 --> 00:00:04,000\r\nHello\r\n");
    // Only plain.srt comes without a mark, and it must then be read as UTF-8.
    const struct {
        const char* name;
        QStringConverter::Encoding encoding;
        bool mark;
    } cases[] = {
        {"plain.srt", QStringConverter::Utf8, false},
        {"marked.srt", QStringConverter::Utf8, true},
        {"le.srt", QStringConverter::Utf16LE, true},
        {"be.srt", QStringConverter::Utf16BE, true},
    };
    for (const auto& c : cases) {
        QStringEncoder encoder(c.encoding, c.mark ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
        load(writeFile(QString::fromLatin1(c.name), encoder.encode(cues)));
        EXPECT_FALSE(subtitles().state().errorMessage) << c.name;
        // The four files go through the same notifier, so a count of 2 on later passes also shows
        // that a load replaces the entries instead of adding to them.
        ASSERT_EQ(subtitles().state().entries.size(), 2) << c.name;
        EXPECT_EQ(subtitles().state().entries.at(0).sourceText, QStringLiteral("你好")) << c.name;
        EXPECT_EQ(subtitles().state().entries.at(1).sourceText, QStringLiteral("Hello")) << c.name;
        EXPECT_EQ(subtitles().state().entries.at(0).index, 1) << c.name;
    }
}

TEST_F(SubtitleTranslationTest, RefusesBytesThatAreNotUtf8AndFilesWithoutCues)
{
    // 0xFF and 0xFE never occur in UTF-8, and standing after the time line they are no byte order
    // mark; 0xE9 opens a longer sequence that the line break cuts off.
    load(writeFile(QStringLiteral("bad.srt"), QByteArray("1\n00:01 --> 00:02\n\xff\xfe caf\xe9\n")));
    ASSERT_TRUE(subtitles().state().errorMessage);
    EXPECT_TRUE(subtitles().state().errorMessage->startsWith(QStringLiteral("读取文件失败: ")));
    EXPECT_FALSE(subtitles().state().hasEntries());

    // Readable text without a cue gets a message of its own, and the file's name is not taken
    // over.
    load(writeFile(QStringLiteral("empty.srt"), QByteArray("just words")));
    EXPECT_EQ(subtitles().state().errorMessage, QStringLiteral("未能解析到字幕条目，请确认文件格式为 SRT"));
    EXPECT_FALSE(subtitles().state().loadedFileName);
}

TEST_F(SubtitleTranslationTest, AFileAboveTheBoundIsRefusedUnreadByName)
{
    // Sparse: a video picked as subtitles, without its disk; read whole and split into cues it
    // would take many times its size.
    const QString path = dir.filePath(QStringLiteral("film.srt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 2 << 30 bytes are 2048 MB, the figure in the message. The shift needs qint64, since the
    // result does not fit a 32-bit int.
    ASSERT_TRUE(file.resize(qint64(2) << 30));
    file.close();
    load(path);
    EXPECT_EQ(subtitles().state().errorMessage, QStringLiteral("film.srt 文件过大（2048 MB），最大支持 32 MB"));
    EXPECT_FALSE(subtitles().state().hasEntries());
    EXPECT_FALSE(subtitles().state().loadedFileName);
}

TEST_F(SubtitleTranslationTest, TranslatesEveryCueAsOneSubtitleItemByPosition)
{
    choose(TranslationEntry::subtitles);
    load(writeFile(QStringLiteral("movie.en.srt"),
        QByteArray("5\n00:01 --> 00:02\nHello\n\n3\n00:03 --> 00:04\nWorld\n")));
    ASSERT_EQ(subtitles().state().entries.size(), 2);
    EXPECT_EQ(subtitles().state().loadedFileName, QStringLiteral("movie.en.srt"));

    const auto request = tabRequest({"Hello", "World"});
    const auto plan = samplePlan(request, "op-s1", true);
    // The segments arrive in reverse order, so the test passes only if each is placed by its
    // ordinal: 1 belongs to the cue numbered 3, 0 to the cue numbered 5.
    script(request, "op-s1", true,
        {startedEvent(plan), segmentEvent(plan, 1, "世界"), segmentEvent(plan, 0, "你好"), finalEvent(plan, 2)});
    auto run = startTask([](SubtitleTranslationNotifier& n) -> QCoro::Task<bool> {
        co_await n.translateAll();
        co_return true;
    }(subtitles()));
    ASSERT_TRUE(waitForPhase(TranslationEntry::subtitles, TranslationPhase::awaitingConsent));
    EXPECT_EQ(subtitles().state().progress(), 0.0);
    // The first flag agrees to sending the text, the second to billing; this plan asks only for
    // the first.
    operation(TranslationEntry::subtitles).accept(true, false);
    ASSERT_TRUE(pumpUntil([&] { return run->done; }));

    const auto sent = agent.translation.PrepareTranslationRequests.last();
    ASSERT_TRUE(sent);
    EXPECT_TRUE(sent->texts().subtitles());
    ASSERT_EQ(sent->texts().items_size(), 2);
    EXPECT_EQ(sent->texts().items(1).ordinal(), 1u);
    const auto& state = subtitles().state();
    EXPECT_TRUE(state.isAllTranslated());
    // The cues' own numbers 5 and 3 come back in the output, although the agent was sent ordinals
    // 0 and 1.
    EXPECT_EQ(toSrtContent(state.entries), QStringLiteral("5\n00:01 --> 00:02\n你好\n\n3\n00:03 --> 00:04\n世界\n"));
}

TEST_F(SubtitleTranslationTest, CancellingARunReturnsAtOnceWithoutAMessage)
{
    choose(TranslationEntry::subtitles);
    load(writeFile(QStringLiteral("a.srt"), QByteArray("1\n00:01 --> 00:02\nHello\n")));
    // No events are scripted, because the run never gets past the consent phase.
    script(tabRequest({"Hello"}), "op-s2", true);
    auto run = startTask([](SubtitleTranslationNotifier& n) -> QCoro::Task<bool> {
        co_await n.translateAll();
        co_return true;
    }(subtitles()));
    ASSERT_TRUE(waitForPhase(TranslationEntry::subtitles, TranslationPhase::awaitingConsent));
    subtitles().cancelTranslation();
    // Checked without pumping: the waiting task must end inside the cancel call itself. The agent
    // hears of it later, hence the pump at the end.
    EXPECT_TRUE(run->done);
    EXPECT_FALSE(subtitles().state().isTranslating);
    EXPECT_FALSE(subtitles().state().errorMessage);
    EXPECT_EQ(subtitles().state().translatedCount, 0);
    ASSERT_TRUE(pumpUntil([&] { return cancelledOperations() == std::vector<std::string>{"op-s2"}; }));
}

} // namespace
} // namespace tolvane
