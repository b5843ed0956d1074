/*
 * Models a release manifest as plain value structs: one release, its components and the artifacts
 * that deliver them. parseManifest leads from bytes to a Manifest that has passed validate(), the
 * lookups pick an artifact or a component version out of it, and toJson writes the structs back.
 * The fields are public, so a Manifest that is built or changed by hand is unchecked until
 * validate() is called.
 */
#pragma once

#include "internal/update/error.h"
#include "internal/update/json_text.h"
#include "internal/update/timestamp.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace updater {

inline constexpr const char* kPurposeUpdate = "update";
inline constexpr const char* kPurposeInstaller = "installer";
inline constexpr const char* kModeVersioned = "versioned";
inline constexpr const char* kModeReplaceTarget = "replace_target";

bool isRollbackPolicy(std::string_view policy);
bool isActivationMode(std::string_view mode);

// The default timeout of 0 lies outside the accepted 1 to 300 seconds, so a check that leaves it
// out fails validate().
struct HealthCheck {
    std::string executable;
    std::vector<std::string> args;
    int64_t timeoutSeconds = 0;

    Status validate() const;
};

struct Component {
    std::string name;
    std::string version;
};

// Far above any real package, and low enough that offsets and byte counts never overflow.
inline constexpr int64_t kMaxArtifactBytes = int64_t{1} << 40;

// unpackedSize 0, empty paths and an empty healthCheck mean "not given". validate() demands the
// size, payload path and health check for updates and refuses them for installers.
struct Artifact {
    std::string component;
    std::string purpose;
    std::string os;
    std::string arch;
    std::string packageType;
    std::string url;
    std::string sha256;
    int64_t size = 0;
    int64_t unpackedSize = 0;
    std::string payloadPath;
    std::string launchPath;
    std::optional<HealthCheck> healthCheck;

    Status validate() const;
};

struct Manifest {
    int64_t schemaVersion = 0;
    std::string releaseId;
    std::string productVersion;
    std::string channel;
    Timestamp publishedAt;
    std::string minUpdaterVersion;
    std::string rollbackPolicy;
    std::string activationMode;
    std::vector<Component> components;
    std::vector<Artifact> artifacts;
    std::string releaseNotes;

    Status validate() const;
    // An empty os means "darwin", an empty arch "arm64".
    Result<Artifact> artifactForPurpose(std::string_view component, std::string_view os, std::string_view arch,
                                        std::string_view purpose) const;
    Result<std::string> componentVersion(std::string_view name) const;
};

inline constexpr const char* kDefaultOS = "darwin";
inline constexpr const char* kDefaultArch = "arm64";

// Strict: unknown members at any depth and trailing documents are refused; then validated.
Result<Manifest> parseManifest(std::string_view bytes);

Json toJson(const Manifest& manifest);
Json toJson(const Artifact& artifact);

} // namespace updater
