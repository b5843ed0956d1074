#pragma once

// The document type catalogue, read from the node agent on first use and kept for the life of
// the app; the knowledge-base form's picker reads it. Invalidating it reads again.
//
//   const auto& groups = ref.read(documentTypeGroupsProvider).state();

#include "features/knowledge/domain/document_domain_group.h"

#include "features/knowledge/data/constants/kb_constants_grpc_service.h"

#include "core/state/async_value_notifier.h"

#include <vector>

namespace tolvane {

class DocumentTypeGroupsNotifier : public AsyncValueNotifier<std::vector<DocumentDomainGroup>> {
public:
    explicit DocumentTypeGroupsNotifier(const KBConstantsGrpcService& service) : service_(service) {}

    void build();

private:
    const KBConstantsGrpcService& service_;
};

} // namespace tolvane
