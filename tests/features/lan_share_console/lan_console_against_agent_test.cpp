// The console's pages against the fake node agent's sample LAN: the peers page with its sample
// peers and a search by address, browsing a share and downloading a folder, a refused nickname,
// an access rule saved and removed, and files shared with one failure.

#include "lan_console_test_support.h"

#include "core/debug/mcp_debug_keys.h"

#include "features/lan_share/presentation/access_control/peer_access_control_list_page.h"
#include "features/lan_share/presentation/common/lan_app_bar.h"
#include "features/lan_share/presentation/common/lan_page_stack.h"
#include "features/lan_share/presentation/local_shares/local_shares_page.h"
#include "features/lan_share/presentation/peers/lan_peers_page.h"
#include "features/lan_share/presentation/peers/peer_directory_tile.h"
#include "features/lan_share/presentation/peers/peer_list_section.h"
#include "features/lan_share/presentation/remote_browser/remote_browser_entry_tile.h"
#include "features/lan_share/presentation/remote_browser/remote_browser_page.h"
#include "features/lan_share/state/access_control_providers.h"
#include "features/lan_share/state/lan_share_providers.h"
#include "features/lan_share/data/lan_share_path_grpc_service.h"
#include "features/lan_share/state/network_settings_providers.h"

#include "core/router/route_sources.h"
#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/state/provider_container.h"
#include "core/workspace/active_space_providers.h"

#include "testing/coro/wait_for_task.h"
#include "testing/themed_placement/spoken_names.h"
#include "tests/wiring/routed_pages/screen_in_place_walk.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "testing/fake_lan/sample_lan.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_services/fake_agent_channel.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace ls = brivanta::facade::lan_share;
namespace cc = brivanta::client::common;
using test::pumpUntil;

// Saves a view when TOLVANE_LAN_SHOTS names a folder, for looking at the screens by eye.
void shoot(QWidget* view, const QString& name)
{
    const QString folder = qEnvironmentVariable("TOLVANE_LAN_SHOTS");
    // An unset variable reads as an empty string, so an ordinary run returns here and writes
    // nothing.
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    // Pending layout and paint work is handled before the grab, so the picture shows the settled
    // view.
    test::pumpEvents();
    view->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Runs the real gRPC services against a fake node agent in the same process. Calls go from a page
// through the container's providers and a service to the server, where the sample LAN answers with
// its own data or with replies a test has queued. The sample LAN also records each request, so
// tests check both what the page shows and what was sent. Answers come asynchronously, hence the
// waits with pumpUntil in place of fixed delays.
class LanConsoleAgainstAgentTest : public ::testing::Test {
protected:
    LanConsoleAgainstAgentTest()
    {
        // The sample LAN adds itself to the server before the start, and the channel is opened to
        // the server once it runs.
        lan.addTo(server);
        server.start();
        // The services were constructed over this provider while it was still without a channel,
        // so it has to be filled before the page below makes its first call.
        channels.channel = test::channelTo(server);
        picker = std::make_shared<test::ScriptedLanPicker>();
        const LanNodesGrpcService* n = &nodes;
        const NetworkStatusGrpcService* s = &network;
        const LanRemoteBrowserGrpcService* b = &browser;
        const LanTransferGrpcService* t = &transfer;
        const LanGlobalConfigGrpcService* g = &global;
        const LanSharePathService* p = &paths;
        const PeerAccessControlRepository* r = &rules;
        // Converted to a pointer to the LanPicker interface for the override, while the fixture
        // keeps the scripted type so tests can queue answers and read titles.
        std::shared_ptr<LanPicker> chooser = picker;
        container = std::make_unique<ProviderContainer>(std::vector<Override>{
            lanNodesServiceProvider.overrideWithValue(n),
            networkStatusServiceProvider.overrideWithValue(s),
            lanRemoteBrowserServiceProvider.overrideWithValue(b),
            lanTransferServiceProvider.overrideWithValue(t),
            lanGlobalConfigServiceProvider.overrideWithValue(g),
            lanSharePathServiceProvider.overrideWithValue(p),
            peerAccessControlRepositoryProvider.overrideWithValue(r),
            lanPickerProvider.overrideWithValue(chooser),
            activeSpaceIdProvider.overrideWithValue(QStringLiteral("personal")),
            isLoggedInProvider.overrideWithValue(true),
        });
        // Copies each feedback event into a list, because the provider's state holds one event at
        // a time and a later message would replace an earlier one. An empty state is skipped. The
        // listener is set before the page is built, so early messages are caught too.
        feedbackWatch = container->listen(appFeedbackProvider, &context, [this] {
            if (const auto& event = container->read(appFeedbackProvider).state())
                feedback.append(*event);
        });
        page = new LanPeersPage(*container);
        stack = std::make_unique<LanPageStack>(page);
        stack->resize(1100, 820);
        stack->show();
    }
    // Takes things down from the user's side inward. The page goes first and its leftover events
    // are pumped while the container still exists; then the subscription ends before the container
    // it listens to. Calls still open are drained last, when no page or provider is left to start
    // new ones and the server is still alive.
    ~LanConsoleAgainstAgentTest() override
    {
        stack.reset();
        test::pumpEvents();
        feedbackWatch = {};
        container.reset();
        test::drainCalls(server, channels.channel);
    }

    // Looks a peer up in the list already loaded and sends no request. An unknown id, or a list
    // that has not arrived, gives a record with an empty peerId, which the tests use as their sign
    // to go on waiting.
    LanPeerInfo peer(const QString& id)
    {
        for (const LanPeerInfo& p : container->read(lanPeersProvider).peers()) {
            if (p.peerId == id)
                return p;
        }
        return {};
    }
    // Searches all messages since the test began, matching the severity exactly and the text by a
    // part of it. A message from an earlier step would therefore also satisfy it.
    bool sawFeedback(AppFeedbackSeverity severity, const QString& part) const
    {
        return std::any_of(feedback.begin(), feedback.end(),
            [&](const AppFeedbackEvent& e) { return e.severity == severity && e.message.contains(part); });
    }

    // Declared before the server, and so destroyed after it: the server never outlives the object
    // that answers its calls.
    test::SampleLanAgent lan;
    test::FakeNodeAgentServer server;
    test::SettableChannelProvider channels;
    // The services take the channel provider in their constructors, so it stands above them in the
    // class.
    LanNodesGrpcService nodes{channels};
    NetworkStatusGrpcService network{channels};
    LanRemoteBrowserGrpcService browser{channels};
    LanTransferGrpcService transfer{channels};
    LanGlobalConfigGrpcService global{channels};
    LanSharePathGrpcService paths{channels};
    LanPeerAccessControlService rules{channels};
    std::shared_ptr<test::ScriptedLanPicker> picker;
    std::unique_ptr<ProviderContainer> container;
    // The context object for the feedback listener. It is declared before the subscription and so
    // outlives it.
    QObject context;
    Subscription feedbackWatch;
    QList<AppFeedbackEvent> feedback;
    std::unique_ptr<LanPageStack> stack;
    LanPeersPage* page = nullptr;
};

TEST_F(LanConsoleAgainstAgentTest, PeersPageListsTheSamplePeersAndFindsOneByAddress)
{
    // Three tiles include the offline peer, whereas the status line below counts the two that are
    // online.
    ASSERT_TRUE(pumpUntil([&] { return page->findChildren<PeerDirectoryTile*>().size() == 3; }));
    const QLabel* status = page->findChild<QLabel*>(QStringLiteral("lan_status"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(), QStringLiteral("LAN 通道已开启 · 2 个在线节点"));
    auto* offline = page->findChild<PeerDirectoryTile*>(QStringLiteral("lan_peer_tile_peer-archive-0b9d17"));
    ASSERT_NE(offline, nullptr);
    EXPECT_EQ(offline->accessibleName(), QStringLiteral("旧文件服务器 (192.168.1.44)，离线，分析资产同步"));
    shoot(stack.get(), QStringLiteral("peers_page"));

    page->toggleSearch();
    // Changes the search from the loaded list to the network, so the text is sent to the agent as
    // an address.
    page->findChild<QPushButton*>(QStringLiteral("lan_search_network"))->click();
    page->searchField()->setText(QStringLiteral("192.168.1.20:50051"));
    emit page->searchField()->returnPressed();
    ASSERT_TRUE(pumpUntil([&] { return page->findChild<QWidget*>(QStringLiteral("lan_peer_search_result_peer-studio-7f3a91")); }));
    // One request means that setting the text did not send a search of its own beside the one from
    // the Return key. The address goes out whole, port included.
    ASSERT_EQ(lan.nodes.searchPeers.requests().size(), 1u);
    EXPECT_EQ(lan.nodes.searchPeers.requests().at(0).address(), "192.168.1.20:50051");
    EXPECT_EQ(page->findChildren<PeerDirectoryTile*>().size(), 3);  // hidden under the results

    // The second toggle closes the search and must drop both the text and the results, or the next
    // opening would start with stale ones.
    page->toggleSearch();
    EXPECT_TRUE(page->searchField()->text().isEmpty());
    EXPECT_FALSE(container->read(peerSearchProvider).state().results.has_value());
}

// Every button a screen reader finds on the peers page says what it is, the search lens that Qt
// draws as a small button of the search fields included.
TEST_F(LanConsoleAgainstAgentTest, EveryButtonOfThePeersPageAndItsSearchHasASpokenName)
{
    ASSERT_TRUE(pumpUntil([&] { return page->findChildren<PeerDirectoryTile*>().size() == 3; }));
    page->toggleSearch();
    test::pumpEvents();
    const test::ShownButtons buttons = test::shownButtons(stack.get());
    EXPECT_EQ(buttons.unnamed.join(QStringLiteral("; ")).toStdString(), "");
    // Keeps the check above from passing for nothing: if the walk missed the lens, the list of
    // unnamed buttons could be empty without the lens having been looked at.
    EXPECT_GE(buttons.lineEditIcons, 1) << "the search field's lens is among the buttons";
}

TEST_F(LanConsoleAgainstAgentTest, TheDirectoryLoadsMorePagesUntilTheLastAndAFilterStartsAgain)
{
    // Builds one page of the directory, with peers numbered from `from` to `from + count - 1`. For
    // example, pageOf(50, 50, "p3") holds peer-50 to peer-99 and names p3 as the next page. An
    // empty token marks the last page, and the total stays 120 throughout.
    auto pageOf = [](int from, int count, const std::string& next) {
        ls::QueryPeersResponse reply;
        reply.set_success(true);
        for (int i = from; i < from + count; ++i)
            *reply.add_items()->mutable_peer() = test::samplePeer("peer-" + std::to_string(i), "Node " + std::to_string(i),
                "192.168.2." + std::to_string(i % 250) + ":50051", true);
        reply.set_next_page_token(next);
        reply.set_total_count(120);
        return reply;
    };
    // Replies are used in the order queued: 50, 50 and 20 peers make the 120 of the total. The
    // later requests, for the filter and the other view, have no queued reply, and the test checks
    // just what they asked.
    lan.nodes.queryPeers.pushSuccess(pageOf(0, 50, "p2"));
    lan.nodes.queryPeers.pushSuccess(pageOf(50, 50, "p3"));
    lan.nodes.queryPeers.pushSuccess(pageOf(100, 20, ""));
    // Looks the button up anew at each use, since it may not exist yet or may be gone after the
    // last page.
    auto loadMore = [&] { return page->findChild<QPushButton*>(QStringLiteral("lan_peer_load_more")); };

    ASSERT_TRUE(pumpUntil([&] { return page->findChildren<PeerDirectoryTile*>().size() == 50 && loadMore(); }));
    // The label shows the loaded and total counts, here 50 of 120.
    EXPECT_EQ(loadMore()->text(), QStringLiteral("加载更多（50/120）"));
    loadMore()->click();
    // Waiting for the tiles alone is not enough: a click on a button that is still disabled does
    // nothing, and the third page would never be asked for.
    ASSERT_TRUE(pumpUntil([&] { return page->findChildren<PeerDirectoryTile*>().size() == 100 && loadMore() && loadMore()->isEnabled(); }));
    loadMore()->click();
    ASSERT_TRUE(pumpUntil([&] { return page->findChildren<PeerDirectoryTile*>().size() == 120; }));
    // Accepts either a removed or a hidden button. isVisibleTo asks about the button relative to
    // the page, whether or not the window itself is on screen.
    EXPECT_TRUE(!loadMore() || !loadMore()->isVisibleTo(page)) << "no more to load after the last page";
    auto requests = lan.nodes.queryPeers.requests();
    ASSERT_EQ(requests.size(), 3u);
    // Each further request carries the token from the reply before it; the first two replies named
    // p2 and p3.
    EXPECT_EQ(requests.at(1).page_token(), "p2");
    EXPECT_EQ(requests.at(2).page_token(), "p3");
    EXPECT_EQ(requests.at(0).page_size(), 50);
    EXPECT_TRUE(requests.at(0).include_offline());

    page->listSection()->filterField()->setText(QStringLiteral("Studio"));
    // The new filter text leads to a request by itself, without Return or a button.
    ASSERT_TRUE(pumpUntil([&] { return lan.nodes.queryPeers.requests().size() == 4; }));
    requests = lan.nodes.queryPeers.requests();
    EXPECT_EQ(requests.at(3).query(), "Studio");
    // The tokens belonged to the unfiltered list, so a changed filter has to start without one.
    // The page's own record is likewise back to a single entry, the empty token of the first page.
    EXPECT_EQ(requests.at(3).page_token(), "");
    EXPECT_EQ(page->paging().pageTokens, QStringList{QString()});

    // Another tile empties the filter and starts from the first page of its view.
    page->selectPeerView(LanPeerView::fileSharing);
    // Checked without pumping events: selectPeerView has emptied the field by the time it returns.
    EXPECT_TRUE(page->listSection()->filterField()->text().isEmpty());
    ASSERT_TRUE(pumpUntil([&] { return lan.nodes.queryPeers.requests().size() == 5; }));
    EXPECT_EQ(lan.nodes.queryPeers.requests().at(4).query(), "");
    EXPECT_EQ(lan.nodes.queryPeers.requests().at(4).view(), ls::LAN_PEER_VIEW_FILE_SHARING);
}

TEST_F(LanConsoleAgainstAgentTest, BrowsingTheSampleShareAndDownloadingAFolderCreatesOneJob)
{
    // The peers arrive as one list, so once the studio peer is found the offline one can be looked
    // up as well.
    ASSERT_TRUE(pumpUntil([&] { return !peer(QStringLiteral("peer-studio-7f3a91")).peerId.isEmpty(); }));
    page->openRemoteBrowser(peer(QStringLiteral("peer-archive-0b9d17")));  // offline: nothing opens
    // The stack still holds just the peers page. The same call for an online peer, below, puts a
    // browser on top.
    EXPECT_EQ(stack->count(), 1);
    page->openRemoteBrowser(peer(QStringLiteral("peer-studio-7f3a91")));
    // The cast gives null if the peers page is still on top, which the assertion below catches
    // before the pointer is used.
    auto* browser = qobject_cast<RemoteBrowserPage*>(stack->top());
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return browser->findChild<RemoteBrowserEntryTile*>(QStringLiteral("lan_remote_entry_documents")); }));
    // At the list of shares there is no path to show yet, so the trail is hidden.
    EXPECT_FALSE(browser->findChild<QWidget*>(QStringLiteral("lan_remote_breadcrumbs"))->isVisible());

    // Uses the tile's own entry, so the page receives the same data a press on the tile would pass
    // on.
    browser->navigateInto(browser->findChild<RemoteBrowserEntryTile*>(QStringLiteral("lan_remote_entry_documents"))->entry());
    ASSERT_TRUE(pumpUntil([&] { return browser->findChild<RemoteBrowserEntryTile*>(QStringLiteral("lan_remote_entry_reports")); }));
    // Entering a share changes the parameters to its id, share-docs, which differs from the shown
    // name, documents.
    EXPECT_EQ(browser->currentParams().shareId, QStringLiteral("share-docs"));
    shoot(stack.get(), QStringLiteral("remote_browser"));

    // The scripted picker has to hold its answer before the click, because the click is what opens
    // it.
    picker->folders.push_back(QStringLiteral("/home/demo/Downloads"));
    browser->findChild<RemoteBrowserEntryTile*>(QStringLiteral("lan_remote_entry_reports"))->downloadButton()->click();
    // The message appears after the agent has answered, so the recorded request can be read
    // without a further wait.
    ASSERT_TRUE(pumpUntil([&] { return sawFeedback(AppFeedbackSeverity::info, QStringLiteral("已创建下载任务：reports")); }));
    const auto jobs = lan.transfer.createDownloadJob.requests();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs.at(0).spec().source().share_id(), "share-docs");
    // The path is relative to the share: reports, not documents/reports, since share_id already
    // names the share.
    EXPECT_EQ(jobs.at(0).spec().source().remote_path(), "reports");
    EXPECT_EQ(jobs.at(0).spec().output_dir(), "/home/demo/Downloads");
    EXPECT_TRUE(jobs.at(0).spec().preserve_structure());
    EXPECT_EQ(picker->titles, (QStringList{"选择保存位置"}));

    // A cancelled picker ends quietly.
    browser->findChild<RemoteBrowserEntryTile*>(QStringLiteral("lan_remote_entry_notes_txt"))->downloadButton()->click();
    test::pumpEvents();
    // No second folder was queued, so the picker had nothing to return; the count stays at the one
    // job from before.
    EXPECT_EQ(lan.transfer.createDownloadJob.requests().size(), 1u);
}

// The path above the listing is a row of chips, a chip a level: the chip that leads back up is
// clicked while the levels below it go, and stays for the trail's next folder.
TEST_F(LanConsoleAgainstAgentTest, ABreadcrumbChipOutlivesTheClickThatLeavesItsFolder)
{
    ASSERT_TRUE(pumpUntil([&] { return !peer(QStringLiteral("peer-studio-7f3a91")).peerId.isEmpty(); }));
    page->openRemoteBrowser(peer(QStringLiteral("peer-studio-7f3a91")));
    auto* browser = qobject_cast<RemoteBrowserPage*>(stack->top());
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return browser->findChild<RemoteBrowserEntryTile*>(QStringLiteral("lan_remote_entry_documents")); }));
    browser->navigateInto(browser->findChild<RemoteBrowserEntryTile*>(QStringLiteral("lan_remote_entry_documents"))->entry());
    ASSERT_TRUE(pumpUntil([&] { return browser->findChild<RemoteBrowserEntryTile*>(QStringLiteral("lan_remote_entry_reports")); }));
    // QPointer turns null when the button is destroyed, so the checks below can ask about it
    // without touching a dead object.
    QPointer<QPushButton> root(browser->findChild<QPushButton*>(QStringLiteral("lan_breadcrumb_0")));
    ASSERT_FALSE(root.isNull());
    // click() runs the connected code before it returns, so the navigation happens while the
    // button is still inside its own signal. Deleting it at that point would leave Qt returning
    // into a destroyed object.
    root->click();
    EXPECT_FALSE(root.isNull()) << "the chip was deleted inside its own click";
    EXPECT_TRUE(browser->currentParams().shareId.isEmpty()) << "back at the shares";
    test::pumpEvents();
    // Pumping events does not necessarily carry out deleteLater, so deferred deletions are
    // delivered by hand. Without this, a chip merely scheduled for deletion would still look
    // alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(root.isNull()) << "the root's chip is kept";
    EXPECT_FALSE(browser->findChild<QWidget*>(QStringLiteral("lan_remote_breadcrumbs"))->isVisible()) << "no trail at the shares";
}

TEST_F(LanConsoleAgainstAgentTest, ABatchDownloadSkipsAFailedEntryAndCountsTheJobsCreated)
{
    ASSERT_TRUE(pumpUntil([&] { return !peer(QStringLiteral("peer-studio-7f3a91")).peerId.isEmpty(); }));
    page->openRemoteBrowser(peer(QStringLiteral("peer-studio-7f3a91")));
    auto* browser = qobject_cast<RemoteBrowserPage*>(stack->top());
    ASSERT_TRUE(pumpUntil([&] { return browser->findChild<RemoteBrowserEntryTile*>(QStringLiteral("lan_remote_entry_documents")); }));
    browser->navigateInto(browser->findChild<RemoteBrowserEntryTile*>(QStringLiteral("lan_remote_entry_documents"))->entry());
    ASSERT_TRUE(pumpUntil([&] { return browser->findChild<RemoteBrowserEntryTile*>(QStringLiteral("lan_remote_entry_notes_txt")); }));

    browser->setSelectionMode(true);
    // The key function turns a file name into a widget name, so notes.txt becomes
    // lan_remote_entry_notes_txt, the form used below.
    for (const char* name : {"reports", "handbook.pdf", "notes.txt"})
        browser->toggleSelection(browser->findChild<RemoteBrowserEntryTile*>(MCPDebugKeys::lanRemoteEntry(QString::fromUtf8(name)))->entry());
    EXPECT_EQ(browser->appBar()->title(), QStringLiteral("已选 3 项"));
    // Unticking the last entry of a selection ends selection mode; here two stay selected.
    browser->toggleSelection(browser->findChild<RemoteBrowserEntryTile*>(QStringLiteral("lan_remote_entry_notes_txt"))->entry());
    // Ticks the entry again, so the count goes 3, 2, 3 and the batch below still covers all three.
    browser->toggleSelection(browser->findChild<RemoteBrowserEntryTile*>(QStringLiteral("lan_remote_entry_notes_txt"))->entry());
    ASSERT_EQ(browser->selected().size(), 3);

    // The call itself succeeds but its reply carries an error, so the page has to look inside the
    // answer and not just at the gRPC status.
    ls::CreateDownloadJobResponse refused;
    refused.mutable_error()->set_code(cc::ERROR_CODE_INVALID_REQUEST);
    // Queued once, so it meets the first of the three jobs. The other two get the sample agent's
    // usual answer, which gives the 2 / 3 in the message.
    lan.transfer.createDownloadJob.push(test::UnaryReply<ls::CreateDownloadJobResponse>::success(refused));
    picker->folders.push_back(QStringLiteral("/home/demo/Downloads"));
    launchGuarded(browser->startBatchDownload());
    ASSERT_TRUE(pumpUntil([&] { return sawFeedback(AppFeedbackSeverity::info, QStringLiteral("已创建 2 / 3 个下载任务")); }));
    // Three requests show that the refusal of the first did not stop the rest.
    EXPECT_EQ(lan.transfer.createDownloadJob.requests().size(), 3u);
    // The folder is asked for once for the whole batch, and the title gives the number of items.
    EXPECT_EQ(picker->titles, (QStringList{"选择保存位置（3 个项目）"}));
    // Selection mode ends and the ticks are cleared even though one of the jobs was refused.
    EXPECT_FALSE(browser->selectionMode());
    EXPECT_TRUE(browser->selected().isEmpty());
}

TEST_F(LanConsoleAgainstAgentTest, ARefusedNicknameIsShownAndTheEmptyTextClearsIt)
{
    ASSERT_TRUE(pumpUntil([&] { return !peer(QStringLiteral("peer-archive-0b9d17")).peerId.isEmpty(); }));
    ls::SetPeerNicknameResponse refused;
    refused.mutable_error()->set_code(cc::ERROR_CODE_INVALID_REQUEST);
    refused.mutable_error()->set_message("nickname too long");
    // The gRPC call succeeds and the refusal is in the reply's error. It is queued once, so the
    // second request below is not affected.
    lan.globalConfig.setPeerNickname.pushSuccess(refused);

    launchGuarded(page->showNicknameDialog(peer(QStringLiteral("peer-archive-0b9d17"))));
    QDialog* dialog = test::openDialog(QStringLiteral("lan_text_prompt"));
    ASSERT_NE(dialog, nullptr);
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("lan_nickname_field"));
    EXPECT_EQ(field->text(), QStringLiteral("旧文件服务器"));
    // The spaces around the name are there to be trimmed; the request checked below carries the
    // name without them.
    field->setText(QStringLiteral("  新名字  "));
    test::buttonIn(dialog, QStringLiteral("lan_text_prompt_confirm"))->click();
    // Waits for an error of whatever wording, so the test does not depend on how the agent's
    // message is put to the user.
    ASSERT_TRUE(pumpUntil([&] { return std::any_of(feedback.begin(), feedback.end(),
                                    [](const AppFeedbackEvent& e) { return e.severity == AppFeedbackSeverity::error; }); }));
    ASSERT_EQ(lan.globalConfig.setPeerNickname.requests().size(), 1u);
    EXPECT_EQ(lan.globalConfig.setPeerNickname.requests().at(0).nickname(), "新名字");

    // Opens a second dialog. The pointer is fetched again because the one from the first prompt
    // belongs to a dialog that was already confirmed.
    launchGuarded(page->showNicknameDialog(peer(QStringLiteral("peer-archive-0b9d17"))));
    dialog = test::openDialog(QStringLiteral("lan_text_prompt"));
    ASSERT_NE(dialog, nullptr);
    test::buttonIn(dialog, QStringLiteral("lan_text_prompt_clear"))->click();
    // The refused request was recorded too, so the clearing one is the second, at index 1.
    ASSERT_TRUE(pumpUntil([&] { return lan.globalConfig.setPeerNickname.requests().size() == 2; }));
    // Clearing is sent as an empty nickname through the same call, with the node id telling whose
    // it is.
    EXPECT_EQ(lan.globalConfig.setPeerNickname.requests().at(1).nickname(), "");
    EXPECT_EQ(lan.globalConfig.setPeerNickname.requests().at(1).node_id(), "peer-archive-0b9d17");
}

TEST_F(LanConsoleAgainstAgentTest, AnAccessRuleIsCheckedSavedListedAndRemoved)
{
    auto* list = new PeerAccessControlListPage(*container);
    stack->push(list);
    // The sample rules fill both sections, so the allow section can be checked as soon as the deny
    // section is there.
    ASSERT_TRUE(pumpUntil([&] { return list->findChild<QWidget*>(QStringLiteral("access-control-deny-section")); }));
    EXPECT_NE(list->findChild<QWidget*>(QStringLiteral("access-control-allow-section")), nullptr);
    shoot(stack.get(), QStringLiteral("access_control_list"));

    // With no record to edit, the editor makes a new rule; the empty record_id in the request
    // below confirms it.
    launchGuarded(list->openEditor(std::nullopt));
    QDialog* dialog = test::openDialog(QStringLiteral("access-control-dialog"));
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QLineEdit*>(QStringLiteral("access-control-node-id"))->setText(QStringLiteral(" node-new "));
    // Three groups of digits are not a full IPv4 address, so saving must stop at the form. The
    // spaces around the node id above are checked further down, where node-new arrives trimmed.
    dialog->findChild<QLineEdit*>(QStringLiteral("access-control-ip"))->setText(QStringLiteral("192.168.1"));
    test::buttonIn(dialog, QStringLiteral("access-control-save"))->click();
    test::pumpEvents();
    // isHidden reads the label's own flag, so the result does not depend on whether its parents
    // are shown.
    EXPECT_FALSE(dialog->findChild<QLabel*>(QStringLiteral("access-control-ip-error"))->isHidden());
    // Nothing was sent, so the address was rejected in the dialog and not by the agent.
    EXPECT_TRUE(lan.nodes.setPeerAccessControl.requests().empty());

    dialog->findChild<QLineEdit*>(QStringLiteral("access-control-ip"))->setText(QStringLiteral("10.0.0.9"));
    test::buttonIn(dialog, QStringLiteral("access-control-save"))->click();
    // The card's id, rule-new-1, is not in the request, so the card shows that the agent stored
    // the rule and the list took it up.
    ASSERT_TRUE(pumpUntil([&] { return list->findChild<QWidget*>(QStringLiteral("access-control-card-rule-new-1")); }));
    const auto saved = lan.nodes.setPeerAccessControl.requests();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved.at(0).record_id(), "");
    EXPECT_EQ(saved.at(0).node_id(), "node-new");
    EXPECT_EQ(saved.at(0).ip_address(), "10.0.0.9");
    // The test never chose a mode, so deny is what the editor starts with.
    EXPECT_EQ(saved.at(0).access_mode(), ls::PEER_ACCESS_MODE_DENY);
    EXPECT_TRUE(sawFeedback(AppFeedbackSeverity::success, QStringLiteral("访问控制设置成功")));

    // Built by hand with just the fields needed here; the removal is sent by record id.
    PeerAccessControlRecord rule;
    rule.recordId = QStringLiteral("rule-new-1");
    rule.nodeId = QStringLiteral("node-new");
    launchGuarded(list->confirmRemove(rule));
    QDialog* confirm = nullptr;
    // The confirmation is looked for by type among the children of the top-level windows. Testing
    // isVisible passes over dialogs that are closed but not yet destroyed, such as the editor used
    // above.
    ASSERT_TRUE(pumpUntil([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            for (auto* d : top->findChildren<ResponsiveDialog*>())
                if (d->isVisible())
                    confirm = d;
        return confirm != nullptr;
    }));
    QPushButton* remove = nullptr;
    // Found by its label, the word for delete, so this step depends on the Chinese texts being in
    // use.
    for (auto* button : confirm->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("删除"))
            remove = button;
    ASSERT_NE(remove, nullptr);
    remove->click();
    // The card goes away when the list is shown without the rule, so this covers the display as
    // well as the request.
    ASSERT_TRUE(pumpUntil([&] { return !list->findChild<QWidget*>(QStringLiteral("access-control-card-rule-new-1")); }));
    ASSERT_EQ(lan.nodes.removePeerAccessControl.requests().size(), 1u);
    EXPECT_EQ(lan.nodes.removePeerAccessControl.requests().at(0).record_id(), "rule-new-1");
}

TEST_F(LanConsoleAgainstAgentTest, FilesAreSharedOneByOneAndAPartialFailureIsReported)
{
    auto* shares = new LocalSharesPage(*container);
    stack->push(shares);
    ASSERT_TRUE(pumpUntil([&] { return shares->findChild<QWidget*>(QStringLiteral("lan_local_share_share-local-1")); }));
    // Scripts the first two answers: a success for a.txt and a failed gRPC call for b.tar.gz.
    // README gets the sample agent's own answer, so two of the three succeed.
    ls::CreateShareConfigResponse created;
    created.set_success(true);
    lan.shareConfig.createShareConfig.pushSuccess(created);
    lan.shareConfig.createShareConfig.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "disk gone"));
    picker->files = {QStringLiteral("/home/demo/a.txt"), QStringLiteral("/home/demo/b.tar.gz"), QStringLiteral("/home/demo/README")};

    shoot(stack.get(), QStringLiteral("local_shares"));
    launchGuarded(shares->addFiles());
    // The expected text ends after the file name and colon, which leaves the wording of the reason
    // open.
    ASSERT_TRUE(pumpUntil([&] { return sawFeedback(AppFeedbackSeverity::error, QStringLiteral("成功 2 个，失败 1 个: b.tar.gz: ")); }));
    const auto requests = lan.shareConfig.createShareConfig.requests();
    // The third request shows that the failure in the middle did not end the run.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests.at(0).suffix(), ".txt");
    // The suffix starts at the last dot, so b.tar.gz gives .gz and not .tar.gz; README has no dot
    // and gives an empty suffix.
    EXPECT_EQ(requests.at(1).suffix(), ".gz");
    EXPECT_EQ(requests.at(2).suffix(), "");
    EXPECT_EQ(requests.at(2).name(), "README");
    EXPECT_TRUE(requests.at(2).is_file());
    // A new card appears although one file failed, so the list is brought up to date after a
    // partial success too.
    ASSERT_TRUE(pumpUntil([&] { return shares->findChild<QWidget*>(QStringLiteral("lan_local_share_share-new-1")); }));
}

// The access rules and the local shares read again from the node agent, and through a switch of
// language, keep every widget: the lists, their sections and their cards are set in place.
TEST_F(LanConsoleAgainstAgentTest, ReadingAgainAndSwitchingSetTheRulesAndTheSharesInPlace)
{
    // Delivers deferred deletions as well as ordinary events, so a widget handed to deleteLater is
    // really gone when the destroyed ones are counted.
    const auto settle = [] {
        test::pumpEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // Loads the language's table, waits for it and makes it the effective one, then has all
    // widgets set their texts again.
    const auto use = [](brivanta::common::Language language) {
        setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(language)));
        retranslateWidgets(QApplication::allWidgets());
    };
    // The translation table is global. Resetting it in a destructor also covers an ASSERT that
    // leaves the test early, so later tests do not inherit this one's language.
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    // One row for each page: how to build it, a card that shows it has loaded, its refresh button,
    // how many times the agent was asked, and whether the provider has finished loading.
    const struct {
        const char* page;
        std::function<QWidget*()> make;
        const char* card;     // a card of the sample answer
        const char* refresh;  // the bar's refresh
        std::function<size_t()> reads;
        std::function<bool()> answered;
    } pages[] = {
        {"access rules", [this] { return new PeerAccessControlListPage(*container); }, "access-control-deny-section",
            "access-control-refresh", [this] { return lan.nodes.listPeerAccessControls.requests().size(); },
            [this] { return !container->read(peerAccessControlListProvider).state().isLoading(); }},
        {"local shares", [this] { return new LocalSharesPage(*container); }, "lan_local_share_share-local-1",
            "lan_local_shares_refresh", [this] { return lan.shareConfig.listShareConfigs.requests().size(); },
            [this] { return !container->read(localSharePathsProvider).state().isLoading(); }},
    };
    for (const auto& shown : pages) {
        SCOPED_TRACE(shown.page);
        QWidget* view = shown.make();
        stack->push(view);
        ASSERT_TRUE(pumpUntil([&] { return view->findChild<QWidget*>(QString::fromLatin1(shown.card)); }));
        // Deletions left over from the first build are carried out before counting starts, so they
        // are not blamed on a later step.
        settle();
        QStringList destroying;
        destroying << test::churnOf(view, QStringLiteral("read again"), [&] {
            // The count is taken before the press because isLoading alone could still be false
            // from the previous read. Requiring a new request as well makes the wait cover the
            // second answer.
            const size_t before = shown.reads();
            test::pressLikeAUser(view->findChild<QWidget*>(QString::fromLatin1(shown.refresh)));
            pumpUntil([&] { return shown.reads() > before && shown.answered(); });
        }, settle);
        destroying << test::churnOf(view, QStringLiteral("English"), [use] { use(brivanta::common::LANGUAGE_EN_US); }, settle);
        // Goes back to Chinese, so both directions of the switch are counted and the next page
        // starts in that language.
        destroying << test::churnOf(view, QStringLiteral("Chinese"), [use] { use(brivanta::common::LANGUAGE_ZH_CN); }, settle);
        EXPECT_TRUE(destroying.isEmpty()) << destroying.join(QLatin1Char('\n')).toStdString();
        // Destroying nothing is not enough: the card must also still be shown after the steps.
        EXPECT_TRUE(view->findChild<QWidget*>(QString::fromLatin1(shown.card))->isVisibleTo(view));
        // The page is taken off and its deletions settled before the next row, so they cannot fall
        // into that row's counts.
        stack->pop(view);
        settle();
    }
}

// In a folder of the sample share: selection mode on and off, every entry ticked and cleared, all
// selected and cleared, each control of selection mode changed as a user changes it, a narrow width
// and back, the listing read again and a switch of language: the page sets its bar, its trail and
// its entries in place and destroys none of its widgets.
TEST_F(LanConsoleAgainstAgentTest, SelectingReadingAgainAndSwitchingSetTheRemoteBrowserInPlace)
{
    ASSERT_TRUE(pumpUntil([&] { return !peer(QStringLiteral("peer-studio-7f3a91")).peerId.isEmpty(); }));
    page->openRemoteBrowser(peer(QStringLiteral("peer-studio-7f3a91")));
    auto* browser = qobject_cast<RemoteBrowserPage*>(stack->top());
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return browser->findChild<RemoteBrowserEntryTile*>(QStringLiteral("lan_remote_entry_documents")); }));
    browser->navigateInto(browser->findChild<RemoteBrowserEntryTile*>(QStringLiteral("lan_remote_entry_documents"))->entry());
    ASSERT_TRUE(pumpUntil([&] { return browser->findChild<RemoteBrowserEntryTile*>(QStringLiteral("lan_remote_entry_notes_txt")); }));
    const auto settle = [] {
        test::pumpEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    const auto use = [](brivanta::common::Language language) {
        setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(language)));
        retranslateWidgets(QApplication::allWidgets());
    };
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    // Returns an action instead of pressing now. The widget is looked up when the step runs, since
    // its presence or state may depend on the steps before it.
    const auto press = [browser](const char* key) {
        return [browser, key] { test::pressLikeAUser(browser->findChild<QWidget*>(QString::fromLatin1(key))); };
    };
    // Selection mode and the narrow form are each shown once before anything is counted.
    browser->setSelectionMode(true);
    browser->setSelectionMode(false);
    QWidget* window = browser->window();
    // The full size is kept so that the narrow form changes the width alone and the wide step
    // restores the window exactly.
    const QSize wide = window->size();
    window->resize(480, wide.height());
    settle();
    window->resize(wide);
    settle();
    // The steps run in this order and build on each other: select all is pressed twice, first to
    // tick and then to clear, and closing the selection needs the mode the first step turned on.
    const struct {
        const char* what;
        std::function<void()> act;
    } steps[] = {
        {"multi-select", press("lan_remote_multi_select")},
        {"select all", press("lan_remote_select_all")},
        {"clear the selection", press("lan_remote_select_all")},
        {"end the selection", press("lan_remote_selection_close")},
        {"the listing read again", [this, browser] {
             // The listing is fetched by the browser's current parameters, so this refreshes the
             // folder on show and not the list of shares.
             auto& listing = container->read(remoteBrowseProvider(browser->currentParams()));
             const int before = int(lan.browser.listRemoteDirectory.requests().size());
             listing.refresh();
             // Waits for a new request as well as the end of loading, as a state that is not
             // loading could still belong to the earlier read.
             pumpUntil([&] { return int(lan.browser.listRemoteDirectory.requests().size()) > before && !listing.state().isLoading(); });
         }},
        {"narrow", [window, wide] { window->resize(480, wide.height()); }},
        {"wide", [window, wide] { window->resize(wide); }},
        {"English", [use] { use(brivanta::common::LANGUAGE_EN_US); }},
        {"Chinese", [use] { use(brivanta::common::LANGUAGE_ZH_CN); }},
    };
    QStringList destroying;
    for (const auto& step : steps) {
        // Each step is measured by itself under its own name, and the results are collected so
        // that one run reports all the steps that destroyed something.
        destroying << test::churnOf(browser, QString::fromLatin1(step.what), step.act, settle);
    }
    // The steps above ended selection mode. It is turned on again so that its controls are there
    // to be changed one after another.
    browser->setSelectionMode(true);
    settle();
    // In selection mode a press on an entry ticks it; out of it (the last tick taken off) a press on
    // a folder opens it, as the way back and the trail leave the folder: those are no changes of it.
    destroying << test::changesThatDestroy(browser, settle, [browser](const QWidget* control) {
        // True means the control is left out. The download buttons are skipped along with the way
        // back and the trail, since pressing them starts a download and does not change the page
        // in place.
        return test::nameHasAny(control, {"back", "breadcrumb", "download"})
            || (!browser->selectionMode() && qobject_cast<const RemoteBrowserEntryTile*>(control));
    });
    EXPECT_TRUE(destroying.isEmpty()) << destroying.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace tolvane
