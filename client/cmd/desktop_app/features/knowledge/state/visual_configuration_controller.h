#pragma once

// Loads one knowledge base's visual index configuration and writes the on/off switch back with
// the revision it loaded, bound to the node agent's built-in model. One load or save at a time:
// a newer operation cancels the older one's call and its result is dropped, as is any result
// arriving after the visual authority changed or the controller went away.
//
//   auto& card = ref.read(visualConfigurationProvider({knowledgeBaseId, authority}));
//   bool saved = co_await card.save(true);   // false: refused, superseded or failed (see state)

#include "features/knowledge/state/visual_configuration_state.h"

#include "features/knowledge/data/visual/visual_service.h"

#include "core/search_rpc/search_rpc_scope.h"
#include "core/state/notifier.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <memory>

namespace tolvane {

struct VisualConfigurationKey {
    QString kb;
    VisualAuthority scope;

    bool operator<(const VisualConfigurationKey& other) const
    {
        return std::tie(kb, scope.generation, scope.profileId, scope.revision, scope.spaceId)
            < std::tie(other.kb, other.scope.generation, other.scope.profileId, other.scope.revision,
                other.scope.spaceId);
    }
};

class VisualConfigurationController : public Notifier<VisualConfigurationState> {
public:
    // `currentAuthority` answers the visual authority of now, none while there is none;
    // `onSaved` runs after each write the node agent accepted.
    VisualConfigurationController(VisualConfigurationKey key, const VisualService& service,
        std::function<std::optional<VisualAuthority>()> currentAuthority, std::function<void()> onSaved = {});
    ~VisualConfigurationController() override;

    // Runs the first load from the event loop, right after the provider handed the controller out.
    void build();
    void reload();
    QCoro::Task<bool> save(bool enabled);
    // Abandons the operation in flight: its call is cancelled and its result dropped.
    void dispose();

private:
    bool isCurrent(std::uint64_t generation) const;
    bool authorityHolds() const;
    // Cancels the current scope; each operation keeps its own scope alive until its call ends.
    std::shared_ptr<SearchRpcScope> freshScope();
    QCoro::Task<void> runReload(std::uint64_t generation);

    VisualConfigurationKey key_;
    const VisualService& service_;
    std::function<std::optional<VisualAuthority>()> currentAuthority_;
    std::function<void()> onSaved_;
    std::shared_ptr<SearchRpcScope> scope_;
    std::uint64_t generation_ = 0;
    bool disposed_ = false;
};

} // namespace tolvane
