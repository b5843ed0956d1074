#pragma once

// Peer search: an IPv4 address (with an optional port) is looked up by address in the chosen
// mode; any other text is a node id, always looked up in the local list. No match gives the marker
// "not_found"; a failure its user-safe message.
//
//   PeerSearchNotifier& search = ref.read(peerSearchProvider);
//   search.setMode(PeerSearchMode::network);
//   co_await search.search(QStringLiteral("192.168.1.5:50051"));

#include "features/lan_share/domain/lan_peer_info.h"

#include "core/state/notifier.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace tolvane {

struct PeerSearchState {
    bool isSearching = false;
    QString query;
    PeerSearchMode mode = PeerSearchMode::local;
    std::optional<QList<LanPeerInfo>> results;
    std::optional<QString> errorMsg;

    static inline const QString kNotFound = QStringLiteral("not_found");

    PeerSearchState clearResults() const { return {false, query, mode, std::nullopt, std::nullopt}; }
    friend bool operator==(const PeerSearchState&, const PeerSearchState&) = default;
};

// The search call; LanNodesGrpcService::searchPeers in the app.
using PeerSearchCall = std::function<QCoro::Task<PeerSearchResult>(PeerSearchMode mode, QString nodeId, QString address)>;

class PeerSearchNotifier final : public Notifier<PeerSearchState> {
public:
    explicit PeerSearchNotifier(PeerSearchCall call) : call_(std::move(call)) {}

    static bool looksLikeAddress(const QString& text);

    // Overlapping searches are not serialised: the last to finish sets the state.
    QCoro::Task<void> search(QString text);
    void setMode(PeerSearchMode mode);
    void clear() { setState(state().clearResults()); }

private:
    PeerSearchCall call_;
};

} // namespace tolvane
