#pragma once

// The live session of the recording tests: session "live-1", generation "gen-1", meeting
// "meeting-1", at a revision and a state.

#include "brivanta/facade/meeting/meeting_live.pb.h"

#include <cstdint>

namespace tolvane::test {

inline brivanta::facade::meeting::MeetingLiveSessionSnapshot liveSnapshot(std::uint64_t revision,
    brivanta::facade::meeting::MeetingLiveSessionState state)
{
    brivanta::facade::meeting::MeetingLiveSessionSnapshot s;
    s.set_session_id("live-1");
    s.set_session_generation("gen-1");
    s.set_meeting_id("meeting-1");
    s.set_revision(revision);
    s.set_state(state);
    return s;
}

inline brivanta::facade::meeting::MeetingLiveSessionResponse liveResponse(std::uint64_t revision,
    brivanta::facade::meeting::MeetingLiveSessionState state)
{
    brivanta::facade::meeting::MeetingLiveSessionResponse response;
    *response.mutable_session() = liveSnapshot(revision, state);
    return response;
}

}  // namespace tolvane::test
