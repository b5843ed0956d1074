#pragma once

// What an import tells the user once it was handed over, decided by the first matching case:
// a reused operation id (warning), an unknown outcome (error), all accepted (success), nothing
// importable (warning), some refused (warning). Also the import limits line of the dialog.
//
//   const ImportFeedback feedback = importSubmissionFeedback(result);

#include "features/knowledge/data/upload/upload_result.h"
#include "features/knowledge/domain/knowledge_import_limits.h"

#include "core/feedback/app_feedback.h"

#include <QString>

namespace tolvane {

struct ImportFeedback {
    AppFeedbackSeverity severity = AppFeedbackSeverity::info;
    QString message;
    bool operator==(const ImportFeedback&) const = default;
};

ImportFeedback importSubmissionFeedback(const UploadResult& result);
// Whether the first-task path counts this import as its import step.
bool countsAsFirstImport(const UploadResult& result);
// Sizes in whole MiB and GiB, the remainder dropped.
QString importCapacityText(const KnowledgeImportLimits& limits);

} // namespace tolvane
