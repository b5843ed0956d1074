#pragma once

// The first page (20) of one knowledge base's files with the counts that came with it, loaded once
// and kept until a screen invalidates it (after a removal, an import, or when an ingest batch ends).
//
//   const auto& files = ref.read(kbFileListProvider(knowledgeBaseId)).state();
//   container.invalidate(kbFileListProvider(knowledgeBaseId));   // the next read loads again

#include "features/knowledge/domain/file_list_result.h"

#include "features/knowledge/data/files/kb_file_grpc_service.h"

#include "core/state/async_value_notifier.h"

namespace tolvane {

using KBFileListState = AsyncValue<FileListResult>;

class KBFileListNotifier : public AsyncValueNotifier<FileListResult> {
public:
    KBFileListNotifier(const KBFileGrpcService& service, QString knowledgeBaseId);

    // Loads (again); the previous result stays visible meanwhile.
    void build();

private:
    QCoro::Task<FileListResult> fetch();

    const KBFileGrpcService& service_;
    QString knowledgeBaseId_;
};

} // namespace tolvane
