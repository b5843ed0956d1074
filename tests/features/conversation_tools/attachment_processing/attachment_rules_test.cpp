// What the editor's texts store, how a selection reads back, and when a provider's policy counts
// and what choosing its cloud does to the attachments.

#include "features/conversation_tools/attachment_processing/attachment_policy_rules.h"
#include "features/conversation_tools/attachment_processing/attachment_selection.h"

#include "core/i18n/tr.h"

#include "attachment_fixture.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::file;
using test::kScope;
using test::wireScope;

// Checks the plain functions behind the attachment editor, with no window or provider involved.
// The selection tests go from typed text to stored numbers and from stored settings back to a
// summary line, where a start is stored from zero but shown from one. The policy tests start from
// the single accepted policy built by policy() and change it one step at a time. They then follow
// that policy into a processing destination and into the attachments that choose it.
TEST(AttachmentSelectionRules, TypedTextsBecomeStoredValues)
{
    // Each piece between commas keeps its place: spaces are trimmed, and a word, an empty piece or
    // a negative number becomes 0 instead of being dropped. Five pieces in, five values out.
    EXPECT_EQ(AttachmentSelection::parsePdfPages(QStringLiteral("1, 3 ,x,,-2")), (QList<std::uint32_t>{1, 3, 0, 0, 0}));
    // A start is typed from one and stored from zero, so "5" gives 4 as a start but 5 as a length.
    // "0" stays 0 as a start and must not wrap below zero in the unsigned type. The eleven-digit
    // number exceeds 32 bits and stops at the maximum in both columns.
    const std::vector<std::tuple<QString, std::uint32_t, std::uint32_t>> cases{
        // typed, as a start, as a length
        {"1", 0, 1}, {"0", 0, 0}, {"5", 4, 5}, {"-3", 0, 0}, {"abc", 0, 0}, {" 12 ", 11, 12}, {"99999999999", 4294967295u, 4294967295u},
    };
    for (const auto& [typed, start, length] : cases) {
        EXPECT_EQ(AttachmentSelection::characterStartFromText(typed), start) << typed.toStdString();
        EXPECT_EQ(AttachmentSelection::nonNegativeFromText(typed), length) << typed.toStdString();
    }
}

TEST(AttachmentSelectionRules, SummaryNamesTheSelectionOfEachKind)
{
    // No settings are attached here, so the summary falls back to page 1 and the first 8000
    // characters. The capital extension still counts as a PDF.
    PendingChatAttachment pdf = file(QStringLiteral("Report.PDF"));
    const QString defaultCharacters = tolvane::tr(QStringLiteral("file.processing.character_summary"), std::nullopt,
        {{QStringLiteral("start"), 1}, {QStringLiteral("length"), 8000}});
    EXPECT_EQ(selectionSummary(pdf), QStringLiteral("Report.PDF：") + tolvane::tr(QStringLiteral("file.processing.page_summary"),
        std::nullopt, {{QStringLiteral("pages"), QStringLiteral("1")}, {QStringLiteral("range"), defaultCharacters}}));

    PendingChatAttachment text = file(QStringLiteral("notes.txt"));
    EXPECT_EQ(selectionSummary(text), QStringLiteral("notes.txt：") + defaultCharacters);
    // The settings are optional, so they must be created before the setters below reach through
    // them.
    text.processing.emplace();
    // Stored start 9 has to read as 10 in the summary, while the length 20 reads as stored.
    text.processing->set_text_start(9);
    text.processing->set_text_length(20);
    EXPECT_EQ(selectionSummary(text), QStringLiteral("notes.txt：") + tolvane::tr(QStringLiteral("file.processing.character_summary"),
        std::nullopt, {{QStringLiteral("start"), 10}, {QStringLiteral("length"), 20}}));

    PendingChatAttachment image = file(QStringLiteral("shot.png"), true);
    EXPECT_EQ(selectionSummary(image), QStringLiteral("shot.png：") + tolvane::tr(QStringLiteral("file.processing.whole_image")));
    image.processing.emplace();
    // Creating the region is what turns "whole image" into a region summary. The fields left unset
    // read as 0, and x stays 4: region offsets are not shifted by one as a text start is.
    image.processing->mutable_image_region()->set_x(4);
    image.processing->mutable_image_region()->set_width(30);
    EXPECT_EQ(selectionSummary(image), QStringLiteral("shot.png：") + tolvane::tr(QStringLiteral("file.processing.region_summary"),
        std::nullopt, {{"x", 4}, {"y", 0}, {"width", 30}, {"height", 0}}));
}

llm::ProviderFilePolicy policy()
{
    llm::ProviderFilePolicy made;
    made.set_provider_id("openai-1");
    made.set_provider_revision(7);
    made.set_display_name("云端模型");
    made.set_endpoint("https://files.example.test/v1");
    made.set_supports_vision(true);
    made.set_space_id("s1");
    // The explicit length makes this two raw bytes, and the second is above 127 so that a signed
    // reading would show up in the fingerprint.
    made.set_provider_config_sha256(std::string("\x01\xff", 2));
    *made.mutable_scope() = wireScope(kScope);
    return made;
}

TEST(AttachmentPolicyRules, APolicyCountsOnlyForTheProviderSpaceAndScopeAskedIn)
{
    // The last two arguments are the scope the policy was asked for in and the scope in force now;
    // both have to agree with the policy.
    EXPECT_TRUE(acceptsPolicy(policy(), QStringLiteral("openai-1"), kScope, kScope));
    struct Case {
        const char* name;
        std::function<void(llm::ProviderFilePolicy&)> change;
        // Defaults to the matching scope, so the first four cases are refused for the policy
        // alone; the last two leave the policy as it is and change only this.
        std::optional<CapabilityRoutingScope> current = kScope;
    };
    const std::vector<Case> refused{
        {"another provider", [](auto& p) { p.set_provider_id("other"); }},
        {"another space", [](auto& p) { p.set_space_id("s2"); }},
        {"no scope", [](auto& p) { p.clear_scope(); }},
        {"a stale scope revision", [](auto& p) { p.mutable_scope()->set_space_revision(4); }},
        {"the scope moved on meanwhile", [](auto&) {}, CapabilityRoutingScope{QStringLiteral("u1"), 3, QStringLiteral("s1"), 5}},
        {"no scope any more", [](auto&) {}, std::nullopt},
    };
    for (const Case& c : refused) {
        // A fresh policy for each case, so that one refusal cannot hide behind the change made by
        // an earlier one.
        llm::ProviderFilePolicy changed = policy();
        c.change(changed);
        EXPECT_FALSE(acceptsPolicy(changed, QStringLiteral("openai-1"), kScope, c.current)) << c.name;
    }
}

TEST(AttachmentPolicyRules, CloudNeedsVisionAndAnAddressAndBindsEveryFileButFolders)
{
    const auto destination = processingDestination(policy());
    ASSERT_TRUE(destination);
    EXPECT_TRUE(destination->isValid());
    // Here 5 is the scope's space revision and 7 the provider's revision. The hash bytes are
    // written as unsigned decimals, so \xff gives 255 and not -1.
    EXPECT_EQ(destination->policyFingerprint, QStringLiteral("u1:2:5:s1:7:1,255"));
    llm::ProviderFilePolicy blind = policy();
    blind.set_supports_vision(false);
    EXPECT_FALSE(processingDestination(blind));

    PendingChatAttachment narrowed = file(QStringLiteral("a.pdf"));
    narrowed.processing.emplace();
    narrowed.processing->add_pages(3);
    narrowed.processing->set_text_length(100);
    // One attachment with its own selection, one without settings and one folder: the three ways
    // the choice can meet an attachment.
    const PendingChatAttachments chosen =
        chooseProviderCloud({narrowed, file(QStringLiteral("b.txt")), file(QStringLiteral("dir"), false, true)}, policy());
    EXPECT_EQ(chosen.at(0).processing->pages_size(), 1) << "the selection stays";
    EXPECT_EQ(chosen.at(0).processing->text_length(), 100u);
    EXPECT_EQ(chosen.at(1).processing->text_length(), 8000u) << "a file without settings gets the default window";
    // The binding carries the provider's revision, hash and scope along with its id, so each file
    // records which state of the provider was chosen.
    for (int index : {0, 1}) {
        const auto& processing = *chosen.at(index).processing;
        EXPECT_EQ(processing.mode(), llm::FILE_PROCESSING_MODE_PROVIDER_CLOUD);
        EXPECT_EQ(processing.provider_id(), "openai-1");
        EXPECT_EQ(processing.provider_revision(), 7);
        EXPECT_EQ(processing.space_id(), "s1");
        EXPECT_EQ(processing.provider_config_sha256(), policy().provider_config_sha256());
        EXPECT_EQ(processing.scope().space_revision(), 5);
    }
    EXPECT_FALSE(chosen.at(2).processing) << "folders are left as they are";
    // The folder has no settings, yet it does not pull the shown mode of the whole list back to
    // local.
    EXPECT_EQ(shownProcessingMode(chosen), FileProcessingMode::providerCloud);
    // This attachment has settings but no mode was ever set on it, and that reads as local;
    // choosing the cloud changed the returned list, not this original.
    EXPECT_EQ(shownProcessingMode({narrowed}), FileProcessingMode::local);
    EXPECT_EQ(shownProcessingMode({file(QStringLiteral("dir"), false, true)}), FileProcessingMode::local);
}

} // namespace
} // namespace tolvane
