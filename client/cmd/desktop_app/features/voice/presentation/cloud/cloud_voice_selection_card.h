#pragma once

// The speech settings card where the voice assistant's audio mode is chosen for this run of the
// app: the local chain or a verified cloud speech-to-speech model, and the local chain's LLM.
// Locked while a voice session exists.
//
//   column->addWidget(new CloudVoiceSelectionCard(container));

#include "core/state/subscription.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class QVBoxLayout;

namespace tolvane {

class ProviderContainer;
struct RoutingCandidate;

class CloudVoiceSelectionCard : public QWidget {
    Q_OBJECT
public:
    explicit CloudVoiceSelectionCard(ProviderContainer& scope, QWidget* parent = nullptr);

    bool editable() const;

private:
    void rebuild();
    QWidget* modeChoice(bool enabled);
    QWidget* llmChoice(bool enabled);
    QWidget* notice();
    void choose(const std::function<void()>& select);

    ProviderContainer& scope_;
    QVBoxLayout* body_;
    QPointer<QWidget> content_;
    std::vector<Subscription> subscriptions_;
    QMetaObject::Connection sessionWatch_;
};

} // namespace tolvane
