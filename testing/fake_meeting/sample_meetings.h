#pragma once

// The demo node agent's meetings: three sample meetings with speakers and transcripts, held in
// memory and changed by edits, renames, merges, registrations, creates and deletes; a fixed
// summary streamed in pieces and an export that names the files it would write.

#include "testing/fake_meeting/fake_meeting_services.h"

#include <memory>

namespace tolvane::test {

class SampleMeetingStore;

class SampleMeetings {
public:
    SampleMeetings();
    ~SampleMeetings();

    FakeMeetingRecordService records;
    FakeMeetingSummaryService summaries;
    FakeMeetingLiveService live;
    FakeMeetingPostprocessService postprocess;

private:
    std::shared_ptr<SampleMeetingStore> store_;
};

} // namespace tolvane::test
