#pragma once

#include <QString>

namespace tolvane {

// The space every language-resource request carries: trimmed, and "public" when nothing is left
// (a guest, or no active space).
QString normalizedAnalysisSpaceId(const QString& spaceId);

} // namespace tolvane
