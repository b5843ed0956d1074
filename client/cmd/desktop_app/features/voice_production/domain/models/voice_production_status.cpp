/*
 * Converts numbers to project, chapter and line states, and states to texts. The enums start at 1,
 * so both helpers accept 1 to N and return a fallback or an empty string for the rest.
 */
#include "features/voice_production/domain/models/voice_production_status.h"

#include <array>

namespace tolvane::voice_production {

namespace {
template <class E, std::size_t N>
E fromValue(int n, E fallback)
{
    // With N = 9, the number 9 becomes ProjectStatus::failed, while 0 and 10 give the fallback.
    // The check comes before the cast, so no value without a member gets out.
    return n >= 1 && n <= static_cast<int>(N) ? static_cast<E>(n) : fallback;
}

template <std::size_t N>
QString pick(const std::array<const char*, N>& texts, int n)
{
    // Numbers start at 1 and the array at 0: a ready project is 6 and reads texts[5], "就绪".
    return n >= 1 && n <= static_cast<int>(N) ? QString::fromUtf8(texts[n - 1]) : QString();
}

// Each label array and its name array follow the enum's declaration order, so a new state needs an
// entry at the same position in both.
constexpr std::array<const char*, 9> kProjectLabels = {
    "已创建", "上传中", "拆分中", "拆分完成", "标注中", "就绪", "合成中", "已完成", "失败"};
constexpr std::array<const char*, 9> kProjectNames = {"created", "uploading", "splitting", "splitDone",
    "processing", "ready", "synthesizing", "completed", "failed"};
constexpr std::array<const char*, 8> kChapterLabels = {
    "待处理", "拆分中", "拆分完成", "LLM 标注中", "就绪", "合成中", "已完成", "失败"};
constexpr std::array<const char*, 8> kChapterNames = {"pending", "splitting", "splitDone", "llmProcessing",
    "ready", "synthesizing", "completed", "failed"};
constexpr std::array<const char*, 5> kLineLabels = {"待合成", "合成中", "已完成", "失败", "跳过"};
constexpr std::array<const char*, 5> kLineNames = {"pending", "synthesizing", "completed", "failed", "skipped"};
} // namespace

// The member count is written out here, not deduced; a state added without raising it would read
// as the fallback.
ProjectStatus projectStatusFromValue(int n) { return fromValue<ProjectStatus, 9>(n, ProjectStatus::created); }
ChapterStatus chapterStatusFromValue(int n) { return fromValue<ChapterStatus, 8>(n, ChapterStatus::pending); }
LineStatus lineStatusFromValue(int n) { return fromValue<LineStatus, 5>(n, LineStatus::pending); }

QString label(ProjectStatus s) { return pick(kProjectLabels, value(s)); }
QString label(ChapterStatus s) { return pick(kChapterLabels, value(s)); }
QString label(LineStatus s) { return pick(kLineLabels, value(s)); }

QString memberName(ProjectStatus s) { return pick(kProjectNames, value(s)); }
QString memberName(ChapterStatus s) { return pick(kChapterNames, value(s)); }
QString memberName(LineStatus s) { return pick(kLineNames, value(s)); }

} // namespace tolvane::voice_production
