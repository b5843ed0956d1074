#pragma once

// One speaker registration as the register dialog sends it: whether it is under way (the state),
// and what follows the node agent's answer. An accepted one runs `onAccepted` (the dialog closes)
// and is then told as a success; a refused or failed one is told as an error and the dialog stays.
// The dialog makes one as its child: nothing is told once it has gone.
//
//   auto* registration = new MeetingSpeakerRegistration(scope, meetingId, [dialog] { ... }, dialog);
//   launchGuarded(registration->submit(name, sampleBytes));

#include "core/state/notifier.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace tolvane {

class ProviderContainer;

class MeetingSpeakerRegistration : public Notifier<bool> {
    Q_OBJECT
public:
    MeetingSpeakerRegistration(ProviderContainer& scope, QString meetingId, std::function<void()> onAccepted,
        QObject* parent = nullptr);

    bool isRegistering() const { return state(); }
    // Does nothing while one is under way.
    QCoro::Task<void> submit(QString name, std::optional<QByteArray> sample);

private:
    ProviderContainer& scope_;
    QString meetingId_;
    std::function<void()> onAccepted_;
};

} // namespace tolvane
