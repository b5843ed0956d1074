#pragma once

#include "child_process.h"
#include "package_builder.h"
#include "release_server.h"
#include "test_pki.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace updater::testing {

using OrderedJson = nlohmann::ordered_json;

// A folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

void writeFile(const std::string& path, const std::string& data, unsigned mode = 0644);
std::string readFile(const std::string& path);
bool exists(const std::string& path);

// One release of one component for one platform.
struct ReleaseOptions {
    std::string releaseId = "r2";
    std::string channel = "stable";
    std::string component = "velaro";
    std::string version = "2.0.0";
    std::string activationMode = "replace_target";
    std::string rollbackPolicy = "allowed";
    std::string minUpdaterVersion = "1.0.0";
    std::string os = "darwin";
    std::string arch = "arm64";
    std::string packageType = "tar.gz";
    std::string package;       // empty: standardPackage(version)
    std::string launchPath;
    int healthTimeout = 10;
};

// The package every healthy test release ships: payload/VERSION, payload/bin/app (writes a
// marker next to the folder named by $MARKER_DIR... or does nothing) and a passing check.sh.
std::string standardPackage(const std::string& version, bool zip = false);

// PKI, HTTPS release server and a work folder; publishes signed releases.
class ReleaseFixture {
public:
    ReleaseFixture();

    TestPki pki;
    Leaf leaf;
    ReleaseServer server;
    TempDir dir;
    std::string rootCaFile;  // the manifest trust anchor for --root-ca-file
    std::string tlsCaFile;   // for SSL_CERT_FILE

    // The manifest as JSON (tests may spoil it before publishing).
    OrderedJson manifestFor(const ReleaseOptions& release) const;
    OrderedJson manifestFor(const ReleaseOptions& release, const std::string& package) const;
    std::string artifactPath(const ReleaseOptions& release) const;
    std::string manifestPath(const ReleaseOptions& release) const;
    // Serves the channel pointer, the manifest with its signature and chain, and the package.
    void publish(const ReleaseOptions& release);
    void publishManifest(const ReleaseOptions& release, const std::string& manifestText);

    std::map<std::string, std::string> env() const { return {{"SSL_CERT_FILE", tlsCaFile}}; }
    // The options every online test passes.
    std::vector<std::string> onlineArgs(const std::string& command, const std::string& installRoot,
                                        const std::string& currentVersion, const std::string& component = "velaro") const;
};

std::string updaterBinary();
std::string crashTestBinary();

} // namespace updater::testing
