/*
 * Converts the node agent's answer about consent for an import into the record the import screens
 * ask the user from. The overall state and each target's purpose and boundary are mapped
 * separately, so an unknown value in one leaves the rest readable.
 */
#include "features/knowledge/domain/import_data_processing_requirement.h"

#include "features/model_providers/data/data_processing_boundary_mapping.h"

namespace tolvane {

namespace {

namespace kb = brivanta::facade::knowledge;

ImportDataProcessingConsentState consentState(int wire)
{
    // An unknown state must not pass for approved or notRequired, so it gets a value of its own
    // that callers can tell apart.
    switch (wire) {
    case kb::IMPORT_DATA_PROCESSING_CONSENT_STATE_NOT_REQUIRED: return ImportDataProcessingConsentState::notRequired;
    case kb::IMPORT_DATA_PROCESSING_CONSENT_STATE_PENDING: return ImportDataProcessingConsentState::pending;
    case kb::IMPORT_DATA_PROCESSING_CONSENT_STATE_APPROVED: return ImportDataProcessingConsentState::approved;
    case kb::IMPORT_DATA_PROCESSING_CONSENT_STATE_REJECTED: return ImportDataProcessingConsentState::rejected;
    case kb::IMPORT_DATA_PROCESSING_CONSENT_STATE_INVALIDATED: return ImportDataProcessingConsentState::invalidated;
    default: return ImportDataProcessingConsentState::unspecified;
    }
}

// Mapped by name and not by number, since `unspecified` is declared last in this enum but first in
// the consent states.
ImportDataProcessingPurpose purpose(int wire)
{
    switch (wire) {
    case kb::IMPORT_DATA_PROCESSING_PURPOSE_TEXT_EMBEDDING: return ImportDataProcessingPurpose::textEmbedding;
    case kb::IMPORT_DATA_PROCESSING_PURPOSE_VLM_OCR: return ImportDataProcessingPurpose::vlmOcr;
    default: return ImportDataProcessingPurpose::unspecified;
    }
}

} // namespace

ImportDataProcessingRequirement convertImportDataProcessingRequirement(const kb::ImportDataProcessingRequirement& message)
{
    ImportDataProcessingRequirement requirement{consentState(message.state()), {}};
    for (const auto& target : message.targets()) {
        // Targets are copied in reply order and whatever the state is; an empty list stays empty.
        requirement.targets.append({purpose(target.purpose()), QString::fromStdString(target.provider_id()),
            QString::fromStdString(target.provider_name()), dataProcessingBoundaryFromProtoValue(target.boundary())});
    }
    return requirement;
}

} // namespace tolvane
