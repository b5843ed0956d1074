#include "features/knowledge/domain/document_domain_group.h"

namespace tolvane {

namespace {

namespace kb = brivanta::facade::knowledge;

template <typename Texts>
QList<brivanta::common::LocalizedText> copyTexts(const Texts& texts)
{
    return {texts.begin(), texts.end()};
}

DocumentTypeItem convertItem(const kb::DocumentTypeItem& item)
{
    return {QString::fromStdString(item.value()), copyTexts(item.labels()), copyTexts(item.descriptions()),
        QString::fromStdString(item.icon())};
}

} // namespace

std::vector<DocumentDomainGroup> convertDocumentDomainGroups(const std::vector<kb::DocumentDomainGroup>& groups)
{
    std::vector<DocumentDomainGroup> result;
    result.reserve(groups.size());
    for (const auto& group : groups) {
        DocumentDomainGroup converted{QString::fromStdString(group.domain()), copyTexts(group.labels()),
            QString::fromStdString(group.icon()), {}};
        for (const auto& item : group.types())
            converted.types.push_back(convertItem(item));
        result.push_back(std::move(converted));
    }
    return result;
}

} // namespace tolvane
