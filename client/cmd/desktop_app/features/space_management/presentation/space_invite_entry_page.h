#pragma once

// The page of "/space-invite/:token": checks the token's form, asks for a sign-in first when
// nobody is signed in, and joins the space (ready → submitting → joined or failed). Joining
// neither switches the active space nor navigates; the buttons lead to the spaces page or home.
//
//   auto* page = new SpaceInviteEntryPage(scope, token, [router](const QString& to) { router->go(to); });

#include "core/state/subscription.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class QToolButton;
class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

class SpaceInviteEntryPage : public QWidget {
    Q_OBJECT
public:
    enum class JoinPhase { ready, submitting, joined, failed };
    using Go = std::function<void(const QString& location)>;

    SpaceInviteEntryPage(ProviderContainer& scope, QString token, Go go, QWidget* parent = nullptr);

    JoinPhase phase() const { return phase_; }
    QCoro::Task<void> join();

private:
    void render();
    QWidget* confirmation();

    ProviderContainer& scope_;
    QString token_;
    bool tokenValid_;
    Go go_;
    JoinPhase phase_ = JoinPhase::ready;
    std::optional<QString> errorText_;
    std::optional<QString> joinedName_;
    QToolButton* close_;
    QVBoxLayout* body_;
    QWidget* login_ = nullptr;
    Subscription statusSubscription_;
};

}  // namespace tolvane
