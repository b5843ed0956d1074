#pragma once

#include "internal/update/deadline.h"
#include "internal/update/error.h"

#include <functional>
#include <string>
#include <vector>

namespace updater {

// The updater's option syntax: one or two dashes, "name value" or "name=value", booleans by
// their bare name or "=true"/"=false"; parsing stops at the first argument that is no option.
class FlagSet {
public:
    explicit FlagSet(std::string name) : name_(std::move(name)) {}

    void text(const char* name, std::string* target, std::string defaultValue, const char* help);
    void boolean(const char* name, bool* target, const char* help);
    void duration(const char* name, Clock::duration* target, Clock::duration defaultValue, const char* help);
    void pidList(const char* name, std::vector<long>* target, const char* help);

    // On failure the message and the option summary have been written to standard error.
    Status parse(const std::vector<std::string>& args);
    std::string summary() const;

private:
    struct Flag {
        std::string name;
        std::string kind;  // shown in the summary
        std::string defaultText;
        std::string help;
        bool isBool = false;
        std::function<Status(const std::string&)> set;
    };
    Status parseOne(const std::vector<std::string>& args, size_t& i, bool& stop);
    const Flag* find(const std::string& name) const;

    std::string name_;
    std::vector<Flag> flags_;
};

Result<Clock::duration> parseDuration(const std::string& text);
std::string formatDuration(Clock::duration d);
// A decimal process id greater than 0 after optional leading blanks; trailing text is ignored.
Result<long> parseProcessId(const std::string& text);

} // namespace updater
