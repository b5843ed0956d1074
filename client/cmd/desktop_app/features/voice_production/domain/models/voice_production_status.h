#pragma once

// Where a project, a chapter or a line stands in the pipeline. Members carry the protocol's
// numbers (like states differ between the three: a ready project is 6, a ready chapter 5) and
// are declared in that order, so screens may compare positions.
//
//   const auto status = projectStatusFromValue(message.status());   // 0 or unknown: created
//   label(status);                                                  // "就绪"

#include <QString>

namespace tolvane::voice_production {

enum class ProjectStatus { created = 1, uploading, splitting, splitDone, processing, ready, synthesizing, completed, failed };
enum class ChapterStatus { pending = 1, splitting, splitDone, llmProcessing, ready, synthesizing, completed, failed };
enum class LineStatus { pending = 1, synthesizing, completed, failed, skipped };

constexpr int value(ProjectStatus s) { return static_cast<int>(s); }
constexpr int value(ChapterStatus s) { return static_cast<int>(s); }
constexpr int value(LineStatus s) { return static_cast<int>(s); }

// The member with that number; a number without one gives created, pending and pending.
ProjectStatus projectStatusFromValue(int n);
ChapterStatus chapterStatusFromValue(int n);
LineStatus lineStatusFromValue(int n);

// The built-in display texts, shown untranslated or as a translation's default.
QString label(ProjectStatus s);
QString label(ChapterStatus s);
QString label(LineStatus s);

// The member names ("splitDone"), for translation keys of the screens.
QString memberName(ProjectStatus s);
QString memberName(ChapterStatus s);
QString memberName(LineStatus s);

} // namespace tolvane::voice_production
