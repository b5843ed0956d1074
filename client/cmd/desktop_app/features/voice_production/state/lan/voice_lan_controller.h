#pragma once

// Keeps one project's pending LAN consent requests and its space's persistent grants fresh: read
// again 2 s after each read while a view watches, and decided or revoked only when the node
// agent's answer confirms exactly what was asked. An empty project id reads only the grants.
//
//   auto& lan = scope.read(voiceLanProvider(projectId));
//   lan.watch();                                    // a view became visible: polling starts
//   bool done = co_await lan.decide(entry, VOICE_LAN_CONSENT_DECISION_KEEP_LOCAL);
//   lan.unwatch();                                  // the last view went: polling stops
//
// The controller is rebuilt when the scope, the connection or the gateway changes; every reload,
// decision and revocation raises the generation, so a late result of earlier work is dropped.

#include "features/voice_production/data/lan/voice_lan_gateway.h"
#include "features/voice_production/domain/lan/voice_lan_state.h"

#include "core/async/timer.h"
#include "core/state/notifier.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tolvane::voice_production {

using VoiceLanClock = std::function<qint64()>;   // wall-clock milliseconds since 1970

class VoiceLanController : public Notifier<VoiceLanState> {
public:
    static constexpr qint64 kRefreshMs = 2000;

    VoiceLanController(std::shared_ptr<const VoiceLanGateway> gateway, std::optional<CapabilityRoutingScope> scope,
        bool connected, QString projectId, VoiceLanClock now);
    ~VoiceLanController() override;

    const QString& projectId() const { return projectId_; }
    const std::optional<CapabilityRoutingScope>& scope() const { return scope_; }
    qint64 now() const { return now_(); }

    // Views count themselves in and out; polling runs only while one watches.
    void watch();
    void unwatch();

    QCoro::Task<void> reload();
    QCoro::Task<bool> decide(VoiceLanEntry entry, brivanta::facade::voice_production::VoiceLANConsentDecision decision);
    QCoro::Task<bool> revoke(VoiceLanGrant grant);

private:
    bool usable() const { return scope_ && connected_; }
    bool current(quint64 generation) const { return generation == generation_ && usable(); }
    void stop();
    QCoro::Task<void> readEntries(quint64 generation);
    QCoro::Task<void> readGrants(quint64 generation);
    template <typename Item, typename Fetch>
    QCoro::Task<void> readList(quint64 generation, Fetch fetch, std::vector<Item> VoiceLanState::*list,
        VoiceLanLoad VoiceLanState::*load, QString failure);
    void reloadLater(quint64 generation);
    // Stops polling and shows the submitting phase; a decision's or revocation's own generation.
    quint64 startSubmitting();

    std::shared_ptr<const VoiceLanGateway> gateway_;
    std::optional<CapabilityRoutingScope> scope_;
    bool connected_ = false;
    QString projectId_;
    VoiceLanClock now_;
    quint64 generation_ = 0;
    int watchers_ = 0;
    Timer refresh_;
};

} // namespace tolvane::voice_production
