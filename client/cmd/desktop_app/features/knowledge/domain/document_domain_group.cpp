/*
 * Copies the document type catalogue, domain by domain, into Qt-based records that own their
 * texts. Labels and descriptions keep every language they came with; no language is chosen here.
 */
#include "features/knowledge/domain/document_domain_group.h"

#include "core/services/wire_record_list.h"

namespace tolvane {

namespace {

namespace kb = brivanta::facade::knowledge;

// A template, so it takes any container of localized texts; the braces build the list from the
// iterator pair by copying.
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
        // The types start empty and are filled next, before the finished group is moved into the
        // result.
        DocumentDomainGroup converted{QString::fromStdString(group.domain()), copyTexts(group.labels()),
            QString::fromStdString(group.icon()), {}};
        converted.types = wireRecordList<std::vector>(group.types(), convertItem);
        result.push_back(std::move(converted));
    }
    return result;
}

} // namespace tolvane
