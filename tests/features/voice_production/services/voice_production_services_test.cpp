/*
 * Runs the project, editor and synthesis services against a fake agent and looks at both
 * directions: which fields a call puts into its request, and how a reply is read or turned into an
 * exception. A test queues replies on the agent first, then waits for the service's coroutine,
 * then reads the recorded request. Much of it is about protobuf presence, where a field that was
 * not sent differs from one sent with its zero value. Deadlines are read from the calls the fake
 * server recorded.
 */
#include "features/voice_production/data/services/voice_production_editor_service.h"
#include "features/voice_production/data/services/voice_production_project_service.h"
#include "features/voice_production/data/services/voice_production_synthesis_service.h"

#include "core/services/common_public_failure.h"
#include "core/utils/app_errors.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_voice_production/fake_voice_production_agent.h"

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <exception>

namespace tolvane::voice_production {
namespace {

using tolvane::testing::waitForTask;
using test::UnaryReply;
namespace bc = brivanta::client::common;
namespace sp = brivanta::facade::speech;
namespace vp = brivanta::facade::voice_production;

// Runs the task to its end and returns the exception it threw, or null when it finished normally.
// The task's result is dropped, so one helper serves tasks of every result type.
template <class T>
std::exception_ptr failureOf(QCoro::Task<T> task)
{
    try {
        waitForTask(std::move(task));
    } catch (...) {
        // The exception pointer keeps the exception object alive after this handler ends, so
        // callers can rethrow it as often as they like.
        return std::current_exception();
    }
    return nullptr;
}

// Tests the type of a captured failure by rethrowing it. Types derived from E match too, while
// null and any other exception give false.
template <class E>
bool is(std::exception_ptr failure)
{
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const E&) {
        return true;
    } catch (...) {
    }
    return false;
}

class VoiceProductionServices : public ::testing::Test {
protected:
    // The last call to `method` carried a deadline of about `seconds`.
    void expectDeadline(const std::string& method, int seconds) const
    {
        // The newest call is the one checked, so this has to run before the test calls the same
        // method again.
        const auto calls = agent.server.callsTo(method);
        ASSERT_FALSE(calls.empty()) << method;
        ASSERT_TRUE(calls.back().deadline) << method;
        // The recorded deadline is an absolute time. Subtracting the current time gives the
        // seconds that are left.
        const double left = std::chrono::duration<double>(*calls.back().deadline - std::chrono::system_clock::now()).count();
        // The limits leave room for the time between the call and this check and for clock
        // conversion. 30 s accepts 26 to 31.3 s left, 600 s accepts 539 to 607 s.
        EXPECT_GT(left, seconds * 0.9 - 1) << method;
        EXPECT_LT(left, seconds * 1.01 + 1) << method;
    }

    // The services are built from agent.channels, so the agent must be declared before them. It is
    // then also destroyed after them.
    test::FakeVoiceProductionAgent agent;
    VoiceProductionProjectService projects{agent.channels};
    VoiceProductionEditorService editor{agent.channels};
    VoiceProductionSynthesisService synthesis{agent.channels};
};

TEST_F(VoiceProductionServices, AReplyFailsOnAMessageOrACodeAboveSuccess)
{
    // All replies here arrive with a good transport status; what decides is the error record
    // inside. A text in it is a failure even beside the success code, and so is any code other
    // than unspecified and success, including one the enum does not know.
    const struct {
        const char* name;
        std::optional<int> code;
        const char* message;
        bool fails;
    } cases[] = {
        {"no error record", std::nullopt, "", false},
        {"success without message", bc::ERROR_CODE_SUCCESS, "", false},
        {"unspecified without message", bc::ERROR_CODE_UNSPECIFIED, "", false},
        {"success with a message", bc::ERROR_CODE_SUCCESS, "bad", true},
        {"a message alone", bc::ERROR_CODE_UNSPECIFIED, "bad", true},
        {"invalid request", bc::ERROR_CODE_INVALID_REQUEST, "", true},
        {"a code this client does not know", 4242, "", true},
    };
    for (const auto& c : cases) {
        vp::GetProjectResponse reply;
        reply.mutable_project()->set_project_id("p1");
        // mutable_error() creates the record just by being called, so the row without a code must
        // not reach it.
        if (c.code) {
            reply.mutable_error()->set_code(static_cast<bc::ErrorCode>(*c.code));
            reply.mutable_error()->set_message(c.message);
        }
        agent.projects.GetProjectReplies.push(UnaryReply<vp::GetProjectResponse>::success(reply));
        EXPECT_EQ(is<CommonPublicFailure>(failureOf(projects.getProject(QStringLiteral("p1")))), c.fails) << c.name;
    }
    expectDeadline("/brivanta.facade.voice_production.VoiceProductionProjectService/GetProject", 30);
}

TEST_F(VoiceProductionServices, WithoutAChannelNothingIsSentAndTheCatalogueIsEmpty)
{
    // The services already exist at this point. The test therefore also shows that they look up
    // the channel on each call instead of keeping the one they were built with.
    agent.channels.channel.reset();
    const auto failure = failureOf(projects.listProjects());
    ASSERT_TRUE(is<StateError>(failure));
    try {
        std::rethrow_exception(failure);
    } catch (const StateError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("gRPC service unavailable"));
    }
    EXPECT_TRUE(is<StateError>(failureOf(editor.getChapterLines(QStringLiteral("c")))));
    // The catalogue calls treat a missing channel as "nothing on offer" and return default values,
    // unlike the project and editor calls above, which throw.
    EXPECT_EQ(waitForTask(synthesis.getTTSCapabilities()), TTSCapabilities{});
    EXPECT_TRUE(waitForTask(synthesis.getTTSModels()).empty());
    EXPECT_TRUE(agent.tts.GetTTSCapabilitiesRequests.all().empty());
    EXPECT_TRUE(agent.projects.ListProjectsRequests.all().empty());
}

TEST_F(VoiceProductionServices, ProjectRequestsCarryOnlyWhatTheAppFills)
{
    // The fallback answers both creations below, so no reply has to be queued for each of them.
    agent.projects.CreateProjectReplies.setFallback(UnaryReply<vp::CreateProjectResponse>::success({}));
    // A default request leaves the name and output folder absent instead of sending empty texts,
    // and names "local" as splitter.
    waitForTask(projects.createProject({}));
    auto byHand = *agent.projects.CreateProjectRequests.last();
    EXPECT_TRUE(byHand.file_path().empty());
    EXPECT_FALSE(byHand.auto_split());
    EXPECT_FALSE(byHand.has_project_name());
    EXPECT_FALSE(byHand.has_output_dir());
    EXPECT_EQ(byHand.split_options().splitter_type(), "local");
    EXPECT_TRUE(byHand.split_options().llm_provider_id().empty());
    const auto& defaults = byHand.default_tts_config();
    EXPECT_EQ(defaults.format(), sp::SPEECH_AUDIO_FORMAT_WAV);
    EXPECT_FLOAT_EQ(defaults.speed(), 1.0F);
    EXPECT_FLOAT_EQ(defaults.volume(), 1.0F);
    // Pitch is sent explicitly even at its default, while the sample rate stays at the protobuf
    // zero.
    EXPECT_TRUE(defaults.has_pitch());
    EXPECT_EQ(defaults.sample_rate_hz(), 0);

    waitForTask(projects.createProject({QStringLiteral("/n/book.txt"), true, QStringLiteral("书"),
        QStringLiteral("/out"), QStringLiteral("llm"), QStringLiteral("prov")}));
    const auto fromFile = *agent.projects.CreateProjectRequests.last();
    EXPECT_EQ(fromFile.project_name(), "书");
    EXPECT_EQ(fromFile.output_dir(), "/out");
    EXPECT_EQ(fromFile.split_options().llm_provider_id(), "prov");

    agent.projects.UpdateProjectReplies.push(UnaryReply<vp::UpdateProjectResponse>::success({}));
    // Just the folder changes. The name and the speech defaults have to be absent, because a field
    // that is present would read as a new value for it.
    waitForTask(projects.updateProject(QStringLiteral("p"), QStringLiteral("/dir")));
    const auto update = *agent.projects.UpdateProjectRequests.last();
    EXPECT_FALSE(update.has_project_name());
    EXPECT_FALSE(update.has_default_tts_config());
    EXPECT_EQ(update.output_dir(), "/dir");

    agent.projects.ProcessAllChaptersReplies.setFallback(UnaryReply<vp::ProcessAllChaptersResponse>::success({}));
    // A limit of 0 means "no limit given" and is left out of the request. The second call uses 1
    // as the smallest limit that must be sent.
    waitForTask(projects.processAllChapters(QStringLiteral("p"), {}, 0, true, 0));
    auto none = *agent.projects.ProcessAllChaptersRequests.last();
    EXPECT_FALSE(none.has_max_chapters());
    EXPECT_FALSE(none.has_synth_batch_size());
    EXPECT_TRUE(none.pipeline_mode());
    waitForTask(projects.processAllChapters(QStringLiteral("p"), QStringLiteral("llm1"), 1, false, 10));
    auto some = *agent.projects.ProcessAllChaptersRequests.last();
    EXPECT_EQ(some.max_chapters(), 1);
    EXPECT_EQ(some.synth_batch_size(), 10);
    EXPECT_EQ(some.llm_provider_id(), "llm1");

    vp::ListProjectsResponse page;
    // Status 6 is ready for a project, and the total of 51 beside one listed project shows that it
    // is taken from the reply, not from the length of the list.
    page.add_projects()->set_status(static_cast<vp::ProjectStatus>(6));
    page.set_total_count(51);
    agent.projects.ListProjectsReplies.push(UnaryReply<vp::ListProjectsResponse>::success(page));
    const auto listed = waitForTask(projects.listProjects());
    EXPECT_EQ(listed.total, 51);
    ASSERT_EQ(listed.projects.size(), 1u);
    EXPECT_EQ(listed.projects[0].status, ProjectStatus::ready);
    // Without arguments the first page is asked for: 50 entries and an empty page token.
    EXPECT_EQ(agent.projects.ListProjectsRequests.last()->page_size(), 50);
    EXPECT_TRUE(agent.projects.ListProjectsRequests.last()->page_token().empty());
}

TEST_F(VoiceProductionServices, LineUpdateSendsOnlyTheGivenPartsOfTheOverride)
{
    agent.editor.UpdateLineReplies.setFallback(UnaryReply<vp::UpdateLineResponse>::success({}));
    // Any speech field that is given creates the override message, even if its value is then held
    // back. Speed goes in only above 0, so -1.0 leaves an empty override with speed 0. Pitch goes
    // in whenever it is given, since 0 is a real pitch.
    const struct {
        const char* name;
        LineUpdate update;
        // The word override is special only after a member function's declarator, so it can name a
        // field here.
        bool override;
        bool pitch;
        float speed;
    } cases[] = {
        {"text only", {.lineId = "l", .text = QStringLiteral("新")}, false, false, 0},
        {"pitch 0 is sent", {.lineId = "l", .ttsPitch = 0.0}, true, true, 0},
        {"speed 0 gives an empty override", {.lineId = "l", .ttsSpeed = 0.0}, true, false, 0},
        {"a negative speed is not sent", {.lineId = "l", .ttsSpeed = -1.0}, true, false, 0},
        {"speed 1.1 as a float", {.lineId = "l", .ttsSpeed = 1.1}, true, false, 1.1F},
        {"all neutral", {.lineId = "l", .ttsVoiceId = "", .ttsLanguageCode = "", .ttsSpeed = 0.0, .ttsVolume = 0.0,
                            .ttsPitch = 0.0}, true, true, 0},
    };
    for (const auto& c : cases) {
        waitForTask(editor.updateLine(c.update));
        const auto sent = *agent.editor.UpdateLineRequests.last();
        EXPECT_EQ(sent.line_id(), "l") << c.name;
        EXPECT_TRUE(sent.project_id().empty()) << c.name;
        EXPECT_EQ(sent.has_tts_override(), c.override) << c.name;
        // Reading the override of a request that has none is allowed: protobuf returns a default
        // instance, with no pitch, speed 0 and an empty voice id.
        EXPECT_EQ(sent.tts_override().has_pitch(), c.pitch) << c.name;
        // Compares floats exactly. That works because the double 1.1 is narrowed to the same float
        // as the literal 1.1F.
        EXPECT_EQ(sent.tts_override().speed(), c.speed) << c.name;
        EXPECT_TRUE(sent.tts_override().voice_id().empty()) << c.name;
        EXPECT_EQ(sent.has_text(), c.update.text.has_value()) << c.name;
        EXPECT_FALSE(sent.has_emotion()) << c.name;
    }
    // The update takes the emotion as a plain number, so it can be out of range. 42 has no member
    // and is sent as neutral; 4 is sent as angry.
    waitForTask(editor.updateLine({.lineId = "l", .emotion = 42}));
    EXPECT_EQ(agent.editor.UpdateLineRequests.last()->emotion(), sp::SPEECH_EMOTION_NEUTRAL);
    waitForTask(editor.updateLine({.lineId = "l", .emotion = 4}));
    EXPECT_EQ(agent.editor.UpdateLineRequests.last()->emotion(), sp::SPEECH_EMOTION_ANGRY);
}

TEST_F(VoiceProductionServices, EditorRequestsKeepTheirOwnTagsAndPresence)
{
    agent.editor.UpsertRoleReplies.setFallback(UnaryReply<vp::UpsertRoleResponse>::success({}));
    // Optional role fields keep their presence. A pitch of 0.0 was given and has to be sent,
    // whereas speed, accent and language were not given and have to be absent.
    waitForTask(editor.upsertRole({.projectId = "p", .roleName = "甲", .voiceId = "v", .ttsPitch = 0.0,
        .defaultEmotion = SpeechEmotion::calm}));
    const auto upsert = *agent.editor.UpsertRoleRequests.last();
    EXPECT_TRUE(upsert.has_voice_id());
    EXPECT_TRUE(upsert.has_tts_pitch());
    EXPECT_FALSE(upsert.has_tts_speed());
    EXPECT_FALSE(upsert.has_accent());
    EXPECT_FALSE(upsert.has_language_code());
    EXPECT_EQ(upsert.default_emotion(), sp::SPEECH_EMOTION_CALM);
    // The default emotion goes on tag 11 of the upsert, 12 of a role.
    EXPECT_EQ(vp::UpsertRoleRequest::descriptor()->FindFieldByName("default_emotion")->number(), 11);
    EXPECT_EQ(vp::RoleInfo::descriptor()->FindFieldByName("default_emotion")->number(), 12);
    // The emotion also has different tags in the line requests: 4 when updating, 5 when inserting.
    // Reusing one message's numbers for another would put the value into the wrong field on the
    // wire.
    EXPECT_EQ(vp::UpdateLineRequest::descriptor()->FindFieldByName("emotion")->number(), 4);
    EXPECT_EQ(vp::InsertLineRequest::descriptor()->FindFieldByName("emotion")->number(), 5);

    agent.editor.AutoDetectRolesReplies.setFallback(UnaryReply<vp::AutoDetectRolesResponse>::success({}));
    // Detection covers either selected lines or a whole chapter. With line ids given the chapter
    // id stays empty, and with a chapter id given no line ids are sent.
    waitForTask(editor.autoDetectRoles({.projectId = "p", .providerId = "llm", .lineIds = {"a", "b"}}));
    auto selected = *agent.editor.AutoDetectRolesRequests.last();
    EXPECT_EQ(selected.line_ids_size(), 2);
    EXPECT_TRUE(selected.chapter_id().empty());
    waitForTask(editor.autoDetectRoles({.projectId = "p", .providerId = "llm", .chapterId = "c"}));
    auto chapter = *agent.editor.AutoDetectRolesRequests.last();
    EXPECT_EQ(chapter.line_ids_size(), 0);
    EXPECT_EQ(chapter.chapter_id(), "c");

    agent.editor.InsertLineReplies.push(UnaryReply<vp::InsertLineResponse>::success({}));
    // The role goes out as the fixed text "Narration", not as a translated label. A new line
    // carries the unspecified emotion, which is not the same as neutral.
    waitForTask(editor.insertLine(3, "c", "p", kNarrationRole, QStringLiteral("旁白")));
    const auto insert = *agent.editor.InsertLineRequests.last();
    EXPECT_EQ(insert.after_sequence(), 3);
    EXPECT_EQ(insert.role(), "Narration");
    EXPECT_EQ(insert.emotion(), sp::SPEECH_EMOTION_UNSPECIFIED);

    agent.editor.ImportChapterTextReplies.push(UnaryReply<vp::ImportChapterTextResponse>::success({}));
    waitForTask(editor.importChapterText("p", "c", QStringLiteral("一\n\n二"), kNarrationRole, "append"));
    // The caller passes no separator. The service adds the blank line between paragraphs, so the
    // text above is meant to split into 一 and 二.
    EXPECT_EQ(agent.editor.ImportChapterTextRequests.last()->paragraph_separator(), "\n\n");

    agent.editor.DeleteLineAudioReplies.push(UnaryReply<vp::DeleteLineAudioResponse>::success({}));
    waitForTask(editor.deleteLineAudio("l"));
    // Deleting a line's audio also asks for the file itself to be removed, though the caller
    // passes just the line id.
    EXPECT_TRUE(agent.editor.DeleteLineAudioRequests.last()->delete_file());
    EXPECT_TRUE(agent.editor.DeleteLineAudioRequests.last()->project_id().empty());

    vp::GetChapterLinesResponse lines;
    // The response owns the added line; the pointer is for filling it in and must not be deleted.
    auto* withOverride = lines.add_lines();
    withOverride->mutable_tts_override()->set_voice_id("v9");
    // 1.25 has an exact float form, so widening it to double on the way back gives exactly 1.25.
    withOverride->mutable_tts_override()->set_speed(1.25F);
    withOverride->set_emotion(static_cast<sp::SpeechEmotion>(99));
    lines.add_lines()->set_synth_status(vp::LINE_STATUS_COMPLETED);
    agent.editor.GetChapterLinesReplies.push(UnaryReply<vp::GetChapterLinesResponse>::success(lines));
    const auto page = waitForTask(editor.getChapterLines("c"));
    ASSERT_EQ(page.lines.size(), 2u);
    EXPECT_EQ(page.lines[0].ttsVoiceId, QStringLiteral("v9"));
    EXPECT_DOUBLE_EQ(page.lines[0].ttsSpeed, 1.25);
    EXPECT_EQ(page.lines[0].emotion, SpeechEmotion::neutral);   // a number without a member
    // A line without an override message has to read back with neutral values, or it would look as
    // if it had settings of its own.
    EXPECT_FALSE(page.lines[1].hasTtsOverride());
    EXPECT_EQ(page.lines[1].synthStatus, LineStatus::completed);
    // Lines are fetched with a page size of 500, against 50 for projects.
    EXPECT_EQ(agent.editor.GetChapterLinesRequests.last()->page_size(), 500);
    EXPECT_TRUE(agent.editor.GetChapterLinesRequests.last()->project_id().empty());
}

TEST_F(VoiceProductionServices, SynthesisExportAndCatalogue)
{
    agent.synthesis.SynthesizeAllReplies.setFallback(UnaryReply<vp::SynthesizeAllResponse>::success({}));
    // An empty model id is left out of the request instead of being sent as an empty text.
    waitForTask(synthesis.synthesizeAll("p", {}));
    EXPECT_FALSE(agent.synthesis.SynthesizeAllRequests.last()->has_tts_model_id());
    waitForTask(synthesis.synthesizeAll("p", "m1"));
    EXPECT_EQ(agent.synthesis.SynthesizeAllRequests.last()->tts_model_id(), "m1");
    expectDeadline("/brivanta.facade.voice_production.VoiceProductionSynthesisService/SynthesizeAll", 30);

    vp::ExportProjectResponse exported;
    exported.add_exported_files("/out/a.wav");
    exported.add_exported_files("/out/lines.xlsx");
    agent.synthesis.ExportProjectReplies.push(UnaryReply<vp::ExportProjectResponse>::success(exported));
    EXPECT_EQ(waitForTask(synthesis.exportProject("p", "/out")).size(), 2);
    const auto request = *agent.synthesis.ExportProjectRequests.last();
    // The caller gives just a project and a folder. The service itself asks for the spreadsheet
    // and the single audio files, not for a merged one.
    EXPECT_TRUE(request.include_excel() && request.include_audio());
    EXPECT_FALSE(request.include_merged_audio());
    EXPECT_EQ(request.excel_format(), vp::EXCEL_FORMAT_UNSPECIFIED);
    // Export gets 600 s, twenty times the deadline of the call that starts synthesis above.
    expectDeadline("/brivanta.facade.voice_production.VoiceProductionSynthesisService/ExportProject", 600);

    // The reply lists languages per voice and the service gathers them into one catalogue. The two
    // voices name four codes with zh-CN twice, which leaves three. They come out sorted by code:
    // en-US, ja-JP, zh-CN, not in the order met, where zh-CN would be second.
    sp::GetTTSCapabilitiesResponse caps;
    caps.set_available(true);
    auto* a = caps.add_voices();
    a->set_voice_id("a");
    a->add_supported_languages("en-US");
    a->add_supported_languages("zh-CN");
    auto* b = caps.add_voices();
    b->add_supported_languages("zh-CN");
    b->add_supported_languages("ja-JP");
    caps.add_models()->set_model_type(sp::TTS_MODEL_TYPE_VOICE_DESIGN);
    agent.tts.GetTTSCapabilitiesReplies.push(UnaryReply<sp::GetTTSCapabilitiesResponse>::success(caps));
    const auto read = waitForTask(synthesis.getTTSCapabilities());
    EXPECT_TRUE(read.available);
    ASSERT_EQ(read.languages.size(), 3u);
    EXPECT_EQ(read.languages[0], (TTSLanguageInfo{"en-US", "English"}));
    EXPECT_EQ(read.languages[1], (TTSLanguageInfo{"ja-JP", QStringLiteral("日本語")}));
    EXPECT_EQ(read.languages[2], (TTSLanguageInfo{"zh-CN", QStringLiteral("中文")}));
    // Each voice still keeps its own languages, in the order of the reply.
    EXPECT_EQ(read.voices[0].languages, (QStringList{"en-US", "zh-CN"}));
    ASSERT_EQ(read.models.size(), 1u);
    EXPECT_EQ(read.models[0].modelType, TTSModelType::voiceDesign);
}

} // namespace
} // namespace tolvane::voice_production
