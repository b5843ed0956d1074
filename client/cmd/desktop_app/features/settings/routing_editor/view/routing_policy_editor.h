#pragma once

// The card in which the user sees and edits the capability routing policy of the current space.
// It holds no state of its own: it shows routingEditorProvider and calls its operations; the
// editor lives while the card watches it and goes (cancelling its call) after the card. Its parts
// are built once, each bound to the part of the state it shows.
//
//   auto* editor = new RoutingPolicyEditor(scope);   // at the top of the model provider page

#include "core/services/capability_routing_scope.h"
#include "core/state/subscription.h"

#include <QFrame>

#include <optional>

class QLayout;

namespace tolvane {

class ProviderContainer;
struct RoutingEditorState;

class RoutingPolicyEditor : public QFrame {
    Q_OBJECT
public:
    explicit RoutingPolicyEditor(ProviderContainer& scope, QWidget* parent = nullptr);

private:
    const RoutingEditorState& state() const;
    QWidget* buildReview();
    QWidget* buildMode();
    QLayout* buildButtons();
    QString scopeName() const;
    void save();

    ProviderContainer& scope_;
    std::optional<CapabilityRoutingScope> builtScope_;
    Subscription editorWatch_;
};

} // namespace tolvane
