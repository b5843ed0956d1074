/*
 * Maps a post-processing snapshot to the texts, the percentage and the buttons shown for it. The
 * functions keep no state between calls, so the panel can call them again on each refresh. An
 * error code takes over the detail line, replacing stage and chunk count. Enum values without a
 * case of their own fall to a general text or, for the actions, to no buttons, so a newly added
 * value needs its own case to be told apart.
 */
#include "features/meeting/presentation/postprocess/postprocess_progress.h"

#include "core/i18n/tr.h"

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace mt = brivanta::facade::meeting;

double postprocessClampedRatio(double overallRatio)
{
    // Caught first because std::clamp would hand NaN back, as every comparison with it is false,
    // and rounding it to a whole number has no defined result. Infinities need no check: they
    // clamp to 0 or 1.
    if (std::isnan(overallRatio))
        return 0.0;
    return std::clamp(overallRatio, 0.0, 1.0);
}

int postprocessPercent(double overallRatio)
{
    // Rounds to the nearest whole, so 0.996 already gives 100; a result of 100 does not prove that
    // the work is complete. A ratio of 1.7 is clamped and gives 100 as well.
    return static_cast<int>(std::lround(postprocessClampedRatio(overallRatio) * 100.0));
}

QString postprocessStatusLabel(mt::MeetingPostprocessState state)
{
    switch (state) {
    case mt::MEETING_POSTPROCESS_STATE_PAUSED:
        return tr(QStringLiteral("meeting.postprocess.paused"), QStringLiteral("Qwen 精修已暂停"));
    case mt::MEETING_POSTPROCESS_STATE_COMPLETED:
        return tr(QStringLiteral("meeting.postprocess.completed"), QStringLiteral("Qwen 精修完成"));
    case mt::MEETING_POSTPROCESS_STATE_FAILED:
        return tr(QStringLiteral("meeting.postprocess.failed"), QStringLiteral("Qwen 精修失败"));
    // Waiting has no text of its own and reads as running.
    default:
        return tr(QStringLiteral("meeting.postprocess.running"), QStringLiteral("Qwen 正在精修会议文字"));
    }
}

QString postprocessStageLabel(mt::MeetingPostprocessStage stage)
{
    switch (stage) {
    case mt::MEETING_POSTPROCESS_STAGE_PREPARING:
        return tr(QStringLiteral("meeting.postprocess.preparing"), QStringLiteral("准备音频"));
    case mt::MEETING_POSTPROCESS_STAGE_QWEN_ASR:
        return tr(QStringLiteral("meeting.postprocess.qwen"), QStringLiteral("高精度识别"));
    case mt::MEETING_POSTPROCESS_STAGE_ALIGNING:
        return tr(QStringLiteral("meeting.postprocess.aligning"), QStringLiteral("对齐时间轴"));
    case mt::MEETING_POSTPROCESS_STAGE_LLM_CORRECTION:
        return tr(QStringLiteral("meeting.postprocess.llm_correction"), QStringLiteral("LLM 局部校正"));
    case mt::MEETING_POSTPROCESS_STAGE_RETRANSLATING:
        return tr(QStringLiteral("meeting.postprocess.translating"), QStringLiteral("更新译文"));
    case mt::MEETING_POSTPROCESS_STAGE_PERSISTING:
        return tr(QStringLiteral("meeting.postprocess.persisting"), QStringLiteral("保存结果"));
    default:
        return tr(QStringLiteral("meeting.postprocess.processing"), QStringLiteral("处理中"));
    }
}

QString postprocessDetailLabel(const mt::MeetingPostprocessSnapshot& snapshot)
{
    const std::string& code = snapshot.error_code();
    // Without an error the line is the stage and the chunk counts as received: 3 of 12 chunks ends
    // in "3/12", and a total of zero is shown as it is, since nothing is divided.
    if (code.empty()) {
        const auto& progress = snapshot.progress();
        return postprocessStageLabel(progress.stage()) + QStringLiteral(" · ") + QString::number(progress.completed_chunks())
            + QStringLiteral("/") + QString::number(progress.total_chunks());
    }
    // Codes are compared exactly, case included. One that matches none of these gets the generic
    // text at the end, so the raw code does not reach the user.
    if (code == "qwen_asr_failed")
        return tr(QStringLiteral("meeting.postprocess.error_qwen"), QStringLiteral("高精度识别失败，可恢复或重新开始"));
    if (code == "llm_correction_failed")
        return tr(QStringLiteral("meeting.postprocess.error_llm"), QStringLiteral("文字校正失败，可恢复或关闭校正后重启"));
    if (code == "recording_invalid")
        return tr(QStringLiteral("meeting.postprocess.error_recording"), QStringLiteral("录音文件不可读取或尚未完整恢复"));
    if (code == "process_interrupted")
        return tr(QStringLiteral("meeting.postprocess.error_interrupted"), QStringLiteral("进程曾中断，可从当前进度继续"));
    return tr(QStringLiteral("meeting.postprocess.error_generic"), QStringLiteral("精修暂时失败，可恢复或重新开始"));
}

// The panel adds its buttons in the order of this list, so reordering an entry moves its button.
std::vector<PostprocessAction> postprocessActions(mt::MeetingPostprocessState state)
{
    const PostprocessAction pause{mt::MEETING_POSTPROCESS_CONTROL_TYPE_PAUSE, QStringLiteral("pause"), QStringLiteral("暂停精修")};
    const PostprocessAction resume{mt::MEETING_POSTPROCESS_CONTROL_TYPE_RESUME, QStringLiteral("play_arrow"), QStringLiteral("继续精修")};
    const PostprocessAction restart{mt::MEETING_POSTPROCESS_CONTROL_TYPE_RESTART, QStringLiteral("restart_alt"), QStringLiteral("重新开始")};
    const PostprocessAction cancel{mt::MEETING_POSTPROCESS_CONTROL_TYPE_CANCEL, QStringLiteral("cancel"),
        tr(QStringLiteral("meeting.postprocess.cancel"), QStringLiteral("取消精修"))};
    // Pause goes with waiting or running and resume with paused, so the two are not offered
    // together.
    switch (state) {
    case mt::MEETING_POSTPROCESS_STATE_WAITING:
    case mt::MEETING_POSTPROCESS_STATE_RUNNING:
        return {pause, cancel};
    case mt::MEETING_POSTPROCESS_STATE_PAUSED:
        return {resume, restart, cancel};
    case mt::MEETING_POSTPROCESS_STATE_FAILED:
    case mt::MEETING_POSTPROCESS_STATE_CANCELLED:
        return {restart};
    // A completed run lands here and leaves the button row empty.
    default:
        return {};
    }
}

} // namespace tolvane
