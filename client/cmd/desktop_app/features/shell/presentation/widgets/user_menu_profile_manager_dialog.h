#pragma once

// The profile manager of the user menu: one row per account stored on this machine, each with a
// button that deletes that account's local data after a typed-name confirmation. The account in
// use cannot be deleted; moving to another account goes through "switch account".

#include "features/auth/data/auth_records.h"
#include "core/widgets/dialogs/responsive_dialog.h"

#include <QCoro/QCoroTask>

class QToolButton;

namespace tolvane {

class ProviderContainer;

class UserMenuProfileManagerDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    UserMenuProfileManagerDialog(QWidget* parent, ProviderContainer& scope,
                                 const QList<LocalProfileSummary>& profiles);

    QToolButton* deleteButton(const QString& profileId) const;

private:
    // Asks for the typed name, deletes, reports; closes this dialog after a success.
    QCoro::Task<void> deleteProfile(LocalProfileSummary profile);

    ProviderContainer& scope_;
};

}  // namespace tolvane
