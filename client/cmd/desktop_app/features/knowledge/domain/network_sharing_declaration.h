#pragma once

// What the user declared when letting the sharing network discover a knowledge base. The sharing
// dialog makes a fresh one (digest empty); one read back carries the node agent's digest.
//
//   auto declaration = NetworkSharingDeclaration::approvedNow(QLocale().bcp47Name());

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace tolvane {

struct NetworkSharingDeclaration {
    static constexpr unsigned kSchemaVersion = 1;
    static constexpr unsigned kStatementVersion = 1;
    static constexpr const char* kStatementId = "knowledge-network-sharing-rights";

    unsigned schemaVersion = 0;
    QString statementId;
    unsigned statementVersion = 0;
    QString statementLocale;
    bool sharingRightsConfirmed = false;
    bool noThirdPartyInfringementConfirmed = false;
    bool auditRecordUnderstood = false;
    bool takedownPolicyUnderstood = false;
    QDateTime declaredAt;
    QByteArray declarationSha256;

    // The declaration of a user who confirmed all four statements just now, in `locale`.
    static NetworkSharingDeclaration approvedNow(const QString& locale);

    bool operator==(const NetworkSharingDeclaration&) const = default;
};

} // namespace tolvane
