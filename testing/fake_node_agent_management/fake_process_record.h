#pragma once

// The fake agent's process record: the JSON document a node agent writes into its pid file, and
// the liveness test its "process status" answers with.

#include <QString>

#include <optional>
#include <sys/types.h>

namespace tolvane::testing {

struct FakeRecordIdentity {
    qint64 pid = 0;
    QString instance;
};

// The record of this process with a fresh instance, as compact JSON in the app's key order.
QByteArray fakeProcessRecordForSelf(const QString& instance);
QString randomFakeInstance();

// Pid and instance of a record handed in on standard input; nullopt when it is not a record.
std::optional<FakeRecordIdentity> parseFakeRecordIdentity(const QByteArray& text);

// The process exists and has not yet ended (a zombie counts as ended).
bool isFakeProcessAlive(qint64 pid);

}  // namespace tolvane::testing
