/*
 * Builds the record of a declaration made just now, stamped with this build's schema and statement
 * versions.
 */
#include "features/knowledge/domain/network_sharing_declaration.h"

#include "core/async/clock.h"

namespace tolvane {

NetworkSharingDeclaration NetworkSharingDeclaration::approvedNow(const QString& locale)
{
    // Designated initializers must keep the struct's field order. The clock is read in UTC and
    // stored as local time.
    return {.schemaVersion = kSchemaVersion,
        .statementId = QString::fromLatin1(kStatementId),
        .statementVersion = kStatementVersion,
        .statementLocale = locale,
        .sharingRightsConfirmed = true,
        .noThirdPartyInfringementConfirmed = true,
        .auditRecordUnderstood = true,
        .takedownPolicyUnderstood = true,
        .declaredAt = clock().nowUtc().toLocalTime(),
        .declarationSha256 = {}};
}

} // namespace tolvane
