/*
 * Saves a list of byte strings to one file and reads it back, each with its length in front so
 * that a record may hold any bytes. Numbers are kept as decimal text in ordinary records, so a
 * reader must take records in the order and kinds they were added.
 */
#include "testing/fake_llm/kept_records.h"

#include <fstream>
#include <stdexcept>
#include <system_error>

namespace tolvane::test {

namespace {

// Each record is its length as four little-endian bytes, then its bytes.
void putLength(std::string& out, std::uint32_t length)
{
    // Lowest byte first: a length of 300 is written as 2C 01 00 00.
    for (int i = 0; i < 4; ++i)
        out.push_back(char((length >> (8 * i)) & 0xFF));
}

} // namespace

KeptRecords KeptRecords::readFrom(const std::filesystem::path& path)
{
    KeptRecords kept;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return kept;
    const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::size_t at = 0;
    while (at + 4 <= content.size()) {
        std::uint32_t length = 0;
        // The cast to unsigned char matters where char is signed: a byte C8 would otherwise widen
        // to FFFFFFC8 and spoil the higher bytes.
        for (int i = 0; i < 4; ++i)
            length |= std::uint32_t(static_cast<unsigned char>(content[at + i])) << (8 * i);
        at += 4;
        // A record cut off by the end of the file is dropped and reading stops, keeping the
        // complete ones before it. The loop condition holds at within the content, so the
        // subtraction cannot wrap.
        if (length > content.size() - at)
            break;
        kept.records_.push_back(content.substr(at, length));
        at += length;
    }
    return kept;
}

void KeptRecords::writeTo(const std::filesystem::path& path) const
{
    std::string content;
    for (const std::string& record : records_) {
        putLength(content, std::uint32_t(record.size()));
        content += record;
    }
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::path beside = path;
    beside += ".new";
    {
        // The inner scope closes the stream before the rename below.
        std::ofstream file(beside, std::ios::binary | std::ios::trunc);
        file.write(content.data(), std::streamsize(content.size()));
        if (!file)
            throw std::runtime_error("cannot write " + beside.string());
    }
    std::error_code error;
    std::filesystem::rename(beside, path, error);
    if (error)
        throw std::runtime_error("cannot replace " + path.string() + ": " + error.message());
}

std::string KeptRecords::next()
{
    return atEnd() ? std::string() : records_[next_++];
}

// Uses up one record even when its text is not a number or does not fit, in which case it gives 0.
std::int64_t KeptRecords::nextNumber()
{
    const std::string text = next();
    try {
        return text.empty() ? 0 : std::stoll(text);
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace tolvane::test
