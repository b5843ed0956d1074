#include "features/document_tools/pdf_engine_module/page_subset_writer.h"

#include <qpdf/Pl_String.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

namespace tolvane {

namespace {

constexpr int kCatalog = 1;
constexpr int kPageTree = 2;
constexpr int kFirstPage = 3;

// A name's characters that can stand as they are; every other one is written #xx.
bool standsAsItIs(char c)
{
    if (c < '!' || c > '~') {
        return false;
    }
    switch (c) {
    case '#': case '(': case ')': case '<': case '>': case '[': case ']': case '{': case '}': case '/': case '%':
        return false;
    default:
        return true;
    }
}

class SubsetWriter {
public:
    QByteArray write(const std::vector<PagesOf>& selections)
    {
        int count = 0;
        std::string version = "1.3";
        for (const auto& [source, indices] : selections) {
            count += int(indices.size());
            version = std::max(version, source->getPDFVersion());
        }
        next_ = kFirstPage + count;
        out_ = "%PDF-" + version + "\n%\xbf\xf7\xa2\xfe\n";
        int slot = kFirstPage;
        for (const auto& [source, indices] : selections) {
            source_ = source;
            const std::vector<QPDFObjectHandle>& pages = source->getAllPages();
            for (const int index : indices) {
                QPDFObjectHandle page = pages.at(std::size_t(index));
                // From here on a reference to this page reaches it (the first time it is given),
                // and everything it reaches is written before the next page is taken.
                numbers_.emplace(std::make_pair(source_, page.getObjGen()), slot);
                writeObject(slot++, page, true);
                while (!pending_.empty()) {
                    auto [number, object] = std::move(pending_.back());
                    pending_.pop_back();
                    writeObject(number, object, false);
                }
            }
        }
        beginObject(kCatalog);
        out_ += "<< /Pages 2 0 R /Type /Catalog >>";
        endObject();
        beginObject(kPageTree);
        out_ += "<< /Count ";
        appendNumber(count);
        out_ += " /Kids [";
        for (int i = 0; i < count; ++i) {
            out_ += ' ';
            appendReference(kFirstPage + i);
        }
        out_ += " ] /Type /Pages >>";
        endObject();
        writeTail();
        return QByteArray(out_.data(), qsizetype(out_.size()));
    }

private:
    void appendNumber(long long value)
    {
        std::array<char, 24> digits{};
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
        out_.append(digits.data(), std::size_t(end - digits.data()));
    }

    void appendReference(int number)
    {
        appendNumber(number);
        out_ += " 0 R";
    }

    void appendName(const std::string& name)
    {
        for (std::size_t i = 1; i < name.size(); ++i) {
            if (!standsAsItIs(name[i])) {
                out_ += QPDFObjectHandle::newName(name).unparse();
                return;
            }
        }
        out_ += name;
    }

    void beginObject(int number)
    {
        if (offsets_.size() <= std::size_t(number)) {
            offsets_.resize(std::size_t(number) + 1, 0);
        }
        offsets_[std::size_t(number)] = out_.size();
        appendNumber(number);
        out_ += " 0 obj\n";
    }

    void endObject() { out_ += "\nendobj\n"; }

    // The number an indirect object has in the output, given it now if it has none; 0 for one
    // that is written as null: a page not written yet, or a node of the page tree.
    int numberOf(QPDFObjectHandle& object)
    {
        const auto id = std::make_pair(source_, object.getObjGen());
        if (const auto found = numbers_.find(id); found != numbers_.end()) {
            return found->second;
        }
        if (object.isPagesObject() || object.isPageObject()) {
            return 0;
        }
        const int number = next_++;
        numbers_.emplace(id, number);
        pending_.emplace_back(number, object);
        return number;
    }

    void writeValue(QPDFObjectHandle value)
    {
        if (value.isIndirect()) {
            // In an array a reference to an object that is missing stays a reference, to null.
            const int number = numberOf(value);
            if (number == 0) {
                out_ += "null";
            } else {
                appendReference(number);
            }
            return;
        }
        writeDirect(value);
    }

    void writeDirect(QPDFObjectHandle value)
    {
        switch (value.getTypeCode()) {
        case ::ot_array: {
            out_ += '[';
            for (QPDFObjectHandle item : value.getArrayAsVector()) {
                out_ += ' ';
                writeValue(item);
            }
            out_ += " ]";
            return;
        }
        case ::ot_dictionary:
            writeDictionary(value, false, false);
            return;
        case ::ot_null:
            out_ += "null";
            return;
        default:
            out_ += value.unparse();
            return;
        }
    }

    // A key whose value is null, or becomes null here, is left out, as the library writes it.
    void writeDictionary(QPDFObjectHandle dictionary, bool isPage, bool isStream)
    {
        out_ += "<<";
        if (isPage) {
            out_ += " /Parent 2 0 R";
        }
        for (auto& [key, value] : dictionary.getDictAsMap()) {
            if ((isPage && key == "/Parent") || (isStream && key == "/Length") || value.isNull()) {
                continue;
            }
            if (value.isIndirect()) {
                const int number = numberOf(value);
                if (number == 0) {
                    continue;
                }
                out_ += ' ';
                appendName(key);
                out_ += ' ';
                appendReference(number);
                continue;
            }
            out_ += ' ';
            appendName(key);
            out_ += ' ';
            writeDirect(value);
        }
        out_ += " >>";
    }

    void writeObject(int number, QPDFObjectHandle object, bool isPage)
    {
        beginObject(number);
        if (!object.isStream()) {
            if (object.isDictionary()) {
                writeDictionary(object, isPage, false);
            } else {
                writeDirect(object);
            }
            endObject();
            return;
        }
        // The stored bytes, decrypted by nothing (the source is not encrypted) and decoded by
        // nothing: the dictionary's filters still describe them. A stream stored without any
        // filter is compressed, as the library's writer does, but metadata, which readers look
        // for as it is.
        QPDFObjectHandle dictionary = object.getDict();
        const bool plain = !dictionary.hasKey("/Filter") && !dictionary.hasKey("/DecodeParms") &&
                           !dictionary.hasKey("/F") && !dictionary.getKey("/Type").isNameAndEquals("/Metadata");
        data_.clear();
        Pl_String sink("stream data", nullptr, data_);
        bool compressed = false;
        if (!object.pipeStreamData(&sink, &compressed, plain ? qpdf_ef_compress : 0, qpdf_dl_none)) {
            throw std::runtime_error("stream " + object.getObjGen().unparse(' ') + " cannot be read");
        }
        writeDictionary(dictionary, false, true);
        // The dictionary was written as "<< ... >>": the length goes in before its end.
        out_.resize(out_.size() - 2);
        if (plain && compressed) {
            out_ += "/Filter /FlateDecode ";
        }
        out_ += "/Length ";
        appendNumber(static_cast<long long>(data_.size()));
        out_ += " >>\nstream\n";
        out_ += data_;
        out_ += "\nendstream";
        endObject();
    }

    void writeTail()
    {
        const std::size_t table = out_.size();
        const int size = next_;
        offsets_.resize(std::size_t(size), 0);
        out_ += "xref\n0 ";
        appendNumber(size);
        out_ += "\n0000000000 65535 f \n";
        char line[21];
        for (int number = 1; number < size; ++number) {
            std::snprintf(line, sizeof line, "%010zu 00000 n \n", offsets_[std::size_t(number)]);
            out_.append(line, 20);
        }
        std::array<quint32, 4> id{};
        QRandomGenerator::global()->fillRange(id.data(), id.size());
        char hex[33];
        std::snprintf(hex, sizeof hex, "%08x%08x%08x%08x", id[0], id[1], id[2], id[3]);
        out_ += "trailer << /ID [ <";
        out_ += hex;
        out_ += "> <";
        out_ += hex;
        out_ += "> ] /Root 1 0 R /Size ";
        appendNumber(size);
        out_ += " >>\nstartxref\n";
        appendNumber(static_cast<long long>(table));
        out_ += "\n%%EOF\n";
    }

    QPDF* source_ = nullptr;  // the document whose page is being written
    std::string out_;
    std::string data_;  // one stream's bytes at a time
    std::map<std::pair<const QPDF*, QPDFObjGen>, int> numbers_;
    std::vector<std::pair<int, QPDFObjectHandle>> pending_;  // numbered, not yet written
    std::vector<std::size_t> offsets_;                       // by number
    int next_ = kFirstPage;
};

}  // namespace

bool canWritePagesDirectly(const QPDF& source)
{
    return !source.isEncrypted();
}

QByteArray writePagesDirectly(const std::vector<PagesOf>& selections)
{
    return SubsetWriter().write(selections);
}

}  // namespace tolvane
