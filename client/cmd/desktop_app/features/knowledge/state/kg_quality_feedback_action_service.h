#pragma once

// The file detail's verdict on one extracted entity or relation, sent to the node agent. It
// holds nothing but the file service it forwards to; the provider hands it out so a test can put
// another in place.
//
//   co_await ref.read(kgQualityFeedbackActionProvider)->submit(KGQualityFeedbackTargetKind::relation,
//       relationId, -1.0, QStringLiteral("wrong_relation"));

#include "features/knowledge/domain/kb_file_enums.h"

#include "features/knowledge/data/files/kb_file_grpc_service.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace tolvane {

class KGQualityFeedbackActionService {
public:
    explicit KGQualityFeedbackActionService(const KBFileGrpcService& files) : files_(files) {}

    // Ends once the node agent accepted the verdict; fails as the file service's calls do.
    QCoro::Task<void> submit(KGQualityFeedbackTargetKind targetKind, QString targetId, double score, QString reason) const;

private:
    const KBFileGrpcService& files_;
};

} // namespace tolvane
