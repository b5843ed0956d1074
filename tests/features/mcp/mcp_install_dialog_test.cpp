// The install plan dialog, and an install from the market with a secret end to end.

#include "features/mcp/presentation/views/mcp_install_plan_dialog.h"
#include "features/mcp/state/mcp_market_notifier.h"
#include "features/mcp/state/mcp_servers_notifier.h"
#include "features/mcp/data/mcp_market_conversion.h"

#include "tests/features/mcp/mcp_fixture.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace tolvane::test {
namespace {

// These helpers open a dialog on a given plan and find its inputs by object name, so the tests can
// type, tick and click as a user would and then read takeResult. The dialog belongs to the placed
// view, but the tests that call open delete it themselves at the end, so that no dialog is left
// behind in the view.
class McpInstallDialogTest : public McpTest {
protected:
    MCPInstallPlanDialog* open(const MCPServerInstallPlan& plan, InstallPlanVariant variant = InstallPlanVariant::standard)
    {
        auto* dialog = new MCPInstallPlanDialog(placed.view(), plan, variant);
        dialog->show();
        QCoreApplication::processEvents();
        return dialog;
    }
    // Gives null when the dialog has no field of that name. The name ends in the secret's key in
    // lower case: the secret REPOHUB_TOKEN is typed into "mcp_install_secret_repohub_token".
    QLineEdit* field(MCPInstallPlanDialog* dialog, const QString& key)
    {
        return dialog->findChild<QLineEdit*>(key);
    }
    // Both variants use the same name for their consent box, so the tests need not tell them
    // apart.
    QCheckBox* consent(MCPInstallPlanDialog* dialog)
    {
        return dialog->findChild<QCheckBox*>(QStringLiteral("mcp_install_consent"));
    }
};

// The confirm button is checked after each single change, so a failure tells which condition went
// wrong: consent, a missing token, a blank token or consent taken back.
TEST_F(McpInstallDialogTest, ConfirmFollowsConsentAndRequiredSecretsAndReturnsEverySecretAsTyped)
{
    // Chinese words that the sample plan itself carries, as opposed to wording of the dialog.
    test::allowShownData({QStringLiteral("具有"), QStringLiteral("官方市场"), QStringLiteral("读取权限的个人访问令牌")});
    MCPInstallPlanDialog* dialog = open(installPlanFromProto(planMessage()));
    QLineEdit* token = field(dialog, QStringLiteral("mcp_install_secret_repohub_token"));
    QLineEdit* org = field(dialog, QStringLiteral("mcp_install_secret_repohub_org"));
    ASSERT_TRUE(token && org && consent(dialog));
    EXPECT_EQ(token->echoMode(), QLineEdit::Password);
    QPushButton* confirm = dialog->findChild<QPushButton*>(QStringLiteral("mcp_install_confirm"));
    // The button found by name and the one returned by confirmButton() have to be the same widget,
    // since other tests reach it either way.
    ASSERT_EQ(confirm, dialog->confirmButton());
    EXPECT_FALSE(confirm->isEnabled());

    consent(dialog)->setChecked(true);
    EXPECT_FALSE(confirm->isEnabled()) << "the required token is missing";
    // A value made of spaces counts as missing for the button. The spaces in the next value are
    // kept all the same: " tok_demo " enables the button and is returned below with both of its
    // spaces.
    token->setText(QStringLiteral("   "));
    EXPECT_FALSE(confirm->isEnabled()) << "spaces are no token";
    token->setText(QStringLiteral(" tok_demo "));
    EXPECT_TRUE(confirm->isEnabled()) << "the optional organisation never blocks";
    shoot(QStringLiteral("install_plan_dialog"));
    // Consent is not a one-way step: taking it back disables the button again although the token
    // is still there.
    consent(dialog)->setChecked(false);
    EXPECT_FALSE(confirm->isEnabled());
    consent(dialog)->setChecked(true);

    confirm->click();
    const auto result = dialog->takeResult();
    ASSERT_TRUE(result);
    // The secrets come back in a fixed order, token first. The organisation was left blank and is
    // still listed with an empty value, so the caller gets one entry for each field. QString()
    // compares equal to any empty string, null or not.
    EXPECT_EQ(*result, (std::vector<MCPInstallSecretInput>{{QStringLiteral("REPOHUB_TOKEN"), QStringLiteral(" tok_demo ")},
                           {QStringLiteral("REPOHUB_ORG"), QString()}}));
    // The typed token must not stay in the widget once the answer has been given. The result above
    // holds its own copy, so clearing the field does not touch it.
    EXPECT_TRUE(token->text().isEmpty());
    delete dialog;
}

// A token is typed before cancelling, so the test shows that the typed value is dropped and not
// merely that none was there.
TEST_F(McpInstallDialogTest, CancellingReturnsNothingAndClearsTheFieldsInBothCopies)
{
    test::allowShownData({QStringLiteral("具有"), QStringLiteral("官方市场"), QStringLiteral("读取权限的个人访问令牌")});
    for (const InstallPlanVariant variant : {InstallPlanVariant::standard, InstallPlanVariant::market}) {
        MCPInstallPlanDialog* dialog = open(installPlanFromProto(planMessage()), variant);
        QLineEdit* token = field(dialog, QStringLiteral("mcp_install_secret_repohub_token"));
        ASSERT_TRUE(token);
        token->setText(QStringLiteral("tok_demo"));
        // The cancel button is found by its caption, which ties this loop to the Chinese texts. If
        // no caption matched, nothing would be clicked and the check for an empty token field
        // would fail.
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("取消"))
                button->click();
        }
        // An empty optional means the user gave no approval. It differs from an approved plan
        // without secrets, which returns a present but empty list.
        EXPECT_FALSE(dialog->takeResult());
        EXPECT_TRUE(token->text().isEmpty());
        delete dialog;
    }
}

// Only the market variant is opened here; the standard one has the same check in the confirm test
// above.
TEST_F(McpInstallDialogTest, TheMarketCopyClearsItsSecretFieldsOnConfirmToo)
{
    test::allowShownData({QStringLiteral("具有"), QStringLiteral("官方市场"), QStringLiteral("读取权限的个人访问令牌")});
    MCPInstallPlanDialog* dialog = open(installPlanFromProto(planMessage()), InstallPlanVariant::market);
    QLineEdit* token = field(dialog, QStringLiteral("mcp_install_secret_repohub_token"));
    ASSERT_TRUE(token && consent(dialog));
    token->setText(QStringLiteral("tok_demo"));
    consent(dialog)->setChecked(true);
    dialog->confirmButton()->click();
    const auto result = dialog->takeResult();
    ASSERT_TRUE(result);
    // The token is the first secret of the sample plan. The assertion before this line matters, as
    // reading through an empty optional is undefined.
    EXPECT_EQ(result->at(0).value, QStringLiteral("tok_demo"));
    EXPECT_TRUE(token->text().isEmpty());
    delete dialog;
}

// The plan is built by hand with a name only, so its list of secrets is empty and consent is the
// one condition left for the button.
TEST_F(McpInstallDialogTest, APlanWithoutSecretsNeedsOnlyConsent)
{
    MCPServerInstallPlan plan;
    plan.displayName = QStringLiteral("Fetch");
    MCPInstallPlanDialog* dialog = open(plan, InstallPlanVariant::market);
    consent(dialog)->setChecked(true);
    ASSERT_TRUE(dialog->confirmButton()->isEnabled());
    dialog->confirmButton()->click();
    const auto result = dialog->takeResult();
    // The optional has to hold a value although there is nothing in the list. Without that
    // difference, approving a plan that needs no secret would look like cancelling it.
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->empty());
    delete dialog;
}

// The plan goes through three steps: the market notifier prepares it, the dialog asks for consent
// and the secret, and the servers notifier sends the install. The requests recorded by the fake
// agent then show what survived the whole way.
TEST_F(McpInstallDialogTest, InstallingFromTheMarketSendsTheApprovedPlanWithItsSecret)
{
    test::allowShownData({QStringLiteral("具有"), QStringLiteral("官方市场"), QStringLiteral("读取权限的个人访问令牌")});
    llm::MCPMarketEntry entry;
    entry.set_market_id("market-repohub");
    entry.set_target_os("linux");
    llm::PrepareMCPServerInstallResponse prepared;
    *prepared.mutable_plan() = planMessage();
    mcp.prepareMCPServerInstall.push(ok(prepared));
    llm::InstallMCPServerResponse installed;
    installed.set_tools_discovered(3);
    *installed.mutable_server() = serverMessage("s-gh", "repohub", 3);
    mcp.installMCPServer.push(ok(installed));
    llm::ListMCPServersResponse listed;
    *listed.add_servers() = serverMessage("s-gh", "repohub", 3);
    // One reply is enough, because the list is read once in this test, after the install. Reading
    // the providers below does not load it.
    mcp.listMCPServers.push(ok(listed));

    auto& market = container.read(mcpMarketProvider);
    auto& servers = container.read(mcpServersProvider);
    auto prepared_ = wait(market.prepareInstall(marketEntryFromProto(entry)));
    // std::get throws if the result holds a failure, so that case is ruled out first.
    ASSERT_FALSE(failureOf(prepared_));
    const MCPServerInstallPlan plan = std::get<MCPServerInstallPlan>(prepared_);
    EXPECT_EQ(mcp.prepareMCPServerInstall.requests().at(0).target_os(), "linux");

    // The task is kept and not waited for yet. It ends only when the dialog is answered, and the
    // test has to do that itself; waiting here would block before anything is typed.
    QCoro::Task<std::optional<std::vector<MCPInstallSecretInput>>> asking =
        MCPInstallPlanDialog::ask(placed.view(), plan, InstallPlanVariant::market);
    MCPInstallPlanDialog* dialog = nullptr;
    // ask hands out no pointer to its dialog, so it is searched for from the window down. The
    // assignment inside the condition keeps the pointer for the lines below.
    ASSERT_TRUE(pumpUntil([&] { return (dialog = placed.view()->window()->findChild<MCPInstallPlanDialog*>()) != nullptr; }));
    field(dialog, QStringLiteral("mcp_install_secret_repohub_token"))->setText(QStringLiteral("tok_demo"));
    consent(dialog)->setChecked(true);
    shoot(QStringLiteral("install_plan_dialog_market"));
    dialog->confirmButton()->click();
    // A task can be moved but not copied. The wait ends once the click on confirm has let ask
    // return the typed secrets.
    std::optional<std::vector<MCPInstallSecretInput>> secrets = wait(std::move(asking));
    ASSERT_TRUE(secrets);

    // The secrets are moved into the call, so they must not be read from this variable afterwards.
    // The checks below use the recorded request instead.
    const auto outcome = wait(servers.installServer(plan, std::move(*secrets)));
    ASSERT_FALSE(failureOf(outcome));
    EXPECT_EQ(std::get<MCPInstallResult>(outcome).toolsDiscovered, 3);
    const auto sent = mcp.installMCPServer.requests();
    ASSERT_EQ(sent.size(), 1u);
    // installServer is given the plan and the secrets only, so the approval flag is added on the
    // way to the agent.
    EXPECT_TRUE(sent[0].user_approved());
    EXPECT_EQ(sent[0].market_id(), "market-repohub");
    EXPECT_EQ(sent[0].target_os(), "linux");
    // The digest sent has to be the one of the plan that was shown, so the agent can tell that the
    // approval belongs to that plan. The comparison relies on planMessage giving the same digest
    // on each call.
    EXPECT_EQ(sent[0].plan_digest(), planMessage().plan_digest());
    ASSERT_EQ(sent[0].secrets_size(), 2);
    EXPECT_EQ(sent[0].secrets(0).key(), "REPOHUB_TOKEN");
    EXPECT_EQ(sent[0].secrets(0).value(), "tok_demo");
    // The organisation left blank is sent with an empty value and not dropped, which is why two
    // secrets are expected above.
    EXPECT_EQ(sent[0].secrets(1).value(), "");
    // The list is read again, then the change is announced once.
    EXPECT_EQ(mcp.listMCPServers.requests().size(), 1u);
    // The notifier started without servers, so the one found here comes from the install and the
    // list read after it.
    ASSERT_EQ(servers.state().servers.size(), 1u);
    EXPECT_EQ(servers.state().servers[0].toolCount, 3);
    EXPECT_EQ(capabilityChanges, 1);
}

} // namespace
} // namespace tolvane::test
