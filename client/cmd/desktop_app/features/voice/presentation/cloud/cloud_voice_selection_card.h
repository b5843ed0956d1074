#pragma once

// The speech settings card where the voice assistant's audio mode is chosen for this run of the
// app: the local chain or a verified cloud speech-to-speech model, and the local chain's LLM.
// Locked while a voice session exists. Its parts are built once and follow the routing scope, the
// selection, the model directory and the session.
//
//   column->addWidget(new CloudVoiceSelectionCard(container));

#include "core/widgets/binding/bound_part.h"

#include <QList>
#include <QWidget>

#include <functional>

class QComboBox;

namespace tolvane {

class ProviderContainer;
struct RoutingCandidate;

class CloudVoiceSelectionCard : public QWidget {
    Q_OBJECT
public:
    explicit CloudVoiceSelectionCard(ProviderContainer& scope, QWidget* parent = nullptr);

    bool editable() const;

signals:
    // A choice was taken or refused: the drop-downs show the selection as it stands.
    void updated();

private:
    Follow follows() const;
    bool sessionActive() const;
    // A drop-down of `candidates`, after an entry of no choice worded `none`, showing `chosen`; a
    // chosen provider no longer listed stays, greyed, worded with `unavailable`.
    QComboBox* choiceBox(const char* key, const QString& label, std::function<QString()> none,
        std::function<QList<RoutingCandidate>()> candidates, std::function<QString()> chosen,
        std::function<QString()> unavailable);
    QWidget* notices();
    void choose(const std::function<void()>& select);

    ProviderContainer& scope_;
};

} // namespace tolvane
