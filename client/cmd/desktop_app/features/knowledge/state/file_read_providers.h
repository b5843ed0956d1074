#pragma once

// What the file detail dialog reads through, so a test can give it another loader.
//
//   auto detail = co_await ref.read(kbDetailLoaderProvider)(knowledgeBaseId, fileRecordId);
//   if (!detail) showReadFailure();   // the node agent named no file

#include "features/knowledge/domain/file_processing_detail_result.h"

#include "core/state/provider.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace tolvane {

// (knowledge-base id, file record id) to the file's processing detail, none without a file.
using KBDetailLoader =
    std::function<QCoro::Task<std::optional<FileProcessingDetailResult>>(QString, QString)>;
extern const Provider<KBDetailLoader> kbDetailLoaderProvider;

} // namespace tolvane
