/*
 * Reads JSON in two steps: parseFirstValue cuts the first value off a text and builds it, then the
 * decode functions move it into typed fields. A quick scan finds the end of the value and limits
 * nesting before the library parser checks the syntax. Member names match fields without regard to
 * ASCII case. A null leaves the target as it was, except that a list is emptied.
 */
#include "internal/update/strict_json.h"

#include <unordered_map>
#include <vector>

namespace updater {

namespace {

// Objects and arrays count together: 10000 open brackets pass, one more fails.
constexpr int kMaxDepth = 10000;

// Folds A to Z only, whatever the locale; other bytes, such as those of UTF-8 letters, must be
// equal.
bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

Error typeError(const char* want, const Json& got)
{
    return Error(std::string("json: cannot unmarshal ") + got.type_name() + " into " + want);
}

// End offset of the first value, or npos when the text ends inside it.
size_t firstValueEnd(std::string_view s, Status& depthError)
{
    size_t i = 0;
    while (i < s.size() && isSpace(s[i]))
        ++i;
    if (i == s.size())
        return std::string_view::npos;
    // This only looks for the boundary: brackets are counted, not matched by kind, so "[}" ends
    // after two characters and is left for the parser to reject. For {"a":1} x the result is 7.
    int depth = 0;
    bool inString = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (inString) {
            // Skips the escaped character, so an escaped quote does not end the string. A
            // backslash at the very end runs i past the text and gives npos.
            if (c == '\\')
                ++i;
            else if (c == '"') {
                inString = false;
                if (depth == 0)
                    return i + 1;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > kMaxDepth) {
                depthError = Error("exceeded max depth");
                return std::string_view::npos;
            }
        } else if (c == '}' || c == ']') {
            // Below zero means a closing bracket with nothing open; the value ends there and the
            // parser refuses it.
            if (--depth <= 0)
                return i + 1;
        } else if (depth == 0) {
            // A bare scalar runs to the next blank or structural character, so 12,3 gives 2. A
            // leading comma or colon is taken as one character, which gives the parser something
            // to report.
            size_t j = i;
            while (j < s.size() && !isSpace(s[j]) && s[j] != '{' && s[j] != '[' && s[j] != '}' && s[j] != ']'
                   && s[j] != ',' && s[j] != ':' && s[j] != '"')
                ++j;
            return j == i ? i + 1 : j;
        }
    }
    return std::string_view::npos;
}

// Builds the value as the library's own parser does (a repeated member keeps its first place and
// takes the last value), but finds members through a hash index per object: the ordered object
// looks a name up by walking its members, which makes an object of N members cost N² compares.
class IndexedBuilder : public nlohmann::json_sax<Json> {
public:
    explicit IndexedBuilder(Json& root) : root_(root) {}

    bool null() override { return put(nullptr); }
    bool boolean(bool v) override { return put(v); }
    bool number_integer(number_integer_t v) override { return put(v); }
    bool number_unsigned(number_unsigned_t v) override { return put(v); }
    bool number_float(number_float_t v, const string_t&) override { return put(v); }
    bool string(string_t& v) override { return put(std::move(v)); }
    bool binary(binary_t& v) override { return put(Json::binary(std::move(v))); }

    bool start_object(std::size_t) override
    {
        // place runs before the push, while the parent is still the top frame, so the new object
        // lands in its parent and only then becomes the open one.
        frames_.push_back(Frame{place(Json::object()), {}});
        return true;
    }
    bool key(string_t& name) override
    {
        Frame& frame = frames_.back();
        // The ordered object derives from a vector of pairs. Appending to that base avoids the
        // object's own search by name.
        auto& members = static_cast<Json::object_t::Container&>(frame.value->get_ref<Json::object_t&>());
        // The index keeps positions, since growth of the vector can move the members. With
        // {"a":1,"b":2,"a":3} the second "a" finds position 0, giving a=3, b=2. try_emplace copies
        // the name, so it can still be moved below.
        auto [at, added] = frame.index.try_emplace(name, members.size());
        if (added)
            members.emplace_back(std::move(name), nullptr);
        member_ = &members[at->second].second;
        return true;
    }
    bool end_object() override
    {
        frames_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override
    {
        frames_.push_back(Frame{place(Json::array()), {}});
        return true;
    }
    bool end_array() override
    {
        frames_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override
    {
        // Keeps the text for parseFirstValue; returning false ends the parse.
        error_ = ex.what();
        return false;
    }

    const std::string& error() const { return error_; }

private:
    template <class V>
    bool put(V&& value)
    {
        place(Json(std::forward<V>(value)));
        return true;
    }

    struct Frame {
        Json* value;
        std::unordered_map<std::string, size_t> index;  // objects only
    };

    // Where the value goes: the root, the end of the open array, or the member just named. The
    // returned address stays valid while the value is open, as nothing else is added meanwhile.
    Json* place(Json&& value)
    {
        if (frames_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json* open = frames_.back().value;
        if (open->is_array()) {
            auto& items = open->get_ref<Json::array_t&>();
            items.push_back(std::move(value));
            return &items.back();
        }
        *member_ = std::move(value);
        return member_;
    }

    Json& root_;
    std::vector<Frame> frames_;
    // Set by key() and used by the next place(). A nested object may overwrite it, as its own
    // place in the parent is settled by then.
    Json* member_ = nullptr;
    std::string error_;
};

} // namespace

// True for empty text as well, so it suits the rest that parseFirstValue leaves.
bool onlyWhitespace(std::string_view text)
{
    for (char c : text)
        if (!isSpace(c))
            return false;
    return true;
}

Result<Json> parseFirstValue(std::string_view text, std::string_view& rest)
{
    Status depthError;
    size_t end = firstValueEnd(text, depthError);
    if (depthError)
        return *depthError;
    // An unfinished or blank text still goes to the parser, whose message then says what is wrong.
    if (end == std::string_view::npos)
        end = text.size();
    rest = text.substr(end);
    try {
        Json value;
        IndexedBuilder builder(value);
        if (!Json::sax_parse(text.substr(0, end), &builder))
            return Error(builder.error());
        return value;
    } catch (const Json::exception& e) {
        return Error(e.what());
    }
}

Status decodeString(const Json& value, std::string& out)
{
    if (value.is_null())
        return {};
    if (!value.is_string())
        return typeError("string", value);
    out = value.get<std::string>();
    return {};
}

Status decodeInt(const Json& value, int64_t& out)
{
    if (value.is_null())
        return {};
    // The library also counts unsigned values as integers, and its parser stores non-negative
    // numbers as unsigned, so the two kinds are split. 9223372036854775807 passes,
    // 9223372036854775808 fails, and so does 1.0, which is a float.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        out = value.get<int64_t>();
        return {};
    }
    if (value.is_number_unsigned() && value.get<uint64_t>() <= static_cast<uint64_t>(INT64_MAX)) {
        out = static_cast<int64_t>(value.get<uint64_t>());
        return {};
    }
    return typeError("int64", value);
}

Status decodeStringList(const Json& value, std::vector<std::string>& out)
{
    if (value.is_null()) {
        out.clear();
        return {};
    }
    if (!value.is_array())
        return typeError("[]string", value);
    out.clear();
    for (const auto& item : value) {
        // Starts empty for each item, so a null in the list becomes an empty string. On a wrong
        // type the items before it stay in out.
        std::string s;
        if (auto err = decodeString(item, s))
            return err;
        out.push_back(s);
    }
    return {};
}

// Walks the members present, not the rules, so a field missing from the JSON is not reported and
// its decode is not called. An error stops the walk, with earlier fields already written. Members
// whose names differ only in case reach the same rule, in document order.
Status decodeObject(const Json& value, const std::vector<FieldRule>& fields, bool allowUnknown)
{
    if (value.is_null())
        return {};
    if (!value.is_object())
        return typeError("object", value);
    for (const auto& [key, member] : value.items()) {
        const FieldRule* rule = nullptr;
        for (const auto& f : fields)
            if (sameIgnoringCase(key, f.key)) {
                rule = &f;
                break;
            }
        if (!rule) {
            if (allowUnknown)
                continue;
            return Error("json: unknown field \"" + key + "\"");
        }
        if (auto err = rule->decode(member))
            return err;
    }
    return {};
}

} // namespace updater
