#pragma once

// The findings a house check leaves alone, each named by its file and the text of its line, with
// why. A new finding in the same file is not left alone, nor one whose line now says something
// else; an exemption no finding uses any more is reported, to be dropped.
//
//   LineExemptions left({{"features/x/page.cpp", "const QString title = info.completeBaseName();", "a title, no file"}});
//   if (!left.exempts(file.path, lineText(file.text, line))) { faults.push_back(...); }
//   for (const std::string& stale : left.unused()) { ADD_FAILURE() << stale; }

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace tolvane::house {

// The text of line `line` (from 1) of `text`, its blanks trimmed and each run of them one space.
inline std::string lineText(const std::string& text, int line)
{
    std::size_t from = 0;
    for (int at = 1; at < line && from != std::string::npos; ++at) {
        from = text.find('\n', from);
        from = from == std::string::npos ? from : from + 1;
    }
    if (from == std::string::npos) {
        return {};
    }
    const std::size_t to = std::min(text.find('\n', from), text.size());
    std::string out;
    for (std::size_t i = from; i < to; ++i) {
        const bool blank = std::isspace(static_cast<unsigned char>(text[i]));
        if (!blank) {
            out += text[i];
        } else if (!out.empty() && out.back() != ' ') {
            out += ' ';
        }
    }
    while (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    return out;
}

struct LineExemption {
    std::string file;
    std::string line;  // the line's text, as lineText gives it
    std::string why;
};

class LineExemptions {
public:
    explicit LineExemptions(std::vector<LineExemption> exemptions) : exemptions_(std::move(exemptions)), used_(exemptions_.size()) {}

    bool exempts(const std::string& file, const std::string& line)
    {
        for (std::size_t i = 0; i < exemptions_.size(); ++i) {
            if (exemptions_[i].file == file && exemptions_[i].line == line) {
                used_[i] = true;
                return true;
            }
        }
        return false;
    }

    // "file: line" of each exemption no finding used.
    std::vector<std::string> unused() const
    {
        std::vector<std::string> stale;
        for (std::size_t i = 0; i < exemptions_.size(); ++i) {
            if (!used_[i]) {
                stale.push_back(exemptions_[i].file + ": " + exemptions_[i].line);
            }
        }
        return stale;
    }

private:
    std::vector<LineExemption> exemptions_;
    std::vector<bool> used_;
};

}  // namespace tolvane::house
