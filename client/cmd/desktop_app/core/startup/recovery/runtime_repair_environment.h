#pragma once

#include <QObject>

class QWidget;

namespace tolvane {

// What the repair page shows and drives of its neighbours: the storage connection retry of the
// storage set-up gate and the client update screens. This base is inert (no retry running, no
// updates configured); the storage set-up gate installs its own through
// runtimeRepairEnvironmentProvider.
class RuntimeRepairEnvironment : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool storageRetrying() const { return false; }
    virtual void retryStorage() {}
    // Updates are configured (client update state `enabled`).
    virtual bool clientUpdatesEnabled() const { return false; }
    // The client update phase is checking or applying.
    virtual bool clientUpdateBusy() const { return false; }
    virtual bool clientUpdateCheckedBefore() const { return false; }
    virtual void showClientUpdates(QWidget* context, bool check)
    {
        Q_UNUSED(context);
        Q_UNUSED(check);
    }

signals:
    void changed();
};

}  // namespace tolvane
