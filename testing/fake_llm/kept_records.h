#pragma once

// What a fake keeps across its own restarts: a list of byte records in one file, replaced as a
// whole (written beside it, then renamed over it), so a process killed while writing leaves the
// previous list behind, never a torn one.
//
//   KeptRecords out;  out.add(run.SerializeAsString());  out.add(std::int64_t(sent));
//   out.writeTo(path);
//   KeptRecords in = KeptRecords::readFrom(path);      // empty when there is no file
//   while (!in.atEnd()) { std::string bytes = in.next(); std::int64_t n = in.nextNumber(); }

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tolvane::test {

class KeptRecords {
public:
    static KeptRecords readFrom(const std::filesystem::path& path);

    void add(std::string bytes) { records_.push_back(std::move(bytes)); }
    void add(std::int64_t number) { records_.push_back(std::to_string(number)); }
    // Throws std::runtime_error when the file cannot be written.
    void writeTo(const std::filesystem::path& path) const;

    bool atEnd() const { return next_ >= records_.size(); }
    // Past the end they read as empty and 0, so a short file reads as missing state.
    std::string next();
    std::int64_t nextNumber();

private:
    std::vector<std::string> records_;
    std::size_t next_ = 0;
};

} // namespace tolvane::test
