#pragma once

// What the update controller asks of the update service; ClientUpdateService is the production
// implementation, tests script one.

#include "core/client_update/component_update_check.h"
#include "core/client_update/update_progress.h"

#include <QCoro/QCoroTask>
#include <QList>

namespace tolvane {

class ClientUpdateOperations {
public:
    virtual ~ClientUpdateOperations() = default;

    virtual bool isEnabled() const = 0;
    virtual QCoro::Task<bool> isReady() const = 0;
    virtual QCoro::Task<QList<ComponentUpdateCheckPtr>> checkAll() const = 0;
    virtual QCoro::Task<void> applyUpdater(UpdateProgressCallback onProgress) const = 0;
    virtual QCoro::Task<void> applyNodeAgent(UpdateProgressCallback onProgress) = 0;
    virtual QCoro::Task<void> applyVelaroAndExit(UpdateProgressCallback onProgress) = 0;
};

}  // namespace tolvane
