#pragma once

// Where attached file content goes when the user lets the AI provider's own file service process
// it, instead of parsing it on this machine.

#include <QString>
#include <QUrl>

#include <optional>

namespace tolvane {

enum class FileProcessingMode { local, providerCloud };

struct FileProcessingDestination {
    QString providerId;
    QString provider;           // display name
    QUrl endpoint;              // the receiving address
    QString policyFingerprint;  // the provider's file policy version

    // Non-empty id and fingerprint, a provider name, and an https endpoint with a host and no
    // user info, query or fragment.
    bool isValid() const;
    bool matches(const std::optional<FileProcessingDestination>& other) const;

    bool operator==(const FileProcessingDestination&) const = default;
};

struct FileProcessingChoice {
    FileProcessingMode mode = FileProcessingMode::local;
    std::optional<FileProcessingDestination> destination;  // absent for local

    bool operator==(const FileProcessingChoice&) const = default;
};

}  // namespace tolvane
