#include "features/analysis_assets/domain/analysis_space_id.h"

namespace tolvane {

QString normalizedAnalysisSpaceId(const QString& spaceId)
{
    const QString trimmed = spaceId.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("public") : trimmed;
}

} // namespace tolvane
