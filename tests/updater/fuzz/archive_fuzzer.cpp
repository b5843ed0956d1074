// Package extraction with an oracle of where things land. The first byte chooses the package
// type (even: the rest is a tar, packed with gzip here; odd: the rest is a zip); the payload is
// "payload". After every extraction nothing outside the staging folder has changed, and after a
// successful one every link leads, as the kernel resolves it, inside the payload.
#include "fuzz_check.h"
#include "fuzz_inputs.h"
#include "internal/update/package_extraction.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <linux/openat2.h>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// One sandbox per process: sandbox/outside holds a file the package must never reach,
// sandbox/staging is extracted into and removed after each input.
// Kept for the whole process (the exit handler removes the folder after static destructors).
const std::string& sandbox()
{
    static const std::string* path = [] {
        auto* made = new std::string((fs::temp_directory_path() / "updater-archive-fuzz-XXXXXX").string());
        if (!::mkdtemp(made->data()))
            std::abort();
        fs::create_directories(*made + "/outside");
        std::ofstream(*made + "/outside/keep") << "keep";
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(sandbox(), ignored);
        });
        return made;
    }();
    return *path;
}

bool inside(const fs::path& root, const fs::path& path)
{
    const auto rel = path.lexically_relative(root);
    return !rel.empty() && *rel.begin() != "..";
}

// Where the kernel lets the link lead when resolution may not leave `beneath`: EXDEV when it
// would, an open descriptor when it resolves, another error when it does not resolve yet.
int openBeneath(const fs::path& beneath, const fs::path& link)
{
    const int base = ::open(beneath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (base < 0)
        return -errno;
    open_how how{};
    how.flags = O_PATH | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    const auto rel = link.lexically_relative(beneath);
    const long fd = ::syscall(SYS_openat2, base, rel.c_str(), &how, sizeof how);
    const int error = errno;
    ::close(base);
    if (fd >= 0)
        ::close(static_cast<int>(fd));
    return fd >= 0 ? 0 : -error;
}

void checkOutsideUnchanged(const fs::path& box)
{
    int count = 0;
    for (const auto& entry : fs::directory_iterator(box)) {
        const auto name = entry.path().filename();
        TOLVANE_FUZZ_CHECK(name == "outside" || name == "staging" || name == "p", "something was created beside staging");
        ++count;
    }
    TOLVANE_FUZZ_CHECK(count <= 3, "something was created beside staging");
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(box / "outside")) {
        TOLVANE_FUZZ_CHECK(entry.path().filename() == "keep" && fs::is_regular_file(fs::symlink_status(entry.path())),
                   "the outside folder changed");
        ++kept;
    }
    std::ifstream in(box / "outside/keep");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    TOLVANE_FUZZ_CHECK(kept == 1 && text == "keep", "the outside file changed");
}

void checkLinks(const fs::path& staging, const fs::path& payload)
{
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(staging, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        const fs::path path = it->path();
        const auto status = fs::symlink_status(path);
        if (!fs::is_symlink(status)) {
            TOLVANE_FUZZ_CHECK(inside(staging, fs::weakly_canonical(path)), "an entry lies outside the staging folder");
            continue;
        }
        char real[PATH_MAX];
        if (::realpath(path.c_str(), real))
            TOLVANE_FUZZ_CHECK(inside(fs::canonical(payload), real) || fs::canonical(payload) == real,
                       "a link resolves outside the payload");
        if (inside(payload, path))
            TOLVANE_FUZZ_CHECK(openBeneath(payload, path) != -EXDEV, "a link climbs out of the payload");
        else
            TOLVANE_FUZZ_CHECK(openBeneath(staging, path) != -EXDEV, "a link climbs out of the staging folder");
    }
    TOLVANE_FUZZ_CHECK(!error, "the staging folder cannot be walked");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const fs::path box = sandbox();
    const bool zip = data[0] % 2 == 1;
    const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
    {
        std::ofstream out(box / "p", std::ios::binary | std::ios::trunc);
        const std::string bytes = zip ? body : tolvane::fuzz::gzip(body);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    updater::Artifact artifact;
    artifact.packageType = zip ? "zip" : "tar.gz";
    artifact.unpackedSize = 1 << 20;
    artifact.payloadPath = "payload";
    const fs::path staging = box / "staging";
    const auto failure = updater::extractPackage((box / "p").string(), staging.string(), artifact);
    checkOutsideUnchanged(box);
    if (!failure)
        checkLinks(staging, staging / "payload");
    fs::remove_all(staging);
    return 0;
}
