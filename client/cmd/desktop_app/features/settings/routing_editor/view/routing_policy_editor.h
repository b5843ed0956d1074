#pragma once

// The card in which the user sees and edits the capability routing policy of the current space.
// It holds no state of its own: it shows routingEditorProvider and calls its operations; the
// editor lives while the card watches it and goes (cancelling its call) after the card.
//
//   auto* editor = new RoutingPolicyEditor(scope);   // at the top of the model provider page

#include "core/services/capability_routing_scope.h"
#include "core/state/subscription.h"

#include <QFrame>
#include <QPointer>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

class RoutingPolicyEditor : public QFrame {
    Q_OBJECT
public:
    explicit RoutingPolicyEditor(ProviderContainer& scope, QWidget* parent = nullptr);

private:
    void rebuild();
    void nameScope();
    void save();

    ProviderContainer& scope_;
    std::optional<CapabilityRoutingScope> builtScope_;
    QVBoxLayout* body_;
    QPointer<QLabel> scopeLine_;
    Subscription editorWatch_;
    Subscription scopeWatch_;
    Subscription accountWatch_;
    Subscription spacesWatch_;
};

} // namespace tolvane
