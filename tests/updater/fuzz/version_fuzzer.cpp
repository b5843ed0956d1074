// Version order: the input holds up to three versions separated by NUL bytes; every comparison
// must be a total order (reflexive, antisymmetric, transitive), or an error for both directions.
#include "fuzz_check.h"
#include "internal/update/version.h"

#include <cstdint>
#include <string>
#include <vector>

using namespace updater;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> versions;
    std::string current;
    // The loop takes one step past the last byte so that the end of the input closes a version as
    // a NUL does; i == size is tested first, so data[size] is not read. "1.0", NUL, NUL, "2.0"
    // gives two versions because empty pieces are dropped, and bytes after the third version are
    // ignored.
    for (size_t i = 0; i <= size && versions.size() < 3; ++i) {
        if (i == size || data[i] == 0) {
            if (!current.empty())
                versions.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    const size_t n = versions.size();
    std::vector<std::vector<int>> order(n, std::vector<int>(n, 2));  // 2: not comparable
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j)
            if (auto r = compareVersions(versions[i], versions[j]); r.ok())
                order[i][j] = r.value();
    for (size_t i = 0; i < n; ++i) {
        TOLVANE_FUZZ_CHECK(order[i][i] == 0 || order[i][i] == 2, "a version differs from itself");
        for (size_t j = 0; j < n; ++j) {
            TOLVANE_FUZZ_CHECK(order[i][j] == 2 || (order[i][j] >= -1 && order[i][j] <= 1), "comparison out of range");
            TOLVANE_FUZZ_CHECK((order[i][j] == 2) == (order[j][i] == 2), "comparable in one direction only");
            if (order[i][j] != 2)
                TOLVANE_FUZZ_CHECK(order[i][j] == -order[j][i], "order is not antisymmetric");
            // Only two steps in the same direction are followed: -1 for i to j and -1 for j to k
            // demand -1 for i to k. A 2 there, meaning not comparable, fails as well.
            for (size_t k = 0; k < n; ++k)
                if (order[i][j] != 2 && order[j][k] != 2 && order[i][j] == order[j][k] && order[i][j] != 0)
                    TOLVANE_FUZZ_CHECK(order[i][k] == order[i][j], "order is not transitive");
        }
    }
    return 0;
}
