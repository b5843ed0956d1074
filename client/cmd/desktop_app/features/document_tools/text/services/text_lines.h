#pragma once

// The lines of a text as places in it, without a copy of any line: an empty text has no lines,
// any other is split at every "\n" (a final one starts a last, empty, line; a "\r" stays part of
// its line). The text must outlive the lines.
//
//   const TextLines lines(text);
//   lines.at(2);            // the third line
//   lines.span(2, 3);       // the third to fifth lines as they stand in the text, "\n" between
//   lines.hashAt(2);        // the third line's hash, made while splitting

#include <QStringView>

#include <cstdint>
#include <cstring>
#include <vector>

namespace tolvane {

class TextLines {
public:
    explicit TextLines(QStringView text);

    qsizetype size() const { return qsizetype(hashes_.size()); }
    QStringView at(qsizetype i) const { return span(i, 1); }
    QStringView span(qsizetype from, qsizetype count) const
    {
        const qsizetype start = starts_[std::size_t(from)];
        return text_.mid(start, starts_[std::size_t(from + count)] - 1 - start);
    }
    // Equal lines have equal hashes; the hash is seeded per process, like the containers'.
    std::uint32_t hashAt(qsizetype i) const { return hashes_[std::size_t(i)]; }

    static bool same(QStringView a, QStringView b)
    {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), std::size_t(a.size()) * sizeof(char16_t)) == 0;
    }

private:
    QStringView text_;
    std::vector<qsizetype> starts_;  // where each line starts, then one past the text's end
    std::vector<std::uint32_t> hashes_;
};

}  // namespace tolvane
