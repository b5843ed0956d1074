#pragma once

// Shared by the route suites: golden hex to bytes, the test authority and receipts as wire bytes.

#include "features/run_workspace/routes/domain/execution_route_authority.h"
#include "testing/fake_llm/route_receipt_builder.h"

#include <QByteArray>

namespace tolvane::test {

inline QByteArray fromHex(const char* hex)
{
    return QByteArray::fromHex(QByteArray(hex));
}

inline QByteArray wireOf(const google::protobuf::Message& message)
{
    return QByteArray::fromStdString(message.SerializeAsString());
}

// The authority the builder's default receipts were decided under.
inline ExecutionRouteAuthority builderAuthority(QString runId = QStringLiteral("run-1"))
{
    return {{QStringLiteral("profile-1"), 3}, QStringLiteral("space-1"), 7, QStringLiteral("project-1"),
            QStringLiteral("thread-1"), std::move(runId)};
}

// The authority of the golden receipts.
inline ExecutionRouteAuthority goldenAuthority()
{
    return {{QStringLiteral("golden-profile"), 5}, QStringLiteral("golden-space"), 11, QStringLiteral("project-g"),
            QStringLiteral("thread-g"), QStringLiteral("golden-run")};
}

}  // namespace tolvane::test
