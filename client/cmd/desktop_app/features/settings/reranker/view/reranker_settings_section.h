#pragma once

// The card that edits the reranker setting; it shows rerankerSettingsProvider and calls its
// operations. The model provider page asks the notifier to load.
//
//   auto* card = new RerankerSettingsSection(scope);

#include "core/state/subscription.h"

#include <QFrame>

class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

class RerankerSettingsSection : public QFrame {
    Q_OBJECT
public:
    explicit RerankerSettingsSection(ProviderContainer& scope, QWidget* parent = nullptr);

private:
    void rebuild();
    void save();

    ProviderContainer& scope_;
    QVBoxLayout* body_;
    Subscription watch_;
};

} // namespace tolvane
