#pragma once

// The lines of a text as places in it, without a copy of any line, counted as diff counts them:
// every "\n" ends a line, so a final one ends the last line rather than starting an empty one,
// and text after the last "\n" is a last line without an end ("a\nb" and "a\nb\n" both have two
// lines; "\n" has one, empty; an empty text has none). A "\r" stays part of its line. A last line
// without its "\n" is not the same line as one with it, as diff has it. The text must outlive the
// lines.
//
//   const TextLines lines(text);
//   lines.at(2);            // the third line
//   lines.span(2, 3);       // the third to fifth lines as they stand in the text, "\n" between
//   lines.hashAt(2);        // the third line's hash, made while splitting

#include <QStringView>

#include <algorithm>

#include <cstdint>
#include <cstring>
#include <vector>

namespace tolvane {

class TextLines {
public:
    explicit TextLines(QStringView text);

    qsizetype size() const { return qsizetype(hashes_.size()); }
    QStringView at(qsizetype i) const { return span(i, 1); }
    // The line with its "\n" where it has one: what tells a line from an equal one without an end.
    QStringView withEnd(qsizetype i) const
    {
        const qsizetype start = starts_[std::size_t(i)];
        return text_.mid(start, std::min(starts_[std::size_t(i + 1)], text_.size()) - start);
    }
    QStringView span(qsizetype from, qsizetype count) const
    {
        const qsizetype start = starts_[std::size_t(from)];
        return text_.mid(start, starts_[std::size_t(from + count)] - 1 - start);
    }
    // Equal lines (withEnd) have equal hashes; the hash is seeded per process, like the containers'.
    std::uint32_t hashAt(qsizetype i) const { return hashes_[std::size_t(i)]; }

    static bool same(QStringView a, QStringView b)
    {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), std::size_t(a.size()) * sizeof(char16_t)) == 0;
    }

private:
    QStringView text_;
    // Where each line starts, then where a line after the last would start: one past the final
    // "\n", or two past the text's end when the last line has no "\n" (span drops one unit, the end).
    std::vector<qsizetype> starts_;
    std::vector<std::uint32_t> hashes_;
};

}  // namespace tolvane
