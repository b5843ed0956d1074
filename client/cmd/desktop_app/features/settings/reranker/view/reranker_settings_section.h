#pragma once

// The card that edits the reranker setting; it shows rerankerSettingsProvider and calls its
// operations. The model provider page asks the notifier to load. Its parts are built once, each
// bound to the part of the setting it shows.
//
//   auto* card = new RerankerSettingsSection(scope);

#include <QFrame>

namespace tolvane {

class ProviderContainer;

class RerankerSettingsSection : public QFrame {
    Q_OBJECT
public:
    explicit RerankerSettingsSection(ProviderContainer& scope, QWidget* parent = nullptr);

private:
    QWidget* buildModes();
    QWidget* buildPluginChoice();
    void save();

    ProviderContainer& scope_;
};

} // namespace tolvane
