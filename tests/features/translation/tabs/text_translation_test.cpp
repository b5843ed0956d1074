// The text tab's state holder over the fake translation agent: one run for the filled cards, the
// results paired with their cards, the history, failures and a change of scope during a run.

#include "features/translation/state/translation_providers/text_translation_notifier.h"

#include "tests/features/translation/tabs/translation_tabs_fixture.h"

namespace tolvane {
namespace {

using namespace test;

// Drives the text tab's notifier through whole runs and reads its state after each step. A test
// chooses a target, fills cards, scripts the fake agent's replies for exactly those texts and
// starts translate as a task; where the plan asks for consent, the run waits until the test
// accepts it or changes the scope. Cards and results are separate lists tied by resultOfCard, so
// the checks follow both when cards are removed.
class TextTranslationTest : public TranslationTabsFixture {
protected:
    TextTranslationNotifier& text() { return container->read(textTranslationProvider); }
};

TEST_F(TextTranslationTest, TranslatesTheFilledCardsAndPairsEachResultWithItsCard)
{
    choose(TranslationEntry::text);
    text().addText();
    text().addText();
    // A card of spaces counts as empty. Of the three cards only card 2 is filled, and it is sent
    // as ordinal 0.
    text().updateText(1, QStringLiteral("   "));
    text().updateText(2, QStringLiteral("hello"));
    EXPECT_EQ(text().state().filledCount(), 1);

    const auto request = tabRequest({"hello"});
    const auto plan = samplePlan(request, "op-t1", true);
    // The "en" on the segment is the detected language; the history records it in place of the
    // requested "auto".
    script(request, "op-t1", true, {startedEvent(plan), segmentEvent(plan, 0, "你好", "en"), finalEvent(plan, 1)});
    auto run = startTask([](TextTranslationNotifier& n) -> QCoro::Task<bool> {
        co_await n.translate();
        co_return true;
    }(text()));
    ASSERT_TRUE(waitForPhase(TranslationEntry::text, TranslationPhase::awaitingConsent));
    EXPECT_TRUE(text().state().isTranslating);
    text().addText();   // ignored while translating
    EXPECT_EQ(text().state().texts.size(), 3);
    operation(TranslationEntry::text).accept(true, false);
    ASSERT_TRUE(pumpUntil([&] { return run->done; }));

    const auto sent = agent.translation.PrepareTranslationRequests.last();
    ASSERT_TRUE(sent);
    ASSERT_EQ(sent->texts().items_size(), 1);
    EXPECT_EQ(sent->texts().items(0).ordinal(), 0u);
    EXPECT_EQ(sent->texts().items(0).text(), "hello");

    const TextTranslationState& state = text().state();
    EXPECT_FALSE(state.isTranslating);
    EXPECT_EQ(state.results, QStringList{QStringLiteral("你好")});
    EXPECT_FALSE(state.resultOfCard(0));
    // The value is a position in results, not a card number: card 2 owns result 0.
    EXPECT_EQ(state.resultOfCard(2), 0);
    ASSERT_EQ(state.history.size(), 1);
    EXPECT_EQ(state.history[0].sourceLanguage, QStringLiteral("en"));

    // Removing the empty first card moves the translation along with its card.
    text().removeText(0);
    EXPECT_EQ(text().state().resultOfCard(1), 0);
    text().removeText(1);
    EXPECT_FALSE(text().state().resultOfCard(0));
    // The card with the translation is gone and the card of spaces is now card 0. The result stays
    // in the list with no card pointing at it.
    EXPECT_EQ(text().state().results.size(), 1);
}

// The fixture lists a target but chooses none, and this test leaves out choose, so translate ends
// with a message before a plan is asked for. Editing a card clears that message.
TEST_F(TextTranslationTest, WithoutATargetTheRunStopsBeforeAnythingIsSent)
{
    text().updateText(0, QStringLiteral("hello"));
    auto run = startTask([](TextTranslationNotifier& n) -> QCoro::Task<bool> {
        co_await n.translate();
        co_return true;
    }(text()));
    ASSERT_TRUE(pumpUntil([&] { return run->done; }));
    EXPECT_EQ(text().state().errorMessage, QStringLiteral("请先选择当前可用的翻译目标"));
    EXPECT_FALSE(text().state().isTranslating);
    EXPECT_EQ(agent.translation.PrepareTranslationRequests.size(), 0u);
    text().updateText(0, QStringLiteral("hello!"));
    EXPECT_FALSE(text().state().errorMessage);
}

TEST_F(TextTranslationTest, TheHistoryKeepsTheNewestHundred)
{
    choose(TranslationEntry::text);
    // Brings the number of cards to count, fills them with prefix0, prefix1 and so on, and runs
    // one translation to its end. The second call shrinks the tab from 60 cards to 50.
    const auto runTexts = [&](int count, const std::string& prefix) {
        std::vector<std::string> texts;
        for (int i = 0; i < count; ++i) {
            texts.push_back(prefix + std::to_string(i));
        }
        while (text().state().texts.size() < count) {
            text().addText();
        }
        while (text().state().texts.size() > count) {
            text().removeText(0);
        }
        std::vector<tl::TranslationEvent> events;
        const auto request = tabRequest(texts);
        const auto plan = samplePlan(request, "op-" + prefix);
        events.push_back(startedEvent(plan));
        for (int i = 0; i < count; ++i) {
            // Overwrites whatever the previous run left in the card, so that the texts match the
            // request the events were built from.
            text().updateText(i, QString::fromStdString(texts[i]));
            events.push_back(segmentEvent(plan, i, "译" + texts[i]));
        }
        events.push_back(finalEvent(plan, count));
        // A plan without consent lets the run reach its end with nobody accepting.
        script(request, "op-" + prefix, false, events);
        auto run = startTask([](TextTranslationNotifier& n) -> QCoro::Task<bool> {
            co_await n.translate();
            co_return true;
        }(text()));
        EXPECT_TRUE(pumpUntil([&] { return run->done; }));
    };
    runTexts(60, "a");
    ASSERT_EQ(text().state().history.size(), 60);
    runTexts(50, "b");
    const auto& history = text().state().history;
    // 60 + 50 makes 110 entries, so the oldest ten, a50 to a59, fall off. The newer run stands on
    // top, and within a run the order of the cards holds: b0 to b49 at 0 to 49, then a0 to a49.
    ASSERT_EQ(history.size(), 100);
    EXPECT_EQ(history[0].sourceText, QStringLiteral("b0"));
    EXPECT_EQ(history[49].sourceText, QStringLiteral("b49"));
    EXPECT_EQ(history[50].sourceText, QStringLiteral("a0"));
    EXPECT_EQ(history[99].sourceText, QStringLiteral("a49"));
    // These segments carry no detected language, so the requested "auto" stays.
    EXPECT_EQ(history[0].sourceLanguage, QStringLiteral("auto"));
}

TEST_F(TextTranslationTest, AScopeChangeDuringARunResetsTheTabAndDropsTheOutcome)
{
    choose(TranslationEntry::text);
    text().updateText(0, QStringLiteral("hello"));
    const auto request = tabRequest({"hello"});
    script(request, "op-t4", true);
    auto run = startTask([](TextTranslationNotifier& n) -> QCoro::Task<bool> {
        co_await n.translate();
        co_return true;
    }(text()));
    ASSERT_TRUE(waitForPhase(TranslationEntry::text, TranslationPhase::awaitingConsent));
    // The run is still waiting for consent here. The change ends it as revoked, not cancelled, and
    // the tab returns to one empty card without a message.
    changeScope();
    ASSERT_TRUE(pumpUntil([&] { return run->done; }));
    const TextTranslationState& fresh = text().state();
    EXPECT_EQ(fresh.texts, QStringList{QString()});
    EXPECT_FALSE(fresh.errorMessage);
    EXPECT_FALSE(fresh.isTranslating);
    EXPECT_EQ(operation(TranslationEntry::text).state().phase, TranslationPhase::revoked);
    // The agent is still told to cancel the operation, exactly once, although the tab has
    // forgotten the run.
    ASSERT_TRUE(pumpUntil([&] { return cancelledOperations().size() == 1; }));
}

} // namespace
} // namespace tolvane
