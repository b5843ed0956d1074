#include "flag_set.h"

#include "internal/update/file_io.h"

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cmath>
#include <cstring>
#include <unistd.h>

namespace updater {

namespace {

Result<bool> parseBool(const std::string& text)
{
    static const char* yes[] = {"1", "t", "T", "TRUE", "true", "True"};
    static const char* no[] = {"0", "f", "F", "FALSE", "false", "False"};
    for (const char* y : yes)
        if (text == y)
            return true;
    for (const char* n : no)
        if (text == n)
            return false;
    return Error("parse error");
}

void writeStderr(const std::string& text)
{
    writeAllFd(2, text.data(), text.size(), "/dev/stderr");
}

} // namespace

Result<Clock::duration> parseDuration(const std::string& input)
{
    const Error invalid("time: invalid duration \"" + input + "\"");
    std::string s = input;
    bool negative = false;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        negative = s[0] == '-';
        s = s.substr(1);
    }
    if (s == "0")
        return Clock::duration::zero();
    if (s.empty())
        return invalid;
    long double total = 0;
    size_t i = 0;
    while (i < s.size()) {
        size_t start = i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
            ++i;
        size_t intEnd = i;
        size_t fracStart = i, fracEnd = i;
        if (i < s.size() && s[i] == '.') {
            fracStart = ++i;
            while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
                ++i;
            fracEnd = i;
        }
        if (intEnd == start && fracEnd == fracStart)
            return invalid;
        long double value = intEnd > start ? std::stold(s.substr(start, intEnd - start)) : 0;
        if (fracEnd > fracStart)
            value += std::stold("0." + s.substr(fracStart, fracEnd - fracStart));
        size_t unitStart = i;
        while (i < s.size() && !std::isdigit(static_cast<unsigned char>(s[i])) && s[i] != '.')
            ++i;
        const std::string unit = s.substr(unitStart, i - unitStart);
        static const std::pair<const char*, long double> units[] = {
            {"ns", 1}, {"us", 1e3}, {"µs", 1e3}, {"μs", 1e3}, {"ms", 1e6}, {"s", 1e9}, {"m", 60e9}, {"h", 3600e9}};
        auto it = std::find_if(std::begin(units), std::end(units), [&](const auto& u) { return unit == u.first; });
        if (it == std::end(units))
            return unit.empty() ? Error("time: missing unit in duration \"" + input + "\"")
                                : Error("time: unknown unit \"" + unit + "\" in duration \"" + input + "\"");
        total += value * it->second;
    }
    if (total > 9.2e18L)
        return invalid;
    auto ns = std::chrono::nanoseconds(static_cast<int64_t>(negative ? -total : total));
    return std::chrono::duration_cast<Clock::duration>(ns);
}

std::string formatDuration(Clock::duration d)
{
    auto secs = std::chrono::duration_cast<std::chrono::seconds>(d).count();
    std::string out;
    if (secs >= 3600)
        out += std::to_string(secs / 3600) + "h";
    if (secs >= 60)
        out += std::to_string(secs / 60 % 60) + "m";
    return out + std::to_string(secs % 60) + "s";
}

Result<long> parseProcessId(const std::string& text)
{
    const Error invalid("无效进程 ID: " + text);
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str() + i, &end, 10);
    if (end == text.c_str() + i || errno == ERANGE || value <= 0 || (i < text.size() && text[i] != '+' && text[i] != '-' && !std::isdigit(static_cast<unsigned char>(text[i]))))
        return invalid;
    return value;
}

void FlagSet::text(const char* name, std::string* target, std::string defaultValue, const char* help)
{
    *target = defaultValue;
    flags_.push_back(Flag{name, "string", defaultValue.empty() ? "" : "\"" + defaultValue + "\"", help, false,
                          [target](const std::string& v) -> Status {
                              *target = v;
                              return {};
                          }});
}

void FlagSet::boolean(const char* name, bool* target, const char* help)
{
    *target = false;
    flags_.push_back(Flag{name, "", "", help, true, [target](const std::string& v) -> Status {
                              auto b = parseBool(v);
                              if (!b.ok())
                                  return b.error();
                              *target = b.value();
                              return {};
                          }});
}

void FlagSet::duration(const char* name, Clock::duration* target, Clock::duration defaultValue, const char* help)
{
    *target = defaultValue;
    flags_.push_back(Flag{name, "duration", formatDuration(defaultValue), help, false,
                          [target](const std::string& v) -> Status {
                              auto d = parseDuration(v);
                              if (!d.ok())
                                  return d.error();
                              *target = d.value();
                              return {};
                          }});
}

void FlagSet::pidList(const char* name, std::vector<long>* target, const char* help)
{
    target->clear();
    flags_.push_back(Flag{name, "value", "", help, false, [target](const std::string& v) -> Status {
                              auto pid = parseProcessId(v);
                              if (!pid.ok())
                                  return pid.error();
                              target->push_back(pid.value());
                              return {};
                          }});
}

const FlagSet::Flag* FlagSet::find(const std::string& name) const
{
    for (const auto& f : flags_)
        if (f.name == name)
            return &f;
    return nullptr;
}

std::string FlagSet::summary() const
{
    std::vector<const Flag*> sorted;
    for (const auto& f : flags_)
        sorted.push_back(&f);
    std::sort(sorted.begin(), sorted.end(), [](const Flag* a, const Flag* b) { return a->name < b->name; });
    std::string out = "Usage of " + name_ + ":\n";
    for (const Flag* f : sorted) {
        out += "  -" + f->name;
        if (!f->kind.empty())
            out += " " + f->kind;
        out += "\n    \t" + f->help;
        if (!f->defaultText.empty())
            out += " (default " + f->defaultText + ")";
        out += "\n";
    }
    return out;
}

Status FlagSet::parseOne(const std::vector<std::string>& args, size_t& i, bool& stop)
{
    const std::string& arg = args[i];
    if (arg.size() < 2 || arg[0] != '-') {
        stop = true;
        return {};
    }
    size_t dashes = arg[1] == '-' ? 2 : 1;
    if (dashes == 2 && arg.size() == 2) {
        ++i;
        stop = true;
        return {};
    }
    std::string name = arg.substr(dashes);
    if (name.empty() || name[0] == '-' || name[0] == '=')
        return Error("bad flag syntax: " + arg);
    ++i;
    std::string value;
    bool hasValue = false;
    if (auto eq = name.find('='); eq != std::string::npos) {
        value = name.substr(eq + 1);
        name = name.substr(0, eq);
        hasValue = true;
    }
    const Flag* flag = find(name);
    if (!flag) {
        if (name == "help" || name == "h")
            return Error("flag: help requested");
        return Error("flag provided but not defined: -" + name);
    }
    if (flag->isBool) {
        if (auto err = flag->set(hasValue ? value : "true"))
            return Error("invalid boolean value \"" + value + "\" for -" + name + ": " + err->message());
        return {};
    }
    if (!hasValue) {
        if (i >= args.size())
            return Error("flag needs an argument: -" + name);
        value = args[i++];
    }
    if (auto err = flag->set(value))
        return Error("invalid value \"" + value + "\" for flag -" + name + ": " + err->message());
    return {};
}

Status FlagSet::parse(const std::vector<std::string>& args)
{
    size_t i = 0;
    bool stop = false;
    while (i < args.size() && !stop) {
        if (auto err = parseOne(args, i, stop)) {
            writeStderr(err->message() + "\n" + summary());
            return err;
        }
    }
    return {};
}

} // namespace updater
