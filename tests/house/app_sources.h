#pragma once

// The app's sources (client/cmd/desktop_app, every .h and .cpp), read from the disk once for all
// the house checks of a run, in the order of their paths.
//
//   for (const SourceFile& file : appSources()) { ... file.path ("features/x/y.cpp"), file.text ... }

#include "source_tokens.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace tolvane::house {

struct SourceFile {
    std::string path;  // relative to the app's folder
    std::string text;

    bool isHeader() const { return path.size() > 2 && path.compare(path.size() - 2, 2, ".h") == 0; }
    bool under(const std::string& folder) const { return path.compare(0, folder.size(), folder) == 0; }
};

inline const std::filesystem::path& appFolder()
{
    static const std::filesystem::path folder = std::filesystem::path(TOLVANE_SOURCE_ROOT) / "client/cmd/desktop_app";
    return folder;
}

inline const std::vector<SourceFile>& appSources()
{
    static const std::vector<SourceFile> sources = [] {
        std::vector<SourceFile> read;
        for (const std::filesystem::directory_entry& entry : std::filesystem::recursive_directory_iterator(appFolder())) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h")) {
                read.push_back({std::filesystem::relative(entry.path(), appFolder()).generic_string(), readAll(entry.path())});
            }
        }
        std::sort(read.begin(), read.end(), [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
        return read;
    }();
    return sources;
}

}  // namespace tolvane::house
