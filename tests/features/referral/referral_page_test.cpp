/*
 * Operates the referral page the way a user does: finds its widgets by object name, clicks them
 * and pumps events until the page shows the result. The account's status is settled in the
 * fixture's provider container before a page is built, and the page's requests end at the
 * fixture's fake agent. Fallback replies answer the overview and the history as often as they are
 * asked for, while a preview needs its reply queued before the click. The leave tests ask the page
 * through leaveHeld() whether it still holds unsaved input.
 */
#include "features/referral/presentation/referral_binding_panel.h"
#include "features/referral/presentation/referral_page.h"
#include "tests/features/referral/referral_page_fixture.h"

#include "core/router/leave_guard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace tolvane {
namespace {

namespace rf = brivanta::server::referral;
using test::UnaryReply;

// Finds the first W of that object name that would be visible if root were, and skips hidden ones
// of the same name. A null result means "not there at present", which the pumping loops rely on
// while they wait.
template <class W>
W* shown(QWidget& root, const char* key)
{
    for (W* candidate : root.findChildren<W*>(QString::fromLatin1(key))) {
        if (candidate->isVisibleTo(&root)) {
            return candidate;
        }
    }
    return nullptr;
}

using ReferralPageTest = test::ReferralPageFixture;

TEST_F(ReferralPageTest, WithoutAnAccountOnlyTheSignInHintShows)
{
    AuthStatus signedOut;
    scope.read(authStatusProvider).set(signedOut);
    // Waits for a settled status, so the page is judged as signed out and not as still loading.
    ASSERT_TRUE(test::pumpUntil([&] { return scope.read(authStatusProvider).state().hasValue(); }));
    ReferralPage page(scope);
    page.show();
    EXPECT_TRUE(shown<QLabel>(page, "referral_login_required"));
    EXPECT_FALSE(shown<QWidget>(page, "referral_binding_panel"));
    // The missing panel could also mean a page still waiting for data; the absence of a request
    // shows that nothing was asked for.
    EXPECT_TRUE(agent.referral.GetOverviewRequests.all().empty());
}

TEST_F(ReferralPageTest, TheCodeOfALinkFillsTheFieldAndIsSentAsTyped)
{
    signIn();
    ReferralPage page(scope, QStringLiteral("ab23cd45"));
    page.resize(1200, 900);
    page.show();
    ASSERT_TRUE(test::pumpUntil([&] { return shown<QPushButton>(page, "referral_preview") != nullptr; }));
    // The field takes the link's code in its own lower case, and filling it sends no preview by
    // itself.
    EXPECT_EQ(page.bindingPanel()->input()->text(), QStringLiteral("ab23cd45"));
    EXPECT_TRUE(agent.referral.PreviewRequests.all().empty());

    // The typed text survives a switch of the layout.
    page.bindingPanel()->input()->setText(QStringLiteral("ab23cd4"));
    page.resize(700, 900);
    // Lets the work that the resize may have posted run before the field is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(page.bindingPanel()->input()->text(), QStringLiteral("ab23cd4"));

    // Success keeps its default of false, so this reply is a refusal carrying just its message.
    rf::PreviewReferralResponse refused;
    refused.set_message("邀请码无效");
    agent.referral.PreviewReplies.push(UnaryReply<rf::PreviewReferralResponse>::success(refused));
    shown<QPushButton>(page, "referral_preview")->click();
    // The label is looked up afresh on each turn, because it need not be visible before the
    // refusal has arrived.
    ASSERT_TRUE(test::pumpUntil([&] {
        auto* error = shown<QLabel>(page, "referral_bind_error");
        return error && error->text() == QStringLiteral("邀请码无效");
    }));
    // The code goes out as typed, neither raised to upper case nor stopped for its length; the
    // verdict is the server's.
    EXPECT_EQ(agent.referral.PreviewRequests.all().front().code(), "ab23cd4");
}

// A code typed and not bound is lost on leaving, so leaving asks; the link's own code unchanged,
// or an emptied field, holds nothing.
TEST_F(ReferralPageTest, LeavingHoldsACodeTypedAndNotBound)
{
    signIn();
    ReferralPage page(scope, QStringLiteral("ab23cd45"));
    page.show();
    ASSERT_TRUE(test::pumpUntil([&] { return shown<QPushButton>(page, "referral_preview") != nullptr; }));
    QLineEdit* input = page.bindingPanel()->input();
    EXPECT_FALSE(leaveHeld({&page})) << "the link's code, as it came";
    input->setText(QStringLiteral("ab23cd4"));
    EXPECT_TRUE(leaveHeld({&page}));
    // Typing the link's code back releases the page: what counts is the present text compared with
    // the link's, not whether the field was ever edited.
    input->setText(QStringLiteral("ab23cd45"));
    EXPECT_FALSE(leaveHeld({&page}));
    // Its clear button empties the field: nothing is left to lose.
    shown<QToolButton>(page, "referral_clear")->click();
    EXPECT_TRUE(input->text().isEmpty());
    EXPECT_FALSE(leaveHeld({&page}));
}

// Once the form has given way to the bound code, what its field still holds is lost to nobody.
TEST_F(ReferralPageTest, ABoundCodeLeavesNothingToHold)
{
    // The fixture's own overview has no bound code, so this one takes its place as the fallback,
    // before the page is built and asks for it.
    rf::GetReferralOverviewResponse bound;
    bound.set_success(true);
    bound.set_personal_code("K7M2P9QX");
    bound.set_share_url("https://tolvane.test/r/K7M2P9QX");
    bound.set_bound_code("ZX12CV34");
    bound.mutable_server_now()->set_seconds(1'766'000'000);
    bound.mutable_resets_at()->set_seconds(1'766'003'600);
    agent.referral.GetOverviewReplies.setFallback(UnaryReply<rf::GetReferralOverviewResponse>::success(bound));
    signIn();
    ReferralPage page(scope, QStringLiteral("ab23cd45"));
    page.show();
    ASSERT_TRUE(test::pumpUntil([&] { return shown<QLabel>(page, "referral_bound") != nullptr; }));
    // The field still exists behind the bound code, and this text would hold the page if the form
    // were showing, as the test before this one proves.
    page.bindingPanel()->input()->setText(QStringLiteral("ab23cd4"));
    EXPECT_FALSE(leaveHeld({&page}));
}

// A reload, a preview and its cancel set the page in place: the overview, the metrics, the
// history's tiles and the binding panel keep every widget.
TEST_F(ReferralPageTest, AReloadAPreviewAndItsCancelDestroyNoWidget)
{
    // Two records give the history tiles, which a rebuild of the list would destroy; the fixture's
    // empty history has none to lose.
    rf::ListReferralHistoryResponse history;
    history.set_success(true);
    for (const char* id : {"a", "b"}) {
        auto* record = history.add_records();
        record->set_binding_id(id);
        record->set_masked_name(std::string("user-") + id);
        record->mutable_bound_at()->set_seconds(1'766'000'000);
        record->set_state(rf::REFERRAL_REWARD_STATE_PENDING);
    }
    agent.referral.ListHistoryReplies.setFallback(UnaryReply<rf::ListReferralHistoryResponse>::success(history));
    signIn();
    ReferralPage page(scope);
    page.resize(1200, 900);
    page.show();
    // Waits for the binding form as well as the last tile, because the overview and the history
    // arrive separately.
    ASSERT_TRUE(test::pumpUntil([&] { return shown<QPushButton>(page, "referral_preview") && shown<QWidget>(page, "referral_entry_b"); }));
    const auto overviewCalls = [&] { return agent.referral.GetOverviewRequests.all().size(); };
    // The steps depend on their order: the preview starts from the reloaded page, and the cancel
    // needs the confirm form that the preview brought up.
    const struct {
        const char* step;
        std::function<void()> act;
        std::function<bool()> done;
    } steps[] = {
        {"reload",
            [&] { shown<QToolButton>(page, "referral_refresh")->click(); },
            [&, before = overviewCalls()] {
                // `before` was taken when this table was built, ahead of the click, so a higher
                // count proves that a new request was made. The enabled button then shows that the
                // reload is over; alone it would be true before the reload had begun.
                return overviewCalls() > before && shown<QToolButton>(page, "referral_refresh")
                    && shown<QToolButton>(page, "referral_refresh")->isEnabled() && shown<QWidget>(page, "referral_entry_b");
            }},
        {"preview",
            [&] {
                // Queued within the step, so that the reply is ready when the click asks for it.
                rf::PreviewReferralResponse preview;
                preview.set_success(true);
                preview.set_normalized_code("AAAA2222");
                agent.referral.PreviewReplies.push(UnaryReply<rf::PreviewReferralResponse>::success(preview));
                page.bindingPanel()->input()->setText(QStringLiteral("aaaa2222"));
                shown<QPushButton>(page, "referral_preview")->click();
            },
            [&] { return shown<QPushButton>(page, "referral_confirm") != nullptr; }},
        {"cancel",
            [&] { shown<QPushButton>(page, "referral_cancel")->click(); },
            [&] { return shown<QPushButton>(page, "referral_preview") != nullptr; }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        // Clears out widgets already marked for deletion, so that a leftover of an earlier stage
        // is not counted against this step.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A QPointer turns null when its widget is destroyed, so the list can be checked
        // afterwards without touching a dead widget.
        QList<QPointer<QWidget>> before;
        for (QWidget* widget : page.findChildren<QWidget*>()) {
            before.append(widget);
        }
        step.act();
        ASSERT_TRUE(test::pumpUntil(step.done));
        // deleteLater() takes effect when its event is handled. Without this line a widget
        // replaced by the step could still be alive, and the count below would miss it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // New widgets are allowed; what must hold is that none of those present before the step is
        // gone.
        EXPECT_EQ(std::count_if(before.begin(), before.end(), [](const QPointer<QWidget>& widget) { return widget.isNull(); }), 0);
    }
    EXPECT_TRUE(shown<QWidget>(page, "referral_entry_a"));
}

}  // namespace
}  // namespace tolvane
