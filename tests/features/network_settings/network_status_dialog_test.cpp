// The connection status dialog over scripted peer and status services: which rows it lists, in
// which glyph and colour, for the connection, peer and status answers of a fetch, and what an
// earlier fetch leaves behind on a refresh.

#include "features/network_settings/presentation/network_status_dialog.h"

#include "features/lan_share/state/lan_share_providers.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/settings_rows/settings_tile.h"
#include "core/state/provider_container.h"

#include "testing/coro/wait_for_task.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace tolvane {
namespace {

// Runs the dialog's fetch against services whose answers a test writes in advance, then compares
// the rows with what was expected. The scripted services reach the dialog through overrides in a
// provider container, while the connection facts come from a callback the dialog asks on a fetch.
// An empty optional in any of the three makes that source throw. Rows are checked twice, as data
// from shownRows() and as the tiles found under the same keys. Call counters show which services a
// fetch asked at all, and repeated fetches on one dialog show what is kept, replaced or removed.
struct NoChannel : ChannelProvider {
    // The service base classes want a channel source at construction; the two overridden calls
    // answer without ever using it.
    std::shared_ptr<GrpcChannel> currentChannel() const override { return nullptr; }
};
// Lives at namespace scope so that it outlasts the scripted services constructed with it.
NoChannel noChannel;

class ScriptedPeers : public LanNodesGrpcService {
public:
    ScriptedPeers() : LanNodesGrpcService(noChannel) {}
    // A coroutine because of the co_return, so the exception thrown in its body is stored in the
    // task and surfaces where the task is awaited, as a failed remote call would.
    QCoro::Task<QList<LanPeerInfo>> listPeers() const override
    {
        // Counted before the throw, so a refused call counts as asked.
        ++calls;
        if (!peers)
            throw std::runtime_error("peer listing refused");
        co_return *peers;
    }
    // An empty list is not the same as none: it answers with zero peers, while none refuses the
    // call.
    std::optional<QList<LanPeerInfo>> peers;   // none: the call fails
    // Mutable because the overridden call is const.
    mutable int calls = 0;
};

class ScriptedStatus : public NetworkStatusGrpcService {
public:
    ScriptedStatus() : NetworkStatusGrpcService(noChannel) {}
    QCoro::Task<NetworkStatusInfo> getStatus() const override
    {
        ++calls;
        if (!status)
            throw std::runtime_error("status refused");
        co_return *status;
    }
    std::optional<NetworkStatusInfo> status;   // none: the call fails
    mutable int calls = 0;
};

// Makes one peer per flag, in order: {true, false, true} gives peer-0 online, peer-1 offline and
// peer-2 online. The id takes the list size before appending, so ids do not repeat within a list.
QList<LanPeerInfo> peersOnline(std::initializer_list<bool> online)
{
    QList<LanPeerInfo> peers;
    for (bool on : online) {
        LanPeerInfo peer;
        peer.peerId = QStringLiteral("peer-%1").arg(peers.size());
        peer.online = on;
        peers.append(peer);
    }
    return peers;
}

// NAT type and relay state are fixed, so the NAT line reads the same in each case and only
// reachability moves its glyph and tone. The two UPnP flags decide the UPnP line.
NetworkStatusInfo networkStatus(ReachabilityInfo reachability, bool upnpAvailable, bool upnpMapped)
{
    NetworkStatusInfo status;
    status.natType = NATTypeInfo::fullCone;
    status.natTypeLabel = QStringLiteral("完全锥形");
    status.relayStatus = RelayStatusInfo::connected;
    status.relayStatusLabel = QStringLiteral("已连接");
    status.reachability = reachability;
    status.upnpAvailable = upnpAvailable;
    status.upnpMapped = upnpMapped;
    // An external address exists only with a mapping; otherwise it stays empty.
    status.upnpExternalAddress = upnpMapped ? QStringLiteral("203.0.113.7:4001") : QString();
    return status;
}

// One expected row. The line holds Chinese text and is decoded as UTF-8, while key and glyph are
// plain Latin-1 names.
struct ShownRow {
    const char* key;
    const char* glyph;
    NetworkStatusTone tone;
    const char* line;
};

// Compares the rows in order, so a right row in the wrong place fails. A failed ASSERT here leaves
// only this helper, and the calling test goes on.
void expectRows(const NetworkStatusDialog& dialog, const std::vector<ShownRow>& expected, const std::string& label)
{
    const QList<NetworkStatusRow> rows = dialog.shownRows();
    // Has to stop on a mismatch, because the loop indexes expected by the number of rows shown.
    ASSERT_EQ(rows.size(), qsizetype(expected.size())) << label;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const ShownRow& want = expected[size_t(i)];
        EXPECT_EQ(rows[i].key, QString::fromLatin1(want.key)) << label;
        EXPECT_EQ(rows[i].glyph, QString::fromLatin1(want.glyph)) << label << " " << want.key;
        EXPECT_EQ(rows[i].tone, want.tone) << label << " " << want.key;
        EXPECT_EQ(rows[i].line, QString::fromUtf8(want.line)) << label << " " << want.key;
        // The widget shows the same line under the same key.
        auto* tile = dialog.findChild<SettingsTile*>(rows[i].key);
        ASSERT_NE(tile, nullptr) << label << " " << want.key;
        EXPECT_EQ(tile->subtitleLabel()->text(), rows[i].line) << label;
    }
}

class NetworkStatusDialogTest : public ::testing::Test {
protected:
    // The casts give the overrides the service base type the providers hold. The callback reads
    // link through this, so a test can change the connection between two fetches of the same
    // dialog.
    NetworkStatusDialogTest()
        : scope(std::vector<Override>{
              lanNodesServiceProvider.overrideWithValue(static_cast<const LanNodesGrpcService*>(&peers)),
              networkStatusServiceProvider.overrideWithValue(static_cast<const NetworkStatusGrpcService*>(&status)),
          }),
          dialog(scope, [this] {
              // Stands for a failure outside both service calls, which the dialog treats
              // differently from a refused listing or status.
              if (!link)
                  throw std::runtime_error("connector gone");
              return *link;
          })
    {
    }

    // The texts come from the shipped Chinese table, so a key missing there fails too.
    static void SetUpTestSuite()
    {
        // Runs once, before the first fixture and its dialog are constructed, and blocks until the
        // table is loaded. The table is global state, so it is cleared again after the suite.
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    }
    static void TearDownTestSuite() { setEffectiveTranslationTable(nullptr); }

    void fetch() { testing::waitForTask(dialog.fetchStatus()); }

    // Declared before scope and dialog, and so destroyed after them: the overrides in scope point
    // at these two services, and the dialog works on scope.
    ScriptedPeers peers;
    ScriptedStatus status;
    // Connected, with an address and with a channel for discovery. The first flag decides whether
    // status is asked, the last whether peers are listed.
    std::optional<NodeAgentLinkFacts> link = NodeAgentLinkFacts{true, QStringLiteral("127.0.0.1:50051"), true};
    ProviderContainer scope;
    NetworkStatusDialog dialog;
};

TEST_F(NetworkStatusDialogTest, RowsFollowTheConnectionPeersAndStatusOfAFetch)
{
    using T = NetworkStatusTone;
    // One fetch on a new dialog: what the three sources answer, how often each service must be
    // asked, and the rows that follow in order.
    struct Case {
        const char* name;
        NodeAgentLinkFacts link;
        std::optional<QList<LanPeerInfo>> peers;
        std::optional<NetworkStatusInfo> status;
        int peerCalls;
        int statusCalls;
        std::vector<ShownRow> rows;
    };
    const QString address = QStringLiteral("127.0.0.1:50051");
    // Discovery turns to a warning once nobody is online: two of three peers give success, none of
    // one and none of zero give a warning, and a refused or unasked listing is muted. The NAT row
    // is a success only for public reach. In the disconnected case a good status is scripted but
    // never asked for, so neither the NAT nor the UPnP row appears.
    const std::vector<Case> cases{
        {"connected, public and mapped", {true, address, true}, peersOnline({true, false, true}),
            networkStatus(ReachabilityInfo::publicReachable, true, true), 1, 1,
            {{"network_status_node_agent", "check_circle", T::success, "已连接 · 127.0.0.1:50051"},
                {"network_status_lan", "check_circle", T::success, "2 个在线 / 共 3 个设备"},
                {"network_status_nat", "public", T::success, "完全锥形 · 已连接"},
                {"network_status_upnp", "router", T::success, "已映射 (203.0.113.7:4001)"}}},
        {"disconnected: no status call, discovery from the channel", {false, address, true}, peersOnline({false}),
            networkStatus(ReachabilityInfo::publicReachable, true, true), 1, 0,
            {{"network_status_node_agent", "cancel", T::error, "未连接 · 127.0.0.1:50051"},
                {"network_status_lan", "info", T::warning, "0 个在线 / 共 1 个设备"}}},
        {"failed peer listing, private and unmapped", {true, address, true}, std::nullopt,
            networkStatus(ReachabilityInfo::privateOnly, true, false), 1, 1,
            {{"network_status_node_agent", "check_circle", T::success, "已连接 · 127.0.0.1:50051"},
                {"network_status_lan", "cancel", T::muted, "LAN 发现不可用"},
                {"network_status_nat", "vpn_lock", T::warning, "完全锥形 · 已连接"},
                {"network_status_upnp", "router", T::muted, "可用但未映射"}}},
        {"failed status call hides NAT and UPnP", {true, address, true}, peersOnline({}), std::nullopt, 1, 1,
            {{"network_status_node_agent", "check_circle", T::success, "已连接 · 127.0.0.1:50051"},
                {"network_status_lan", "info", T::warning, "0 个在线 / 共 0 个设备"}}},
        {"no channel: no peer call, no UPnP gateway", {true, address, false}, peersOnline({true}),
            networkStatus(ReachabilityInfo::unknown, false, false), 0, 1,
            {{"network_status_node_agent", "check_circle", T::success, "已连接 · 127.0.0.1:50051"},
                {"network_status_lan", "cancel", T::muted, "LAN 发现不可用"},
                {"network_status_nat", "vpn_lock", T::warning, "完全锥形 · 已连接"},
                {"network_status_upnp", "router", T::muted, "不可用"}}},
    };
    // Each case gets its own services, container and dialog, since a dialog keeps results from
    // earlier fetches and one case would otherwise leak into the next.
    for (const Case& c : cases) {
        ScriptedPeers casePeers;
        casePeers.peers = c.peers;
        ScriptedStatus caseStatus;
        caseStatus.status = c.status;
        ProviderContainer caseScope(std::vector<Override>{
            lanNodesServiceProvider.overrideWithValue(static_cast<const LanNodesGrpcService*>(&casePeers)),
            networkStatusServiceProvider.overrideWithValue(static_cast<const NetworkStatusGrpcService*>(&caseStatus)),
        });
        NetworkStatusDialog caseDialog(caseScope, [&] { return c.link; });
        // A dialog counts as loading from construction until its first fetch has finished.
        EXPECT_TRUE(caseDialog.loading()) << c.name;
        testing::waitForTask(caseDialog.fetchStatus());
        EXPECT_FALSE(caseDialog.loading()) << c.name;
        // Holds in the cases with a refused call too: a service that refuses costs its own rows
        // and does not fail the dialog.
        EXPECT_FALSE(caseDialog.failure()) << c.name;
        EXPECT_EQ(casePeers.calls, c.peerCalls) << c.name;
        EXPECT_EQ(caseStatus.calls, c.statusCalls) << c.name;
        expectRows(caseDialog, c.rows, c.name);
    }
}

TEST_F(NetworkStatusDialogTest, ARefreshKeepsWhatItCouldNotAskAgain)
{
    peers.peers = peersOnline({true, true});
    status.status = networkStatus(ReachabilityInfo::publicReachable, true, true);
    // The first fetch is the one that gets a status; what it leaves in the dialog is what the next
    // one must keep.
    fetch();

    // Disconnected and the listing refused: the earlier status stays, discovery reads unavailable.
    link = NodeAgentLinkFacts{false, QStringLiteral("127.0.0.1:50051"), true};
    peers.peers.reset();
    // The status would now refuse as well, so the NAT and UPnP rows expected below can only come
    // from the first fetch.
    status.status.reset();
    fetch();
    // Still one call after two fetches: while disconnected the status is not asked, which is why
    // the earlier one is kept. The peer listing was asked and refused, so its old counts are
    // dropped.
    EXPECT_EQ(status.calls, 1);
    using T = NetworkStatusTone;
    expectRows(dialog, {{"network_status_node_agent", "cancel", T::error, "未连接 · 127.0.0.1:50051"},
                   {"network_status_lan", "cancel", T::muted, "LAN 发现不可用"},
                   {"network_status_nat", "public", T::success, "完全锥形 · 已连接"},
                   {"network_status_upnp", "router", T::success, "已映射 (203.0.113.7:4001)"}},
        "after refresh");

    // The listing answers again: the counts are the new ones.
    peers.peers = peersOnline({false});
    fetch();
    // Row 1 is discovery, after the connection row. The link is still down, so peers are listed
    // without a connected agent.
    EXPECT_EQ(dialog.shownRows().at(1).line, QStringLiteral("0 个在线 / 共 1 个设备"));
}

// A refresh sets the rows where they stand: a row still listed keeps its tile and shows its new
// reading, a row no longer listed goes, and one listed again comes back.
TEST_F(NetworkStatusDialogTest, ARefreshSetsTheRowsInPlace)
{
    peers.peers = peersOnline({true, true});
    status.status = networkStatus(ReachabilityInfo::publicReachable, true, true);
    fetch();
    // Guards that turn null if a refresh destroys the tile, so a rebuilt tile cannot pass for the
    // old one.
    const QPointer<SettingsTile> agent = dialog.findChild<SettingsTile*>(QStringLiteral("network_status_node_agent"));
    const QPointer<SettingsTile> lan = dialog.findChild<SettingsTile*>(QStringLiteral("network_status_lan"));
    ASSERT_TRUE(agent && lan);
    // Goes through all tiles of that key and takes the one not hidden within the dialog, as a row
    // no longer listed may leave a hidden tile behind.
    const auto shown = [this](const char* key) -> SettingsTile* {
        for (SettingsTile* tile : dialog.findChildren<SettingsTile*>(QString::fromLatin1(key))) {
            if (tile->isVisibleTo(&dialog)) {
                return tile;
            }
        }
        return nullptr;
    };
    dialog.show();

    // The changes add up, as all run on one dialog. Refusing the listing leaves the NAT row alone.
    // Refusing the status while connected removes it, unlike a disconnected fetch, which keeps the
    // earlier status. The last step brings it back while the peers stay as the second step set
    // them.
    const struct {
        const char* name;
        std::function<void()> change;
        const char* lanLine;
        bool natShown;
    } refreshes[] = {
        {"listing refused", [&] { peers.peers.reset(); }, "LAN 发现不可用", true},
        {"status refused", [&] {
                peers.peers = peersOnline({false});
                status.status.reset();
            }, "0 个在线 / 共 1 个设备", false},
        {"status answers again", [&] { status.status = networkStatus(ReachabilityInfo::privateOnly, true, false); }, "0 个在线 / 共 1 个设备", true},
    };
    for (const auto& refresh : refreshes) {
        SCOPED_TRACE(refresh.name);
        refresh.change();
        fetch();
        QCoreApplication::processEvents();
        // Delivers pending deletions before the comparison, so a tile that was replaced is really
        // gone by then.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(shown("network_status_node_agent"), agent.data()) << "the tile was made anew";
        ASSERT_EQ(shown("network_status_lan"), lan.data()) << "the tile was made anew";
        EXPECT_EQ(lan->subtitleLabel()->text(), QString::fromUtf8(refresh.lanLine));
        EXPECT_EQ(shown("network_status_nat") != nullptr, refresh.natShown);
    }
}

TEST_F(NetworkStatusDialogTest, AFailureOutsideTheCallsShowsThePublicText)
{
    // With no link the callback throws before any rows can be worked out, so the whole fetch fails
    // instead of a single row.
    link.reset();
    fetch();
    ASSERT_TRUE(dialog.failure());
    // The exception's own text must not reach the user; the dialog shows a general message in its
    // place.
    EXPECT_FALSE(dialog.failure()->contains(QStringLiteral("connector gone")));
    EXPECT_EQ(dialog.findChild<SettingsTile*>(QStringLiteral("network_status_node_agent")), nullptr);
    bool headlineShown = false;
    // The headline is searched for among all labels by its translated text, so the check does not
    // depend on where the dialog puts it.
    for (QLabel* label : dialog.findChildren<QLabel*>())
        headlineShown = headlineShown || label->text() == QStringLiteral("获取网络状态失败");
    EXPECT_TRUE(headlineShown);
}

} // namespace
} // namespace tolvane
