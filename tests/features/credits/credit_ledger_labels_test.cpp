/*
 * Checks the texts, icons and tones that ledger entries are shown with, and then the summary card
 * built from them. Amounts become signed chips, feature ids become ability names, and an entry's
 * attribution lists ability, space and permission. The cases stress the fallbacks: zero amounts,
 * unknown enum numbers, blank ids and missing times. The card tests at the end reuse the amount
 * helper from the first half.
 */
#include "features/credits/presentation/credit_ledger_labels.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// The five amounts are all plain integers, so a swapped pair would still compile; the order is
// available, reserved, committed, released, uncollected.
brivanta::common::CreditLedgerEffect effect(qint64 available, qint64 reserved, qint64 committed, qint64 released,
                                            qint64 uncollected)
{
    brivanta::common::CreditLedgerEffect result;
    result.set_available_balance_delta(available);
    result.set_reserved_balance_delta(reserved);
    result.set_committed_amount(committed);
    result.set_released_amount(released);
    result.set_uncollected_amount(uncollected);
    return result;
}

QStringList chips(const brivanta::common::CreditLedgerEffect& amounts)
{
    QStringList texts;
    for (const EffectSpec& spec : effectSpecs(amounts)) {
        texts << effectChipText(spec);
    }
    return texts;
}

TEST(CreditLedgerLabels, EffectChipsNegateTheChargeAndSignOnlyGains)
{
    // A committed amount is stored as a positive number but is a charge, so 30 reads as -30. An
    // uncollected amount carries no sign.
    EXPECT_EQ(chips(effect(0, 0, 30, 0, 0)), QStringList{QStringLiteral("实扣 -30")});
    EXPECT_EQ(chips(effect(0, 0, 0, 0, 5)), QStringList{QStringLiteral("未收 5")});
    EXPECT_EQ(chips(effect(12, 0, 0, 0, 0)), QStringList{QStringLiteral("可用 +12")});
    EXPECT_EQ(chips(effect(-20, 20, 0, 0, 0)), (QStringList{QStringLiteral("可用 -20"), QStringLiteral("冻结 +20")}));
    // One entry may give several chips, in fixed order, with zero amounts left out: here 20 leave
    // the reserve, 18 of them are charged and 2 released.
    EXPECT_EQ(chips(effect(0, -20, 18, 2, 0)),
              (QStringList{QStringLiteral("冻结 -20"), QStringLiteral("实扣 -18"), QStringLiteral("释放 +2")}));
    // With nothing to show there is still one chip, which says that the balance did not change. A
    // message with no fields set reads the same.
    EXPECT_EQ(chips(effect(0, 0, 0, 0, 0)), QStringList{QStringLiteral("余额未变化")});
    EXPECT_EQ(chips(brivanta::common::CreditLedgerEffect()), QStringList{QStringLiteral("余额未变化")});

    const QList<EffectSpec> tones = effectSpecs(effect(-1, 3, 0, 0, 0));
    // The tone follows the direction of the available balance, error for a loss and success for a
    // gain, while a reserve has a tone of its own.
    EXPECT_EQ(tones[0].tone, EffectTone::error);
    EXPECT_EQ(tones[1].tone, EffectTone::tertiary);
    EXPECT_EQ(effectSpecs(effect(1, 0, 0, 0, 0))[0].tone, EffectTone::success);
}

TEST(CreditLedgerLabels, AbilitiesAreNamedThroughTheFeatureCatalogue)
{
    // The prefix is dropped and the remaining words are joined in camel case. A name without the
    // prefix gives an empty key.
    EXPECT_EQ(featureKeyOfName(QStringLiteral("FEATURE_ID_IMAGE_RESIZE")), QStringLiteral("imageResize"));
    EXPECT_EQ(featureKeyOfName(QStringLiteral("FEATURE_ID_QR_CODE_GENERATE")), QStringLiteral("qrCodeGenerate"));
    EXPECT_EQ(featureKeyOfName(QStringLiteral("IMAGE_RESIZE")), QString());
    EXPECT_EQ(ledgerAbilityLabel(lic::FEATURE_ID_IMAGE_RESIZE), QStringLiteral("调整大小"));
    // A known feature without a name of its own gets the general ability label, while an
    // unspecified one gets no label at all.
    EXPECT_EQ(ledgerAbilityLabel(lic::FEATURE_ID_P2P_RELAY_TRAFFIC), QStringLiteral("计费能力"));
    EXPECT_EQ(ledgerAbilityLabel(lic::FEATURE_ID_UNSPECIFIED), std::nullopt);

    // A number the client's enumeration does not know reads as unspecified: no label.
    EXPECT_EQ(ledgerAbilityLabel(static_cast<lic::FeatureId>(141)), std::nullopt);
}

TEST(CreditLedgerLabels, AttributionHidesTheNodeAgentsOwnPermissionDocuments)
{
    // A UUID is hidden only if its third group starts with version 1 or 4 and its fourth with a
    // valid variant digit. The B in the second case shows that upper case counts too. A blank id
    // is hidden as well.
    const struct {
        const char* permission;
        bool shown;
    } cases[] = {
        {"3f2c1a9e-7b4d-4c21-9a8e-5d6f7a8b9c0d", false},  // version 4
        {"3f2c1a9e-7b4d-1c21-Ba8e-5d6f7a8b9c0d", false},  // version 1
        {"3f2c1a9e-7b4d-6c21-9a8e-5d6f7a8b9c0d", true},   // version 6
        {"3f2c1a9e-7b4d-0c21-9a8e-5d6f7a8b9c0d", true},   // version 0
        {"3f2c1a9e-7b4d-4c21-7a8e-5d6f7a8b9c0d", true},   // no variant
        {"perm-translation-pro", true},
        {"   ", false},
    };
    for (const auto& c : cases) {
        lic::CreditLedgerEntryView entry;
        entry.set_permission_id(c.permission);
        // The entry has no ability or space, so its attribution holds the permission line or
        // nothing.
        EXPECT_EQ(ledgerAttribution(entry).size(), c.shown ? 1 : 0) << c.permission;
    }
    lic::CreditLedgerEntryView entry;
    entry.set_ability_id(lic::FEATURE_ID_IMAGE_RESIZE);
    // The spaces around the id are trimmed, both for display and for the lookup by name further
    // down.
    entry.set_space_id(" team ");
    entry.set_permission_id("p-1");
    EXPECT_EQ(ledgerAttribution(entry),
              (QStringList{QStringLiteral("能力：调整大小"), QStringLiteral("空间：team"), QStringLiteral("权限：p-1")}));
    // A space the profile lists reads by its name.
    const QList<WorkspaceItem> spaces{{.spaceId = QStringLiteral("team"), .label = QStringLiteral("设计团队")}};
    EXPECT_EQ(ledgerAttribution(entry, spaces).value(1), QStringLiteral("空间：设计团队"));
}

TEST(CreditLedgerLabels, TypesStatusesAndTimesHaveTheirFallbacks)
{
    EXPECT_EQ(ledgerTypeIcon(lic::CREDIT_LEDGER_TYPE_REFERRAL_REWARD), QStringLiteral("card_giftcard"));
    EXPECT_EQ(ledgerTypeIcon(lic::CREDIT_LEDGER_TYPE_ACTIVATE_SKU_CYCLE), QStringLiteral("receipt_long"));
    EXPECT_EQ(licenseLedgerTypeTitle(lic::CREDIT_LEDGER_TYPE_REFUND), QStringLiteral("积分变动"));
    EXPECT_EQ(settlementLabel(lic::CREDIT_LEDGER_SETTLEMENT_STATUS_UNSPECIFIED), QStringLiteral("未知状态"));
    EXPECT_TRUE(settlementIsProblem(lic::CREDIT_LEDGER_SETTLEMENT_STATUS_UNCOLLECTED));
    EXPECT_FALSE(settlementIsProblem(lic::CREDIT_LEDGER_SETTLEMENT_STATUS_SETTLED));
    // Zero means that no time is known and gives a dash, not the start of 1970.
    EXPECT_EQ(formatLedgerTime(0), QStringLiteral("—"));
    EXPECT_NE(formatLedgerTime(1'766'100'000), QStringLiteral("—"));
}

}  // namespace
}  // namespace tolvane

#include "features/credits/presentation/credit_summary_card.h"

#include <QLabel>

namespace tolvane {
namespace {

TEST(CreditSummaryCard, ALineShowsTheChargeFirstThenTheOtherAmounts)
{
    // The charge comes first and is negated: 50 committed win over 7 released and give -50.
    // Without a charge the available change of 12 wins over the 3 released, which count only when
    // nothing else is there.
    EXPECT_EQ(recentLedgerPrimaryDelta(effect(0, -50, 0, 0, 0)), -50);
    EXPECT_EQ(recentLedgerPrimaryDelta(effect(0, 0, 50, 7, 0)), -50);
    EXPECT_EQ(recentLedgerPrimaryDelta(effect(12, 0, 0, 3, 0)), 12);
    EXPECT_EQ(recentLedgerPrimaryDelta(effect(0, 0, 0, 3, 0)), 3);
    EXPECT_EQ(primaryDeltaText(0), QStringLiteral("+0"));
    EXPECT_EQ(primaryDeltaText(-50), QStringLiteral("-50"));
    EXPECT_EQ(formatUnixSeconds(0), QStringLiteral("—"));

    // Only a missing balance makes the card unavailable; the default view further down, with a
    // balance of zero, counts as known. Both cards have no parent, so the test owns and deletes
    // them.
    std::unique_ptr<QWidget> empty(creditSummaryCard(std::nullopt, {}, [] {}));
    EXPECT_TRUE(empty->findChild<QLabel*>(QStringLiteral("credit_summary_unavailable")));
    lic::CreditLedgerEntryView untimed;
    untimed.set_entry_id("e");
    std::unique_ptr<QWidget> card(creditSummaryCard(CreditBalanceView(), {untimed}, [] {}));
    EXPECT_FALSE(card->findChild<QLabel*>(QStringLiteral("credit_summary_unavailable")));
    // The row is found by an object name that ends in the entry's id, here "e".
    auto* row = card->findChild<QWidget*>(QStringLiteral("credit_summary_line_e"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->findChildren<QLabel*>().size(), 3);  // icon, title, amount: no time
}

}  // namespace
}  // namespace tolvane
