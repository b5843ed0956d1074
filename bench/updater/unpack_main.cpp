// Verifies a tar.gz package against its size and SHA-256 and unpacks it, as an install does.
// Usage: updater_bench_unpack <package> <sha256> <size> <staging folder>
#include "internal/update/downloader.h"
#include "internal/update/package_extraction.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <package> <sha256> <size> <staging>\n", argv[0]);
        return 2;
    }
    updater::Artifact artifact;
    artifact.packageType = "tar.gz";
    artifact.sha256 = argv[2];
    artifact.size = std::stoll(argv[3]);
    artifact.unpackedSize = int64_t{1} << 40;
    if (auto err = updater::verifyArtifactFile(argv[1], artifact)) {
        std::fprintf(stderr, "%s\n", err->message().c_str());
        return 1;
    }
    if (auto err = updater::extractPackage(argv[1], argv[4], artifact)) {
        std::fprintf(stderr, "%s\n", err->message().c_str());
        return 1;
    }
    return 0;
}
