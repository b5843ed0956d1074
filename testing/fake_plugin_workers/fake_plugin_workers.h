/*
 * Derives one fake from each generated gRPC service of the speech workers, with a macro line per
 * rpc giving its name, request type and response type. A test or an installer first sets answers
 * on the members named after the rpc, such as GetModelsReplies or SynthesizeScripts, and the rpc
 * then serves them. FakePluginWorkers owns one fake of each kind and registers them together
 * through addTo.
 */
#pragma once

// The speech plug-in workers for tests: every method answers from its queue
// (`tts.SynthesizeScripts.push(StreamScript<SynthesizeResponse>().message(...).end())`,
// `translation.TranslateReplies.push(UnaryReply<TranslateResponse>::success(reply))`).

#include "testing/fake_node_agent/scripted_replies.h"
#include "testing/fake_services/request_log.h"

#include "brivanta/client/plugins/asr/asr.grpc.pb.h"
#include "brivanta/client/plugins/diarization/diarization.grpc.pb.h"
#include "brivanta/client/plugins/translation/translation.grpc.pb.h"
#include "brivanta/client/plugins/tts/tts.grpc.pb.h"

namespace tolvane::test {

// Synthesize is the one streaming rpc here, so it takes a StreamScript through SynthesizeScripts.
// The others take a UnaryReply through members ending in Replies.
class FakeTTSWorkerService final : public brivanta::client::plugins::tts::TTSService::Service {
    TOLVANE_FAKE_SERVER_STREAM(Synthesize, brivanta::client::plugins::tts::SynthesizeRequest,
        brivanta::client::plugins::tts::SynthesizeResponse)
    TOLVANE_FAKE_UNARY(GetVoices, brivanta::client::plugins::tts::GetVoicesRequest,
        brivanta::client::plugins::tts::GetVoicesResponse)
    TOLVANE_FAKE_UNARY(GetModels, brivanta::client::plugins::tts::GetModelsRequest,
        brivanta::client::plugins::tts::GetModelsResponse)
    TOLVANE_FAKE_UNARY(GetSupportedLanguages, brivanta::client::plugins::tts::GetSupportedLanguagesRequest,
        brivanta::client::plugins::tts::GetSupportedLanguagesResponse)
    TOLVANE_FAKE_UNARY(GetSupportedEmotions, brivanta::client::plugins::tts::GetSupportedEmotionsRequest,
        brivanta::client::plugins::tts::GetSupportedEmotionsResponse)
};

// Several rpc names match those of the other workers while the message types differ, so replies
// cannot be swapped between fakes.
class FakeTranslationWorkerService final
    : public brivanta::client::plugins::translation::TranslationService::Service {
    TOLVANE_FAKE_UNARY(GetSupportedLanguages, brivanta::client::plugins::translation::GetTranslationLanguagesRequest,
        brivanta::client::plugins::translation::GetTranslationLanguagesResponse)
    TOLVANE_FAKE_UNARY(GetModels, brivanta::client::plugins::translation::GetTranslationModelsRequest,
        brivanta::client::plugins::translation::GetTranslationModelsResponse)
    TOLVANE_FAKE_UNARY(Translate, brivanta::client::plugins::translation::TranslateRequest,
        brivanta::client::plugins::translation::TranslateResponse)
    TOLVANE_FAKE_UNARY(TranslateBatch, brivanta::client::plugins::translation::TranslateBatchRequest,
        brivanta::client::plugins::translation::TranslateBatchResponse)
    TOLVANE_FAKE_UNARY(DetectLanguage, brivanta::client::plugins::translation::DetectLanguageRequest,
        brivanta::client::plugins::translation::DetectLanguageResponse)
};

// An rpc without a macro line keeps the generated base class behaviour, which is to answer
// UNIMPLEMENTED.
class FakeASRWorkerService final : public brivanta::client::plugins::asr::ASRService::Service {
    TOLVANE_FAKE_UNARY(GetSupportedLanguages, brivanta::client::plugins::asr::GetSupportedLanguagesRequest,
        brivanta::client::plugins::asr::GetSupportedLanguagesResponse)
    TOLVANE_FAKE_UNARY(GetModels, brivanta::client::plugins::asr::GetASRModelsRequest,
        brivanta::client::plugins::asr::GetASRModelsResponse)
};

// Installers reach the reply members from outside although the class body has no access specifier,
// so the macros have to make them public.
class FakeDiarizationWorkerService final
    : public brivanta::client::plugins::diarization::DiarizationService::Service {
    TOLVANE_FAKE_UNARY(GetModels, brivanta::client::plugins::diarization::GetDiarizationModelsRequest,
        brivanta::client::plugins::diarization::GetDiarizationModelsResponse)
    TOLVANE_FAKE_UNARY(ExtractEmbedding, brivanta::client::plugins::diarization::ExtractEmbeddingRequest,
        brivanta::client::plugins::diarization::ExtractEmbeddingResponse)
};

// All four, added to a fake node agent together.
struct FakePluginWorkers {
    // The services are held by value, so they live exactly as long as this struct.
    FakeTTSWorkerService tts;
    FakeTranslationWorkerService translation;
    FakeASRWorkerService asr;
    FakeDiarizationWorkerService diarization;

    // Works with any server type whose addService accepts these pointers. The server receives
    // addresses of members, so this struct must stay in place and outlive the server's use of
    // them.
    template <class Server>
    void addTo(Server& server)
    {
        server.addService(&tts);
        server.addService(&translation);
        server.addService(&asr);
        server.addService(&diarization);
    }
};

} // namespace tolvane::test
