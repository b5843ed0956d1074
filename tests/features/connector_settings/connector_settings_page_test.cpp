// The connector page against the fake node agent: the first load under the standard profile, a
// changed profile (and the same one chosen again), a configured profile that has gone, accounts
// with and without labels, no accounts, and a failed load with its retry.

#include "features/connector_settings/connector_settings_page.h"

#include "features/chat/engine/llm_gateway_providers.h"
#include "features/chat/operations/llm_connector_gateway.h"
#include "features/chat/operations/llm_permission_profile_operations.h"

#include "core/i18n/i18n_service.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "testing/themed_placement/shown_texts.h"
#include <QApplication>
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"

#include "tests/features/llm/fake_agent_channel.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_llm/fake_connector_browser_service.h"
#include "testing/fake_llm/fake_permission_profile_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_node_agent/reply_gate.h"
#include "testing/themed_placement/themed_placement.h"
#include "testing/shown_language/shown_in_english_check.h"
#include "tests/wiring/routed_pages/widget_churn.h"

#include <QComboBox>
#include <QDir>
#include <QPointer>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

namespace llm = brivanta::facade::llm;

// Runs the real connector page and its two gateways against fake services, and checks both the
// widgets shown and the requests received. A load first lists the configured profiles, settles
// which one is selected, and then asks for the accounts under it. Tests set the standing replies
// with serveProfiles and serveAccounts before the load that should see them, and queue a single
// reply where one load must differ. They pump events until the page is idle, since replies arrive
// asynchronously. The translation table is global state, set for each test and cleared after it.
llm::ConnectorAccountCapability account(const std::string& id, llm::AgentIntegrationKind kind, const std::string& label)
{
    llm::ConnectorAccountCapability made;
    made.set_integration_id(id);
    made.set_kind(kind);
    made.set_display_label(label);
    made.set_state(llm::CONNECTOR_ACCOUNT_STATE_AVAILABLE);
    made.set_account_revision(4);
    auto* read = made.add_operations();
    read->set_operation(llm::AGENT_INTEGRATION_OPERATION_READ);
    read->set_decision(llm::AGENT_PERMISSION_DECISION_ALLOW);
    auto* send = made.add_operations();
    send->set_operation(llm::AGENT_INTEGRATION_OPERATION_SEND);
    send->set_decision(llm::AGENT_PERMISSION_DECISION_ASK);
    send->set_requires_per_action_approval(true);
    return made;
}

class ConnectorPageTest : public ::testing::Test {
protected:
    // Services are added before the server starts, and the channel connects afterwards. The table
    // is loaded before any page is built, so the first texts are already Chinese. The default
    // replies are an empty profile list and no accounts at revision 7; a test replaces them by
    // calling the same helpers.
    void SetUp() override
    {
        server.addService(&profiles);
        server.addService(&connectors);
        server.start();
        channels.connectTo(server);
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
        serveProfiles({});
        serveAccounts({}, 7);
    }

    void TearDown() override { setEffectiveTranslationTable(nullptr); }

    // The fallback answers requests for which no reply is queued, so calling this again changes
    // what the next load sees without touching the page. Entries are copied into the reply here.
    void serveProfiles(std::vector<llm::AgentConfiguredPermissionProfile> listed)
    {
        llm::ListConfiguredPermissionProfilesResponse reply;
        reply.set_success(true);
        for (auto& entry : listed)
            *reply.add_profiles() = entry;
        profiles.listConfiguredPermissionProfiles.setFallback(
            UnaryReply<llm::ListConfiguredPermissionProfilesResponse>::success(reply));
    }

    void serveAccounts(std::vector<llm::ConnectorAccountCapability> accounts, std::int64_t revision)
    {
        llm::ListConnectorCapabilitiesResponse reply;
        reply.set_success(true);
        reply.set_permission_profile_revision(revision);
        for (auto& entry : accounts)
            *reply.add_capabilities() = entry;
        connectors.listConnectorCapabilities.setFallback(UnaryReply<llm::ListConnectorCapabilitiesResponse>::success(reply));
    }

    static llm::AgentConfiguredPermissionProfile configured(const std::string& id, const std::string& name)
    {
        llm::AgentConfiguredPermissionProfile made;
        made.set_profile_id(id);
        made.set_display_name(name);
        return made;
    }

    // Keeps the task from show in the fixture instead of waiting for it, since the page is used
    // while it is open. The wait is for the first load; the extra processEvents runs what that
    // load posted. EXPECT is used because ASSERT cannot appear in a function that returns a value.
    ConnectorSettingsPage* open()
    {
        opened.emplace(ConnectorSettingsPage::show(placed.view(), container));
        auto* page = find<ConnectorSettingsPage>(QStringLiteral("connector_settings"));
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(pumpUntil([&] { return !page->isLoading(); }));
        QCoreApplication::processEvents();
        return page;
    }

    void waitLoaded(ConnectorSettingsPage* page)
    {
        ASSERT_TRUE(pumpUntil([&] { return !page->isLoading(); }));
        QCoreApplication::processEvents();
    }

    // Searches from the window down by object name and returns null when no child has both the
    // name and the type T.
    template <class T = QWidget>
    T* find(const QString& key) const
    {
        return placed.view()->window()->findChild<T*>(key);
    }

    // Whether the part of `key` is there and shown on the page.
    bool shown(const char* key) const
    {
        // isVisibleTo asks whether the part would show if the page did, so a hidden ancestor above
        // the page does not matter, while a part hidden inside it counts as not shown.
        auto* page = find<ConnectorSettingsPage>(QStringLiteral("connector_settings"));
        auto* part = find(QString::fromLatin1(key));
        return page != nullptr && part != nullptr && part->isVisibleTo(page);
    }

    void choose(const QString& key)
    {
        // Items are found by their key in the item data, not by their text, which depends on the
        // language. setCurrentIndex does not emit activated, so the signal a user's choice would
        // cause is emitted by hand, even when the index stays the same.
        auto* selector = find<QComboBox>(QStringLiteral("connector-profile-selector"));
        const int index = selector->findData(key);
        ASSERT_GE(index, 0) << key.toStdString();
        selector->setCurrentIndex(index);
        emit selector->activated(index);
    }

    std::vector<llm::ListConnectorCapabilitiesRequest> asked() const { return connectors.listConnectorCapabilities.requests(); }

    void shoot(const QString& name)
    {
        QCoreApplication::processEvents();
        const QImage frame = placed.frame();
        EXPECT_FALSE(frame.isNull());
        EXPECT_TRUE(saveTestScreenshot(frame, QStringLiteral("model_config_%1.png").arg(name)));
    }

    // Declaration order matters at the end: placed is destroyed first, then the task, the
    // container and the gateways it points to, and the channel, server and services after them.
    FakePermissionProfileService profiles;
    FakeConnectorBrowserService connectors;
    FakeNodeAgentServer server;
    tolvane::FakeAgentChannel channels;
    LlmPermissionProfileOperations profileOperations{channels};
    LlmConnectorGateway connectorGateway{channels};
    ProviderContainer container{{permissionProfileGatewayProvider.overrideWithValue(&profileOperations),
        connectorGatewayProvider.overrideWithValue(&connectorGateway)}};
    std::optional<QCoro::Task<void>> opened;
    ThemedPlacement placed{new QWidget, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)};
};

TEST_F(ConnectorPageTest, OpensUnderTheStandardProfileAndShowsEachAccount)
{
    test::allowShownData({QStringLiteral("工作邮箱")});
    llm::ConnectorAccountCapability mail = account("mail-1", llm::AGENT_INTEGRATION_KIND_EMAIL, "工作邮箱");
    mail.add_resource_scopes()->set_resource_id("inbox");
    mail.add_browser_origins()->set_origin("https://mail.example.com");
    serveAccounts({mail, account("mcp-fs", llm::AGENT_INTEGRATION_KIND_MCP, "")}, 12);
    serveProfiles({configured("ops", "运维")});
    auto* page = open();

    ASSERT_EQ(asked().size(), 1u);
    EXPECT_EQ(asked()[0].permission_profile().built_in(), llm::AGENT_BUILT_IN_PERMISSION_PROFILE_STANDARD);
    EXPECT_EQ(page->selectedKey(), QStringLiteral("built-in:standard"));
    EXPECT_EQ(find<QComboBox>(QStringLiteral("connector-profile-selector"))->count(), 4);
    EXPECT_EQ(find<QComboBox>(QStringLiteral("connector-profile-selector"))->currentText(),
        tr(QStringLiteral("connector.profile.standard")));

    // With no label, the id takes its place: the title is mcp-fs, and the subtitle ends with it
    // too. The labelled account below shows its label as the title.
    auto* bare = find(QStringLiteral("connector-account-mcp-fs"));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->findChild<QLabel*>(QStringLiteral("connector_account_title"))->text(), QStringLiteral("mcp-fs"));
    EXPECT_TRUE(bare->findChild<QLabel*>(QStringLiteral("connector_account_subtitle"))->text().endsWith(QStringLiteral(" · mcp-fs")));
    EXPECT_EQ(find(QStringLiteral("connector-account-mail-1"))->findChild<QLabel*>(QStringLiteral("connector_account_title"))->text(),
        QStringLiteral("工作邮箱"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("connector-policy-snapshot-subtitle"))->text(),
        tr(QStringLiteral("connector.effective_policy.value"), std::nullopt,
            {{QStringLiteral("revision"), QStringLiteral("12")}, {QStringLiteral("accounts"), QStringLiteral("2")}}));
    EXPECT_FALSE(shown("connector-empty"));
    shoot(QStringLiteral("connectors"));
}

TEST_F(ConnectorPageTest, AnotherProfileLoadsAgainAndTheSameOneDoesNot)
{
    test::allowShownData({QStringLiteral("运维")});
    serveProfiles({configured("ops", "运维")});
    auto* page = open();
    // Choosing the profile that is already selected emits activated all the same, yet no load
    // starts: the request count stays at one.
    choose(QStringLiteral("built-in:standard"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(page->isLoading());
    EXPECT_EQ(asked().size(), 1u);

    choose(QStringLiteral("configured:ops"));
    // Checked before any events are pumped: the load has to begin inside the signal handler, or
    // waitLoaded would return at once on an idle page.
    EXPECT_TRUE(page->isLoading());
    waitLoaded(page);
    ASSERT_EQ(asked().size(), 2u);
    EXPECT_EQ(asked()[1].permission_profile().configured_profile_id(), "ops");

    // The chosen profile is gone by the next refresh.
    serveProfiles({});
    // The reload lists profiles first, finds configured:ops missing and asks for the accounts
    // under the standard profile, so the third request already carries the fallback.
    page->reload();
    waitLoaded(page);
    ASSERT_EQ(asked().size(), 3u);
    EXPECT_EQ(asked()[2].permission_profile().built_in(), llm::AGENT_BUILT_IN_PERMISSION_PROFILE_STANDARD);
    EXPECT_EQ(page->selectedKey(), QStringLiteral("built-in:standard"));
}

// The page is built once: a refresh, another profile and the first one again set it in place, and
// an account no longer listed takes only its own card.
TEST_F(ConnectorPageTest, ARefreshOrAnotherProfileKeepsEveryWidgetAndAnAccountGoneTakesOnlyItsCard)
{
    test::allowShownData({QStringLiteral("运维")});
    serveAccounts({account("mail-1", llm::AGENT_INTEGRATION_KIND_EMAIL, "mail"), account("mcp-fs", llm::AGENT_INTEGRATION_KIND_MCP, "")}, 12);
    serveProfiles({configured("ops", "运维")});
    auto* page = open();
    // processEvents does not deliver DeferredDelete events here, so they are sent explicitly;
    // otherwise a widget handed to deleteLater would still exist when widgets are counted.
    const auto settled = [&] {
        waitLoaded(page);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    {
        const test::WidgetChurn churn(page);
        find<QToolButton>(QStringLiteral("connector-refresh"))->click();
        settled();
        choose(QStringLiteral("configured:ops"));
        settled();
        choose(QStringLiteral("built-in:standard"));
        settled();
        EXPECT_EQ(churn.total(), 0) << churn.destroyedKinds().toStdString();
    }
    EXPECT_TRUE(shown("connector-account-mail-1"));
    // QPointer turns null when its widget is destroyed, so the later checks tell a deleted card
    // from one merely hidden, and a card that was kept from a new one under the same name.
    const QPointer<QWidget> kept = find(QStringLiteral("connector-account-mail-1"));
    const QPointer<QWidget> gone = find(QStringLiteral("connector-account-mcp-fs"));
    serveAccounts({account("mail-1", llm::AGENT_INTEGRATION_KIND_EMAIL, "mail")}, 13);
    const test::WidgetChurn churn(page);
    page->reload();
    settled();
    EXPECT_EQ(kept.data(), find(QStringLiteral("connector-account-mail-1")));
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(churn.madeAndGone(), 0);
    EXPECT_EQ(find<QLabel>(QStringLiteral("connector-policy-snapshot-subtitle"))->text(),
        tr(QStringLiteral("connector.effective_policy.value"), std::nullopt,
            {{QStringLiteral("revision"), QStringLiteral("13")}, {QStringLiteral("accounts"), QStringLiteral("1")}}));
}

// A load overtaken by a refresh finishes unseen: its accounts never reach the page.
TEST_F(ConnectorPageTest, OnlyTheLatestLoadIsShown)
{
    test::allowShownData({QStringLiteral("运维")});
    serveProfiles({configured("ops", "运维")});
    auto* page = open();
    // The gate holds back one reply until the test opens it, which fixes the order: the older load
    // is still waiting when the newer one finishes.
    auto gate = std::make_shared<ReplyGate>();
    llm::ListConnectorCapabilitiesResponse stale;
    stale.set_success(true);
    *stale.add_capabilities() = account("stale", llm::AGENT_INTEGRATION_KIND_EMAIL, "");
    // Queued for one request only, so the load from choose takes it and the refresh after it gets
    // the fallback, which lists no accounts.
    connectors.listConnectorCapabilities.push(UnaryReply<llm::ListConnectorCapabilitiesResponse>::success(stale, gate));
    choose(QStringLiteral("configured:ops"));
    // The refresh must not start before the server has the first request, or it could take the
    // queued stale reply itself.
    ASSERT_TRUE(pumpUntil([&] { return gate->waiting() == 1; }));
    find<QToolButton>(QStringLiteral("connector-refresh"))->click();
    waitLoaded(page);
    gate->open();
    // isLoading is already false once the newer load is done, so the wait is on loadsInFlight;
    // without it the checks could pass before the stale reply had arrived at all.
    ASSERT_TRUE(pumpUntil([&] { return page->loadsInFlight() == 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(asked().size(), 3u);
    EXPECT_EQ(page->selectedKey(), QStringLiteral("configured:ops"));
    EXPECT_TRUE(shown("connector-empty"));
    EXPECT_FALSE(shown("connector-account-stale"));
}

TEST_F(ConnectorPageTest, WithoutAccountsTheEmptyCardFollowsASnapshotOfZero)
{
    open();
    EXPECT_TRUE(shown("connector-empty"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("connector-policy-snapshot-subtitle"))->text(),
        tr(QStringLiteral("connector.effective_policy.value"), std::nullopt,
            {{QStringLiteral("revision"), QStringLiteral("7")}, {QStringLiteral("accounts"), QStringLiteral("0")}}));
}

TEST_F(ConnectorPageTest, AFailedLoadShowsItsMessageAndRetries)
{
    // Only the first listing fails; the retry gets the fallback set in SetUp.
    profiles.listConfiguredPermissionProfiles.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, ""));
    auto* page = open();
    ASSERT_TRUE(shown("connector-failure"));
    EXPECT_FALSE(shown("connector-capability-list"));
    // The profile list failed, so the load ended before it asked for accounts; the one request
    // counted at the end comes from the retry.
    EXPECT_TRUE(asked().empty());
    shoot(QStringLiteral("connectors_failed"));
    find<QPushButton>(QStringLiteral("connector-retry"))->click();
    waitLoaded(page);
    EXPECT_TRUE(shown("connector-capability-list"));
    EXPECT_FALSE(shown("connector-failure"));
    EXPECT_EQ(asked().size(), 1u);
}

// In English the page reads in English around the accounts' and profiles' own names, and a switch
// back to Chinese while it is open redraws it.
TEST_F(ConnectorPageTest, InEnglishThePageShowsNoChineseAndFollowsASwitch)
{
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    llm::ConnectorAccountCapability mail = account("mail-1", llm::AGENT_INTEGRATION_KIND_EMAIL, "Work mail");
    mail.add_resource_scopes()->set_resource_id("inbox");
    mail.add_browser_origins()->set_origin("https://mail.example.com");
    serveAccounts({mail, account("mcp-fs", llm::AGENT_INTEGRATION_KIND_MCP, "")}, 12);
    serveProfiles({configured("ops", "Operations")});
    open();
    EXPECT_EQ(chineseTextsShown(placed.view()->window()).join(QStringLiteral(" | ")).toStdString(), "");
    shoot(QStringLiteral("connectors_en"));
    const QString snapshot = find<QLabel>(QStringLiteral("connector-policy-snapshot-subtitle"))->text();
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    // The test delivers the language change itself: a LanguageChange event to each widget, then a
    // retranslate pass over them.
    QEvent change(QEvent::LanguageChange);
    for (QWidget* widget : QApplication::allWidgets())
        QCoreApplication::sendEvent(widget, &change);
    retranslateWidgets(QApplication::allWidgets());
    QCoreApplication::processEvents();
    // Only a difference is checked: revision and account count are the same as before, so a
    // changed text has to come from the translation.
    EXPECT_NE(find<QLabel>(QStringLiteral("connector-policy-snapshot-subtitle"))->text(), snapshot);
}

} // namespace
} // namespace tolvane::test
