/*
 * Wires the meetings screen's holders around one gateway pointer. The list, capabilities and
 * transcript builders take that pointer from `meetingGatewayProvider`, so a replacement there
 * reaches all three. The list and transcript holders are started with `build()` before they are
 * handed out, while the capabilities holder starts its load in its constructor. The selected
 * meeting flows into the transcript builder, which watches it.
 */
#include "features/meeting/state/meeting_providers.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/state/ref.h"

namespace tolvane {

namespace {

QCoro::Task<MeetingCapabilities> fetchCapabilities(const MeetingGrpcService* gateway)
{
    const mt::GetMeetingCapabilitiesResponse reply = co_await gateway->getCapabilities();
    MeetingCapabilities capabilities;
    // An error reply becomes an ordinary value with all three flags false; only an exception
    // leaves this coroutine as a failure.
    if (!reply.has_error()) {
        capabilities.available = reply.available();
        capabilities.supportsSummaryGeneration = reply.supports_summary_generation();
        capabilities.supportsSpeakerRegistration = reply.supports_speaker_registration();
    }
    co_return capabilities;
}

} // namespace

MeetingCapabilitiesNotifier::MeetingCapabilitiesNotifier(const MeetingGrpcService& gateway)
{
    // A failed call is tried again by the holders' policy (10 times, from 200 ms doubling to 6.4 s).
    const MeetingGrpcService* service = &gateway;
    // The lambda hands the pointer on by value, so the coroutine's frame refers to nothing inside
    // the lambda.
    load([service] { return fetchCapabilities(service); }, RetryPolicy::holderDefault());
}

bool summaryGenerationSupported(const AsyncValue<MeetingCapabilities>& capabilities)
{
    // `value()` is read only once `hasValue()` holds, and a value that stands beside an error
    // still counts as unsupported.
    return capabilities.hasValue() && !capabilities.hasError() && capabilities.value().supportsSummaryGeneration;
}

const Provider<const MeetingGrpcService*> meetingGatewayProvider{"meetingGatewayProvider",
    [](Ref&) -> const MeetingGrpcService* { return &MeetingGrpcService::instance(); }};

const NotifierProvider<MeetingListNotifier> meetingListProvider{"meetingListProvider",
    [](Ref& ref) {
        auto notifier = std::make_unique<MeetingListNotifier>(*ref.read(meetingGatewayProvider),
            &ref.read(appFeedbackProvider));
        notifier->build();
        return notifier;
    },
    {&meetingGatewayProvider}};

const NotifierProvider<SelectedMeetingIdNotifier> selectedMeetingIdProvider{"selectedMeetingIdProvider",
    [](Ref&) { return std::make_unique<SelectedMeetingIdNotifier>(); }};

const NotifierProvider<MeetingCapabilitiesNotifier> meetingCapabilitiesProvider{"meetingCapabilitiesProvider",
    [](Ref& ref) { return std::make_unique<MeetingCapabilitiesNotifier>(*ref.read(meetingGatewayProvider)); },
    {&meetingGatewayProvider}};

const NotifierProvider<UtteranceListNotifier> utteranceListProvider{"utteranceListProvider",
    [](Ref& ref) {
        // Watched, not just read: this is what ties the transcript to the selection.
        const std::optional<QString>& selected = ref.watch(selectedMeetingIdProvider);
        auto notifier = std::make_unique<UtteranceListNotifier>(*ref.read(meetingGatewayProvider),
            &ref.read(appFeedbackProvider), selected);
        notifier->build();
        return notifier;
    },
    {&meetingGatewayProvider, &selectedMeetingIdProvider}};

} // namespace tolvane
