#pragma once

// The pages of a PDF attachment as the user edits them: a comma-separated list of page numbers.

#include <QString>

#include <cstdint>
#include <vector>

namespace tolvane {

class PdfPageList {
public:
    // Blank entries are skipped. Throws LlmRequestError for an entry that is not a whole number
    // from 1 up: reading it as page 0 would send a page that does not exist.
    static std::vector<std::uint32_t> parse(const QString& text);
    static QString format(const std::vector<std::uint32_t>& pages);
};

} // namespace tolvane
