/*
 * Builds the text of an incremental update in memory and returns it behind the file's own bytes.
 * canUpdatePagesInPlace has to accept the same document and bytes first: withPagesUpdated reads
 * the old cross-reference offset and the highest page number without checking that either exists.
 * Both take that offset from lastCrossReference, and appendUnresolved writes each page's
 * dictionary.
 */
#include "features/document_tools/pdf_engine_module/page_update_writer.h"

#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFXRefEntry.hh>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tolvane {

namespace {

// Where the file's last cross-reference section starts, as its last "startxref" says.
std::optional<long long> lastCrossReference(const QByteArray& bytes)
{
    const qsizetype at = bytes.lastIndexOf("startxref");
    if (at < 0 || bytes.size() - at > 1024) {
        return std::nullopt;
    }
    // Skips the nine letters of the keyword and the white space after it: "startxref\n1234\n%%EOF"
    // leaves "1234\n%%EOF", of which the first four characters are the offset. With no digit there
    // the conversion fails and the result is empty.
    const QByteArray rest = bytes.mid(at + 9, 40).trimmed();
    qsizetype digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') {
        ++digits;
    }
    bool ok = false;
    const long long offset = rest.left(digits).toLongLong(&ok);
    if (!ok || offset <= 0 || offset >= bytes.size()) {
        return std::nullopt;
    }
    return offset;
}

// `value` as it is written, a reference within it as a reference (the library's own text of a
// dictionary reads every object it refers to, to leave out those that are null); an indirect
// `value` itself as its content when `content`.
void appendUnresolved(std::string& out, QPDFObjectHandle value, bool content = false)
{
    // `content` holds for the outermost value alone, since the calls below leave it false. A
    // page's /Parent therefore comes out as a reference such as "3 0 R", and the recursion never
    // follows a loop between objects.
    if (value.isIndirect() && !content) {
        const QPDFObjGen id = value.getObjGen();
        out += std::to_string(id.getObj()) + ' ' + std::to_string(id.getGen()) + " R";
        return;
    }
    switch (value.getTypeCode()) {
    case ::ot_array:
        out += '[';
        for (QPDFObjectHandle item : value.getArrayAsVector()) {
            out += ' ';
            appendUnresolved(out, item);
        }
        out += " ]";
        return;
    case ::ot_dictionary:
        out += "<<";
        for (auto& [key, item] : value.getDictAsMap()) {
            // isIndirect is asked first because isNull would read the object referred to. A direct
            // null means the same as a missing key, so it is dropped.
            if (!item.isIndirect() && item.isNull()) {
                continue;
            }
            out += ' ' + QPDFObjectHandle::newName(key).unparse() + ' ';
            appendUnresolved(out, item);
        }
        out += " >>";
        return;
    default:
        out += value.unparse();
        return;
    }
}

}  // namespace

bool canUpdatePagesInPlace(QPDF& pdf, const QByteArray& bytes)
{
    if (pdf.anyWarnings() || pdf.isEncrypted() || pdf.isLinearized() || !lastCrossReference(bytes)) {
        return false;
    }
    QPDFObjectHandle trailer = pdf.getTrailer();
    // A cross-reference stream's dictionary doubles as the trailer and has a /Type; /XRefStm marks
    // a table with such a stream beside it.
    if (trailer.hasKey("/Type") || trailer.hasKey("/XRefStm")) {
        return false;
    }
    const std::map<QPDFObjGen, QPDFXRefEntry> table = pdf.getXRefTable();
    // Type 1 is an object stored at an offset of its own; type 2, one inside an object stream, is
    // enough to refuse the file.
    if (std::any_of(table.begin(), table.end(), [](const auto& entry) { return entry.second.getType() != 1; })) {
        return false;
    }
    const std::vector<QPDFObjectHandle>& pages = pdf.getAllPages();
    return !pages.empty() && std::all_of(pages.begin(), pages.end(), [&table](QPDFObjectHandle page) {
        // A page object that qpdf had to make while listing the pages has no entry here, and the
        // stored page tree would not refer to its number.
        const auto stored = table.find(page.getObjGen());
        return stored != table.end() && stored->second.getType() == 1;
    });
}

QByteArray withPagesUpdated(QPDF& pdf, const QByteArray& bytes)
{
    std::string update;
    if (!bytes.endsWith('\n') && !bytes.endsWith('\r')) {
        update += '\n';
    }
    const long long start = bytes.size() + static_cast<long long>(update.size());
    std::map<QPDFObjGen, long long> offsets;
    for (QPDFObjectHandle page : pdf.getAllPages()) {
        const QPDFObjGen id = page.getObjGen();
        // A page object listed again is skipped, so the update holds one body and one entry for
        // it.
        if (!offsets.emplace(id, start + static_cast<long long>(update.size())).second) {
            continue;
        }
        update += std::to_string(id.getObj()) + ' ' + std::to_string(id.getGen()) + " obj\n";
        appendUnresolved(update, page, true);
        update += "\nendobj\n";
    }
    const long long table = start + static_cast<long long>(update.size());
    update += "xref\n";
    char line[32];
    for (auto run = offsets.begin(); run != offsets.end();) {
        // One subsection for each run of consecutive numbers.
        auto end = std::next(run);
        // The map is sorted by object number, so pages 3, 4 and 9 give the subsections "3 2" and
        // "9 1".
        while (end != offsets.end() && end->first.getObj() == std::prev(end)->first.getObj() + 1) {
            ++end;
        }
        update += std::to_string(run->first.getObj()) + ' ' + std::to_string(std::distance(run, end)) + '\n';
        for (; run != end; ++run) {
            // An entry must be exactly 20 bytes, as readers find entries by multiplication; the
            // space before the line feed makes up the length.
            std::snprintf(line, sizeof line, "%010lld %05d n \n", run->second, run->first.getGen());
            update += line;
        }
    }
    QPDFObjectHandle trailer = pdf.getTrailer();
    long long size = trailer.getKey("/Size").isInteger() ? trailer.getKey("/Size").getIntValue() : 0;
    // /Size is one more than the highest object number: a stored 10 with a page numbered 12
    // becomes 13.
    size = std::max(size, static_cast<long long>(offsets.rbegin()->first.getObj()) + 1);
    update += "trailer\n<<";
    // Readers start from the newest trailer, so keys such as /Root are carried over; /Prev and
    // /Size get new values below.
    for (const std::string& key : trailer.getKeys()) {
        if (key != "/Prev" && key != "/Size") {
            update += ' ' + QPDFObjectHandle::newName(key).unparse() + ' ' + trailer.getKey(key).unparse();
        }
    }
    update += " /Prev " + std::to_string(*lastCrossReference(bytes)) + " /Size " + std::to_string(size) + " >>\n";
    update += "startxref\n" + std::to_string(table) + "\n%%EOF\n";
    QByteArray written;
    written.reserve(bytes.size() + qsizetype(update.size()));
    written.append(bytes);
    written.append(update.data(), qsizetype(update.size()));
    return written;
}

}  // namespace tolvane
