/*
 * Computes with paths as text and never looks at the disk, so symbolic links are not resolved and
 * a result says nothing about where a path really leads. Nearly everything rests on
 * cleanLexically, which brings a path into one normal form, so that comparisons can go element by
 * element.
 */
#include "internal/update/paths.h"

#include <vector>

namespace updater {

namespace {

// Empty elements are dropped, so "/a//b/" gives "a" and "b". The leading slash is lost too, and
// callers must remember it themselves.
std::vector<std::string> splitElements(std::string_view path)
{
    std::vector<std::string> out;
    size_t i = 0;
    while (i <= path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string_view::npos)
            j = path.size();
        if (j > i)
            out.emplace_back(path.substr(i, j - i));
        i = j + 1;
    }
    return out;
}

std::string cleanLexically(std::string_view path)
{
    const bool rooted = !path.empty() && path.front() == '/';
    std::vector<std::string> kept;
    for (auto& element : splitElements(path)) {
        if (element == ".")
            continue;
        if (element == "..") {
            // A kept ".." cannot be cancelled by another: "../../a" stays as it is, while
            // "a/./b/../c" becomes "a/c". Under a root the surplus is dropped, so "/../a" becomes
            // "/a".
            if (!kept.empty() && kept.back() != "..")
                kept.pop_back();
            else if (!rooted)
                kept.push_back(element);
            continue;
        }
        kept.push_back(element);
    }
    std::string out = rooted ? "/" : "";
    for (size_t i = 0; i < kept.size(); ++i) {
        if (i > 0)
            out += '/';
        out += kept[i];
    }
    return out.empty() ? "." : out;
}

} // namespace

std::string trimBlanks(std::string_view text)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    size_t b = 0, e = text.size();
    while (b < e && blank(text[b]))
        ++b;
    while (e > b && blank(text[e - 1]))
        --e;
    return std::string(text.substr(b, e - b));
}

std::string cleanPath(std::string_view path)
{
    return cleanLexically(path);
}

std::string cleanTrimmedPath(std::string_view path)
{
    return cleanLexically(trimBlanks(path));
}

bool escapesRelative(std::string_view cleaned)
{
    // Needs cleaned input: "a/../.." would slip through uncleaned. The slash in "../" keeps a name
    // such as "..a" from matching.
    return (!cleaned.empty() && cleaned.front() == '/') || cleaned == ".." || cleaned.substr(0, 3) == "../";
}

// An absolute b is placed below a: "/s" and "/x" give "/s/x". But ".." in b can climb out, as "/s"
// and "../x" give "/x", so joining alone does not confine a path.
std::string joinPath(std::string_view a, std::string_view b)
{
    if (a.empty())
        return cleanLexically(b);
    if (b.empty())
        return cleanLexically(a);
    return cleanLexically(std::string(a) + "/" + std::string(b));
}

// Climbs from base to the common ancestor, then descends to target: from "/a/b" to "/a/c/d" gives
// "../c/d".
Result<std::string> relativePath(std::string_view base, std::string_view target)
{
    const std::string b = cleanLexically(base), t = cleanLexically(target);
    const bool bAbs = b.front() == '/', tAbs = t.front() == '/';
    if (bAbs != tAbs)
        return Error("Rel: can't make " + t + " relative to " + b);
    auto be = splitElements(b == "." ? "" : b);
    auto te = splitElements(t == "." ? "" : t);
    size_t common = 0;
    while (common < be.size() && common < te.size() && be[common] == te[common])
        ++common;
    std::string out;
    for (size_t i = common; i < be.size(); ++i) {
        // A remaining ".." in base stands for a folder whose name is unknown, so there is no way
        // to write the step back.
        if (be[i] == "..")
            return Error("Rel: can't make " + t + " relative to " + b);
        out += out.empty() ? ".." : "/..";
    }
    for (size_t i = common; i < te.size(); ++i) {
        if (!out.empty())
            out += '/';
        out += te[i];
    }
    return out.empty() ? std::string(".") : out;
}

// Whole elements are compared, so "/ab" is not inside "/a": the relative path is "../ab". Paths
// that cannot be related count as outside.
bool pathInside(std::string_view root, std::string_view path)
{
    auto rel = relativePath(root, path);
    return rel.ok() && rel.value() != ".." && rel.value().substr(0, 3) != "../";
}

// "a" gives ".", and both "/a" and "/" give "/".
std::string parentDir(std::string_view path)
{
    std::string cleaned = cleanLexically(path);
    auto slash = cleaned.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return cleaned.substr(0, slash);
}

} // namespace updater
