/*
 * Keeps the fake agent's machine id and credentials document as files under one home folder. The
 * serving process builds the JSON and stores it with writePrivateFile; a separate command process
 * later reads that file and copies it to standard output. The file is their only link, so the
 * command succeeds only after a serving process has written it.
 */
#include "testing/fake_node_agent_exe/local_credentials_file.h"

#include "core/connection/transport/local_node_agent_identity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <nlohmann/json.hpp>
#include <openssl/rand.h>

#include <cstdio>

namespace tolvane::test {

QString credentialsFilePath(const QString& home)
{
    return home + QStringLiteral("/fake_node_agent/credentials.json");
}

void writePrivateFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw std::runtime_error("fake node agent: cannot write its files");
    }
    // Narrowed while the file is still empty, so the client key is not written under wider
    // permissions.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(content);
    // commit() also reports an earlier failed write, and only on success does the new content
    // replace the old file.
    if (!file.commit()) {
        throw std::runtime_error("fake node agent: cannot write its files");
    }
}

std::string ensureMachineId(const QString& home)
{
    const QString path = home + QStringLiteral("/data/machine_id");
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly)) {
        return existing.readAll().trimmed().toStdString();
    }
    unsigned char bytes[32];
    RAND_bytes(bytes, sizeof bytes);
    // Each byte becomes two digits: 32 bytes give 64 characters.
    const QByteArray id = QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes).toHex();
    writePrivateFile(path, id);
    return id.toStdString();
}

QByteArray credentialsDocument(const std::string& trustedCaPem, const PemIdentity& client)
{
    // An ordered_json keeps the members in this order; a plain json object would sort them by
    // name.
    const nlohmann::ordered_json document{
        {"protocol", kLocalGrpcProtocol},
        {"authority", kLocalNodeAgentAuthority},
        {"ca_certificate", trustedCaPem},
        {"client_certificate", client.certificate},
        {"client_key", client.privateKey},
    };
    return QByteArray::fromStdString(document.dump());
}

int printCredentials(const QString& home)
{
    QFile file(credentialsFilePath(home));
    // An empty home would turn the path into one at the filesystem root, so it is refused before
    // opening.
    if (home.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "no local credentials\n");
        return 1;
    }
    const QByteArray document = file.readAll();
    std::fwrite(document.constData(), 1, static_cast<size_t>(document.size()), stdout);
    return 0;
}

} // namespace tolvane::test
