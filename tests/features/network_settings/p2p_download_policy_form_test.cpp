// The download approval policy form over a scripted gateway: a save keeps what the dialog does not
// show of a trusted-source rule, leaving automatic approval clears the rules, and a refused save
// keeps the drafts and sends the same revision again; the form is built once, a mode chosen or a
// rule removed setting it in place.

#include "features/network_settings/presentation/download_policy/p2p_download_policy_form.h"

#include "features/lan_share/presentation/common/lan_pickers.h"

#include "testing/coro/wait_for_task.h"
#include "tests/wiring/routed_pages/widget_churn.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace tolvane {
namespace {

using google::protobuf::util::MessageDifferencer;

// Stands in for the node agent: load answers with the policy the test has set, and save records
// what the form sends. A save never changes the policy, so its revision stays at 4 however often
// the form saves.
class ScriptedGateway : public P2PDownloadPolicyGateway {
public:
    lan::P2PFileDownloadApprovalPolicy policy;
    // Mutable because save is const in the interface but still has to record each change.
    mutable QList<P2PApprovalPolicyChange> saves;
    bool refuse = false;

    QCoro::Task<lan::P2PFileDownloadApprovalPolicy> load(QString) const override
    {
        // Hands out a copy, so nothing the form does with its policy reaches the one held here.
        co_return lan::P2PFileDownloadApprovalPolicy(policy);
    }
    QCoro::Task<lan::P2PFileDownloadApprovalPolicy> save(P2PApprovalPolicyChange change) const override
    {
        // Recorded before the refusal is looked at, so refused saves count too. Two refused saves
        // leave two entries, which is how the test can read the revision of the second.
        saves.append(change);
        // Thrown inside a coroutine, the exception is kept in the task and appears when the form
        // awaits it. The form is expected to turn it into a false result and an error line.
        if (refuse)
            throw std::runtime_error("revision conflict");
        co_return lan::P2PFileDownloadApprovalPolicy(policy);
    }
};

// Answers as if the user had cancelled: no folder, and an empty list of files. The form gets the
// picker it needs without a native dialog ever opening and holding up the test.
class NoPicker : public LanPicker {
public:
    QCoro::Task<std::optional<QString>> pickFolder(QString, QWidget*) override { co_return std::nullopt; }
    QCoro::Task<QStringList> pickFiles(QWidget*) override { co_return QStringList(); }
};

// Fills many fields at once and gives two entries to the peers and the destination roots, so a
// save that rebuilds the rule from the visible inputs alone shows up as a difference.
lan::P2PFileDownloadAutoApprovalRule strictRule()
{
    lan::P2PFileDownloadAutoApprovalRule rule;
    rule.set_rule_id("rule-1");
    rule.add_space_ids("s1");
    rule.add_provider_peer_ids("peer-a");
    rule.add_provider_peer_ids("peer-b");
    rule.set_maximum_size_bytes(10 * kBytesPerMiB);
    rule.add_allowed_media_types("application/pdf");
    rule.add_source_country_codes("CN");
    rule.add_destination_country_codes("CN");
    rule.set_lan_only(true);
    rule.set_require_zero_cost(true);
    rule.set_require_provider_rights_declaration(true);
    rule.set_require_verified_provider_device(true);
    rule.set_require_organization_policy_match(true);
    rule.add_allowed_destination_roots("/srv/in");
    rule.add_allowed_destination_roots("/srv/more");
    return rule;
}

// The gateway is ready before the constructor body runs, but the form is only made by open(). A
// test that needs another policy must therefore change it before calling open(), as the one
// without rules does.
class PolicyFormTest : public ::testing::Test {
protected:
    PolicyFormTest()
    {
        gateway->policy.set_revision(4);
        gateway->policy.set_mode(lan::P2P_FILE_DOWNLOAD_APPROVAL_MODE_AUTO_APPROVE_BY_POLICY);
        *gateway->policy.add_auto_approval_rules() = strictRule();
        gateway->policy.mutable_compliance_policy()->set_allow_manual_review_when_location_unknown(true);
    }
    // Waits for the load to end, so the policy's inputs can be looked up as soon as this returns.
    void open()
    {
        form = std::make_unique<P2PDownloadPolicyForm>(QStringLiteral("s1"), gateway, std::make_shared<NoPicker>());
        testing::waitForTask(form->load());
    }
    // A missing label and an empty one both read as an empty string. The label is looked up on
    // each call, so no pointer is kept between saves.
    QString errorLine() const
    {
        auto* label = form->findChild<QLabel*>(QStringLiteral("p2p_download_policy_error"));
        return label ? label->text() : QString();
    }

    std::shared_ptr<ScriptedGateway> gateway = std::make_shared<ScriptedGateway>();
    std::unique_ptr<P2PDownloadPolicyForm> form;
};

TEST_F(PolicyFormTest, ASaveKeepsEveryFieldOfTheLoadedRuleThatTheDialogDoesNotShow)
{
    open();
    auto* provider = form->findChild<QLineEdit*>(QStringLiteral("p2p_download_policy_provider_0"));
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->text(), QStringLiteral("peer-a"));
    provider->setText(QStringLiteral("peer-c"));
    // setText does not emit textEdited, which Qt reserves for typing by the user, so the test
    // emits it to stand for the edit.
    emit provider->textEdited(provider->text());
    ASSERT_TRUE(testing::waitForTask(form->save()));

    ASSERT_EQ(gateway->saves.size(), 1);
    const P2PApprovalPolicyChange& sent = gateway->saves.at(0);
    EXPECT_EQ(sent.expectedRevision, 4);
    ASSERT_EQ(sent.autoApprovalRules.size(), 1);
    lan::P2PFileDownloadAutoApprovalRule expected = strictRule();
    // Only the first peer changes: peer-a, peer-b becomes peer-c, peer-b. The input shows just the
    // first one, so a save that took the list from the input would lose peer-b.
    expected.set_provider_peer_ids(0, "peer-c");
    EXPECT_TRUE(MessageDifferencer::Equals(sent.autoApprovalRules.at(0), expected))
        << sent.autoApprovalRules.at(0).DebugString();
    EXPECT_EQ(sent.autoApprovalRules.at(0).SerializeAsString(), expected.SerializeAsString());
}

TEST_F(PolicyFormTest, LeavingAutomaticApprovalClearsTheRulesAndARefusalKeepsTheForm)
{
    open();
    auto* mode = form->findChild<QComboBox*>(QStringLiteral("p2p_download_policy_mode"));
    ASSERT_NE(mode, nullptr);
    // Finds the entry by the mode stored with it, so neither the order nor the language of the
    // list matters.
    const int ask = mode->findData(int(lan::P2P_FILE_DOWNLOAD_APPROVAL_MODE_ASK_EVERY_TIME));
    mode->setCurrentIndex(ask);
    // setCurrentIndex alone does not emit activated, which Qt sends for a choice made by the user.
    emit mode->activated(ask);
    // Set after the load, and it affects saves alone.
    gateway->refuse = true;
    EXPECT_FALSE(testing::waitForTask(form->save()));
    ASSERT_EQ(gateway->saves.size(), 1);
    // The loaded policy holds one rule, so an empty list shows that the mode change cleared it in
    // what was sent.
    EXPECT_TRUE(gateway->saves.at(0).autoApprovalRules.isEmpty());
    EXPECT_FALSE(errorLine().isEmpty());
    EXPECT_TRUE(form->canSave());
    EXPECT_FALSE(testing::waitForTask(form->save()));
    // The refusal must not move the form on to another revision: the second save again expects 4,
    // the one that was loaded.
    EXPECT_EQ(gateway->saves.at(1).expectedRevision, 4);
}

TEST_F(PolicyFormTest, AutomaticApprovalNeedsARuleAndNothingIsSentForABadDraft)
{
    // The mode stays at automatic approval from the fixture, so the form loads with that mode and
    // no rule, the draft that must be stopped before it reaches the gateway.
    gateway->policy.clear_auto_approval_rules();
    gateway->policy.clear_compliance_policy();
    open();
    EXPECT_FALSE(testing::waitForTask(form->save()));
    EXPECT_EQ(errorLine(), QStringLiteral("自动批准至少需要一条可信来源规则"));
    EXPECT_TRUE(gateway->saves.isEmpty());
}

// Choosing modes keeps every widget (the rules of automatic approval stay, hidden, for a return to
// it); removing a rule takes its own card and nothing else, and the rules after it take its place
// under their new names with what was typed into them.
TEST_F(PolicyFormTest, AModeChosenOrARuleRemovedSetsTheFormInPlace)
{
    open();
    form->resize(640, 1200);
    form->show();
    // The ASSERT returns from this lambda only. A missing button marks the test as failed, but the
    // test body goes on after the call.
    const auto press = [this](const QString& key) {
        auto* button = form->findChild<QPushButton*>(key);
        ASSERT_NE(button, nullptr) << key.toStdString();
        button->click();
    };
    // Adds rule 1 after the loaded rule 0, so there is a later rule to move up when the first is
    // removed. Two regions are added so that one is left at the end.
    press(QStringLiteral("p2p_download_policy_add_source"));
    press(QStringLiteral("p2p_download_policy_add_region"));
    press(QStringLiteral("p2p_download_policy_add_region"));
    auto* second = form->findChild<QLineEdit*>(QStringLiteral("p2p_download_policy_provider_1"));
    ASSERT_NE(second, nullptr);
    second->setText(QStringLiteral("peer-z"));
    emit second->textEdited(second->text());
    // Widgets given to deleteLater go only when this event is delivered. Clearing them out here
    // keeps leftovers of the presses above from being counted as churn of the mode changes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    auto* mode = form->findChild<QComboBox*>(QStringLiteral("p2p_download_policy_mode"));
    {
        const test::WidgetChurn churn(form.get());
        // Ends on automatic approval, so the rules are hidden on the way and must be shown again
        // afterwards.
        for (auto chosen : {lan::P2P_FILE_DOWNLOAD_APPROVAL_MODE_ASK_EVERY_TIME, lan::P2P_FILE_DOWNLOAD_APPROVAL_MODE_DENY,
                 lan::P2P_FILE_DOWNLOAD_APPROVAL_MODE_AUTO_APPROVE_BY_POLICY}) {
            const int index = mode->findData(int(chosen));
            mode->setCurrentIndex(index);
            emit mode->activated(index);
        }
        // Delivered while the counter still lives, so a widget only marked for deletion by a mode
        // change is counted as well.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(churn.total(), 0) << churn.destroyedKinds().toStdString();
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(second->isVisibleTo(form.get()));

    const struct {
        const char* what;
        QString remove;
        QString card;
    } removals[] = {
        {"the first source rule", QStringLiteral("p2p_download_policy_remove_rule_0"), QStringLiteral("p2p_download_policy_rule_0")},
        {"a region rule", QStringLiteral("p2p_download_policy_remove_region"), QString()},
    };
    for (const auto& removal : removals) {
        SCOPED_TRACE(removal.what);
        auto* button = form->findChild<QPushButton*>(removal.remove);
        ASSERT_NE(button, nullptr);
        // A rule card has a name of its own. The region buttons share one name, so findChild picks
        // one of them and its parent is taken as the card.
        QWidget* card = removal.card.isEmpty() ? button->parentWidget() : form->findChild<QWidget*>(removal.card);
        ASSERT_NE(card, nullptr);
        // What stands in the card: a drop-down's popup list is a window of its own.
        const auto inCard = card->findChildren<QWidget*>();
        // isAncestorOf is false across a window border, which leaves out the popup lists; the 1 is
        // the card itself. A card with five widgets below it, two of them in a popup, counts as 1
        // + 3 = 4.
        const int cardWidgets = 1 + int(std::count_if(inCard.begin(), inCard.end(), [card](const QWidget* w) { return card->isAncestorOf(w); }));
        // Turns null when the card is destroyed, which a raw pointer could not tell.
        const QPointer<QWidget> gone(card);
        const test::WidgetChurn churn(form.get());
        button->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(gone.isNull());
        // An exact match: fewer would mean that part of the card stayed, more that the removal
        // took widgets outside it.
        EXPECT_EQ(churn.destroyed(), cardWidgets) << churn.destroyedKinds().toStdString();
        EXPECT_EQ(churn.madeAndGone() + churn.madeAndKept(), 0);
    }
    // The same object that was found as provider_1 is now provider_0, so the rule was renamed in
    // place and not rebuilt.
    EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("p2p_download_policy_provider_0")), second);
    EXPECT_EQ(second->text(), QStringLiteral("peer-z"));
    EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("p2p_download_policy_provider_1")), nullptr);
    EXPECT_EQ(form->findChildren<QPushButton*>(QStringLiteral("p2p_download_policy_remove_region")).size(), 1);
}

} // namespace
} // namespace tolvane
