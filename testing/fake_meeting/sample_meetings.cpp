/*
 * Fills an in-memory store with sample meetings and wires handlers onto the fake services so that
 * they answer from it. The record handlers share the store and each holds its mutex for the whole
 * call, so an edit shows in the next read. Unknown items are reported in the reply's error field,
 * with an OK status. Post-processing keeps its own map and mutex: a start scripts the whole run
 * for the watch and records its result for later queries. Summary and export do not read the
 * store.
 */
#include "testing/fake_meeting/sample_meetings.h"

#include <algorithm>
#include <atomic>
#include <ctime>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace tolvane::test {

namespace {

// The pointers refer to string literals, so copies of this struct need no ownership.
struct SampleSpeaker {
    const char* id;
    const char* name;
    const char* color;
};

const SampleSpeaker kSpeakers[] = {
    {"spk-1", "林晓", "#3B82F6"},
    {"spk-2", "周明", "#10B981"},
    {"spk-3", "陈颖", "#F59E0B"},
};

const char* const kLines[] = {
    "大家好，我们开始本周的产品例会。",
    "先同步一下上周的进度，录音转写模块已经完成联调。",
    "离线翻译的准确率还需要再评估一下。",
    "我建议下周安排一次用户访谈，收集更多反馈。",
    "好的，访谈提纲我周三之前发给大家。",
    "另外，发布计划需要推迟到月底吗？",
    "如果测试顺利，我们仍然按原计划在二十号发布。",
    "那就这么定了，散会前再确认一下待办事项。",
};

} // namespace

// Declared outside the unnamed namespace because the header forward-declares it; inside, it would
// be a different type. The methods do not lock: the constructor runs before the store is shared,
// and the handlers hold the mutex around their use of it.
class SampleMeetingStore {
public:
    SampleMeetingStore()
    {
        const std::int64_t now = std::time(nullptr);
        // Added newest first, since the list is answered in this order and new meetings are put at
        // the front.
        addMeeting("meeting-1", "产品周会", mt::MEETING_STATUS_FINALIZED, now - 3600 * 2, 8, 3);
        addMeeting("meeting-2", "客户需求访谈", mt::MEETING_STATUS_COMPLETED, now - 86400, 6, 2);
        addMeeting("meeting-3", "技术评审", mt::MEETING_STATUS_CREATED, now - 86400 * 4, 0, 0);
    }

    // Builds the meeting, its transcript and its speakers from the sample tables. With lines above
    // zero, speakers must be from 1 to 3: it is the divisor for the turn and an upper bound for
    // kSpeakers. With zero lines the loop does not run, so zero speakers is fine.
    void addMeeting(const std::string& id, const std::string& title, mt::MeetingStatus status, std::int64_t createdAt,
        int lines, int speakers)
    {
        mt::Meeting meeting;
        meeting.set_meeting_id(id);
        meeting.set_title(title);
        meeting.set_status(status);
        meeting.set_language_code("auto");
        meeting.mutable_created_at()->set_seconds(createdAt);
        std::vector<mt::Utterance> utterances;
        std::int64_t at = 0;
        for (int i = 0; i < lines; ++i) {
            const SampleSpeaker& speaker = kSpeakers[i % speakers];
            mt::Utterance u;
            u.set_utterance_id(id + "-u" + std::to_string(i + 1));
            u.set_meeting_id(id);
            u.set_sequence(i + 1);
            u.set_speaker_id(speaker.id);
            u.set_speaker_name(speaker.name);
            u.set_speaker_color(speaker.color);
            u.set_text(kLines[i % std::size(kLines)]);
            u.set_start_time_ms(at);
            // Lines last 4000, 5500 and 7000 ms in rotation, each starting where the one before
            // ended. Eight lines therefore end at 42500 ms and six at 33000 ms, which becomes the
            // meeting's duration.
            at += 4000 + 1500 * (i % 3);
            u.set_end_time_ms(at);
            u.set_confidence(0.92f);
            u.set_transcript_origin(mt::TRANSCRIPT_ORIGIN_QWEN_REFINED);
            utterances.push_back(u);
        }
        meeting.set_duration_ms(at);
        meeting.set_total_utterances(lines);
        std::vector<mt::Speaker> list;
        for (int s = 0; s < speakers; ++s) {
            mt::Speaker speaker;
            speaker.set_speaker_id(kSpeakers[s].id);
            speaker.set_display_name(kSpeakers[s].name);
            speaker.set_color(kSpeakers[s].color);
            list.push_back(speaker);
        }
        order.push_back(id);
        meetings[id] = meeting;
        transcripts[id] = utterances;
        speakerLists[id] = list;
        // Needs the transcript and the speaker list stored above, as it reads both by id.
        recount(id);
    }

    // Rebuilds each speaker's count and speaking time from the transcript, so it must run again
    // whenever lines change speaker. In the first sample meeting "spk-1" has 3 lines of 4000 ms
    // and gets 12000 ms. The caller must hold the mutex once the store is shared.
    void recount(const std::string& id)
    {
        for (auto& speaker : speakerLists[id]) {
            int count = 0;
            std::int64_t total = 0;
            for (const auto& u : transcripts[id]) {
                if (u.speaker_id() == speaker.speaker_id()) {
                    ++count;
                    total += u.end_time_ms() - u.start_time_ms();
                }
            }
            speaker.set_utterance_count(count);
            speaker.set_total_speaking_duration_ms(total);
        }
    }

    std::mutex mutex;
    // Holds the ids in the order they are listed, which the id-sorted maps cannot give. An id here
    // must also be in meetings, because the list handler looks each one up with the subscript.
    std::vector<std::string> order;
    std::map<std::string, mt::Meeting> meetings;
    std::map<std::string, std::vector<mt::Utterance>> transcripts;
    std::map<std::string, std::vector<mt::Speaker>> speakerLists;
    // The first number after the three samples. It only grows, so the id of a deleted meeting is
    // not given out again.
    int nextId = 4;
};

namespace {

void notFound(brivanta::client::common::Error* error)
{
    error->set_code(brivanta::client::common::ERROR_CODE_NOT_FOUND);
    error->set_message("meeting not found");
}

} // namespace

SampleMeetings::SampleMeetings() : store_(std::make_shared<SampleMeetingStore>())
{
    // The handlers capture this shared pointer, so the store lives as long as any of them.
    auto store = store_;
    records.listMeetings.answerWith([store](const mt::ListMeetingsRequest&, mt::ListMeetingsResponse* reply) {
        std::lock_guard lock(store->mutex);
        for (const auto& id : store->order)
            *reply->add_meetings() = store->meetings[id];
        reply->set_total_count(static_cast<int>(store->order.size()));
        return grpc::Status::OK;
    });
    records.createMeeting.answerWith([store](const mt::CreateMeetingRequest& request, mt::CreateMeetingResponse* reply) {
        std::lock_guard lock(store->mutex);
        const std::string id = "meeting-" + std::to_string(store->nextId++);
        mt::Meeting meeting;
        meeting.set_meeting_id(id);
        meeting.set_title(request.title());
        meeting.set_description(request.description());
        meeting.set_status(mt::MEETING_STATUS_CREATED);
        meeting.set_language_code(request.language_code());
        meeting.mutable_created_at()->set_seconds(std::time(nullptr));
        // Put at the front to keep the list newest first. No transcript or speaker list is made
        // here; the handlers that use the subscript create an empty one on first use.
        store->order.insert(store->order.begin(), id);
        store->meetings[id] = meeting;
        *reply->mutable_meeting() = meeting;
        return grpc::Status::OK;
    });
    records.deleteMeeting.answerWith([store](const mt::DeleteMeetingRequest& request, mt::DeleteMeetingResponse*) {
        std::lock_guard lock(store->mutex);
        // Both erases do nothing for an unknown id, so deleting twice also answers OK.
        std::erase(store->order, request.meeting_id());
        store->meetings.erase(request.meeting_id());
        return grpc::Status::OK;
    });
    records.getUtterances.answerWith([store](const mt::GetUtterancesRequest& request, mt::GetUtterancesResponse* reply) {
        std::lock_guard lock(store->mutex);
        // Checks the meetings and not the transcripts, so a newly created meeting answers with an
        // empty list while an unknown one gets the error.
        if (!store->meetings.contains(request.meeting_id())) {
            notFound(reply->mutable_error());
            return grpc::Status::OK;
        }
        for (const auto& u : store->transcripts[request.meeting_id()])
            *reply->add_utterances() = u;
        reply->set_total_count(reply->utterances_size());
        return grpc::Status::OK;
    });
    records.updateUtterance.answerWith([store](const mt::UpdateUtteranceRequest& request, mt::UpdateUtteranceResponse* reply) {
        std::lock_guard lock(store->mutex);
        // For an unknown meeting the subscript yields an empty transcript, so the loop finds
        // nothing and the call ends in the not-found error below.
        for (auto& u : store->transcripts[request.meeting_id()]) {
            if (u.utterance_id() == request.utterance_id()) {
                u.set_text(request.text());
                u.set_is_edited(true);
                // An edited line no longer counts as transcribed text, so its origin changes
                // together with the edited flag.
                u.set_transcript_origin(mt::TRANSCRIPT_ORIGIN_USER_EDITED);
                *reply->mutable_utterance() = u;
                return grpc::Status::OK;
            }
        }
        notFound(reply->mutable_error());
        return grpc::Status::OK;
    });
    records.listSpeakers.answerWith([store](const mt::ListSpeakersRequest& request, mt::ListSpeakersResponse* reply) {
        std::lock_guard lock(store->mutex);
        for (const auto& s : store->speakerLists[request.meeting_id()])
            *reply->add_speakers() = s;
        return grpc::Status::OK;
    });
    records.updateSpeaker.answerWith([store](const mt::UpdateSpeakerRequest& request, mt::UpdateSpeakerResponse* reply) {
        std::lock_guard lock(store->mutex);
        for (auto& s : store->speakerLists[request.meeting_id()]) {
            if (s.speaker_id() == request.speaker_id()) {
                s.set_display_name(request.display_name());
                // Each utterance carries its own copy of the speaker's name, so a rename has to be
                // written into the transcript as well.
                for (auto& u : store->transcripts[request.meeting_id()]) {
                    if (u.speaker_id() == s.speaker_id())
                        u.set_speaker_name(request.display_name());
                }
                *reply->mutable_speaker() = s;
                return grpc::Status::OK;
            }
        }
        notFound(reply->mutable_error());
        return grpc::Status::OK;
    });
    // Moves the source speaker's lines to the target and drops the source. Merging "spk-3" into
    // "spk-1" in the first sample meeting moves 2 lines of 7000 ms, leaving "spk-1" with 5 lines
    // and 26000 ms. Only the target must exist: a source without lines gives a count of 0.
    records.mergeSpeakers.answerWith([store](const mt::MergeSpeakersRequest& request, mt::MergeSpeakersResponse* reply) {
        std::lock_guard lock(store->mutex);
        auto& speakers = store->speakerLists[request.meeting_id()];
        const auto target = std::find_if(speakers.begin(), speakers.end(),
            [&](const mt::Speaker& s) { return s.speaker_id() == request.target_speaker_id(); });
        if (target == speakers.end()) {
            notFound(reply->mutable_error());
            return grpc::Status::OK;
        }
        // A copy, so it does not depend on the list, whose elements shift in the erase below.
        const mt::Speaker into = *target;
        int moved = 0;
        for (auto& u : store->transcripts[request.meeting_id()]) {
            if (u.speaker_id() == request.source_speaker_id()) {
                u.set_speaker_id(into.speaker_id());
                u.set_speaker_name(into.display_name());
                u.set_speaker_color(into.color());
                ++moved;
            }
        }
        std::erase_if(speakers, [&](const mt::Speaker& s) { return s.speaker_id() == request.source_speaker_id(); });
        // Only after the lines have moved, because the totals are taken from the speaker ids in
        // the transcript.
        store->recount(request.meeting_id());
        reply->set_affected_utterances(moved);
        return grpc::Status::OK;
    });
    records.registerSpeaker.answerWith([store](const mt::RegisterSpeakerRequest& request, mt::RegisterSpeakerResponse* reply) {
        std::lock_guard lock(store->mutex);
        // The reference stays valid under the lock; a meeting without speakers gets an empty list
        // here, so its first registered speaker is "spk-r1".
        auto& speakers = store->speakerLists[request.meeting_id()];
        mt::Speaker speaker;
        speaker.set_speaker_id("spk-r" + std::to_string(speakers.size() + 1));
        speaker.set_display_name(request.registration().name());
        speaker.set_color("#8B5CF6");
        speaker.set_is_registered(true);
        speakers.push_back(speaker);
        *reply->mutable_speaker() = speaker;
        return grpc::Status::OK;
    });

    mt::GetMeetingCapabilitiesResponse capabilities;
    capabilities.set_available(true);
    capabilities.set_supports_diarization(true);
    capabilities.set_supports_speaker_registration(true);
    capabilities.set_supports_summary_generation(true);
    capabilities.set_max_speaker_count(8);
    // These capabilities are fixed and do not depend on the meetings in the store.
    summaries.capabilities.setFallback(UnaryReply<mt::GetMeetingCapabilitiesResponse>::success(capabilities));

    // The pieces are text deltas: the client joins them in order to get the whole summary, so line
    // breaks are part of the pieces. The closing event has no text and only marks the end.
    StreamScript<mt::GenerateSummaryEvent> summary;
    for (const char* piece : {"## 会议纪要\n\n", "- 录音转写模块已完成联调。\n", "- 下周安排一次用户访谈。\n",
             "- 若测试顺利，按原计划在二十号发布。\n\n", "**待办**：周三前发出访谈提纲。"}) {
        mt::GenerateSummaryEvent event;
        event.set_text_delta(piece);
        summary.message(event);
    }
    mt::GenerateSummaryEvent last;
    last.set_is_last(true);
    summary.message(last);
    summaries.generateSummary.setFallback(summary);

    // Post-processing after a stop: each start is a new operation that the watch runs through
    // to the end (the refined transcript is the same sample).
    auto operations = std::make_shared<std::map<std::string, mt::MeetingPostprocessSnapshot>>();
    auto operationMutex = std::make_shared<std::mutex>();
    // Captures this to reach postprocess.watch, so the object must stay where it is while the
    // handler can be called.
    postprocess.start.answerWith([this, operations, operationMutex](const mt::StartMeetingPostprocessRequest& request,
                                     mt::MeetingPostprocessResponse* reply) {
        // Static, so the numbers are shared by every SampleMeetings in the process and operation
        // ids do not repeat between instances.
        static std::atomic<int> counter{0};
        const int number = ++counter;
        mt::MeetingPostprocessSnapshot snapshot;
        snapshot.set_operation_id("demo-postprocess-" + std::to_string(number));
        snapshot.set_meeting_id(request.meeting_id());
        snapshot.set_operation_generation("g" + std::to_string(number));
        snapshot.set_revision(1);
        snapshot.set_state(mt::MEETING_POSTPROCESS_STATE_WAITING);
        snapshot.set_translation_requested(request.has_translation_plan());
        *reply->mutable_operation() = snapshot;
        StreamScript<mt::MeetingPostprocessEvent> run;
        // The reply above is revision 1, WAITING; the watch then gets revision 2 at 0.35 and 3 at
        // 0.8, both RUNNING, and 4 at 1.0, COMPLETED. Revisions rise, so the steps can be put in
        // order.
        for (const auto& [revision, ratio] : {std::pair(2, 0.35f), std::pair(3, 0.8f), std::pair(4, 1.0f)}) {
            mt::MeetingPostprocessEvent event;
            mt::MeetingPostprocessSnapshot* step = event.mutable_operation();
            *step = snapshot;
            step->set_revision(static_cast<std::uint64_t>(revision));
            step->set_state(ratio < 1.0f ? mt::MEETING_POSTPROCESS_STATE_RUNNING : mt::MEETING_POSTPROCESS_STATE_COMPLETED);
            step->mutable_progress()->set_overall_ratio(ratio);
            run.message(event);
            std::lock_guard lock(*operationMutex);
            (*operations)[request.meeting_id()] = *step;
        }
        // Pushed only when the script is complete, so the watch gets the run as a whole.
        postprocess.watch.push(run);
        return grpc::Status::OK;
    });
    postprocess.get.answerWith([operations, operationMutex](const mt::GetMeetingPostprocessRequest& request,
                                   mt::MeetingPostprocessResponse* reply) {
        std::lock_guard lock(*operationMutex);
        // Without an earlier start for this meeting the reply stays empty, still with an OK
        // status.
        if (const auto found = operations->find(request.meeting_id()); found != operations->end())
            *reply->mutable_operation() = found->second;
        return grpc::Status::OK;
    });

    // Only builds the path and writes no file: export directory "/tmp/out" and "meeting-1" as
    // Markdown give "/tmp/out/meeting-1.md".
    summaries.exportMeeting.answerWith([](const mt::ExportMeetingRequest& request, mt::ExportMeetingResponse* reply) {
        static const std::map<int, std::string> extensions = {{mt::MEETING_EXPORT_FORMAT_TXT, "txt"},
            {mt::MEETING_EXPORT_FORMAT_MARKDOWN, "md"}, {mt::MEETING_EXPORT_FORMAT_SRT, "srt"},
            {mt::MEETING_EXPORT_FORMAT_JSON, "json"}, {mt::MEETING_EXPORT_FORMAT_XLSX, "xlsx"}};
        const auto found = extensions.find(request.format());
        // A format that is not in the table falls back to "txt".
        const std::string extension = found == extensions.end() ? "txt" : found->second;
        reply->add_exported_files(request.export_dir() + "/" + request.meeting_id() + "." + extension);
        return grpc::Status::OK;
    });
}

SampleMeetings::~SampleMeetings() = default;

} // namespace tolvane::test
