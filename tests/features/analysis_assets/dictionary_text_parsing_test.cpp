// What the typed and imported word lists become, how a dictionary file is cut into the import
// stream, and the space every request carries.

#include "features/analysis_assets/domain/analysis_space_id.h"
#include "features/analysis_assets/domain/dictionary_import_frames.h"
#include "features/analysis_assets/domain/dictionary_text_parsing.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace fa = brivanta::facade::analysis;

TEST(DictionaryTextParsingTest, BatchLines)
{
    struct Case {
        const char* line;
        std::string word;
        std::string pos;
        std::optional<double> weight;
    };
    // Blanks and tabs in a row count as one separator, and tokens after the third are ignored. A
    // weight that isn't a number becomes 1.0, while a missing one stays unset. A # starts a
    // comment only at the head of a line, so "#tag" is kept as the second field.
    const Case cases[] = {
        {"苹果 n 2.5", "苹果", "n", 2.5},
        {"香蕉 n", "香蕉", "n", std::nullopt},
        {"梨", "梨", "", std::nullopt},
        {"桃 n heavy", "桃", "n", 1.0},
        {"  李\tv   3 extra\r", "李", "v", 3.0},
        {"词 #tag", "词", "#tag", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto entries = parseBatchDictionaryLines(QString::fromUtf8(c.line));
        ASSERT_EQ(entries.size(), 1);
        EXPECT_EQ(entries[0].word(), c.word);
        EXPECT_EQ(entries[0].pos(), c.pos);
        // An entry without a weight reads as 0.0, so this check can't tell a weight left unset
        // from one set to 0.
        EXPECT_DOUBLE_EQ(entries[0].weight(), c.weight.value_or(0.0));
    }
    EXPECT_TRUE(parseBatchDictionaryLines(QStringLiteral("\n   \n# a\n  #b\r\n")).isEmpty());
    // Repeated words are kept, in the order of the lines: the second "a" is still there as the
    // third entry.
    const auto kept = parseBatchDictionaryLines(QStringLiteral("a\n\nb\na"));
    ASSERT_EQ(kept.size(), 3);
    EXPECT_EQ(kept[2].word(), "a");
}

TEST(DictionaryTextParsingTest, StopwordsAndSynonymLines)
{
    EXPECT_EQ(parsePlainWords(QStringLiteral("的\n\n  了  \n# note\n#note")), (QStringList{"的", "了"}));

    // A line needs a main word and at least one synonym, so the lone word gives no group. A comma
    // doesn't separate: "甲,乙" is a single token and is dropped, while "甲, 乙" splits at the blank
    // and keeps the comma in its main word.
    const auto groups = parseSynonymLines(
        QStringLiteral("电脑 计算机 微机\n孤词\n#注释 a b\n甲,乙\n甲, 乙\n  手机\t移动电话\r\n"));
    const QList<SynonymLine> expected = {
        {QStringLiteral("电脑"), {QStringLiteral("计算机"), QStringLiteral("微机")}},
        {QStringLiteral("甲,"), {QStringLiteral("乙")}},
        {QStringLiteral("手机"), {QStringLiteral("移动电话")}},
    };
    EXPECT_EQ(groups, expected);
}

TEST(DictionaryImportFramesTest, MetaFirstThenFullChunks)
{
    // The three sizes cover a partial last piece, an exact fit and an empty file. 262144 bytes
    // give one piece with no empty one after it, and 0 bytes give the meta frame alone.
    const std::pair<qsizetype, std::vector<std::size_t>> cases[] = {
        {600000, {262144, 262144, 75712}},
        {262144, {262144}},
        {0, {}},
    };
    for (const auto& [size, pieces] : cases) {
        SCOPED_TRACE(size);
        QByteArray bytes(size, 'x');
        // The last byte differs from the rest, so a tail put in the wrong place shows up in the
        // joined bytes. An empty file has no last byte to set.
        if (size > 0)
            bytes[size - 1] = 'z';
        const auto meta = dictionaryImportMeta(QStringLiteral("public"), {}, QStringLiteral("/home/u/词典.v2.txt"),
            QStringLiteral("zh"), {}, size);
        const auto frames = dictionaryImportFrames(bytes, meta);
        ASSERT_EQ(frames.size(), qsizetype(pieces.size() + 1));
        EXPECT_EQ(frames[0].frame_case(), fa::ImportDictionaryRequest::kMeta);
        EXPECT_EQ(frames[0].meta().total_bytes(), size);
        EXPECT_EQ(frames[0].meta().file_name(), "词典.v2.txt");
        EXPECT_TRUE(frames[0].meta().merge());
        std::string joined;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const auto& frame = frames[qsizetype(i + 1)];
            EXPECT_EQ(frame.frame_case(), fa::ImportDictionaryRequest::kContentChunk);
            // The index counts pieces, not frames: it starts at 0 in the frame right after the
            // meta frame.
            EXPECT_EQ(frame.chunk_index(), qint64(i));
            EXPECT_EQ(frame.content_chunk().size(), pieces[i]);
            joined += frame.content_chunk();
        }
        EXPECT_EQ(joined, bytes.toStdString());
    }
    // With no path given, the size of 12 is not passed on and the total stays 0.
    EXPECT_EQ(dictionaryImportMeta({}, {}, {}, QStringLiteral("zh"), {}, 12).total_bytes(), 0);
    EXPECT_EQ(dictionaryImportMeta({}, {}, QStringLiteral("plain.txt"), {}, {}, 1).file_name(), "plain.txt");
}

TEST(AnalysisSpaceIdTest, TrimmedOrPublic)
{
    EXPECT_EQ(normalizedAnalysisSpaceId(QStringLiteral("  team-1 ")), QStringLiteral("team-1"));
    // A space of nothing but blanks or tabs counts as none and falls back to public, the same as
    // an empty one.
    EXPECT_EQ(normalizedAnalysisSpaceId(QStringLiteral(" \t")), QStringLiteral("public"));
    EXPECT_EQ(normalizedAnalysisSpaceId({}), QStringLiteral("public"));
}

} // namespace
} // namespace tolvane
