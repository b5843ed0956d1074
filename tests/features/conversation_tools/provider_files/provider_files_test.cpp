// Provider files against the fake node agent's run service: the policy sent back unchanged, a
// delete that deleted nothing, and the dialog's paging (repeated ids and a repeated cursor),
// confirmed deletion and the routing scope moving away.

#include "features/conversation_tools/provider_files/provider_files_dialog.h"
#include "features/conversation_tools/provider_files/provider_files_gateway.h"
#include "features/conversation_tools/provider_files/provider_files_service.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/workspace/capability_routing_scope_provider.h"

#include "tests/features/llm/fake_agent_channel.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_llm/fake_run_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/themed_placement.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <google/protobuf/util/message_differencer.h>

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

namespace llm = brivanta::facade::llm;
namespace capability = brivanta::facade::capability;

// Runs the provider files service, its gateway and the dialog against a fake run service, with the
// routing scope under the test's control. The builders make a policy, pages and deletion replies;
// a test queues these before the call or click that uses them. The dialog reaches the service
// through the gateway override, and each request it sends is recorded. Tests therefore check both
// what is shown and how many requests went out, which also proves when none was sent.
CapabilityRoutingScope routingScope(const QString& space)
{
    return CapabilityRoutingScope{QStringLiteral("profile"), 2, space, 5};
}

// The space id stands both on the policy and inside its nested scope. Both come from the same
// argument, so they agree, as the request checks expect. Pass storageBytes as 0 for a store
// without a known capacity.
llm::ProviderFilePolicy policyFor(const CapabilityRoutingScope& scope, bool canDelete = true,
    std::uint64_t storageBytes = 3 * 1073741824ull)
{
    llm::ProviderFilePolicy policy;
    policy.set_provider_id("cloud-a");
    policy.set_provider_revision(7);
    policy.set_display_name("云端 A");
    policy.set_endpoint("https://files.example.test/v1");
    policy.set_can_list(true);
    policy.set_can_delete(canDelete);
    policy.set_storage_bytes(storageBytes);
    policy.set_storage_files(100);
    policy.set_space_id(scope.spaceId.toStdString());
    // A SHA-256 digest is 32 raw bytes, not hex text. The service test compares this field byte
    // for byte with what is sent back.
    policy.set_provider_config_sha256(std::string(32, '\x5a'));
    capability::RoutingScope& routing = *policy.mutable_scope();
    routing.set_profile_id(scope.profileId.toStdString());
    routing.set_profile_generation(scope.profileGeneration);
    routing.set_space_id(scope.spaceId.toStdString());
    routing.set_space_revision(scope.spaceRevision);
    routing.set_authority_kind(capability::ROUTING_AUTHORITY_KIND_ACTIVE_SELECTION);
    return policy;
}

// Ids are taken as given, so a test can repeat one on purpose. An empty next cursor marks the last
// page, and an expiry of 0 is shown as unknown.
llm::ProviderFilePage page(std::vector<std::string> ids, const std::string& next, std::int64_t expiresAt = 0)
{
    llm::ProviderFilePage made;
    for (const auto& id : ids) {
        llm::ProviderManagedFile& file = *made.add_files();
        file.set_id(id);
        file.set_filename("报告-" + id + ".pdf");
        file.set_bytes(2048);
        file.set_expires_at(expiresAt);
    }
    made.set_next_cursor(next);
    return made;
}

// The call itself succeeds either way; false means that the store answered but deleted nothing.
llm::ProviderFileDeleted deleted(bool done)
{
    llm::ProviderFileDeleted reply;
    reply.set_deleted(done);
    return reply;
}

class ProviderFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The service is added before the server starts and the channels connect afterwards. The
        // Chinese table is loaded to the end before any dialog is built, because texts are
        // compared with tr.
        server.addService(&runs);
        server.start();
        channels.connectTo(server);
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
        placed.view()->window()->resize(900, 700);
    }
    void TearDown() override { setEffectiveTranslationTable(nullptr); }

    void pushPage(const llm::ProviderFilePage& listed)
    {
        runs.providerFiles.push(UnaryReply<llm::ProviderFilePage>::success(listed));
    }

    // QCoro tasks start running at once, so the dialog can be looked up as soon as this call
    // returns. The task stays in the fixture while the dialog is open.
    ProviderFilesDialog* open(const llm::ProviderFilePolicy& policy)
    {
        opened.emplace(showProviderFilesDialog(placed.view(), container, policy));
        return dialog();
    }
    // Searched anew on each call instead of being cached, so it turns to nullptr once the dialog
    // is gone, which the scope test waits for.
    ProviderFilesDialog* dialog() const
    {
        return placed.view()->window()->findChild<ProviderFilesDialog*>(QStringLiteral("provider_files_dialog"));
    }
    template <class Widget = QWidget>
    Widget* find(const QString& key) const
    {
        return placed.view()->window()->findChild<Widget*>(key);
    }
    // Reads the ids in list order from the dialog's pages, so a dialog must be open.
    QStringList listedIds() const
    {
        QStringList ids;
        for (const auto& file : dialog()->pages().files())
            ids.append(QString::fromStdString(file.id()));
        return ids;
    }
    // Relies on loading having begun by the time the opening call or click returns; otherwise the
    // wait would end at once on the old state. A failed ASSERT leaves only this helper.
    void settle(ProviderFilesDialog* shown)
    {
        ASSERT_TRUE(pumpUntil([&] { return !shown->isLoading(); }));
    }
    void shoot(const QString& name)
    {
        QCoreApplication::processEvents();
        const QImage frame = placed.frame();
        EXPECT_FALSE(frame.isNull());
        EXPECT_TRUE(saveTestScreenshot(frame, QStringLiteral("provider_files_%1.png").arg(name)));
    }

    // Each member is built after the ones it points to: service after channels, gateway after
    // service, container after gateway. They are destroyed in reverse, so the task of the open
    // dialog goes first, before the window and the container.
    FakeRunService runs;
    FakeNodeAgentServer server;
    tolvane::FakeAgentChannel channels;
    ProviderFilesService service{channels};
    GrpcProviderFilesGateway gateway{service};
    std::optional<CapabilityRoutingScope> scopeNow = routingScope(QStringLiteral("space-1"));
    // The scope override reads scopeNow each time the provider is computed. Assigning a new value
    // is not enough: the provider must also be invalidated.
    ProviderContainer container{{providerFilesGatewayProvider.overrideWithValue(&gateway),
        capabilityRoutingScopeProvider.overrideWith([this](Ref&) { return scopeNow; })}};
    ThemedPlacement placed{new QWidget, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)};
    std::optional<QCoro::Task<void>> opened;
};

TEST_F(ProviderFilesTest, TheServiceSendsThePolicyBackUnchangedAndADeletionThatDeletedNothingFails)
{
    const llm::ProviderFilePolicy policy = policyFor(*scopeNow);
    runs.providerFilePolicy.push(UnaryReply<llm::ProviderFilePolicy>::success(policy));
    const llm::ProviderFilePolicy answered = testing::waitForTask(service.getProviderFilePolicy("cloud-a", scopeNow));
    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(answered, policy));
    // Without a routing scope the service throws before it sends anything. The request count below
    // shows this, as it has no entry for this call.
    EXPECT_THROW(testing::waitForTask(service.getProviderFilePolicy("cloud-a", std::nullopt)), std::exception);

    pushPage(page({"a"}, "c1"));
    pushPage(page({"b"}, ""));
    EXPECT_EQ(testing::waitForTask(service.listProviderFiles(policy, "")).next_cursor(), "c1");
    EXPECT_TRUE(testing::waitForTask(service.listProviderFiles(policy, "c1")).next_cursor().empty());

    runs.providerFileDeleted.push(UnaryReply<llm::ProviderFileDeleted>::success(deleted(false)));
    // The reply arrives as a successful call with deleted set to false, and the service must turn
    // that into an exception.
    EXPECT_ANY_THROW(testing::waitForTask(service.deleteProviderFile(policy, "a")));
    runs.providerFileDeleted.push(UnaryReply<llm::ProviderFileDeleted>::success(deleted(true)));
    EXPECT_NO_THROW(testing::waitForTask(service.deleteProviderFile(policy, "a")));

    const auto sent = runs.providerFileRequests();
    // One policy request, two listings and two deletions make five.
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[0].provider_id(), "cloud-a");
    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(sent[0].scope(), policy.scope()));
    // The first request has only the provider id and the scope to go by. From the second on, each
    // must repeat the revision, space, digest and scope of the policy it was given.
    for (std::size_t i = 1; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].provider_revision(), 7u);
        EXPECT_EQ(sent[i].space_id(), "space-1");
        EXPECT_EQ(sent[i].provider_config_sha256(), policy.provider_config_sha256());
        EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(sent[i].scope(), policy.scope()));
    }
    EXPECT_EQ(sent[1].cursor(), "");
    EXPECT_EQ(sent[2].cursor(), "c1");
    EXPECT_EQ(sent[3].file_id(), "a");
}

TEST_F(ProviderFilesTest, PagesAppendWithoutRepeatsAndARepeatedCursorFailsKeepingWhatWasLoaded)
{
    test::allowShownData({QStringLiteral("云端"), QStringLiteral("报告")});
    pushPage(page({"a", "b"}, "c1"));
    ProviderFilesDialog* shown = open(policyFor(*scopeNow));
    ASSERT_NE(shown, nullptr);
    settle(shown);
    EXPECT_EQ(listedIds(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    ASSERT_TRUE(find<QPushButton>(QStringLiteral("provider_files_next_"))->isVisibleTo(shown));

    // File b was already on the first page and c comes twice within this one, so only a single c
    // is added. The expiry is set here so that the screenshot also covers a dated file.
    pushPage(page({"b", "c", "c"}, "c2", 1'700'000'000));
    find<QPushButton>(QStringLiteral("provider_files_next_"))->click();
    settle(shown);
    EXPECT_EQ(listedIds(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_NE(find(QStringLiteral("provider_files_capacity")), nullptr);
    shoot(QStringLiteral("dialog"));

    // The server hands out c1 again: a failure, and nothing of that page is kept.
    pushPage(page({"d"}, "c1"));
    find<QPushButton>(QStringLiteral("provider_files_next_"))->click();
    settle(shown);
    EXPECT_EQ(listedIds(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(shown->error(), tolvane::tr(QStringLiteral("file.processing.load_error")));
    // The cursor stays at c2, the one just asked for, so the same page can be requested again
    // after the failure.
    EXPECT_EQ(shown->pages().cursor(), "c2");

    // A refresh starts over and forgets the cursors seen.
    pushPage(page({"d"}, "c1"));
    find<QPushButton>(QStringLiteral("provider_files_refresh"))->click();
    settle(shown);
    EXPECT_EQ(listedIds(), QStringList{QStringLiteral("d")});
    EXPECT_FALSE(shown->error());
    const auto sent = runs.providerFileRequests();
    ASSERT_EQ(sent.size(), 4u);
    // The third request is the one whose answer was rejected, sent with c2; the refresh then asks
    // with an empty cursor for the first page.
    EXPECT_EQ(sent[2].cursor(), "c2");
    EXPECT_EQ(sent[3].cursor(), "");
}

TEST_F(ProviderFilesTest, ADeletionAsksFirstAndRemovesTheFileOnlyWhenTheStoreDeletedIt)
{
    test::allowShownData({QStringLiteral("云端"), QStringLiteral("报告")});
    pushPage(page({"a", "b"}, ""));
    ProviderFilesDialog* shown = open(policyFor(*scopeNow));
    settle(shown);
    EXPECT_EQ(providerFileExpiryText(0), tolvane::tr(QStringLiteral("file.processing.expiry_unknown")));

    // Cancelled: nothing is sent.
    find<QToolButton>(QStringLiteral("provider_files_delete_b"))->click();
    ASSERT_TRUE(pumpUntil([&] { return find<QPushButton>(QStringLiteral("provider_files_confirm-delete_b")) != nullptr; }));
    shoot(QStringLiteral("delete_confirm"));
    // Only the confirm button is known by its object name, so cancelling means clicking the other
    // push buttons under the same parent.
    const auto cancel = find<QWidget>(QStringLiteral("provider_files_confirm-delete_b"))->parentWidget()->findChildren<QPushButton*>();
    for (QPushButton* button : cancel) {
        if (button->objectName() != QStringLiteral("provider_files_confirm-delete_b"))
            button->click();
    }
    ASSERT_TRUE(pumpUntil([&] { return find(QStringLiteral("provider_files_confirm-delete_b")) == nullptr; }));
    QCoreApplication::processEvents();
    // The single request is the listing made on opening.
    EXPECT_TRUE(runs.providerFileRequests().size() == 1u);

    // Confirmed, but the store deleted nothing: the file stays with the delete error.
    runs.providerFileDeleted.push(UnaryReply<llm::ProviderFileDeleted>::success(deleted(false)));
    find<QToolButton>(QStringLiteral("provider_files_delete_b"))->click();
    ASSERT_TRUE(pumpUntil([&] { return find<QPushButton>(QStringLiteral("provider_files_confirm-delete_b")) != nullptr; }));
    find<QPushButton>(QStringLiteral("provider_files_confirm-delete_b"))->click();
    // Waits for the end of loading as well as for the error, so that the next deletion starts from
    // an idle dialog.
    ASSERT_TRUE(pumpUntil([&] { return shown->error().has_value() && !shown->isLoading(); }));
    EXPECT_EQ(shown->error(), tolvane::tr(QStringLiteral("file.processing.delete_error")));
    EXPECT_EQ(listedIds(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));

    runs.providerFileDeleted.push(UnaryReply<llm::ProviderFileDeleted>::success(deleted(true)));
    find<QToolButton>(QStringLiteral("provider_files_delete_b"))->click();
    ASSERT_TRUE(pumpUntil([&] { return find<QPushButton>(QStringLiteral("provider_files_confirm-delete_b")) != nullptr; }));
    find<QPushButton>(QStringLiteral("provider_files_confirm-delete_b"))->click();
    // The earlier error must be gone too: a successful deletion clears it.
    ASSERT_TRUE(pumpUntil([&] { return listedIds() == QStringList{QStringLiteral("a")} && !shown->isLoading(); }));
    EXPECT_FALSE(shown->error());
    const auto sent = runs.providerFileRequests();
    // One listing and two deletions: the row is removed locally, without asking for the list
    // again.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].file_id(), "b");
}

TEST_F(ProviderFilesTest, WithoutDeleteRightsOrCapacityTheDialogShowsNeither)
{
    test::allowShownData({QStringLiteral("报告")});
    test::allowShownData({QStringLiteral("云端")});
    pushPage(page({"a"}, ""));
    // The policy still allows 100 files, so a byte limit of 0 is enough to hide the capacity. Both
    // absences mean something only once the page has loaded, hence the wait below.
    ProviderFilesDialog* shown = open(policyFor(*scopeNow, /*canDelete=*/false, /*storageBytes=*/0));
    settle(shown);
    EXPECT_EQ(find(QStringLiteral("provider_files_delete_a")), nullptr);
    EXPECT_EQ(find(QStringLiteral("provider_files_capacity")), nullptr);
}

TEST_F(ProviderFilesTest, SwitchingTheSpaceTurnsTheDialogIntoTheReopenNotice)
{
    test::allowShownData({QStringLiteral("云端"), QStringLiteral("报告")});
    pushPage(page({"a"}, "c1"));
    ProviderFilesDialog* shown = open(policyFor(*scopeNow));
    settle(shown);

    scopeNow = routingScope(QStringLiteral("space-2"));
    // Makes the provider compute the scope again; the open dialog still holds a policy for space-1
    // and has to give way.
    container.invalidate(capabilityRoutingScopeProvider);
    ASSERT_TRUE(pumpUntil([&] { return dialog() == nullptr; }));
    const QString notice = tolvane::tr(QStringLiteral("file.processing.reopen"));
    // The notice has no known object name, so it is found by its text among all visible widgets.
    // Widgets without a text property give an empty string and are passed over.
    ASSERT_TRUE(pumpUntil([&] {
        for (QWidget* widget : placed.view()->window()->findChildren<QWidget*>()) {
            if (widget->isVisible() && widget->property("text").toString() == notice)
                return true;
        }
        return false;
    }));
    shoot(QStringLiteral("scope_changed"));
    // Still just the first listing: the old policy is not used to ask for files after the switch
    // to space-2.
    EXPECT_EQ(runs.providerFileRequests().size(), 1u);
}

} // namespace
} // namespace tolvane::test
