#pragma once

#include <string>
#include <vector>

namespace updater::testing {

// One entry of a test package; names are written exactly as given.
struct PackageEntry {
    enum class Kind { File, Dir, Symlink, Hardlink, Fifo };
    std::string name;
    Kind kind = Kind::File;
    std::string data;
    unsigned mode = 0644;
    std::string linkTarget;
};

PackageEntry fileEntry(std::string name, std::string data, unsigned mode = 0644);
PackageEntry dirEntry(std::string name);
PackageEntry symlinkEntry(std::string name, std::string target);

std::string makeTarGz(const std::vector<PackageEntry>& entries);
std::string makeZip(const std::vector<PackageEntry>& entries);
// A tar.gz of `count` files of `fileSize` pseudo-random bytes each, written to path (benchmarks).
void writeLargeTarGz(const std::string& path, int count, size_t fileSize);

} // namespace updater::testing
