/*
 * Checks the rules that speech model downloads and system TTS playback events must keep. The two
 * download checks judge one message at a time and turn it into a DownloadStep, or throw
 * SpeechProtocolError. ModelDownloadStream takes such steps and decides at the end whether the
 * download succeeded, while SystemTtsPlaybackWatch answers true or false instead of throwing. All
 * of them remember earlier input, so the table tests make a new object for each case.
 */
#include "features/speech/data/common/model_download_stream.h"
#include "features/speech/data/common/speech_protocol_error.h"
#include "features/speech/data/identity/voice_identity_model_download_check.h"
#include "features/speech/data/kws/kws_model_download_check.h"
#include "features/speech/data/system_tts/system_tts_playback_watch.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>

namespace tolvane {
namespace {

namespace sp = brivanta::facade::speech;

// finish() passes only after a completed step. A stream that merely stops is treated like one that
// was cancelled or failed: it throws.
TEST(ModelDownloadStream, AStreamThatEndsBeforeItsTerminalStageHasFailed)
{
    using S = DownloadStep;
    struct Case {
        const char* name;
        std::vector<S> steps;
        bool succeeds;
    } cases[] = {
        {"no event at all", {}, false},
        {"progress only", {S::progress, S::progress}, false},
        {"completed", {S::progress, S::completed}, true},
        {"cancelled", {S::progress, S::cancelled}, false},
        {"failed", {S::failed}, false},
    };
    for (const auto& c : cases) {
        // A new stream for each case, because a terminal step closes the stream for good.
        ModelDownloadStream stream;
        for (auto step : c.steps) {
            stream.record(step);
        }
        if (c.succeeds) {
            EXPECT_NO_THROW(stream.finish()) << c.name;
        } else {
            EXPECT_THROW(stream.finish(), SpeechProtocolError) << c.name;
        }
    }
    ModelDownloadStream stream;
    stream.record(S::completed);
    // After the terminal step, record() itself refuses the next one; the error does not wait for
    // finish().
    EXPECT_THROW(stream.record(S::progress), SpeechProtocolError);
}

// Builds an event that passes every rule, then lets `change` alter it last. Each case thus breaks
// or bends one thing, and a refusal can be put down to it. Without an argument the std::function
// is empty and is skipped.
sp::KWSModelDownloadProgress kwsEvent(std::function<void(sp::KWSModelDownloadProgress&)> change = {})
{
    sp::KWSModelDownloadProgress e;
    e.set_operation_id("op-1");
    e.set_model_id("kws-zh");
    e.set_stage(sp::KWS_MODEL_DOWNLOAD_STAGE_DOWNLOADING);
    e.set_source(sp::KWS_MODEL_DOWNLOAD_SOURCE_OFFICIAL_GITHUB_RELEASE);
    e.set_downloaded_bytes(50);
    e.set_total_bytes(100);
    if (change) {
        change(e);
    }
    return e;
}

TEST(KwsModelDownloadCheck, EventsOfOneOperationAndModelWithinTheirRules)
{
    using E = sp::KWSModelDownloadProgress;
    // The byte cases hang on the total. A total of 0 means the size is not known yet, so 5 bytes
    // pass; with a total of 100, 101 bytes are refused. An error must come with the failed stage
    // and only with it, so both "failed without error" and "error while downloading" are refused.
    // Calling mutable_error() is enough to make the field present, even with nothing in it.
    struct Case {
        const char* name;
        E event;
        std::optional<DownloadStep> step;   // none: refused
    } cases[] = {
        {"downloading", kwsEvent(), DownloadStep::progress},
        {"no size yet", kwsEvent([](E& e) { e.set_total_bytes(0); e.set_downloaded_bytes(5); }), DownloadStep::progress},
        {"verifying", kwsEvent([](E& e) { e.set_stage(sp::KWS_MODEL_DOWNLOAD_STAGE_VERIFYING); }), DownloadStep::progress},
        {"completed", kwsEvent([](E& e) { e.set_stage(sp::KWS_MODEL_DOWNLOAD_STAGE_COMPLETED); }), DownloadStep::completed},
        {"cancelled", kwsEvent([](E& e) { e.set_stage(sp::KWS_MODEL_DOWNLOAD_STAGE_CANCELLED); }), DownloadStep::cancelled},
        {"failed with error", kwsEvent([](E& e) { e.set_stage(sp::KWS_MODEL_DOWNLOAD_STAGE_FAILED); e.mutable_error(); }),
            DownloadStep::failed},
        {"failed without error", kwsEvent([](E& e) { e.set_stage(sp::KWS_MODEL_DOWNLOAD_STAGE_FAILED); }), std::nullopt},
        {"error while downloading", kwsEvent([](E& e) { e.mutable_error(); }), std::nullopt},
        {"101 of 100 bytes", kwsEvent([](E& e) { e.set_downloaded_bytes(101); }), std::nullopt},
        {"bytes beyond a signed 64-bit number", kwsEvent([](E& e) {
             // With a total of 0 the "more bytes than the total" rule does not apply, which leaves
             // the range of the number as the reason for the refusal.
             e.set_total_bytes(0);
             // The sum is done in unsigned arithmetic, where it gives 9223372036854775808; in
             // std::int64_t it would overflow.
             e.set_downloaded_bytes(std::uint64_t(std::numeric_limits<std::int64_t>::max()) + 1); }), std::nullopt},
        {"blank operation", kwsEvent([](E& e) { e.set_operation_id(" "); }), std::nullopt},
        {"another model", kwsEvent([](E& e) { e.set_model_id("kws-en"); }), std::nullopt},
        {"unknown source", kwsEvent([](E& e) { e.set_source(sp::KWS_MODEL_DOWNLOAD_SOURCE_UNSPECIFIED); }), std::nullopt},
        {"unspecified stage", kwsEvent([](E& e) { e.set_stage(sp::KWS_MODEL_DOWNLOAD_STAGE_UNSPECIFIED); }), std::nullopt},
    };
    for (const auto& c : cases) {
        // The model id given here is the one each event must name, which is why "kws-en" is
        // refused.
        KwsModelDownloadCheck check("kws-zh");
        if (c.step) {
            EXPECT_EQ(check.accept(c.event), *c.step) << c.name;
        } else {
            EXPECT_THROW(check.accept(c.event), SpeechProtocolError) << c.name;
        }
    }
    KwsModelDownloadCheck check("kws-zh");
    check.accept(kwsEvent());
    // Differs from the accepted event only in its operation id. The first accepted event binds the
    // check to "op-1".
    EXPECT_THROW(check.accept(kwsEvent([](E& e) { e.set_operation_id("op-2"); })), SpeechProtocolError);
}

// Pins down which of three messages a refusal carries. Ids that are blank or don't match give the
// identity message, a bad source, stage or byte count gives the progress message, and an error
// that doesn't fit the stage gives the terminal one.
TEST(KwsModelDownloadCheck, ARefusalNamesTheIdentityTheProgressOrTheTerminal)
{
    using E = sp::KWSModelDownloadProgress;
    const QString identity = QStringLiteral("Node returned an invalid KWS download identity");
    const QString progress = QStringLiteral("Node returned an invalid KWS download progress");
    const QString terminal = QStringLiteral("Node returned an invalid KWS download terminal");
    struct Case {
        const char* name;
        E event;
        QString refusal;
    } cases[] = {
        {"blank operation", kwsEvent([](E& e) { e.set_operation_id(" "); }), identity},
        {"another model", kwsEvent([](E& e) { e.set_model_id("kws-en"); }), identity},
        {"unknown source", kwsEvent([](E& e) { e.set_source(sp::KWS_MODEL_DOWNLOAD_SOURCE_UNSPECIFIED); }), progress},
        {"101 of 100 bytes", kwsEvent([](E& e) { e.set_downloaded_bytes(101); }), progress},
        {"unspecified stage", kwsEvent([](E& e) { e.set_stage(sp::KWS_MODEL_DOWNLOAD_STAGE_UNSPECIFIED); }), progress},
        {"unspecified stage with an error", kwsEvent([](E& e) {
             // Breaks two rules at once: the stage is unspecified and an error is present without
             // a failed stage. The progress message is expected, so the stage must be judged
             // before the error.
             e.set_stage(sp::KWS_MODEL_DOWNLOAD_STAGE_UNSPECIFIED);
             e.mutable_error(); }), progress},
        {"failed without error", kwsEvent([](E& e) { e.set_stage(sp::KWS_MODEL_DOWNLOAD_STAGE_FAILED); }), terminal},
        {"error while downloading", kwsEvent([](E& e) { e.mutable_error(); }), terminal},
    };
    for (const auto& c : cases) {
        KwsModelDownloadCheck check("kws-zh");
        // EXPECT_THROW checks only the type, so the text is compared in a catch block. The line
        // after accept() is reached only if nothing was thrown, and then fails the case.
        try {
            check.accept(c.event);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const SpeechProtocolError& refused) {
            EXPECT_EQ(QString::fromUtf8(refused.what()), c.refusal) << c.name;
        }
    }
    KwsModelDownloadCheck check("kws-zh");
    check.accept(kwsEvent());
    try {
        check.accept(kwsEvent([](E& e) { e.set_operation_id("op-2"); }));
        ADD_FAILURE() << "another operation accepted";
    } catch (const SpeechProtocolError& refused) {
        // A change of operation midway counts as a wrong identity, the same as a blank id.
        EXPECT_EQ(QString::fromUtf8(refused.what()), identity);
    }
}

// The default total of 100 leaves room for the byte counts used below; pass `total` to test the
// limit itself.
sp::VoiceIdentityModelDownloadProgress identityEvent(sp::VoiceIdentityModelDownloadStage stage, std::uint64_t bytes,
    std::uint64_t total = 100)
{
    sp::VoiceIdentityModelDownloadProgress e;
    e.set_request_id("r");
    e.set_model_id("emb");
    e.set_stage(stage);
    e.set_downloaded_bytes(bytes);
    e.set_total_bytes(total);
    return e;
}

TEST(VoiceIdentityModelDownloadCheck, StagesAndBytesNeverGoDown)
{
    const auto P = sp::VOICE_IDENTITY_MODEL_DOWNLOAD_STAGE_PREPARING;
    const auto D = sp::VOICE_IDENTITY_MODEL_DOWNLOAD_STAGE_DOWNLOADING;
    const auto C = sp::VOICE_IDENTITY_MODEL_DOWNLOAD_STAGE_COMPLETED;
    // The accepted events reach the downloading stage at 40 bytes. After that, 30 bytes in the
    // same stage goes back in bytes, and preparing with 50 goes back in stage although its bytes
    // went up, so each rule is tried on its own.
    VoiceIdentityModelDownloadCheck check("emb");
    EXPECT_EQ(check.accept(identityEvent(P, 0)), DownloadStep::progress);
    EXPECT_EQ(check.accept(identityEvent(D, 40)), DownloadStep::progress);
    EXPECT_THROW(check.accept(identityEvent(D, 30)), SpeechProtocolError);
    EXPECT_THROW(check.accept(identityEvent(P, 50)), SpeechProtocolError);

    VoiceIdentityModelDownloadCheck fresh("emb");
    // Stricter than the KWS check, which takes a total of 0 as a size not known yet.
    EXPECT_THROW(fresh.accept(identityEvent(D, 1, 0)), SpeechProtocolError);   // a total of 0 allows no bytes
    auto otherModel = identityEvent(D, 1);
    otherModel.set_model_id("x");
    EXPECT_THROW(fresh.accept(otherModel), SpeechProtocolError);
    auto blankRequest = identityEvent(D, 1);
    blankRequest.set_request_id("");
    EXPECT_THROW(fresh.accept(blankRequest), SpeechProtocolError);
    auto withError = identityEvent(C, 100);
    withError.mutable_error();
    // The KWS check would refuse an error outside the failed stage; this one accepts it. It also
    // shows that the three refusals before it did not close the check.
    EXPECT_EQ(fresh.accept(withError), DownloadStep::completed);   // the stage decides, not the record
}

// Carries two numbers: `sequence` counts all events, `utterance` counts only the events about
// utterances. The status sits in the terminal payload even when it is the default, started.
sp::SystemTTSPlaybackEvent utterance(std::uint64_t sequence, std::uint64_t utterance,
    sp::SystemTTSUtteranceStatus status = sp::SYSTEM_TTS_UTTERANCE_STATUS_STARTED)
{
    sp::SystemTTSPlaybackEvent e;
    e.set_sequence(sequence);
    e.mutable_terminal()->set_utterance_sequence(utterance);
    e.mutable_terminal()->set_status(status);
    return e;
}

// Has a place in the event numbering but no utterance number.
sp::SystemTTSPlaybackEvent boundary(std::uint64_t sequence,
    sp::SystemTTSPlaybackBoundaryReason reason = sp::SYSTEM_TTS_PLAYBACK_BOUNDARY_REASON_SUPERSEDED)
{
    sp::SystemTTSPlaybackEvent e;
    e.set_sequence(sequence);
    e.mutable_boundary()->set_reason(reason);
    return e;
}

// Correctly numbered but with neither payload, so the missing payload is the only thing to refuse.
sp::SystemTTSPlaybackEvent noPayload(std::uint64_t sequence)
{
    sp::SystemTTSPlaybackEvent e;
    e.set_sequence(sequence);
    return e;
}

TEST(SystemTtsPlaybackWatch, NumberingOverAllEventsAndOverUtterances)
{
    struct Case {
        const char* name;
        std::vector<sp::SystemTTSPlaybackEvent> events;
        // How many events pass before the first refusal. In the first case the events run 1, 2, 3
        // and the utterances 1, 2 around the boundary, so all 3 pass. In "utterance gap" the
        // events run 1, 2 but the utterances jump from 1 to 3, so only 1 does. Numbering starts at
        // 1, so a first event numbered 2 gives 0.
        std::size_t acceptedCount;
    } cases[] = {
        {"a boundary does not advance the utterance numbering", {utterance(1, 1), boundary(2), utterance(3, 2)}, 3},
        {"utterance gap", {utterance(1, 1), utterance(2, 3)}, 1},
        {"event gap", {utterance(1, 1), boundary(3)}, 1},
        {"unspecified status", {utterance(1, 1, sp::SYSTEM_TTS_UTTERANCE_STATUS_UNSPECIFIED)}, 0},
        {"unspecified reason", {boundary(1, sp::SYSTEM_TTS_PLAYBACK_BOUNDARY_REASON_UNSPECIFIED)}, 0},
        {"no payload", {boundary(1), noPayload(2)}, 1},
        {"nothing after a break", {boundary(2), boundary(1)}, 0},
    };
    for (const auto& c : cases) {
        SystemTtsPlaybackWatch watch;
        std::size_t accepted = 0;
        for (const auto& e : c.events) {
            // The count ends at the first refusal; later events of the case are not offered.
            if (!watch.accept(e)) {
                break;
            }
            ++accepted;
        }
        EXPECT_EQ(accepted, c.acceptedCount) << c.name;
    }
}

} // namespace
} // namespace tolvane
