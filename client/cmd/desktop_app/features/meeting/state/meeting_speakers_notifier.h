#pragma once

// The speakers of one meeting as the speaker dialog shows them, read from the node agent again after
// every rename and merge. A failed listing keeps the speakers shown and goes to the log; a failed
// rename or merge, and a merge done, are told through the app's feedback. The dialog makes one
// as its child and drops it with itself: nothing is kept once the dialog closes.
//
//   auto* speakers = new MeetingSpeakersNotifier(scope, meetingId, dialog);
//   connect(speakers, &NotifierBase::changed, dialog, [dialog] { dialog->refresh(); });
//   launchGuarded(speakers->load());

#include "features/meeting/domain/models/speaker_info.h"

#include "core/state/notifier.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <vector>

namespace tolvane {

class ProviderContainer;

struct MeetingSpeakers {
    bool loading = true;
    std::vector<SpeakerInfo> speakers;

    bool operator==(const MeetingSpeakers&) const = default;
};

class MeetingSpeakersNotifier : public Notifier<MeetingSpeakers> {
    Q_OBJECT
public:
    MeetingSpeakersNotifier(ProviderContainer& scope, QString meetingId, QObject* parent = nullptr);

    QCoro::Task<void> load();
    QCoro::Task<void> rename(SpeakerInfo speaker, QString name);
    QCoro::Task<void> merge(SpeakerInfo source, SpeakerInfo target);

private:
    ProviderContainer& scope_;
    QString meetingId_;
};

} // namespace tolvane
