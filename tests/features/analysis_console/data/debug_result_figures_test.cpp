// The figures the debug result views show: chunk statistics and previews, the token preview
// filter and tag counts, entity avatars, and the spaCy result's shown parse and metadata.

#include "features/analysis_console/data/debug_result_figures.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace pa = brivanta::client::plugins::analysis;

// Sizes are counted in UTF-16 units, as QString does, not in characters or bytes. An empty reply
// must give zeros and "0.0" instead of dividing by a count of zero.
TEST(ChunkFigures, CountsSizesAndAverages)
{
    struct Case {
        QStringList contents;
        qint64 total, largest, smallest;
        const char* average;
    };
    // In the last case the emoji takes two units and the empty chunk none. That gives total 2,
    // largest 2, smallest 0 and an average of 2 / 2 = 1.0, so an empty chunk still counts in the
    // average.
    for (const Case& c : {Case{{}, 0, 0, 0, "0.0"}, Case{{"abc", "abcdefg"}, 10, 7, 3, "5.0"},
             Case{{"a", "bc"}, 3, 2, 1, "1.5"}, Case{{QStringLiteral("😀"), ""}, 2, 2, 0, "1.0"}}) {
        pa::ChunkSplitResponse reply;
        for (const QString& content : c.contents)
            reply.add_chunks()->set_content(content.toStdString());
        const ChunkFigures figures = chunkFigures(reply);
        EXPECT_EQ(figures.count, c.contents.size());
        EXPECT_EQ(figures.totalChars, c.total);
        EXPECT_EQ(figures.largest, c.largest);
        EXPECT_EQ(figures.smallest, c.smallest);
        EXPECT_EQ(averageChunkSize(figures), QString::fromLatin1(c.average));
    }
}

// The ellipsis comes on top of the hundred units: 101 units in give 100 kept plus U+2026, while
// exactly 100 stay as they are.
TEST(ChunkFigures, SummaryPreviewCutsAtAHundredUnitsWithoutSplittingAPair)
{
    const QString hundred(100, QLatin1Char('a'));
    EXPECT_EQ(chunkSummaryPreview(hundred), hundred);
    EXPECT_EQ(chunkSummaryPreview(hundred + "b"), hundred + QChar(0x2026));
    const QString ninetyEight(98, QLatin1Char('a'));
    // 98 letters and the two units of the emoji make exactly 100, so nothing is cut.
    EXPECT_EQ(chunkSummaryPreview(ninetyEight + QStringLiteral("😀")), ninetyEight + QStringLiteral("😀"));
    // The hundredth unit is the first half of a pair: the cut stops before the pair.
    const QString ninetyNine = ninetyEight + QLatin1Char('a');
    EXPECT_EQ(chunkSummaryPreview(ninetyNine + QStringLiteral("😀")), ninetyNine + QChar(0x2026));
    // The duration comes in as microseconds and is shown in milliseconds with two decimals: 1500 /
    // 1000 = 1.50.
    EXPECT_EQ(detailDurationMs(1500), QStringLiteral("1.50 ms"));
    EXPECT_EQ(detailDurationMs(0), QStringLiteral("0.00 ms"));
}

TEST(TokenFigures, PreviewFilterAndTagCounts)
{
    struct Case {
        bool stopword, lengthValid, includeStopwords, enforceLength, passes;
    };
    // Each option matters just for its own flag. The first token has an invalid length but passes
    // since length is not enforced. The second has a valid length but fails as a stopword, and the
    // third is the same token let through by includeStopwords.
    for (const Case& c : {Case{false, false, false, false, true}, Case{true, true, false, false, false},
             Case{true, true, true, false, true}, Case{false, false, true, true, false},
             Case{false, true, false, true, true}}) {
        pa::Token token;
        token.set_is_stopword(c.stopword);
        token.set_is_length_valid(c.lengthValid);
        EXPECT_EQ(passesTokenPreview(token, c.includeStopwords, c.enforceLength), c.passes)
            << c.stopword << c.lengthValid << c.includeStopwords << c.enforceLength;
    }

    // The seven tokens hold three n, two v, one x and one empty tag. The empty tag gets no entry,
    // and the expected list runs from the highest count to the lowest.
    pa::TokenizeResponse reply;
    for (const char* tag : {"n", "v", "n", "", "x", "n", "v"})
        reply.add_tokens()->set_pos_tag(tag);
    const auto tags = posDistribution(reply);
    // Stops the test on a wrong size, because the lines below index into the list.
    ASSERT_EQ(tags.size(), 3);
    EXPECT_EQ(tags[0], qMakePair(QStringLiteral("n"), 3));
    EXPECT_EQ(tags[1], qMakePair(QStringLiteral("v"), 2));
    EXPECT_EQ(tags[2], qMakePair(QStringLiteral("x"), 1));
    // With 25 different tags of one token each, the distribution is capped at 20 entries.
    pa::TokenizeResponse many;
    for (int i = 0; i < 25; ++i)
        many.add_tokens()->set_pos_tag("t" + std::to_string(i));
    EXPECT_EQ(posDistribution(many).size(), 20);
}

// A character here is a whole code point: the two emoji fill four UTF-16 units and both stay,
// where a cut after two units would keep one.
TEST(TokenFigures, AvatarTakesTwoCharacters)
{
    EXPECT_EQ(entityAvatarText(QStringLiteral("P")), QStringLiteral("P"));
    EXPECT_EQ(entityAvatarText(QStringLiteral("PERSON")), QStringLiteral("PE"));
    EXPECT_EQ(entityAvatarText(QStringLiteral("😀😀X")), QStringLiteral("😀😀"));
    EXPECT_EQ(entityAvatarText(QString()), QString());
}

// The pointers themselves are compared, so the result points into the reply that was passed in and
// is valid no longer than that reply. The relation reply wins just when it carries a parse;
// otherwise the dependency reply is used, and with neither the result is null.
TEST(SpacyFigures, TheRelationReplysParseWinsOverTheDependencyReply)
{
    pa::ParseDependenciesResponse dependencies;
    dependencies.mutable_result()->add_sentences();
    pa::ExtractRelationsResponse withParse;
    withParse.mutable_dependencies()->add_sentences();
    withParse.mutable_dependencies()->add_sentences();
    const pa::ExtractRelationsResponse withoutParse;

    EXPECT_EQ(shownDependencyResult(&dependencies, &withParse), &withParse.dependencies());
    EXPECT_EQ(shownDependencyResult(&dependencies, &withoutParse), &dependencies.result());
    EXPECT_EQ(shownDependencyResult(nullptr, &withoutParse), nullptr);
    EXPECT_EQ(shownDependencyResult(nullptr, nullptr), nullptr);
    // A dependency reply without a result still shows an empty parse.
    const pa::ParseDependenciesResponse empty;
    // The protobuf getter of an unset message field gives a default instance, which is why the
    // pointer is not null here.
    ASSERT_NE(shownDependencyResult(&empty, nullptr), nullptr);
    EXPECT_EQ(shownDependencyResult(&empty, nullptr)->sentences_size(), 0);
}

TEST(SpacyFigures, MetadataChipsAndPredicates)
{
    // The print has 64 characters and is shortened to its first 12, three dots and its last 6. A
    // value of 24 characters stays whole.
    const QString print64 = QStringLiteral("0123456789abcdef").repeated(4);
    const QString print24(24, QLatin1Char('f'));
    EXPECT_EQ(compactMetadataValue(print24), print24);
    EXPECT_EQ(compactMetadataValue(print64), QStringLiteral("0123456789ab...abcdef"));

    // Both replies' parts carry a fingerprint, and the relation's own one takes the single
    // fingerprint chip. The model profile falls back to the one in the parse, with its spaces
    // trimmed. A tooltip holds the full value when the chip shows a shortened one and is empty
    // otherwise.
    pa::ExtractRelationsResponse relations;
    relations.set_asset_fingerprint(print64.toStdString());
    relations.mutable_dependencies()->set_asset_fingerprint("dep-print");
    relations.mutable_dependencies()->set_model_profile_id("  parse-profile ");
    auto chips = spacyMetadataChips(nullptr, &relations);
    ASSERT_EQ(chips.size(), 2);
    EXPECT_EQ(chips[0].kind, SpacyMetadataKind::relationFingerprint);
    EXPECT_EQ(chips[0].value, QStringLiteral("0123456789ab...abcdef"));
    EXPECT_EQ(chips[0].tooltip, print64);
    EXPECT_EQ(chips[1].kind, SpacyMetadataKind::modelProfile);
    EXPECT_EQ(chips[1].value, QStringLiteral("parse-profile"));
    EXPECT_TRUE(chips[1].tooltip.isEmpty());

    // A fingerprint of spaces counts as absent, so the parse's print takes its place with a kind
    // of its own. The relation's profile, now set, wins over the parse's.
    relations.set_asset_fingerprint("   ");
    relations.set_model_profile_id("relation-profile");
    chips = spacyMetadataChips(nullptr, &relations);
    ASSERT_EQ(chips.size(), 2);
    EXPECT_EQ(chips[0].kind, SpacyMetadataKind::dependencyFingerprint);
    EXPECT_EQ(chips[0].value, QStringLiteral("dep-print"));
    EXPECT_EQ(chips[1].value, QStringLiteral("relation-profile"));
    EXPECT_TRUE(spacyMetadataChips(nullptr, nullptr).isEmpty());

    EXPECT_EQ(shownPredicate(QStringLiteral("rs:works_for")), QStringLiteral("works_for"));
    EXPECT_EQ(shownPredicate(QStringLiteral("created")), QStringLiteral("created"));
    // One "rs:" is removed, the first, even when it is not at the start; the second stays.
    EXPECT_EQ(shownPredicate(QStringLiteral("a rs:b rs:c")), QStringLiteral("a b rs:c"));
}

} // namespace
} // namespace tolvane
