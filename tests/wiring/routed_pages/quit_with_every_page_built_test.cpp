// Quitting with every sidebar page built, the text-analysis page among them with its LAN tab given
// a search that hides every peer and a scope: the window goes as the app's frame takes it down,
// and no part of any page runs as it goes (nothing is put into a widget, nothing is read after its
// deletion); the search and the scope start afresh afterwards.

#include "routed_app.h"

#include "features/analysis_assets/state/lan_analysis_asset_sync_providers.h"
#include "features/analysis_assets/sync_tab/lan_analysis_asset_sync_tab.h"
#include "features/shell/presentation/pages/shell_page.h"
#include "features/shell/presentation/widgets/navigation_sidebar.h"
#include "features/shell/presentation/widgets/navigation_sidebar_item.h"

#include "testing/fake_node_agent/pump_until.h"
#include "testing/freed_memory/scribbled_frees.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QApplication>
#include <QChildEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace tolvane::test {
namespace {

// The one peer the tab offers: online, with the asset sync on.
LanPeerInfo studio()
{
    LanPeerInfo peer;
    peer.peerId = QStringLiteral("peer-studio");
    peer.displayName = QStringLiteral("Studio");
    peer.address = QStringLiteral("192.168.1.20");
    peer.online = true;
    peer.serviceCapabilities = {{LanServiceCapabilityType::analysisAssetSync, LanServiceCapabilityStatus::available}};
    return peer;
}

// Counts the widgets put into others while it lives: a page part that rebuilds itself puts some.
class Insertions final : public QObject {
public:
    Insertions() { qApp->installEventFilter(this); }
    ~Insertions() override { qApp->removeEventFilter(this); }
    QStringList into;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded && watched->isWidgetType()
            && static_cast<QChildEvent*>(event)->child()->isWidgetType()) {
            into.append(QString::fromLatin1(watched->metaObject()->className()));
        }
        return false;
    }
};

class QuitWithEveryPageBuilt : public RoutedApp {
protected:
    QuitWithEveryPageBuilt()
        : RoutedApp({analysisAssetSyncPeersProvider.overrideWithValue(QList<LanPeerInfo>{studio()})})
    {
    }
};

TEST_F(QuitWithEveryPageBuilt, NoPartOfAnyPageRunsAsTheWindowGoes)
{
    allowShownData({QStringLiteral("Studio"), QStringLiteral("peer-studio")});
    CloseWhatOpens closer;
    auto* shell = view()->window()->findChild<ShellPage*>();
    ASSERT_NE(shell, nullptr);
    int rows = 0;
    for (NavigationSidebarItem* item : shell->sidebar()->items()) {
        tap(item);
        settle();
        ++rows;
    }
    EXPECT_GT(rows, 5) << "the sidebar's rows";

    router().go(QStringLiteral("/text-analysis"));
    settle();
    auto* tabs = onShownPage<QTabBar>("text_analysis_tabs");
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentIndex(2);
    settle();
    QPointer<LanAnalysisAssetSyncTab> tab = shownPage()->findChild<LanAnalysisAssetSyncTab*>();
    ASSERT_FALSE(tab.isNull());
    const QString scopeKey =
        QStringLiteral("text_analysis_asset_sync_scope_%1").arg(static_cast<int>(AnalysisAssetSyncScope::relations));
    ASSERT_TRUE(pumpUntil([&] { return tab->findChild<QPushButton*>(scopeKey) != nullptr; }));
    auto* search = tab->findChild<QLineEdit*>(QStringLiteral("text_analysis_asset_sync_peer_search"));
    ASSERT_NE(search, nullptr);
    tap(search);
    QTest::keyClicks(search, QStringLiteral("nobody"));
    tap(tab->findChild<QPushButton*>(scopeKey));
    settle();
    ASSERT_EQ(scope().read(analysisAssetSyncPeerSearchProvider).state(), QStringLiteral("nobody"));
    ASSERT_EQ(scope().read(selectedAnalysisAssetSyncScopeProvider).state(), AnalysisAssetSyncScope::relations);

    {
        ScribbledFrees scribbled;
        Insertions inserted;
        quit();
        EXPECT_TRUE(tab.isNull());
        EXPECT_EQ(inserted.into.join(QStringLiteral(", ")).toStdString(), "")
            << "parts of a page rebuilt themselves while the window went";
    }
    settle();
    EXPECT_EQ(scope().read(analysisAssetSyncPeerSearchProvider).state(), QString());
    EXPECT_EQ(scope().read(selectedAnalysisAssetSyncScopeProvider).state(), AnalysisAssetSyncScope::all);
}

}  // namespace
}  // namespace tolvane::test
