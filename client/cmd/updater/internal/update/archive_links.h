#pragma once

#include "internal/update/error.h"

#include <optional>
#include <string>

namespace updater {

// Where a link with `target`, placed in `folder`, leads once the system follows it through the
// links already in the tree below `root`. Lexical joining is not enough: "y/.." is the folder
// itself only while y is a real folder; when y is a link to ".", the ".." climbs one level.
// Fails with "压缩包符号链接越出安装目录" when the walk leaves `root`, meets an absolute link, or
// (for a link that lies inside `bound`) leaves `bound` on the way, since `bound` is moved as a
// whole when it is activated. Elements that do not exist yet are taken as written. None when
// the links loop: the system refuses to follow them, so the link leads nowhere.
Result<std::optional<std::string>> resolveLinkBeneath(const std::string& root, const std::string& bound, const std::string& folder,
                                       const std::string& target);

// Walks everything extracted below `root` without following links and checks that every link
// still resolves inside `bound`: an entry written after a link can change where it leads.
Status checkExtractedLinks(const std::string& root, const std::string& bound);

} // namespace updater
