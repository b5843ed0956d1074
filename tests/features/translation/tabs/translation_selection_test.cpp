// The chosen target of an entry: refused when not selectable, dropped when a reload no longer
// offers it, cleared (and the directory reloaded) by a change of scope; and the request built
// from it.

#include "features/translation/state/selection/translation_request.h"

#include "tests/features/translation/tabs/translation_tabs_fixture.h"

namespace tolvane {
namespace {

using namespace test;

// Checks how the chosen target follows the directory of listed targets, and which requests can be
// built from the two. Tests replace the listing or the routing scope and then look at the
// selection, which belongs to the text entry throughout. translationRequest reads routing,
// selection and directory together, so requestFailure shows which of them stands in the way.
class TranslationSelectionTest : public TranslationTabsFixture {
protected:
    TranslationSelectionController& choice() { return container->read(translationSelectionProvider(TranslationEntry::text)); }
    TranslationDirectoryNotifier& directory() { return container->read(translationDirectoryProvider); }

    void reloadWith(const std::vector<tl::TranslationTarget>& targets)
    {
        tl::ListTranslationTargetsResponse listing;
        *listing.mutable_scope() = translationScope(kTranslationScope);
        for (const auto& target : targets) {
            *listing.add_targets() = target;
        }
        // The reply must be queued before refresh asks for it; otherwise the fallback from SetUp
        // would answer with the local target alone.
        agent.translation.ListTranslationTargetsReplies.push(UnaryReply<tl::ListTranslationTargetsResponse>::success(listing));
        directory().refresh();
        ASSERT_TRUE(pumpUntil([&] { return !directory().state().isLoading(); }));
    }

    // Turns the thrown failure into a value that can be compared; nullopt means that the request
    // was built. Other exceptions pass through and fail the test.
    std::optional<TranslationFailureKind> requestFailure(const QString& source, const QString& target)
    {
        try {
            translationRequest(routing, choice().state(), directory().state(), source, target);
        } catch (const TranslationFailure& failure) {
            return failure.kind();
        }
        return std::nullopt;
    }
};

TEST_F(TranslationSelectionTest, AChoiceHoldsOnlyWhileItsTargetIsSelectable)
{
    // Nothing is chosen yet, so even a language pair that works further down fails with the
    // selection kind.
    EXPECT_EQ(requestFailure(QStringLiteral("en"), QStringLiteral("zh")), TranslationFailureKind::selection);
    auto unavailable = sampleProviderTarget();
    unavailable.set_selectable(false);
    reloadWith({sampleLocalTarget(), unavailable});
    choose(TranslationEntry::text);
    EXPECT_THROW(choice().select(unavailable.selection()), TranslationFailure);
    // The refused choice leaves the earlier one in place, which is still the local model.
    ASSERT_TRUE(choice().state().selection);
    EXPECT_TRUE(choice().state().selection->has_local_model());
    EXPECT_EQ(requestFailure(QStringLiteral("en"), QStringLiteral("zh")), std::nullopt);
    EXPECT_EQ(requestFailure(QStringLiteral("en"), QStringLiteral("ko")), TranslationFailureKind::language);

    reloadWith({sampleLocalTarget(), unavailable});
    EXPECT_TRUE(choice().state().selection);
    auto nowUnavailable = sampleLocalTarget();
    nowUnavailable.set_selectable(false);
    // The target is still listed but no longer selectable, and that alone drops the choice.
    reloadWith({nowUnavailable});
    EXPECT_FALSE(choice().state().selection);
}

TEST_F(TranslationSelectionTest, AScopeChangeClearsTheChoiceAndListsAgain)
{
    choose(TranslationEntry::text);
    // SetUp has already listed once, so the test compares with this count and not with a fixed
    // number.
    const auto listed = agent.translation.ListTranslationTargetsRequests.size();
    changeScope();
    // Checked before any pumping: the choice is gone at once, while the new listing still has to
    // arrive.
    EXPECT_FALSE(choice().state().selection);
    ASSERT_TRUE(pumpUntil([&] { return agent.translation.ListTranslationTargetsRequests.size() == listed + 1; }));
    const auto sent = agent.translation.ListTranslationTargetsRequests.last();
    EXPECT_EQ(sent->scope().space_id(), "space-9");
    // The fake still answers for the old scope: that listing is refused.
    ASSERT_TRUE(pumpUntil([&] { return !directory().state().isLoading(); }));
    EXPECT_TRUE(directory().state().hasError());
}

} // namespace
} // namespace tolvane
