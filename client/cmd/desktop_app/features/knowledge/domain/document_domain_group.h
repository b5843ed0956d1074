#pragma once

// One domain of the document type catalogue with its types, in the node agent's order (its sort
// numbers are not kept: the order it sends is the order shown).
//
//   const auto groups = convertDocumentDomainGroups(co_await constants.listDocumentTypes());

#include "features/knowledge/domain/document_type_item.h"

#include "brivanta/facade/knowledge/kb_constants.pb.h"

#include <vector>

namespace tolvane {

struct DocumentDomainGroup {
    QString domain;
    QList<brivanta::common::LocalizedText> labels;
    QString icon;
    std::vector<DocumentTypeItem> types;

    bool operator==(const DocumentDomainGroup& other) const
    {
        return domain == other.domain && icon == other.icon && types == other.types
            && sameLocalizedTexts(labels, other.labels);
    }
};

std::vector<DocumentDomainGroup> convertDocumentDomainGroups(
    const std::vector<brivanta::facade::knowledge::DocumentDomainGroup>& groups);

} // namespace tolvane
