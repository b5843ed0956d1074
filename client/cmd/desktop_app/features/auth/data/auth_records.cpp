#include "features/auth/data/auth_records.h"

namespace tolvane {

QString LocalProfileSummary::title() const
{
    const QString name = displayName.trimmed();
    if (!name.isEmpty()) {
        return name;
    }
    const QString mail = email.trimmed();
    return mail.isEmpty() ? profileId : mail;
}

}  // namespace tolvane
