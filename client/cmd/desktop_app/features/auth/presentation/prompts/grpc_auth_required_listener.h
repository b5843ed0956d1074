#pragma once

// Wraps the routed content and asks the user to sign in again when the node agent refuses a call
// as UNAUTHENTICATED while the UI believes the user is signed in. A burst of refusals opens one
// dialog; guests, and everyone before the storage set-up is ready, are left alone.
//
//   QWidget* shown = new GrpcAuthRequiredListener(new StorageSetupGate(routed, scope), scope);

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

namespace tolvane {

class ProviderContainer;

class GrpcAuthRequiredListener : public QWidget {
    Q_OBJECT
public:
    GrpcAuthRequiredListener(QWidget* content, ProviderContainer& scope, QWidget* parent = nullptr);

    bool isIdle() const { return !dialogVisible_ && !handling_; }

private:
    void onAuthRequired();
    void clearFlags();
    void handleLoginSuccess();
    static QCoro::Task<void> handleAuthRequired(QPointer<GrpcAuthRequiredListener> self);
    static QCoro::Task<void> showLoginDialog(QPointer<GrpcAuthRequiredListener> self);

    ProviderContainer& scope_;
    bool dialogVisible_ = false;
    bool handling_ = false;
};

}  // namespace tolvane
