/*
 * Gives tests their temporary folders, file helpers and signed releases served over HTTPS.
 * ReleaseFixture::publish settles the package bytes once, serves them, describes them through
 * manifestFor and hands the text to publishManifest, which signs it and serves it with the channel
 * pointer, signature and chain. A test that wants a bad manifest calls manifestFor, changes the
 * JSON and passes the text to publishManifest itself; the signature then still matches the changed
 * text.
 */
#include "release_fixture.h"

#include <openssl/evp.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>

namespace updater::testing {

namespace {

// Two lower-case digits per byte, high half first: 0xAF gives "af", and a whole digest 64
// characters.
std::string sha256Hex(const std::string& data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned len = 0;
    EVP_Digest(data.data(), data.size(), digest, &len, EVP_sha256(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < len; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

// TOLVANE_TEST_BIN_DIR, else the test's own folder: every executable lands in <build>/bin.
std::string binDir()
{
    // A variable that is set but empty counts as unset.
    if (const char* dir = std::getenv("TOLVANE_TEST_BIN_DIR"); dir && *dir)
        return dir;
    return std::filesystem::canonical("/proc/self/exe").parent_path().string();
}

} // namespace

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "updater-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place and creates the folder, so path_ may take the
    // name only afterwards.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp");
    path_ = pattern;
}

TempDir::~TempDir()
{
    // The overload with an error code reports failure there instead of throwing a filesystem error
    // out of a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void writeFile(const std::string& path, const std::string& data, unsigned mode)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream is closed at the end of this statement, so the data is written before
    // chmod; chmod sets the mode exactly, without the umask.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << data;
    ::chmod(path.c_str(), mode);
}

std::string readFile(const std::string& path)
{
    // A file that can't be opened reads as an empty string; use exists to tell the two apart.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool exists(const std::string& path)
{
    struct stat st {};
    // lstat doesn't follow links, so a symlink with a missing target still exists here.
    return ::lstat(path.c_str(), &st) == 0;
}

std::string standardPackage(const std::string& version, bool zip)
{
    // The app script leaves its marker two levels above its own folder: run as
    // root/payload/bin/app for version 2.0.0, it writes root/launched-2.0.0.
    std::vector<PackageEntry> entries = {
        dirEntry("payload/"),
        fileEntry("payload/VERSION", version + "\n"),
        fileEntry("payload/bin/app", "#!/bin/sh\necho " + version + " > \"$(dirname \"$0\")/../../launched-" + version + "\"\n", 0755),
        fileEntry("check.sh", "#!/bin/sh\nexit 0\n", 0755),
    };
    return zip ? makeZip(entries) : makeTarGz(entries);
}

// The order of the members in the class matters: pki is built before leaf and server, which both
// draw on it.
ReleaseFixture::ReleaseFixture() : leaf(pki.makeLeaf()), server(pki)
{
    rootCaFile = dir / "root-ca.pem";
    tlsCaFile = dir / "tls-ca.pem";
    writeFile(rootCaFile, pki.rootPem());
    writeFile(tlsCaFile, pki.tlsCaPem());
}

// The default options give /artifacts/r2/product.tar.gz.
std::string ReleaseFixture::artifactPath(const ReleaseOptions& release) const
{
    return "/artifacts/" + release.releaseId + "/product." + release.packageType;
}

// The default options give /stable/r2/darwin-arm64/release-manifest.json.
std::string ReleaseFixture::manifestPath(const ReleaseOptions& release) const
{
    return "/" + release.channel + "/" + release.releaseId + "/" + release.os + "-" + release.arch + "/release-manifest.json";
}

namespace {

// Only the type "zip" yields a zip; any other type gets a tar.gz under its own name.
std::string packageOf(const ReleaseOptions& release)
{
    return release.package.empty() ? standardPackage(release.version, release.packageType == "zip") : release.package;
}

} // namespace

// Builds the package anew when the release carries none; use the other overload to describe bytes
// already at hand.
OrderedJson ReleaseFixture::manifestFor(const ReleaseOptions& release) const
{
    return manifestFor(release, packageOf(release));
}

OrderedJson ReleaseFixture::manifestFor(const ReleaseOptions& release, const std::string& package) const
{
    // Digest and size come from the given bytes, but unpacked_size is a fixed 1048576 and isn't
    // measured.
    OrderedJson artifact = {
        {"component", release.component}, {"purpose", "update"}, {"os", release.os}, {"arch", release.arch},
        {"package_type", release.packageType}, {"url", server.baseUrl() + artifactPath(release)},
        {"sha256", sha256Hex(package)}, {"size", package.size()}, {"unpacked_size", 1 << 20},
        {"payload_path", "payload"},
    };
    // An empty launch path leaves the key out altogether instead of writing an empty string.
    if (!release.launchPath.empty())
        artifact["launch_path"] = release.launchPath;
    artifact["health_check"] = {{"executable", "check.sh"}, {"timeout_seconds", release.healthTimeout}};
    return OrderedJson{
        {"schema_version", 1}, {"release_id", release.releaseId}, {"product_version", release.version},
        {"channel", release.channel}, {"published_at", "2026-01-02T03:04:05Z"},
        {"min_updater_version", release.minUpdaterVersion}, {"rollback_policy", release.rollbackPolicy},
        {"activation_mode", release.activationMode},
        {"components", OrderedJson::array({{{"name", release.component}, {"version", release.version}}})},
        {"artifacts", OrderedJson::array({artifact})},
    };
}

void ReleaseFixture::publishManifest(const ReleaseOptions& release, const std::string& manifestText)
{
    server.put("/" + release.channel + "/version", release.releaseId + "\n");
    server.put(manifestPath(release), manifestText);
    // The signature covers exactly the bytes served above, so the text must not be formatted again
    // between the two calls.
    server.put(manifestPath(release) + ".sig", TestPki::signBase64(leaf.keyPkcs8Pem, manifestText));
    server.put(manifestPath(release) + ".chain.pem", pki.chainFor(leaf));
}

void ReleaseFixture::publish(const ReleaseOptions& release)
{
    // Built once: the served bytes are the hashed bytes.
    const std::string package = packageOf(release);
    // The package is in place before publishManifest points the channel at this release.
    server.put(artifactPath(release), package);
    publishManifest(release, manifestFor(release, package).dump(2));
}

// Only the manifest root is passed as an option; the authority for the TLS connection travels
// separately through env().
std::vector<std::string> ReleaseFixture::onlineArgs(const std::string& command, const std::string& installRoot,
                                                    const std::string& currentVersion, const std::string& component) const
{
    return {command, "--base-url", server.baseUrl(), "--component", component, "--current-version", currentVersion,
            "--install-root", installRoot, "--root-ca-file", rootCaFile};
}

std::string updaterBinary()
{
    return binDir() + "/updater";
}

std::string crashTestBinary()
{
    return binDir() + "/updater_crash_test";
}

} // namespace updater::testing
