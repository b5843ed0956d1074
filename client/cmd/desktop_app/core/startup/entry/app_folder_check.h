#pragma once

// The folders start-up writes before anything else (preferences, log), checked so that a home
// folder the user got wrong shows on the start-up failure page instead of ending in a window that
// cannot work:
//
//   if (const auto problem = unusableFolderReason(paths))
//       ...   // the failure page shows *problem

#include "core/file/paths/platform_paths.h"

#include <QString>

#include <optional>

namespace tolvane {

// Makes "<config>/ui" and "<state>/ui/logs"; the bilingual text naming the first that cannot be
// made or written, or nothing when both can be used.
std::optional<QString> unusableFolderReason(const PlatformPaths& paths);

// The bilingual text for a home folder that is not an absolute path.
QString relativeHomeReason();

}  // namespace tolvane
