/*
 * Finds the calls the app makes by comparing the generated protobuf descriptors with the words in
 * the app's sources. One pass collects names and quoted texts from the app's .h and .cpp files,
 * another lists the proto files, and the two meet in clientCalls. The match is textual: a name
 * counts wherever it stands, in comments too.
 */
#include "client_calls.h"

#include <google/protobuf/descriptor.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <unordered_set>

namespace tolvane::test {

namespace {

namespace fs = std::filesystem;
namespace pb = google::protobuf;

bool isNameChar(char c)
{
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
}

// Every name of the app's sources (dotted names whole and split at their dots), and every text
// between double quotes.
struct SourceNames {
    std::unordered_set<std::string> names;
    std::unordered_set<std::string> texts;

    void add(const std::string& source)
    {
        // A text ends at its closing quote or, where a quote stands alone ('"'), at the line's end.
        for (std::size_t open = source.find('"'); open != std::string::npos;) {
            const std::size_t end = source.find_first_of("\"\n", open + 1);
            if (end == std::string::npos)
                break;
            // Only a text closed on its own line is kept; at a line end the search resumes on the
            // next line.
            if (source[end] == '"')
                texts.insert(source.substr(open + 1, end - open - 1));
            open = source.find('"', end + 1);
        }
        for (std::size_t i = 0; i < source.size();) {
            if (!isNameChar(source[i])) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < source.size() && isNameChar(source[end]))
                ++end;
            // "a.b.C" adds a.b.C, a, b and C. A colon is no name character, so a::b::C gives just
            // the three parts.
            const std::string name = source.substr(i, end - i);
            names.insert(name);
            std::stringstream parts(name);
            for (std::string part; std::getline(parts, part, '.');)
                names.insert(part);
            i = end;
        }
    }
};

SourceNames appSourceNames(const fs::path& appRoot)
{
    SourceNames found;
    for (const auto& entry : fs::recursive_directory_iterator(appRoot)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
            continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        found.add(text.str());
    }
    return found;
}

std::vector<std::string> protoFiles(const fs::path& protoRoot)
{
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(protoRoot / "brivanta")) {
        // Paths are made relative to the proto root, with forward slashes, because descriptors are
        // registered under such names.
        if (entry.is_regular_file() && entry.path().extension() == ".proto")
            files.push_back(fs::relative(entry.path(), protoRoot).generic_string());
    }
    // Directory iteration has no fixed order; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

std::vector<ClientCall> clientCalls(const fs::path& sourceRoot)
{
    const SourceNames app = appSourceNames(sourceRoot / "client" / "cmd" / "desktop_app");
    std::vector<ClientCall> calls;
    for (const std::string& name : protoFiles(sourceRoot / "proto")) {
        // The generated pool knows only the protos linked into this program. A missing one throws,
        // so its calls cannot drop out unnoticed.
        const pb::FileDescriptor* file = pb::DescriptorPool::generated_pool()->FindFileByName(name);
        if (!file)
            throw std::runtime_error("no generated descriptor of " + name);
        for (int s = 0; s < file->service_count(); ++s) {
            const pb::ServiceDescriptor* service = file->service(s);
            // The short name must be a whole quoted text. As a bare word it is not enough, since a
            // class or variable could share it.
            if (!app.names.count(service->full_name()) && !app.texts.count(service->name()))
                continue;
            for (int m = 0; m < service->method_count(); ++m) {
                const pb::MethodDescriptor* method = service->method(m);
                // The method's name may stand in any source file, not necessarily near its
                // service's name.
                if (app.names.count(method->name()))
                    calls.push_back({"/" + service->full_name() + "/" + method->name(), method->client_streaming(),
                        method->server_streaming()});
            }
        }
    }
    return calls;
}

} // namespace tolvane::test
