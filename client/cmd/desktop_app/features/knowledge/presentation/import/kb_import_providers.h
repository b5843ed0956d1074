#pragma once

// The import dialog's three replaceable steps: asking for data-processing consent, submitting the
// listed files, submitting folders. Tests put their own in place; by default they go to the node
// agent through the ingest service.
//
//   const bool allowed = co_await scope.read(kbImportConsentRequesterProvider)(dialog, kbId, operationId);
//   UploadResult result = co_await scope.read(kbDirectorySubmitterProvider)({folder}, kbId, operationId);

#include "features/knowledge/data/upload/pending_file.h"
#include "features/knowledge/data/upload/upload_result.h"

#include "core/state/provider.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <functional>
#include <vector>

class QWidget;

namespace tolvane {

// (the asking view, knowledge-base id, operation id) to whether the import may start.
using KBImportConsentRequester = std::function<QCoro::Task<bool>(QWidget*, QString, QString)>;
// (files, knowledge-base id, operation id); never throws.
using KBSelectedFilesSubmitter = std::function<QCoro::Task<UploadResult>(std::vector<PendingFile>, QString, QString)>;
// (folders and files, knowledge-base id, operation id); never throws.
using KBDirectorySubmitter = std::function<QCoro::Task<UploadResult>(QStringList, QString, QString)>;

extern const Provider<KBImportConsentRequester> kbImportConsentRequesterProvider;
extern const Provider<KBSelectedFilesSubmitter> kbSelectedFilesSubmitterProvider;
extern const Provider<KBDirectorySubmitter> kbDirectorySubmitterProvider;

} // namespace tolvane
