// The peers page's list set in place: each state of the live list and of its pages, a peer's later
// record, another view, a narrow width, each control changed as a user changes it, and a switch of
// language and of theme destroy no widget of the list.

#include "features/lan_share/presentation/peers/peer_list_section.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/theme/app_theme.h"
#include "core/widgets/text/retranslate_widgets.h"

#include "testing/coro/wait_for_task.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"
#include "tests/wiring/routed_pages/screen_in_place_walk.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>

#include <gtest/gtest.h>

#include <stdexcept>

namespace tolvane {
namespace {

// The id doubles as the display name and names the tile, so `listed("b", false)` is later found as
// `lan_peer_tile_b`. The knowledge bases are default entries: only their number differs, two for
// `listed("a", true, 2)` and none unless asked for.
LanPeerListItem listed(const char* id, bool online, int knowledgeBases = 0)
{
    LanPeerListItem item;
    item.peer.peerId = QString::fromLatin1(id);
    item.peer.displayName = QString::fromLatin1(id);
    item.peer.address = QStringLiteral("10.0.0.1");
    item.peer.online = online;
    for (int i = 0; i < knowledgeBases; ++i) {
        item.peer.knowledgeBases.append(LanKBInfo{});
    }
    return item;
}

// A menu a press opened is closed again, as a click beside it closes it.
void settle()
{
    // Handling one event can post another, so a single pass may stop short. `processEvents` leaves
    // deferred deletions waiting when called outside an event loop. Unless they are sent here, a
    // widget given to `deleteLater` would still exist when the walk looks for losses.
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // An open menu is a top-level window of its own, not found by looking only at the placed
    // window. It is hidden and not deleted, so closing it here destroys nothing itself.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->isVisible()) {
            menu->hide();
        }
    }
}

// The table has to be in effect before the widgets are told to read their texts again, or they
// would read the old language. `allWidgets` takes in hidden widgets too, so parts of the list that
// are not showing change language as well.
void use(brivanta::common::Language language)
{
    setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(language)));
    retranslateWidgets(QApplication::allWidgets());
}

TEST(PeerListInPlace, NoStateRecordControlLanguageOrThemeDestroysAWidgetOfTheList)
{
    // The translation table outlives the test, so it is put back in a destructor, which also runs
    // when an `ASSERT` leaves the test early. Being declared before `placed`, it is destroyed
    // after it.
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    auto* section = new PeerListSection;
    const ThemeData light = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    test::ThemedPlacement placed(section, light);
    const AsyncValue<LanGlobalConfig> on = AsyncValue<LanGlobalConfig>::data(LanGlobalConfig{.enabled = true});
    const AsyncValue<LanGlobalConfig> off = AsyncValue<LanGlobalConfig>::data(LanGlobalConfig{});
    const QList<LanPeerListItem> three = {listed("a", true, 2), listed("b", false), listed("c", true)};
    // Strips the list items down to their peers, so the live list and the pages passed to one
    // render can describe the same three machines.
    const auto peersOf = [](const QList<LanPeerListItem>& items) {
        QList<LanPeerInfo> peers;
        for (const LanPeerListItem& item : items) {
            peers.append(item.peer);
        }
        return AsyncValue<QList<LanPeerInfo>>::data(peers);
    };
    const AsyncValue<QList<LanPeerInfo>> peers = peersOf(three);
    const AsyncValue<QList<LanPeerInfo>> none = peersOf({});
    const AsyncValue<QList<LanPeerInfo>> loading = AsyncValue<QList<LanPeerInfo>>::loading();
    const AsyncValue<QList<LanPeerInfo>> failed =
        AsyncValue<QList<LanPeerInfo>>::error(std::make_exception_ptr(std::runtime_error("down")));
    // The total stays 3 whatever the page holds. Two items with the token "p2" therefore stand for
    // a first page with more to come, and an empty token marks the last page.
    const auto paged = [&](QList<LanPeerListItem> items, QString next = {}) {
        return PeerPagedResult{.items = std::move(items), .nextPageToken = std::move(next), .totalCount = 3};
    };
    // Gives back a function and renders nothing until that is called. `config` and `list` are held
    // by reference, so they must be named values that outlive the `states` table; a temporary
    // would dangle. The page result is moved in and owned by the function, and `nullopt` reaches
    // the section as a null pointer.
    const auto render = [&](const AsyncValue<LanGlobalConfig>& config, const AsyncValue<QList<LanPeerInfo>>& list,
                            std::optional<PeerPagedResult> merged, LanPeerView view = LanPeerView::all) {
        return [&config, &list, merged = std::move(merged), view, section] {
            section->render({.config = &config, .peers = &list, .merged = merged ? &*merged : nullptr, .view = view});
        };
    };
    // Each state shown once, so that each part has been built before the walk.
    render(on, peers, paged({three.at(0), three.at(1)}, QStringLiteral("p2")))();
    settle();
    // Peer b is offline and must still have a tile. Without tiles the walk would have nothing to
    // lose and would pass for no reason, so the test stops here.
    ASSERT_NE(section->findChild<QWidget*>(QStringLiteral("lan_peer_tile_b")), nullptr);

    PeerPagedResult loadingMore = paged(three, QStringLiteral("p2"));
    loadingMore.isLoadingMore = true;
    PeerPagedResult moreFailed = paged(three, QStringLiteral("p2"));
    moreFailed.loadMoreError = std::make_exception_ptr(std::runtime_error("page"));
    PeerPagedResult pagesLoading;
    pagesLoading.isInitialLoading = true;
    PeerPagedResult pagesFailed;
    pagesFailed.initialError = std::make_exception_ptr(std::runtime_error("pages"));
    // The same three ids with changed records: a goes offline, b comes online with a knowledge
    // base, c becomes available in the current space. Since no peer comes or goes, an existing
    // tile has to take the new record. Writing to `later` detaches it, and `three` keeps its
    // values.
    QList<LanPeerListItem> later = three;
    later[0].peer.online = false;
    later[1].peer.online = true;
    later[1].peer.knowledgeBases.append(LanKBInfo{});
    later[2].currentSpaceAvailable = true;
    // The order matters. The narrow width lasts until "wide again", and "listed again" comes last
    // so that the checks after the walk start from all three peers with a further page on offer.
    const struct {
        const char* what;
        std::function<void()> act;
    } states[] = {
        {"loading more", render(on, peers, loadingMore)},
        {"more failed", render(on, peers, moreFailed)},
        {"the last page", render(on, peers, paged(three))},
        {"later records", render(on, peers, paged(later))},
        {"another order", render(on, peers, paged({later.at(2), later.at(0), later.at(1)}))},
        {"file sharing", render(on, peers, paged(later), LanPeerView::fileSharing)},
        {"compute", render(on, peers, paged(later), LanPeerView::compute)},
        {"narrow", [&] {
             // The resize is settled first, so that the render that follows happens at the narrow
             // width and not on a layout still waiting to change.
             placed.window()->resize(480, 700);
             settle();
             render(on, peers, paged(later), LanPeerView::fileSharing)();
         }},
        {"wide again", [&] {
             placed.window()->resize(900, 700);
             settle();
             render(on, peers, paged(later))();
         }},
        {"channel off", render(off, peers, std::nullopt)},
        {"loading", render(on, loading, std::nullopt)},
        {"failed", render(on, failed, std::nullopt)},
        {"empty", render(on, none, std::nullopt)},
        {"pages loading", render(on, peers, pagesLoading)},
        {"pages failed", render(on, peers, pagesFailed)},
        {"none found", render(on, peers, paged({}))},
        {"listed again", render(on, peers, paged(three, QStringLiteral("p2")))},
    };
    QStringList destroying;
    // The first round builds what each state shows the first time; from the second on, nothing is built or let go.
    for (const auto& state : states) {
        state.act();
        settle();
    }
    for (const auto& state : states) {
        // Findings are gathered and not checked one by one, so a loss in one state does not hide
        // those in later states.
        destroying << test::churnOf(section, QString::fromLatin1(state.what), state.act, settle);
    }
    // Three items shown out of a total of 3: the walk has ended on "listed again", the state in
    // which the controls are changed next.
    EXPECT_EQ(section->findChild<QLabel*>(QStringLiteral("lan_peer_filter_count"))->text(), QStringLiteral("3/3"));
    destroying << test::changesThatDestroy(section, settle);
    ThemeData dark = AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    destroying << test::churnOf(section, QStringLiteral("English"), [] { use(brivanta::common::LANGUAGE_EN_US); }, settle);
    // In English every state reads in English, the hint of a search without hits too.
    for (const auto& state : states) {
        // Texts are looked for in each state again, because a part that is hidden in one state
        // shows its text only in another. The join makes a failure print the leftover texts
        // themselves.
        state.act();
        settle();
        EXPECT_EQ(test::chineseTextsShown(section).join(QLatin1Char('|')), QString()) << state.what;
    }
    destroying << test::churnOf(section, QStringLiteral("Chinese"), [] { use(brivanta::common::LANGUAGE_ZH_CN); }, settle);
    destroying << test::churnOf(section, QStringLiteral("dark"), [&] { placed.setTheme(dark); }, settle);
    destroying << test::churnOf(section, QStringLiteral("light"), [&] { placed.setTheme(light); }, settle);
    EXPECT_TRUE(destroying.isEmpty()) << destroying.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace tolvane
