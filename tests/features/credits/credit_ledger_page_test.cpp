/*
 * Drives the credit ledger page against a scripted agent and checks which entries it shows and
 * which requests it sends. Each test queues its replies before it creates and shows the page,
 * because the replies are handed out in the order they were pushed. Requests finish
 * asynchronously, so the tests pump events until the wanted state appears, then compare the
 * visible entries and the recorded requests.
 */
#include "features/credits/presentation/credit_ledger_page.h"

#include "core/state/provider_container.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_spaces/fake_spaces_agent.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::UnaryReply;

// Builds a successful ledger reply. With more set, the cursor names the last id, so {"a", "b"}
// gives cursor "b"; an empty page gets "end", as there is no last id to take.
lic::GetCreditLedgerResponse page(std::vector<const char*> ids, bool more, qint64 total)
{
    lic::GetCreditLedgerResponse response;
    response.set_success(true);
    for (const char* id : ids) {
        response.add_entries()->set_entry_id(id);
    }
    if (more) {
        response.mutable_next_cursor()->set_entry_id(ids.empty() ? "end" : ids.back());
    }
    response.set_total(total);
    return response;
}

class CreditLedgerPageTest : public ::testing::Test {
protected:
    CreditLedgerPageTest()
    {
        lic::GetCreditBalanceResponse balance;
        balance.set_success(true);
        balance.mutable_balance()->set_balance(10);
        // A fallback answers balance requests however many come, so the tests script ledger
        // replies alone.
        agent.license.GetCreditBalanceReplies.setFallback(UnaryReply<lic::GetCreditBalanceResponse>::success(balance));
    }
    QStringList shownIds()
    {
        QStringList ids;
        for (QWidget* tile : ledger->findChildren<QWidget*>()) {
            // isVisibleTo asks whether the tile would show if the page did, so hidden tiles are
            // left out without depending on the window's own state.
            if (tile->objectName().startsWith(QLatin1String("credit_ledger_entry_")) && tile->isVisibleTo(ledger.get())) {
                // The prefix is 20 characters long, so "credit_ledger_entry_in-1" becomes "in-1".
                ids << tile->objectName().mid(20);
            }
        }
        return ids;
    }
    // Gives the first button of that name that is not hidden, or null; the tests poll for non-null
    // to learn that a row has appeared.
    QPushButton* button(const char* key)
    {
        for (auto* candidate : ledger->findChildren<QPushButton*>(QString::fromLatin1(key))) {
            if (candidate->isVisibleTo(ledger.get())) {
                return candidate;
            }
        }
        return nullptr;
    }

    // Declaration order matters: the service is built from the agent's channels and the scope from
    // the service, and destruction in reverse takes the page down first.
    test::FakeSpacesAgent agent;
    std::shared_ptr<const LicenseGrpcService> service = std::make_shared<LicenseGrpcService>(agent.channels);
    ProviderContainer scope{{licenseServiceProvider.overrideWithValue(service)}};
    std::unique_ptr<CreditLedgerPage> ledger;
};

TEST_F(CreditLedgerPageTest, ALateAnswerForAnEarlierFilterIsDropped)
{
    auto gate = std::make_shared<test::ReplyGate>();
    agent.license.GetCreditLedgerReplies.push(
        UnaryReply<lic::GetCreditLedgerResponse>::success(page({"all-1", "all-2"}, false, 2), gate));
    agent.license.GetCreditLedgerReplies.push(
        UnaryReply<lic::GetCreditLedgerResponse>::success(page({"in-1"}, false, 1)));
    ledger = std::make_unique<CreditLedgerPage>(scope, [](const QString&) {});
    ledger->show();
    // The unfiltered request must be held at the gate before the filter changes; only then is the
    // second queued reply sure to go to the income request.
    ASSERT_TRUE(test::pumpUntil([&] { return gate->waiting() == 1; }));
    ledger->selectDirection(lic::CREDIT_LEDGER_DIRECTION_INCOME);
    ASSERT_TRUE(test::pumpUntil([&] { return shownIds() == QStringList{QStringLiteral("in-1")}; }));
    gate->open();
    ASSERT_TRUE(test::pumpUntil([&] { return agent.license.GetCreditLedgerRequests.all().size() == 2; }));
    QCoreApplication::processEvents();
    // Had the late answer been applied, all-1 and all-2 would be shown here.
    EXPECT_EQ(shownIds(), QStringList{QStringLiteral("in-1")});
    EXPECT_EQ(agent.license.GetCreditLedgerRequests.all().back().direction(), lic::CREDIT_LEDGER_DIRECTION_INCOME);
    EXPECT_EQ(agent.license.GetCreditLedgerRequests.all().back().page_size(), 20);
}

TEST_F(CreditLedgerPageTest, AFailedFurtherPageIsAskedForAgainWithItsCursorAndRepeatsAreDropped)
{
    agent.license.GetCreditLedgerReplies.push(UnaryReply<lic::GetCreditLedgerResponse>::success(page({"a", "b"}, true, 4)));
    lic::GetCreditLedgerResponse failed;
    // The call itself succeeds and only the payload reports failure, so this covers refusal by the
    // service, not a transport error.
    failed.set_success(false);
    agent.license.GetCreditLedgerReplies.push(UnaryReply<lic::GetCreditLedgerResponse>::success(failed));
    agent.license.GetCreditLedgerReplies.push(
        UnaryReply<lic::GetCreditLedgerResponse>::success(page({"b", "c", "c", "d"}, false, 4)));
    ledger = std::make_unique<CreditLedgerPage>(scope, [](const QString&) {});
    ledger->show();
    ASSERT_TRUE(test::pumpUntil([&] { return button("credit_ledger_load_more") != nullptr; }));
    button("credit_ledger_load_more")->click();
    ASSERT_TRUE(test::pumpUntil([&] { return button("credit_ledger_list_retry") != nullptr; }));
    // The entries stay, with the retry row in place of the load-more button.
    ASSERT_TRUE(test::pumpUntil([&] { return shownIds() == QStringList{QStringLiteral("a"), QStringLiteral("b")}; }));
    button("credit_ledger_list_retry")->click();
    ASSERT_TRUE(test::pumpUntil([&] { return shownIds().size() == 4; }));
    // The retried page is b, c, c, d: b repeats the first page and the second c repeats its own
    // page, so only c and d are added.
    EXPECT_EQ(shownIds(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
    const auto requests = agent.license.GetCreditLedgerRequests.all();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_FALSE(requests[0].has_cursor());
    EXPECT_EQ(requests[1].cursor().entry_id(), "b");
    EXPECT_EQ(requests[2].cursor().entry_id(), "b");
    EXPECT_FALSE(button("credit_ledger_load_more"));
}

}  // namespace
}  // namespace tolvane
