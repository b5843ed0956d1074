#pragma once

// The once-per-import approval of the places an import's content would be sent to, and the flow
// that asks for it: not needed or already approved passes at once; a pending requirement shows
// the dialog and records the user's choice at the node agent; anything else, or a failure
// (explained in a notice), refuses.
//
//   if (!co_await requestImportDataProcessingConsent(dialog, &ingest, kbId, operationId)) co_return;

#include "features/knowledge/domain/import_data_processing_requirement.h"

#include "core/widgets/dialogs/responsive_dialog.h"

#include <QCoro/QCoroTask>

class QPushButton;

namespace tolvane {

class KBIngestGrpcService;

class ImportDataProcessingConsentDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    ImportDataProcessingConsentDialog(QWidget* parent, const QList<ImportDataProcessingTarget>& targets);

private:
    ImportDataProcessingConsentDialog(QWidget* parent, const QList<ImportDataProcessingTarget>& targets,
        QPushButton* reject, QPushButton* approve);
};

// One target's line: the purpose, " · " and the provider's name (its id when the name is empty).
QString importConsentTargetText(const ImportDataProcessingTarget& target);

QCoro::Task<bool> requestImportDataProcessingConsent(QWidget* context, const KBIngestGrpcService* ingest,
    QString knowledgeBaseId, QString operationId);

} // namespace tolvane
