/*
 * Turns the state and the journal of an install root into JSON and back. Both writers build a Json
 * object and end in one helper, which hands the text to writeFileAtomic with mode 0600. The
 * readers differ in strictness: a state file that cannot be read or decoded is an error for the
 * caller, while such a journal simply counts as no entry.
 */
#include "internal/update/install_state.h"

#include "internal/update/atomic_file.h"
#include "internal/update/file_io.h"
#include "internal/update/identifiers.h"
#include "internal/update/manifest.h"
#include "internal/update/paths.h"
#include "internal/update/strict_json.h"

#include <cerrno>

namespace updater {

namespace {

// An empty value leaves its key out, and a key that is absent on reading leaves the field at its
// empty default, so a State survives the round trip.
void putIfSet(Json& j, const char* key, const std::string& value)
{
    if (!value.empty())
        j[key] = value;
}

// A null leaves `out` as it was, so the caller's default timestamp stands.
Status decodeTime(const Json& value, Timestamp& out)
{
    if (value.is_null())
        return {};
    if (!value.is_string())
        return Error("time");
    auto parsed = parseRfc3339(value.get<std::string>());
    if (!parsed)
        return Error("time");
    out = *parsed;
    return {};
}

Status encodeAndWrite(const std::string& path, const Json& j)
{
    return writeFileAtomic(path, indentedJson(j) + "\n", 0600);
}

} // namespace

Json toJson(const State& s)
{
    Json j;
    j["schema_version"] = s.schemaVersion;
    putIfSet(j, "active_release_id", s.activeReleaseId);
    putIfSet(j, "previous_release_id", s.previousReleaseId);
    putIfSet(j, "product_version", s.productVersion);
    putIfSet(j, "previous_product_version", s.previousProductVersion);
    putIfSet(j, "rollback_policy", s.rollbackPolicy);
    putIfSet(j, "previous_rollback_policy", s.previousRollbackPolicy);
    putIfSet(j, "activation_mode", s.activationMode);
    j["updated_at"] = formatRfc3339(s.updatedAt);
    return j;
}

Result<State> readState(const std::string& installRoot)
{
    const std::string path = joinPath(installRoot, kStateFile);
    auto data = readWholeFile(path);
    if (!data.ok()) {
        // Only an absent file means a fresh install root. One that exists but cannot be read is an
        // error, since an empty state would make an installed root look uninitialized.
        if (!pathExists(path))
            return State{};
        return wrap("读取更新状态", data.error());
    }
    State s;
    // Clears the default of 1, so a file without "schema_version" fails the check below instead of
    // passing as version 1.
    s.schemaVersion = 0;
    const Error invalid("更新状态文件无效");
    std::string_view rest;
    auto parsed = parseFirstValue(data.value(), rest);
    // The newline that encodeAndWrite appends is accepted here; a second value after the object is
    // not.
    if (!parsed.ok() || !onlyWhitespace(rest))
        return invalid;
    auto err = decodeObject(parsed.value(), {
        {"schema_version", [&](const Json& v) { return decodeInt(v, s.schemaVersion); }},
        {"active_release_id", [&](const Json& v) { return decodeString(v, s.activeReleaseId); }},
        {"previous_release_id", [&](const Json& v) { return decodeString(v, s.previousReleaseId); }},
        {"product_version", [&](const Json& v) { return decodeString(v, s.productVersion); }},
        {"previous_product_version", [&](const Json& v) { return decodeString(v, s.previousProductVersion); }},
        {"rollback_policy", [&](const Json& v) { return decodeString(v, s.rollbackPolicy); }},
        {"previous_rollback_policy", [&](const Json& v) { return decodeString(v, s.previousRollbackPolicy); }},
        {"activation_mode", [&](const Json& v) { return decodeString(v, s.activationMode); }},
        {"updated_at", [&](const Json& v) { return decodeTime(v, s.updatedAt); }},
    }, true);
    if (err || s.schemaVersion != 1)
        return invalid;
    // Release ids become folder names under the install root, so a malformed one is stopped here.
    // Empty is allowed and means that there is no such release.
    if (!s.activeReleaseId.empty() && !isIdentifier(s.activeReleaseId))
        return Error("active release 指针无效");
    if (!s.previousReleaseId.empty() && !isIdentifier(s.previousReleaseId))
        return Error("previous release 指针无效");
    if (!s.activationMode.empty() && !isActivationMode(s.activationMode))
        return Error("更新激活模式无效");
    return s;
}

Status writeState(const std::string& installRoot, State state)
{
    // The state is taken by value, so forcing the version does not touch the caller's copy.
    state.schemaVersion = 1;
    return encodeAndWrite(joinPath(installRoot, kStateFile), toJson(state));
}

Status writeJournal(const std::string& installRoot, const std::string& releaseId, const std::string& stage,
                    const std::string& errorCode, const Timestamp& at)
{
    Json j;
    j["schema_version"] = 1;
    j["release_id"] = releaseId;
    j["stage"] = stage;
    putIfSet(j, "error_code", errorCode);
    j["updated_at"] = formatRfc3339(at);
    return encodeAndWrite(joinPath(installRoot, kJournalFile), j);
}

// Every failure gives nullopt, which the recovery takes as nothing interrupted. The stage text is
// returned as found, without a check against the known stages.
std::optional<JournalEntry> readJournal(const std::string& installRoot)
{
    auto data = readWholeFile(joinPath(installRoot, kJournalFile));
    if (!data.ok())
        return std::nullopt;
    std::string_view rest;
    auto parsed = parseFirstValue(data.value(), rest);
    if (!parsed.ok())
        return std::nullopt;
    JournalEntry entry;
    auto err = decodeObject(parsed.value(), {
        {"release_id", [&](const Json& v) { return decodeString(v, entry.releaseId); }},
        {"stage", [&](const Json& v) { return decodeString(v, entry.stage); }},
        {"error_code", [&](const Json& v) { return decodeString(v, entry.errorCode); }},
    }, true);
    if (err)
        return std::nullopt;
    return entry;
}

} // namespace updater
