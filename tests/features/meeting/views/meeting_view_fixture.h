/*
 * Runs the meeting providers against a gRPC server inside the test process, so requests pass
 * through the same gateway class and TLS channel setup as a real connection. The constructor
 * registers the sample services, starts the server and puts a channel to it into the holder that
 * the gateway was built from. The container then swaps that gateway and the fakes in for the usual
 * providers. Tests change state through the container and pump until the answers arrive. Replies a
 * test wants to control have to be queued before the action that consumes them.
 */
#pragma once

// The meeting views over the demo's sample meetings on a fake node agent, signed in, with a
// scripted folder and file picker and a clipboard that keeps what it was given.

#include "testing/platform_fakes/written_text_clipboard.h"
#include "testing/fake_meeting/sample_meetings.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_node_agent/pump_until.h"

#include "features/meeting/presentation/providers/meeting_folder_picker.h"
#include "features/meeting/state/meeting_providers.h"
#include "features/meeting/state/utterance_lru_cache.h"

#include "features/meeting/state/recording/recording_controller_provider.h"

#include "testing/fake_voice/in_memory_audio_endpoint.h"

#include "core/clipboard/text_clipboard_provider.h"
#include "core/persistence/memory_preference_store.h"
#include "core/privacy/audio/audio_consent_service.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/grpc/tls_channel.h"
#include "core/router/route_sources.h"
#include "core/services/channel_provider.h"
#include "core/state/provider_container.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace tolvane::test {

class ViewChannel : public ChannelProvider {
public:
    // Null until the fixture's constructor body fills it, which happens after the gateway was
    // constructed on this holder.
    std::shared_ptr<GrpcChannel> channel;
    std::shared_ptr<GrpcChannel> currentChannel() const override { return channel; }
};

class ScriptedMeetingPicker : public MeetingFolderPicker {
public:
    // One entry is used up per pick, in order. An empty queue answers the same as a queued
    // nullopt, so a pick that was not scripted completes at once with no choice instead of
    // waiting.
    std::deque<std::optional<QString>> folders;
    std::deque<std::optional<QString>> files;
    QCoro::Task<std::optional<QString>> pickFolder(QString, QWidget*) override
    {
        std::optional<QString> next;
        if (!folders.empty()) {
            next = folders.front();
            folders.pop_front();
        }
        co_return next;
    }
    QCoro::Task<std::optional<QString>> pickAudioFile(QWidget*) override
    {
        std::optional<QString> next;
        if (!files.empty()) {
            next = files.front();
            files.pop_front();
        }
        co_return next;
    }
};

class MeetingViewTest : public ::testing::Test {
protected:
    MeetingViewTest()
    {
        // The cache is one instance for the whole process, so utterances cached by an earlier test
        // could answer in place of this server. It is cleared on the way out too, for tests that
        // do not use this fixture.
        UtteranceLruCache::instance().clear();
        // Services have to be registered before start(), and the channel below is made after it,
        // from the running server's address.
        server.addService(&meetings.records);
        server.addService(&meetings.summaries);
        server.addService(&meetings.live);
        server.addService(&meetings.postprocess);
        server.start();
        const TestPki& pki = server.pki();
        // The client trusts the test CA and presents its own certificate and key; the authority is
        // passed separately from the address.
        channels.channel = std::make_shared<GrpcChannel>(createTlsChannel(TlsChannelConfig{server.address(),
            pki.ca.certificatePem(), pki.client.certificate, pki.client.privateKey, server.authority()}));
    }
    ~MeetingViewTest() override { UtteranceLruCache::instance().clear(); }

    void select(const QString& id)
    {
        // Waits only for loading to end, while loadList() insists on a value. A failed ASSERT in
        // either helper returns from the helper alone, and the calling test goes on.
        scope.read(selectedMeetingIdProvider).setState(id);
        ASSERT_TRUE(pumpUntil([&] { return !scope.read(utteranceListProvider).state().isLoading(); }));
    }
    void loadList()
    {
        ASSERT_TRUE(pumpUntil([&] { return scope.read(meetingListProvider).state().hasValue(); }));
        ASSERT_TRUE(pumpUntil([&] { return scope.read(meetingCapabilitiesProvider).state().hasValue(); }));
    }
    // The node agent's side of one live session: created, answered, READY on its watch, then one
    // control moves it to RECORDING and the next (FINISH) to COMPLETED.
    void scriptLiveSession()
    {
        // Revisions rise with each change: 1 created, 2 answered and ready, 3 recording, 4
        // completed. The create, control and watch replies are queued for one session, so a test
        // that records twice calls this again before the second start.
        mt::CreateMeetingLiveSessionResponse created;
        created.mutable_session()->set_session_id("s");
        created.mutable_session()->set_revision(1);
        created.mutable_session()->set_state(mt::MEETING_LIVE_SESSION_STATE_NEGOTIATING);
        created.mutable_local_offer()->set_sdp("v=0\r\n");
        meetings.live.createSession.pushSuccess(created);
        mt::MeetingLiveSessionResponse answered;
        *answered.mutable_session() = created.session();
        answered.mutable_session()->set_revision(2);
        meetings.live.setRemoteDescription.setFallback(UnaryReply<mt::MeetingLiveSessionResponse>::success(answered));
        meetings.live.addRemoteCandidate.setFallback(UnaryReply<mt::MeetingLiveSessionResponse>::success(answered));
        mt::MeetingLiveSessionResponse running = answered;
        running.mutable_session()->set_revision(3);
        running.mutable_session()->set_state(mt::MEETING_LIVE_SESSION_STATE_RECORDING);
        meetings.live.control.pushSuccess(running);
        mt::MeetingLiveSessionResponse finished = running;
        finished.mutable_session()->set_revision(4);
        finished.mutable_session()->set_state(mt::MEETING_LIVE_SESSION_STATE_COMPLETED);
        meetings.live.control.pushSuccess(finished);
        mt::MeetingLiveEvent ready;
        ready.set_sequence(1);
        *ready.mutable_snapshot() = answered.session();
        // The snapshot is copied from the answered session, which still says NEGOTIATING, so the
        // state has to be overwritten. The stream then stays open, so the watch does not end while
        // the session runs.
        ready.mutable_snapshot()->set_state(mt::MEETING_LIVE_SESSION_STATE_READY);
        meetings.live.watch.push(StreamScript<mt::MeetingLiveEvent>().message(ready).stayOpen());
    }
    QString lastFeedback() { return scope.read(appFeedbackProvider).state() ? scope.read(appFeedbackProvider).state()->message : QString(); }

    // Declaration order matters, because members are destroyed in reverse: the container goes
    // before the gateway and fakes it refers to, and the server goes before the services
    // registered with it by pointer.
    SampleMeetings meetings;
    FakeNodeAgentServer server;
    ViewChannel channels;
    MeetingGrpcService gateway{channels};
    std::shared_ptr<ScriptedMeetingPicker> picker = std::make_shared<ScriptedMeetingPicker>();
    std::shared_ptr<WrittenTextClipboard> clipboard = std::make_shared<WrittenTextClipboard>();
    MemoryPreferenceStore preferences;
    std::shared_ptr<AudioConsentService> consent = std::make_shared<AudioConsentService>(
        PreferencesAudioConsentStore([this]() -> PreferenceStore& { return preferences; }));
    std::shared_ptr<InMemoryAudioEndpoint> endpoint = std::make_shared<InMemoryAudioEndpoint>();
    // The fakes are passed as interface pointers, while the fixture keeps the concrete ones for
    // scripting and reading back. The gateway goes in as a raw pointer and stays owned by the
    // fixture.
    ProviderContainer scope{{audioConsentProvider.overrideWithValue(consent),
        meetingAudioEndpointProvider.overrideWithValue(std::static_pointer_cast<AudioEndpoint>(endpoint)),meetingGatewayProvider.overrideWithValue(static_cast<const MeetingGrpcService*>(&gateway)),
        isLoggedInProvider.overrideWithValue(true),
        meetingFolderPickerProvider.overrideWithValue(std::static_pointer_cast<MeetingFolderPicker>(picker)),
        textClipboardProvider.overrideWithValue(std::static_pointer_cast<TextClipboard>(clipboard))}};
};

} // namespace tolvane::test
