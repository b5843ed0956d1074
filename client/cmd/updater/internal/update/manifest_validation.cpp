/*
 * Holds the rules a manifest must meet before the updater acts on it, and the lookups that read
 * from it. Manifest::validate checks its own fields, then the components, then each artifact
 * through Artifact::validate, which goes on to the update rules and the health check where they
 * apply. The first broken rule is returned and the rest go unchecked. Nothing is normalised in
 * place: trimmed, cleaned or lower-cased forms are copies made for the test.
 */
#include "internal/update/identifiers.h"
#include "internal/update/manifest.h"
#include "internal/update/paths.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace updater {

namespace {

bool isOneOf(std::string_view value, std::initializer_list<std::string_view> allowed)
{
    return std::find(allowed.begin(), allowed.end(), value) != allowed.end();
}

bool blank(std::string_view text)
{
    return trimBlanks(text).empty();
}

// Changes ASCII letters only and does not depend on the locale.
std::string lower(std::string text)
{
    for (auto& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

Error duplicatePlatform(std::string_view component, std::string_view os, std::string_view arch, std::string_view purpose)
{
    return Error("组件平台制品重复: " + std::string(component) + "/" + std::string(os) + "/" + std::string(arch) + "/"
                 + std::string(purpose));
}

// Runs after the common checks, for artifacts with the update purpose. The unpacked size matters
// beyond this point because extraction uses it as its byte limit.
Status validateUpdateFields(const Artifact& a)
{
    if (a.packageType != "zip" && a.packageType != "tar.gz")
        return Error("自动更新制品必须是 zip 或 tar.gz");
    if (a.unpackedSize < 1)
        return Error("自动更新制品缺少解包大小");
    if (a.unpackedSize > kMaxArtifactBytes)
        return Error("自动更新制品解包大小超过上限");
    // A missing payload_path cleans to "." and is refused along with the package root itself.
    // "a/../b" passes as "b", while "a/../../b" becomes "../b" and fails.
    const std::string payload = cleanTrimmedPath(a.payloadPath);
    if (payload == "." || escapesRelative(payload))
        return Error("自动更新制品的 payload_path 无效");
    if (!a.healthCheck)
        return Error("自动更新制品缺少健康检查");
    if (auto err = a.healthCheck->validate())
        return err;
    // Unlike payload_path, "." is accepted here, so launch_path may be left out.
    if (escapesRelative(cleanTrimmedPath(a.launchPath)))
        return Error("自动更新制品的 launch_path 无效");
    return {};
}

} // namespace

bool isRollbackPolicy(std::string_view policy)
{
    return isOneOf(policy, {"allowed", "forbidden", "requires_backup"});
}

bool isActivationMode(std::string_view mode)
{
    return isOneOf(mode, {kModeVersioned, kModeReplaceTarget});
}

// An empty executable cleans to "." and fails the first test, so a health check must name a
// program. Both ends of the 1 to 300 range are allowed.
Status HealthCheck::validate() const
{
    const std::string exe = cleanTrimmedPath(executable);
    if (exe == "." || escapesRelative(exe))
        return Error("健康检查程序必须是版本目录内的相对路径");
    if (timeoutSeconds < 1 || timeoutSeconds > 300)
        return Error("健康检查超时必须在 1 到 300 秒之间");
    return {};
}

Status Artifact::validate() const
{
    if (!isIdentifier(component))
        return Error("制品组件格式无效");
    if (purpose != kPurposeUpdate && purpose != kPurposeInstaller)
        return Error("制品用途必须是 update 或 installer");
    if (blank(os) || blank(arch))
        return Error("制品平台为空");
    if (!isOneOf(packageType, {"zip", "tar.gz", "dmg", "msi", "exe", "appimage"}))
        return Error("不支持的制品类型: " + packageType);
    if (url.rfind("https://", 0) != 0 && url.rfind("file://", 0) != 0)
        return Error("制品 URL 只允许 HTTPS 或 file");
    // The digest is tested on a lower-case copy, so capital letters in it are accepted while the
    // field keeps its spelling. Code that compares the field must allow for that.
    if (!isDigest(lower(sha256)) || size <= 0 || size > kMaxArtifactBytes)
        return Error("制品 SHA-256 或大小无效");
    if (purpose == kPurposeInstaller) {
        if (!payloadPath.empty() || !launchPath.empty() || healthCheck || unpackedSize != 0)
            return Error("安装器制品不能声明自动更新解包字段");
        return {};
    }
    return validateUpdateFields(*this);
}

Status Manifest::validate() const
{
    if (schemaVersion != 1)
        return Error("不支持的发布清单版本");
    if (!isIdentifier(releaseId))
        return Error("release_id 格式无效");
    if (blank(productVersion) || blank(channel))
        return Error("产品版本或发布通道为空");
    if (publishedAt.isZero() || blank(minUpdaterVersion))
        return Error("发布时间或最低 updater 版本为空");
    if (!isRollbackPolicy(rollbackPolicy))
        return Error("回滚策略无效");
    if (!isActivationMode(activationMode))
        return Error("激活模式无效");
    if (components.empty() || artifacts.empty())
        return Error("组件或制品列表为空");
    // Names are compared without surrounding blanks, so "core" and " core" count as duplicates.
    std::set<std::string> names;
    for (const auto& c : components) {
        if (blank(c.name) || blank(c.version))
            return Error("组件名称或版本为空");
        const std::string name = trimBlanks(c.name);
        if (!names.insert(name).second)
            return Error("组件重复: " + name);
    }
    // Package type is not part of the key: a zip and a tar.gz for the same component, purpose, os
    // and arch collide. An update and an installer for one platform may stand side by side.
    std::set<std::tuple<std::string, std::string, std::string, std::string>> platforms;
    for (const auto& a : artifacts) {
        if (auto err = a.validate())
            return err;
        // The reference is checked in one direction, so a component without any artifact is valid.
        if (!names.count(a.component))
            return Error("制品引用未知组件: " + a.component);
        if (!platforms.insert({a.component, a.purpose, a.os, a.arch}).second)
            return duplicatePlatform(a.component, a.os, a.arch, a.purpose);
    }
    return {};
}

// Matching is exact and has no fallback to another platform. The scan goes on after a hit to
// detect a second one, which can occur only in a manifest that has not passed validate(). The
// result is a copy and outlives the manifest.
Result<Artifact> Manifest::artifactForPurpose(std::string_view component, std::string_view os, std::string_view arch,
                                              std::string_view purpose) const
{
    if (os.empty())
        os = kDefaultOS;
    if (arch.empty())
        arch = kDefaultArch;
    const Artifact* found = nullptr;
    for (const auto& a : artifacts) {
        if (a.component != component || a.os != os || a.arch != arch || a.purpose != purpose)
            continue;
        if (found)
            return duplicatePlatform(component, os, arch, purpose);
        found = &a;
    }
    if (!found)
        return Error("没有适用于 " + std::string(component) + " 的 " + std::string(os) + "/" + std::string(arch) + " "
                     + std::string(purpose) + " 制品");
    return *found;
}

// Compares the name exactly as stored, without trimming, and returns the first match.
Result<std::string> Manifest::componentVersion(std::string_view name) const
{
    for (const auto& c : components)
        if (c.name == name)
            return c.version;
    return Error("清单不包含组件: " + std::string(name));
}

} // namespace updater
