#pragma once

// The page of "/lan-sharing": the app bar with search, topology, local shares, access rules and
// refresh; the LAN status band with the channel switch; the capability tiles that choose the peer
// view; the peer search; and the paged peer directory. Peer actions open the remote browser, the
// access-rule editor and the information and nickname dialogs.
//
//   auto* page = new LanPeersPage(scope);

#include "features/lan_share/domain/lan_peer_info.h"
#include "features/lan_share/state/lan_peer_query.h"

#include "core/state/subscription.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <map>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace tolvane {

class CapabilityOverview;
class ComputeStatusPanel;
class P2PStatusPanel;
class SpaceCapabilityPolicyPanel;
class LanAppBar;
class LanStatusBar;
class PeerListSection;
class ProviderContainer;

class LanPeersPage : public QWidget {
    Q_OBJECT
public:
    explicit LanPeersPage(ProviderContainer& scope, QWidget* parent = nullptr);
    // A back arrow before the title, for the console opened over another page; it leaves by its stack.
    void offerBack();
    ~LanPeersPage() override;

    bool showSearch() const { return showSearch_; }
    LanPeerView view() const { return view_; }
    const PeerPaging& paging() const { return paging_; }

    void refreshPeers();
    void selectPeerView(LanPeerView view);
    void toggleSearch();
    void handlePeerAction(const LanPeerInfo& peer, const QString& key);
    void openRemoteBrowser(const LanPeerInfo& peer);
    void openTopologyPage();
    QCoro::Task<void> flipChannel(bool value);
    QCoro::Task<void> showNicknameDialog(LanPeerInfo peer);
    QCoro::Task<void> showAccessControlDialog(LanPeerInfo peer);
    QCoro::Task<void> showPeerContextMenu(LanPeerInfo peer, QPoint globalPosition);

    CapabilityOverview* overview() const { return overview_; }
    LanStatusBar* statusBar() const { return status_; }
    PeerListSection* listSection() const { return list_; }
    ComputeStatusPanel* computePanel() const { return computePanel_; }
    P2PStatusPanel* p2pPanel() const { return p2pPanel_; }
    SpaceCapabilityPolicyPanel* capabilityPanel() const { return capabilityPanel_; }
    QLineEdit* searchField() const { return searchField_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildSearchBar();
    void renderHeader();
    void fitHeader();
    int headerWanted() const;
    void renderBody();
    void renderSearchBar();
    QWidget* buildSearchResults(const QList<LanPeerInfo>& results);
    QList<LanPeerQuery> pageQueries() const;
    void watchPages();
    QCoro::Task<void> askPassword();

    ProviderContainer& scope_;
    bool showSearch_ = false;
    QString filterText_;
    LanPeerView view_ = LanPeerView::all;
    PeerPaging paging_;

    LanAppBar* appBar_;
    QToolButton* searchToggle_ = nullptr;
    QScrollArea* header_;
    QVBoxLayout* headerColumn_;
    bool headerRefitQueued_ = false;
    int fittedToWanted_ = -1;
    LanStatusBar* status_;
    CapabilityOverview* overview_;
    QWidget* searchBar_;
    QLineEdit* searchField_ = nullptr;
    QLabel* searchError_ = nullptr;
    QWidget* searchModeHint_ = nullptr;
    QPushButton* localChip_ = nullptr;
    QPushButton* networkChip_ = nullptr;
    ComputeStatusPanel* computePanel_;
    SpaceCapabilityPolicyPanel* capabilityPanel_;
    P2PStatusPanel* p2pPanel_;
    QWidget* body_ = nullptr;
    QVBoxLayout* bodyColumn_;
    PeerListSection* list_;
    QWidget* results_ = nullptr;

    Subscription watchingConfig_;
    Subscription watchingPeers_;
    Subscription watchingSearch_;
    std::map<LanPeerQuery, Subscription> watchingPages_;
};

} // namespace tolvane
