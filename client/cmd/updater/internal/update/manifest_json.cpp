/*
 * Converts manifest bytes into a Manifest, and a Manifest or Artifact back into JSON. On the way
 * in, each object is matched against a table of member names and decoders that write straight into
 * the struct, and the first error ends the work. Validation comes last, once the whole value is
 * decoded. Member names are spelled out separately for each direction, so a new field needs an
 * entry in the decoder table and another in toJson.
 */
#include "internal/update/manifest.h"
#include "internal/update/strict_json.h"

namespace updater {

namespace {

// A null leaves out as it was. For published_at, a time that is still zero is refused later by
// Manifest::validate, so null does not count as a publishing time.
Status decodeTime(const Json& value, Timestamp& out)
{
    if (value.is_null())
        return {};
    if (!value.is_string())
        return Error(std::string("json: cannot unmarshal ") + value.type_name() + " into time");
    auto parsed = parseRfc3339(value.get<std::string>());
    if (!parsed)
        return Error("parsing time \"" + value.get<std::string>() + "\" as RFC 3339 failed");
    out = *parsed;
    return {};
}

Status decodeHealthCheck(const Json& value, std::optional<HealthCheck>& out)
{
    if (value.is_null())
        return {};
    // Decoding works on a copy of what out already holds and stores it after every member has
    // succeeded. A failure therefore leaves out unchanged, and members that are not given keep
    // their earlier or default values.
    HealthCheck h = out.value_or(HealthCheck{});
    auto err = decodeObject(value, {
        {"executable", [&](const Json& v) { return decodeString(v, h.executable); }},
        {"args", [&](const Json& v) { return decodeStringList(v, h.args); }},
        {"timeout_seconds", [&](const Json& v) { return decodeInt(v, h.timeoutSeconds); }},
    });
    if (err)
        return err;
    out = h;
    return {};
}

Status decodeArtifact(const Json& value, Artifact& a)
{
    return decodeObject(value, {
        {"component", [&](const Json& v) { return decodeString(v, a.component); }},
        {"purpose", [&](const Json& v) { return decodeString(v, a.purpose); }},
        {"os", [&](const Json& v) { return decodeString(v, a.os); }},
        {"arch", [&](const Json& v) { return decodeString(v, a.arch); }},
        {"package_type", [&](const Json& v) { return decodeString(v, a.packageType); }},
        {"url", [&](const Json& v) { return decodeString(v, a.url); }},
        {"sha256", [&](const Json& v) { return decodeString(v, a.sha256); }},
        {"size", [&](const Json& v) { return decodeInt(v, a.size); }},
        {"unpacked_size", [&](const Json& v) { return decodeInt(v, a.unpackedSize); }},
        {"payload_path", [&](const Json& v) { return decodeString(v, a.payloadPath); }},
        {"launch_path", [&](const Json& v) { return decodeString(v, a.launchPath); }},
        {"health_check", [&](const Json& v) { return decodeHealthCheck(v, a.healthCheck); }},
    });
}

// Shared by both lists of the manifest: null gives an empty list, an array replaces the old
// content, and any other type is an error. When an item fails, out keeps the items decoded before
// it, so the caller must drop the whole result.
template <class T, class F>
Status decodeList(const Json& value, std::vector<T>& out, F decodeItem)
{
    if (value.is_null()) {
        out.clear();
        return {};
    }
    if (!value.is_array())
        return Error(std::string("json: cannot unmarshal ") + value.type_name() + " into array");
    out.clear();
    for (const auto& item : value) {
        // A fresh element per item keeps a member missing from one entry from inheriting the value
        // of the entry before it.
        T element{};
        if (auto err = decodeItem(item, element))
            return err;
        out.push_back(element);
    }
    return {};
}

Status decodeComponent(const Json& value, Component& c)
{
    return decodeObject(value, {
        {"name", [&](const Json& v) { return decodeString(v, c.name); }},
        {"version", [&](const Json& v) { return decodeString(v, c.version); }},
    });
}

// The two lists pass the decoder for one item to decodeList, so an error deep in an artifact comes
// back up through the same chain of Status values.
Status decodeManifest(const Json& value, Manifest& m)
{
    return decodeObject(value, {
        {"schema_version", [&](const Json& v) { return decodeInt(v, m.schemaVersion); }},
        {"release_id", [&](const Json& v) { return decodeString(v, m.releaseId); }},
        {"product_version", [&](const Json& v) { return decodeString(v, m.productVersion); }},
        {"channel", [&](const Json& v) { return decodeString(v, m.channel); }},
        {"published_at", [&](const Json& v) { return decodeTime(v, m.publishedAt); }},
        {"min_updater_version", [&](const Json& v) { return decodeString(v, m.minUpdaterVersion); }},
        {"rollback_policy", [&](const Json& v) { return decodeString(v, m.rollbackPolicy); }},
        {"activation_mode", [&](const Json& v) { return decodeString(v, m.activationMode); }},
        {"components", [&](const Json& v) { return decodeList(v, m.components, decodeComponent); }},
        {"artifacts", [&](const Json& v) { return decodeList(v, m.artifacts, decodeArtifact); }},
        {"release_notes", [&](const Json& v) { return decodeString(v, m.releaseNotes); }},
    });
}

} // namespace

Result<Manifest> parseManifest(std::string_view bytes)
{
    std::string_view rest;
    auto parsed = parseFirstValue(bytes, rest);
    if (!parsed.ok())
        return wrap("解析发布清单", parsed.error());
    // The manifest stays local until every check has passed, so callers get a complete, validated
    // value or an error, never a half-filled one.
    Manifest manifest;
    if (auto err = decodeManifest(parsed.value(), manifest))
        return wrap("解析发布清单", *err);
    // Bytes after the first value are judged once that value has decoded, so a document with both
    // problems reports the decoding error.
    if (!onlyWhitespace(rest))
        return Error("发布清单包含多余内容");
    if (auto err = manifest.validate())
        return *err;
    return manifest;
}

// Members are written in the order of these assignments, since Json is an ordered type. Optional
// members are left out when zero or empty, and reading such output back gives the same defaults.
Json toJson(const Artifact& a)
{
    Json j;
    j["component"] = a.component;
    j["purpose"] = a.purpose;
    j["os"] = a.os;
    j["arch"] = a.arch;
    j["package_type"] = a.packageType;
    j["url"] = a.url;
    j["sha256"] = a.sha256;
    j["size"] = a.size;
    if (a.unpackedSize != 0)
        j["unpacked_size"] = a.unpackedSize;
    if (!a.payloadPath.empty())
        j["payload_path"] = a.payloadPath;
    if (!a.launchPath.empty())
        j["launch_path"] = a.launchPath;
    // Presence of the optional decides, not its content: an engaged but empty health check is
    // still written, with its executable and timeout.
    if (a.healthCheck) {
        Json h;
        h["executable"] = a.healthCheck->executable;
        if (!a.healthCheck->args.empty())
            h["args"] = a.healthCheck->args;
        h["timeout_seconds"] = a.healthCheck->timeoutSeconds;
        j["health_check"] = h;
    }
    return j;
}

Json toJson(const Manifest& m)
{
    Json j;
    j["schema_version"] = m.schemaVersion;
    j["release_id"] = m.releaseId;
    j["product_version"] = m.productVersion;
    j["channel"] = m.channel;
    j["published_at"] = formatRfc3339(m.publishedAt);
    j["min_updater_version"] = m.minUpdaterVersion;
    j["rollback_policy"] = m.rollbackPolicy;
    j["activation_mode"] = m.activationMode;
    // Starting from an explicit array makes an empty list come out as [], where a default Json
    // would come out as null.
    Json components = Json::array();
    // The outer braces hold pairs that each begin with a string, which the library reads as an
    // object with two members, not as a nested array.
    for (const auto& c : m.components)
        components.push_back(Json{{"name", c.name}, {"version", c.version}});
    j["components"] = components;
    Json artifacts = Json::array();
    for (const auto& a : m.artifacts)
        artifacts.push_back(toJson(a));
    j["artifacts"] = artifacts;
    if (!m.releaseNotes.empty())
        j["release_notes"] = m.releaseNotes;
    return j;
}

} // namespace updater
