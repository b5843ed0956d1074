#pragma once

// The set-up page's texts for the node agent's verdicts and for failed calls.

#include "features/storage_setup/domain/models/storage_root_validation.h"

#include <QString>

namespace tolvane {

QString validationOutcomeText(StorageRootValidationOutcome outcome);
QString initializationOutcomeText(StorageRootInitializationOutcome outcome);
QString requestFailureText(StorageSetupRequestFailure failure);
// Three lines (verdict, path, state) and a fourth with the free space when it is at least 1 byte.
QString validationPanelText(const StorageRootValidation& validation);

}  // namespace tolvane
