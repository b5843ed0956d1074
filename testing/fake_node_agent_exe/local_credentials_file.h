#pragma once

// The credentials document the serving fake hands out through "connection credentials": written
// by the serving process (its authority changes on every start), printed by the command.

#include "testing/pki/test_pki.h"

#include <QString>

namespace tolvane::test {

// <home>/fake_node_agent/credentials.json
QString credentialsFilePath(const QString& home);
// <home>/data/machine_id, created with 64 random lower-case hexadecimal characters when missing.
std::string ensureMachineId(const QString& home);

// The five-member document: `trusted` is the authority the UI is told to trust, `client` the
// identity it presents.
QByteArray credentialsDocument(const std::string& trustedCaPem, const PemIdentity& client);
void writePrivateFile(const QString& path, const QByteArray& content);

// "connection credentials": prints the document; exit 1 when the agent has not written one.
int printCredentials(const QString& home);

} // namespace tolvane::test
