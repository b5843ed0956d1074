#pragma once

// The mutual-TLS credentials of the local channel, as the node agent hands them out through its
// "connection credentials" management command.
//
//   LocalChannelCredentials credentials = co_await LocalChannelCredentials::load();
//   auto channel = std::make_shared<LocalClientChannel>(credentials, port);
//
// Nothing of them is stored on disk or logged; they are loaded afresh for every new channel.

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <optional>
#include <string>

namespace tolvane {

struct LocalChannelCredentials {
    static constexpr int kMaxDocumentLength = 16384;
    static constexpr std::chrono::seconds kDefaultLoadTimeout{10};

    struct LoadOptions {
        // The management executable; the installed node agent when none is given.
        std::optional<QString> executable;
        std::chrono::milliseconds timeout = kDefaultLoadTimeout;
    };

    // Runs "<executable> connection credentials" under the bounded runner and decodes its output.
    // Fails with StateError "本地连接凭据不可用" for a non-zero exit, with the runner's own
    // failures (BoundedProcessTimeout, ProcessStartError, ...), or with the decoding failures.
    static QCoro::Task<LocalChannelCredentials> load(LoadOptions options);
    static QCoro::Task<LocalChannelCredentials> load() { return load(LoadOptions{}); }

    // Strict: size, exact member set and values, then the TLS material. Throws FormatError.
    static LocalChannelCredentials decode(const QString& text);

    LocalChannelCredentials() = default;
    LocalChannelCredentials(const LocalChannelCredentials&) = default;
    LocalChannelCredentials(LocalChannelCredentials&&) = default;
    LocalChannelCredentials& operator=(const LocalChannelCredentials&) = default;
    LocalChannelCredentials& operator=(LocalChannelCredentials&&) = default;
    // The private key is wiped from memory with each copy that goes.
    ~LocalChannelCredentials();

    std::string authority;
    std::string caCertificate;
    std::string clientCertificate;
    std::string clientKey;
};

} // namespace tolvane
