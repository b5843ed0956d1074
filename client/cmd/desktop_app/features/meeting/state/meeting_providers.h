#pragma once

// The meetings screen's holders: the gateway (tests put one over the fake node agent in its
// place), the meeting list, the one selected meeting, the engine's capabilities (read once per
// run) and the transcript of the selected meeting, rebuilt when the selection changes.
//
//   container.read(selectedMeetingIdProvider).setState(QStringLiteral("m-1"));
//   auto& transcript = container.read(utteranceListProvider);
//   bool canSummarise = summaryGenerationSupported(container.read(meetingCapabilitiesProvider).state());

#include "features/meeting/state/meeting_list_notifier.h"
#include "features/meeting/state/utterance_list_notifier.h"

#include "core/state/async_value_notifier.h"
#include "core/state/provider.h"

#include <optional>

namespace tolvane {

using SelectedMeetingIdNotifier = StateHolder<std::optional<QString>>;

// What the screens read of the engine's capabilities; a reply with an error supports nothing.
struct MeetingCapabilities {
    bool available = false;
    bool supportsSummaryGeneration = false;
    bool supportsSpeakerRegistration = false;

    bool operator==(const MeetingCapabilities&) const = default;
};

class MeetingCapabilitiesNotifier : public AsyncValueNotifier<MeetingCapabilities> {
    Q_OBJECT
public:
    explicit MeetingCapabilitiesNotifier(const MeetingGrpcService& gateway);
};

// False while loading and after a failure.
bool summaryGenerationSupported(const AsyncValue<MeetingCapabilities>& capabilities);

extern const Provider<const MeetingGrpcService*> meetingGatewayProvider;
extern const NotifierProvider<MeetingListNotifier> meetingListProvider;
extern const NotifierProvider<SelectedMeetingIdNotifier> selectedMeetingIdProvider;
extern const NotifierProvider<MeetingCapabilitiesNotifier> meetingCapabilitiesProvider;
extern const NotifierProvider<UtteranceListNotifier> utteranceListProvider;

} // namespace tolvane
