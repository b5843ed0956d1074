/*
 * Drives the earn-credits page through the credit balance and referral providers of one container
 * and reads the outcome from its labels. The page navigates through the callback given to its
 * constructor, so a plain list is enough to record where its buttons lead. No translation table is
 * installed here, and the expected texts are the translation keys themselves.
 */
#include "core/state/provider_container.h"
#include "features/shell/presentation/pages/earn_credits_page.h"
#include "features/shell/state/earn_referral_state.h"
#include "features/shell/state/top_bar_credit_balance.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tolvane;

TEST(EarnCreditsPage, BalanceLineRuleAndButtons)
{
    ProviderContainer scope;
    QStringList pushed;
    EarnCreditsPage page(scope, [&pushed](const QString& location) { pushed.append(location); });
    EXPECT_EQ(page.objectName(), QStringLiteral("nav_earn_credits_page"));
    auto& balance = scope.read(topBarCreditBalanceProvider);
    // A loaded value without a number reads the same as an error, while 0 is a real balance and is
    // printed. 123456789012345 does not fit in 32 bits, so narrowing the balance on its way to the
    // label would fail the last case.
    const struct {
        CreditBalanceValue value;
        const char* line;
    } cases[] = {
        {CreditBalanceValue::data(std::nullopt), "earn.balance_unavailable"},
        {CreditBalanceValue::loading(), "earn.balance_loading"},
        {CreditBalanceValue::error(std::make_exception_ptr(std::runtime_error("x"))), "earn.balance_unavailable"},
        {CreditBalanceValue::data(0), "0"},
        {CreditBalanceValue::data(123456789012345), "123456789012345"},
    };
    // These cases must run before the referral state is set: after that the line reads
    // earn.login_required, even though the last balance set was a number.
    for (const auto& c : cases) {
        balance.setState(c.value);
        EXPECT_EQ(page.balanceLine()->text(), QString::fromLatin1(c.line)) << c.line;
    }
    auto& referral = scope.read(earnReferralStateProvider);
    EXPECT_EQ(page.inviteRule()->text(), QStringLiteral("earn.invite.rule_unavailable"));
    referral.setState({true, EarnReferralOverview{50, 10}});
    EXPECT_EQ(page.balanceLine()->text(), QStringLiteral("earn.login_required"));
    EXPECT_EQ(page.inviteRule()->text(), QStringLiteral("referral.rule"));

    page.findChild<QPushButton*>(QStringLiteral("nav_earn_relay_action"))->click();
    page.findChild<QPushButton*>(QStringLiteral("nav_earn_content_action"))->click();
    page.findChild<QPushButton*>(QStringLiteral("nav_earn_records"))->click();
    EXPECT_EQ(pushed, (QStringList{QStringLiteral("/lan-sharing"), QStringLiteral("/lan-sharing"),
                                   QStringLiteral("/settings/credits")}));
    // The second column starts at exactly 900.
    EXPECT_EQ(EarnCreditsPage::columnsForWidth(899), 1);
    EXPECT_EQ(EarnCreditsPage::columnsForWidth(900), 2);
}
