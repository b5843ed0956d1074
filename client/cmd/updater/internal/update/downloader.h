#pragma once

#include "internal/progress/progress.h"
#include "internal/update/deadline.h"
#include "internal/update/http_client.h"
#include "internal/update/manifest.h"

#include <memory>
#include <string>

namespace updater {

inline constexpr int64_t kMaxMetadataBytes = 4194304;

// Reads the release server's metadata into memory and downloads artifacts with resume.
struct Downloader {
    std::shared_ptr<HttpClient> client;  // null: the default client
    Reporter progress;

    Result<std::string> readSmall(const Deadline& deadline, const std::string& url, int64_t limit) const;
    // Reuses a complete verified file at the destination; otherwise downloads into
    // destination + ".part", verifies and renames.
    Status downloadArtifact(const Deadline& deadline, const std::string& destination, const Artifact& artifact) const;

private:
    HttpClient& http() const;
    Status downloadHTTP(const Deadline& deadline, const std::string& partial, const Artifact& artifact) const;
    Status copyLocalArtifact(const std::string& source, const std::string& partial, int64_t size) const;
};

Status verifyArtifactFile(const std::string& path, const Artifact& artifact);
// SHA-256 of a whole file as 64 lower-case hexadecimal digits.
Result<std::string> sha256File(const std::string& path);

} // namespace updater
