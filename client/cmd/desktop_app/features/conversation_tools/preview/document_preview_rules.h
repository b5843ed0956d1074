#pragma once

// Which run documents open inside the app: markdown and a few plain-text kinds, decided by the
// extension of the file name alone (lower-cased, from its last dot), so "a.tar.gz" is ".gz".

#include "features/chat/domain/artifact_info.h"

#include <QString>

namespace tolvane::DocumentPreviewRules {

// The file name's extension with its dot, lower case; empty without a dot. Backslashes count as
// "/" when the name is cut from the path.
QString extension(const QString& path);
QString fileName(const QString& path);
bool isMarkdown(const QString& path);
bool canPreview(const ArtifactInfo& artifact);

} // namespace tolvane::DocumentPreviewRules
