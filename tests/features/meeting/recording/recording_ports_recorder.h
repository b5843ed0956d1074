/*
 * Builds a RecordingPorts whose callbacks work on the plain fields of one object, in place of the
 * app's own state. A value's setter and getter share one field, so a test can plant a state as
 * well as read it. The callbacks hold a bare pointer to the recorder, which must therefore stay
 * where it is and outlive the controller that uses them.
 */
#pragma once

// What the recording controller reports through its ports, kept for the test to read; the ports
// themselves write here.

#include "features/meeting/state/recording/recording_controller.h"

#include <optional>
#include <vector>

namespace tolvane::test {

struct RecordingPortsRecorder {
    RecordingPorts ports()
    {
        RecordingPorts p;
        // Read when the coroutine runs, so a test may change consented after the ports were handed
        // over.
        p.consentAccepted = [this]() -> QCoro::Task<bool> { co_return consented; };
        p.recordingLanguage = [](const QString&) { return QStringLiteral("zh-CN"); };
        p.setState = [this](RecordingState s) { state = s; };
        p.state = [this] { return state; };
        p.setMeetingId = [this](std::optional<QString> id) { meetingId = std::move(id); };
        p.meetingId = [this] { return meetingId; };
        p.setLastError = [this](std::optional<QString> error) { lastError = std::move(error); };
        p.setLiveSnapshot = [this](std::optional<mt::MeetingLiveSessionSnapshot> s) { published = std::move(s); };
        p.setElapsed = [this](std::int64_t ms) { elapsedMs = ms; };
        p.elapsed = [this] { return elapsedMs; };
        p.inputDeviceId = [] { return std::optional<QString>(); };
        p.outputDeviceId = [] { return std::optional<QString>(); };
        // Nothing is merged by utterance id: an interim text and its final version make two
        // entries.
        p.appendUtterance = [this](const UtteranceItem& item) { subtitles.push_back(item); };
        p.reloadAfterStop = [this] { ++reloads; };
        p.setPostprocess = [this](std::shared_ptr<const mt::MeetingPostprocessSnapshot> s) { postprocess = std::move(s); };
        p.postprocess = [this] { return postprocess; };
        p.llmCorrection = [this] { return llmCorrection; };
        p.reloadTranscript = [this] { ++transcriptReloads; };
        return p;
    }

    bool consented = true;
    RecordingState state = RecordingState::idle;
    std::optional<QString> meetingId;
    std::optional<QString> lastError;
    std::optional<mt::MeetingLiveSessionSnapshot> published;
    std::int64_t elapsedMs = 0;
    std::vector<UtteranceItem> subtitles;
    int reloads = 0;
    std::shared_ptr<const mt::MeetingPostprocessSnapshot> postprocess;
    // Set by the test and only read by the ports.
    bool llmCorrection = false;
    int transcriptReloads = 0;
};

}  // namespace tolvane::test
