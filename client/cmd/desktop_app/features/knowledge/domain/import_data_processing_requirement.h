#pragma once

// What the node agent needs the user to approve before an import's content goes to a processing
// place (an embedding provider, AI recognition of text in images), and where that place is.
//
//   const auto requirement = convertImportDataProcessingRequirement(co_await ingest.prepareImportDataProcessing(…));
//   if (requirement.state == ImportDataProcessingConsentState::pending) askTheUser(requirement.targets);

#include "core/labels/data_processing_boundary.h"

#include "brivanta/facade/knowledge/kb_ingest.pb.h"

#include <QList>
#include <QString>

namespace tolvane {

enum class ImportDataProcessingConsentState { unspecified, notRequired, pending, approved, rejected, invalidated };
enum class ImportDataProcessingPurpose { textEmbedding, vlmOcr, unspecified };

struct ImportDataProcessingTarget {
    ImportDataProcessingPurpose purpose = ImportDataProcessingPurpose::unspecified;
    QString providerId;
    QString providerName;
    DataProcessingBoundary boundary = DataProcessingBoundary::unspecified;

    bool operator==(const ImportDataProcessingTarget&) const = default;
};

struct ImportDataProcessingRequirement {
    ImportDataProcessingConsentState state = ImportDataProcessingConsentState::unspecified;
    QList<ImportDataProcessingTarget> targets;

    bool operator==(const ImportDataProcessingRequirement&) const = default;
};

// Unknown states, purposes and boundaries read as unspecified.
ImportDataProcessingRequirement convertImportDataProcessingRequirement(
    const brivanta::facade::knowledge::ImportDataProcessingRequirement& message);

} // namespace tolvane
