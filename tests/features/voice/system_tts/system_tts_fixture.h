#pragma once

// The system speech output against the fake node agent: replies made from a few building blocks,
// the notifier (or a provider scope for the views), and waits on what the node agent was asked.

#include "features/speech/data/system_tts/system_tts_grpc_service.h"
#include "features/voice/state/system_tts/system_tts_providers.h"

#include "core/state/provider_container.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_clock/fake_clock.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_speech/fake_speech_agent.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace tolvane::test {

namespace sp = brivanta::facade::speech;

inline sp::SystemTTSModel ttsModel(const char* id, bool installed)
{
    sp::SystemTTSModel model;
    model.set_model_id(id);
    model.set_display_name(std::string("语音 ") + id);
    model.set_installed(installed);
    model.set_model_type("vits");
    return model;
}

struct TtsState {
    bool available = true;
    bool enabled = false;
    sp::SystemTTSPlaybackState playback = sp::SYSTEM_TTS_PLAYBACK_STATE_IDLE;
    std::vector<sp::SystemTTSModel> models;

    sp::SystemTTSState message() const
    {
        sp::SystemTTSState state;
        state.set_available(available);
        state.set_playback_state(playback);
        auto* configuration = state.mutable_configuration();
        configuration->set_enabled(enabled);
        configuration->set_voice_identifier("zh-voice");
        configuration->set_rate(0.5);
        configuration->set_pitch(1.25);
        for (const auto& model : models) {
            *state.add_models() = model;
        }
        return state;
    }
    UnaryReply<sp::SystemTTSResponse> reply() const
    {
        sp::SystemTTSResponse response;
        response.set_success(true);
        *response.mutable_state() = message();
        return UnaryReply<sp::SystemTTSResponse>::success(response);
    }
};

inline UnaryReply<sp::SystemTTSResponse> ttsUnavailableReply()
{
    return UnaryReply<sp::SystemTTSResponse>::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down"));
}

inline SystemTtsPlaybackTarget playbackTarget(const char* generation = "1")
{
    return {"space-1", "thread-1", "media-1", generation};
}

inline QString failureText(const std::exception_ptr& failure)
{
    try {
        if (failure) {
            std::rethrow_exception(failure);
        }
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

template <class T>
QString failureOf(QCoro::Task<T> task)
{
    try {
        tolvane::testing::waitForTask(std::move(task));
    } catch (...) {
        return failureText(std::current_exception());
    }
    return {};
}

class SystemTtsNotifierTest : public ::testing::Test {
protected:
    ~SystemTtsNotifierTest() override
    {
        notifier_.reset();
        container_.reset();
        QCoreApplication::processEvents();  // lets released streams go before the agent drains
    }

    SystemTTSNotifier& notifier()
    {
        if (!notifier_) {
            notifier_ = std::make_unique<SystemTTSNotifier>(gateway);
        }
        return *notifier_;
    }

    // The notifier goes as a closed window's would, with whatever it still has running.
    void dropNotifier() { notifier_.reset(); }

    // A built notifier whose first load has ended.
    SystemTTSNotifier& loaded(std::optional<SystemTtsPlaybackTarget> target = std::nullopt)
    {
        SystemTTSNotifier& tts = notifier();
        tolvane::testing::waitForTask(tts.setTarget(std::move(target)));
        tts.build();
        EXPECT_TRUE(pumpUntil([&] { return !tts.state().isLoading(); }));
        return tts;
    }

    // The views' scope: this gateway and no playback target.
    ProviderContainer& scope()
    {
        if (!container_) {
            container_ = std::make_unique<ProviderContainer>(std::vector<Override>{
                systemTTSGatewayProvider.overrideWithValue(gateway),
                systemTTSPlaybackTargetProvider.overrideWith(
                    [](Ref&) { return std::make_unique<StateHolder<SystemTTSPlaybackTargetState>>(); }),
            });
        }
        return *container_;
    }

    static const sp::SystemTTSState* valueOf(const SystemTTSNotifier& tts)
    {
        const auto* held = tts.state().valueOrNull();
        return held && *held ? held->get() : nullptr;
    }

    ScopedFakeClock clock;  // the 1 s poll moves only when a test advances it
    FakeSpeechAgent agent;
    SystemTtsGrpcService service{agent.channels};
    std::shared_ptr<SystemTTSGateway> gateway = std::make_shared<SystemTTSGrpcGateway>(service);

private:
    std::unique_ptr<SystemTTSNotifier> notifier_;
    std::unique_ptr<ProviderContainer> container_;
};

} // namespace tolvane::test
