// The LAN console in English against the fake node agent's sample LAN: each page, with its panels
// opened, shows no Chinese text of its own (names and notes the agent sends stay as they came), and
// a page left open follows a switch to Chinese and back.

#include "../lan_panel_fixture.h"

#include "features/lan_share/data/lan_peer_access_control_service.h"
#include "features/lan_share/presentation/access_control/peer_access_control_list_page.h"
#include "features/lan_share/presentation/audit/lan_compute_audit_page.h"
#include "features/lan_share/presentation/common/lan_page_stack.h"
#include "features/lan_share/presentation/compute/compute_status_panel.h"
#include "features/lan_share/presentation/local_shares/local_shares_page.h"
#include "features/lan_share/presentation/p2p/p2p_status_panel.h"
#include "features/lan_share/presentation/peers/capability_overview.h"
#include "features/lan_share/presentation/peers/lan_peers_page.h"
#include "features/lan_share/presentation/peers/peer_dialogs.h"
#include "features/lan_share/presentation/peers/peer_directory_tile.h"
#include "features/lan_share/presentation/relays/p2p_relay_endpoints_panel.h"
#include "features/lan_share/presentation/remote_browser/remote_browser_entry_tile.h"
#include "features/lan_share/presentation/remote_browser/remote_browser_page.h"
#include "features/lan_share/presentation/topology/lan_topology_page.h"
#include "features/lan_share/state/access_control_providers.h"
#include "features/lan_share/data/lan_share_path_grpc_service.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/i18n_service.h"
#include "core/widgets/text/retranslate_widgets.h"

#include "testing/coro/wait_for_task.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"

#include <QApplication>
#include <QDialog>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace tolvane {
namespace {

using test::pumpUntil;

// Texts of the sample LAN itself: peer and share names, notes, the agent's own status labels and
// security notice. They are data and stay as the agent sent them.
const QStringList kAgentTexts = {
    QStringLiteral("旧文件服务器"), QStringLiteral("设计资料"), QStringLiteral("年度报告"), QStringLiteral("异常访问来源"),
    QStringLiteral("办公电脑"), QStringLiteral("已连接中继"), QStringLiteral("端口受限"), QStringLiteral("LAN 通道已设置密码"),
};

// Chinese texts, and also Chinese punctuation (full-width colons, commas, brackets) left in a
// text composed for another language.
QStringList ownChineseTexts(const QWidget* root)
{
    static const QRegularExpression chinese(
        QStringLiteral("[\\x{3000}-\\x{303f}\\x{3400}-\\x{9fff}\\x{f900}-\\x{faff}\\x{ff00}-\\x{ffef}]"));
    QStringList found = test::textsShown(root).filter(chinese);
    found.removeDuplicates();
    found.removeIf([](const QString& text) {
        return std::any_of(kAgentTexts.begin(), kAgentTexts.end(), [&](const QString& data) { return text.contains(data); });
    });
    return found;
}

std::shared_ptr<const TranslationTable> tableOf(brivanta::common::Language language)
{
    return tolvane::testing::waitForTask(I18nService::load(language));
}

// What the app does on a switch: the new table, every text tr() gave set again, and Qt's
// LanguageChange for the views that compose their texts.
void switchLanguage(brivanta::common::Language language)
{
    setEffectiveTranslationTable(tableOf(language));
    retranslateWidgets(QApplication::allWidgets());
    for (QWidget* top : QApplication::topLevelWidgets()) {
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(top, &change);
    }
    test::pumpPanelEvents();
}

// The texts a page shows, those its capability tiles paint included, in order.
QStringList textsOf(const QWidget* page)
{
    QStringList texts = test::textsShown(page);
    for (const CapabilityMetric* tile : page->findChildren<CapabilityMetric*>()) {
        if (tile->isVisible())
            texts << tile->content().title << tile->content().value << tile->content().detail;
    }
    texts.sort();
    return texts;
}

std::string joined(const QStringList& texts)
{
    return texts.join(QStringLiteral(" | ")).toStdString();
}

class LanConsoleInEnglish : public test::LanPanelFixture {
protected:
    void SetUp() override
    {
        setEffectiveTranslationTable(tableOf(brivanta::common::LANGUAGE_EN_US));
        const LanRemoteBrowserGrpcService* b = &browser;
        const LanTransferGrpcService* t = &transfer;
        const LanSharePathService* p = &paths;
        const PeerAccessControlRepository* r = &rules;
        std::vector<Override> extra;
        extra.push_back(lanRemoteBrowserServiceProvider.overrideWithValue(b));
        extra.push_back(lanTransferServiceProvider.overrideWithValue(t));
        extra.push_back(lanSharePathServiceProvider.overrideWithValue(p));
        extra.push_back(peerAccessControlRepositoryProvider.overrideWithValue(r));
        makeContainer(std::move(extra));
    }
    void TearDown() override { setEffectiveTranslationTable(nullptr); }

    LanPeerInfo peer(const QString& id)
    {
        for (const LanPeerInfo& p : container->read(lanPeersProvider).peers()) {
            if (p.peerId == id)
                return p;
        }
        return {};
    }

    // One screen of the console: how it is reached from the peers page and when it has loaded.
    struct Screen {
        const char* name;
        std::function<QWidget*(LanPeersPage*, LanPageStack*)> open;
        std::function<bool(QWidget*)> ready;
    };
    std::vector<Screen> screens()
    {
        static const auto onStack = [](QWidget* page, LanPageStack* stack) {
            stack->push(page);
            return page;
        };
        return {
            {"peers", [](LanPeersPage* peers, LanPageStack*) { return peers; }, [](QWidget*) { return true; }},
            {"peers_compute",
                [](LanPeersPage* peers, LanPageStack*) {
                    peers->selectPeerView(LanPeerView::compute);
                    return peers;
                },
                [](QWidget* w) {
                    const QWidget* pool = w->findChild<QWidget*>(QStringLiteral("lan_compute_pool_bge-small"));
                    // The node list below the pool is laid out again for the view: read once it shows all three.
                    const QList<PeerDirectoryTile*> tiles = w->findChildren<PeerDirectoryTile*>();
                    const bool listShown = std::count_if(tiles.begin(), tiles.end(), [w](const QWidget* tile) {
                        return tile->isVisibleTo(w);
                    }) == 3;
                    return static_cast<LanPeersPage*>(w)->computePanel()->face() == ComputeStatusPanel::Face::content
                        && pool && pool->isVisible() && listShown;
                }},
            {"topology",
                [this](LanPeersPage*, LanPageStack* stack) { return onStack(new LanTopologyPage(*container), stack); },
                [](QWidget* w) { return static_cast<LanTopologyPage*>(w)->face() == LanTopologyPage::Face::graph; }},
            {"remote_browser",
                [this](LanPeersPage* peers, LanPageStack* stack) -> QWidget* {
                    peers->openRemoteBrowser(peer(QStringLiteral("peer-studio-7f3a91")));
                    auto* browser = qobject_cast<RemoteBrowserPage*>(stack->top());
                    const auto documents = [browser] {
                        return browser->findChild<RemoteBrowserEntryTile*>(QStringLiteral("lan_remote_entry_documents"));
                    };
                    if (!browser || !pumpUntil(documents))
                        return nullptr;
                    browser->navigateInto(documents()->entry());
                    return browser;
                },
                [](QWidget* w) { return w->findChild<RemoteBrowserEntryTile*>(QStringLiteral("lan_remote_entry_reports")); }},
            {"local_shares",
                [this](LanPeersPage*, LanPageStack* stack) { return onStack(new LocalSharesPage(*container), stack); },
                [](QWidget* w) { return w->findChild<QWidget*>(QStringLiteral("lan_local_share_share-local-1")); }},
            {"access_control",
                [this](LanPeersPage*, LanPageStack* stack) { return onStack(new PeerAccessControlListPage(*container), stack); },
                [](QWidget* w) { return w->findChild<QWidget*>(QStringLiteral("access-control-deny-section")); }},
            {"compute_audit",
                [this](LanPeersPage*, LanPageStack* stack) { return onStack(new LanComputeAuditPage(*container), stack); },
                [](QWidget* w) { return static_cast<LanComputeAuditPage*>(w)->shownExecutionId().has_value(); }},
        };
    }

    // A new console with `screen` open on it; the peers page with the shared-network card's
    // diagnostics and every space tile opened.
    QWidget* open(const Screen& screen, LanPageStack*& stack)
    {
        auto* peers = new LanPeersPage(*container);
        stack = show(new LanPageStack(peers), 1184, 900);
        EXPECT_TRUE(pumpUntil([&] {
            return peers->p2pPanel()->isShowingContent() && peers->findChildren<PeerDirectoryTile*>().size() == 3;
        }));
        peers->p2pPanel()->setAdvancedExpanded(true);
        for (DhtSpaceTile* tile : peers->p2pPanel()->findChildren<DhtSpaceTile*>())
            tile->setExpanded(true);
        QWidget* shown = screen.open(peers, stack);
        EXPECT_TRUE(shown && pumpUntil([&] { return screen.ready(shown); }));
        // Layouts settling may build parts again; the screen is read once it shows them all.
        test::pumpPanelEvents();
        EXPECT_TRUE(shown && pumpUntil([&] { return screen.ready(shown); }));
        return shown;
    }

    LanRemoteBrowserGrpcService browser{channels};
    LanTransferGrpcService transfer{channels};
    LanSharePathGrpcService paths{channels};
    LanPeerAccessControlService rules{channels};
};

TEST_F(LanConsoleInEnglish, EveryScreenShowsNoChineseTextOfItsOwn)
{
    const std::vector<Screen> all = screens();
    for (const Screen& screen : all) {
        SCOPED_TRACE(screen.name);
        LanPageStack* stack = nullptr;
        QWidget* shown = open(screen, stack);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(joined(ownChineseTexts(shown)), "");
        EXPECT_TRUE(test::saveTestScreenshot(stack->grab().toImage(),
            QStringLiteral("lan_en_%1.png").arg(QString::fromLatin1(screen.name))));
        // The shared-network card lies partly below the page's fold; it is shown whole as well.
        if (auto* peers = qobject_cast<LanPeersPage*>(shown); peers && peers->p2pPanel()->isVisible())
            EXPECT_TRUE(test::saveTestScreenshot(peers->p2pPanel()->grab().toImage(), QStringLiteral("lan_en_p2p_card.png")));
        views.clear();
        test::pumpPanelEvents();
    }
}

// A screen left open follows a switch to Chinese and back: what it shows then is what the same
// screen built in that language shows.
TEST_F(LanConsoleInEnglish, AnOpenScreenFollowsALanguageSwitchBothWays)
{
    const std::vector<Screen> all = screens();
    for (const Screen& screen : all) {
        SCOPED_TRACE(screen.name);
        LanPageStack* stack = nullptr;
        QWidget* shown = open(screen, stack);
        ASSERT_NE(shown, nullptr);
        const QStringList english = textsOf(shown);

        switchLanguage(brivanta::common::LANGUAGE_ZH_CN);
        ASSERT_TRUE(pumpUntil([&] { return screen.ready(shown); }));
        const QStringList switched = textsOf(shown);
        LanPageStack* other = nullptr;
        QWidget* built = open(screen, other);
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(joined(switched), joined(textsOf(built)));
        views.pop_back();
        test::pumpPanelEvents();

        switchLanguage(brivanta::common::LANGUAGE_EN_US);
        ASSERT_TRUE(pumpUntil([&] { return screen.ready(shown); }));
        EXPECT_EQ(joined(ownChineseTexts(shown)), "");
        EXPECT_EQ(joined(textsOf(shown)), joined(english));
        if (screen.name == std::string("peers"))
            EXPECT_TRUE(test::saveTestScreenshot(stack->grab().toImage(), QStringLiteral("lan_en_after_switch.png")));
        views.clear();
        test::pumpPanelEvents();
    }
}

// The dialogs and sheets the console opens, in English.
TEST_F(LanConsoleInEnglish, TheDialogsShowNoChineseTextOfTheirOwn)
{
    LanPageStack* stack = nullptr;
    auto* page = static_cast<LanPeersPage*>(open(screens().front(), stack));
    ASSERT_NE(page, nullptr);
    const auto shownDialog = [](const QString& key) -> QDialog* {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == key && top->isVisible())
                return qobject_cast<QDialog*>(top);
            for (QDialog* dialog : top->findChildren<QDialog*>(key)) {
                if (dialog->isVisible())
                    return dialog;
            }
        }
        return nullptr;
    };
    const struct {
        const char* name;
        const char* key;
        std::function<void()> open;
    } dialogs[] = {
        {"peer_info", "lan_peer_info_dialog",
            [&] { showPeerInfoDialog(page, peer(QStringLiteral("peer-studio-7f3a91"))); }},
        {"nickname", "lan_text_prompt",
            [&] { launchGuarded(page->showNicknameDialog(peer(QStringLiteral("peer-archive-0b9d17")))); }},
        {"access_rule", "access-control-dialog",
            [&] { launchGuarded(page->showAccessControlDialog(peer(QStringLiteral("peer-studio-7f3a91")))); }},
        {"relay_add", "p2p_relay_add_dialog",
            [&] { launchGuarded(page->findChild<P2PRelayEndpointsPanel*>()->showAddRelayDialog()); }},
        {"share_type", "lan_share_type_sheet",
            [&] {
                auto* shares = new LocalSharesPage(*container);
                stack->push(shares);
                launchGuarded(shares->showAddOptions());
            }},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.name);
        d.open();
        QDialog* dialog = nullptr;
        ASSERT_TRUE(pumpUntil([&] { return (dialog = shownDialog(QString::fromLatin1(d.key))) != nullptr; }));
        test::pumpPanelEvents();
        EXPECT_EQ(joined(ownChineseTexts(dialog)), "");
        EXPECT_TRUE(test::saveTestScreenshot(dialog->grab().toImage(),
            QStringLiteral("lan_en_dialog_%1.png").arg(QString::fromLatin1(d.name))));
        dialog->reject();
        test::pumpPanelEvents();
    }
}

} // namespace
} // namespace tolvane
