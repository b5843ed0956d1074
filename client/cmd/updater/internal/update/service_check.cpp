/*
 * Finds out whether the release server offers a newer version. check validates the settings, reads
 * a small version pointer and derives from it the addresses of the manifest, its signature and its
 * chain. The manifest is parsed only after the signature over its raw bytes has been verified, and
 * is then compared with the requested release and channel. Version comparisons come last and
 * decide whether an artifact is selected.
 */
#include "internal/update/identifiers.h"
#include "internal/update/paths.h"
#include "internal/update/service.h"
#include "internal/update/url.h"
#include "internal/update/version.h"

namespace updater {

namespace {

constexpr int64_t kVersionPointerLimit = 1024;
constexpr int64_t kSignatureLimit = 4096;

// metadataURL puts a slash before an element, so slashes at the end of the base would double:
// "a/b//" becomes "a/b".
std::string trimmedBase(const std::string& baseUrl)
{
    std::string base = trimBlanks(baseUrl);
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base;
}

} // namespace

Json toJson(const CheckResult& result)
{
    Json j;
    j["available"] = result.available;
    j["manifest"] = toJson(result.manifest);
    j["artifact"] = toJson(result.artifact);
    return j;
}

// Elements are escaped one by one, while the joining slashes stay as they are.
std::string Service::metadataURL(std::initializer_list<std::string> elements) const
{
    std::string url = trimmedBase(baseUrl);
    for (const auto& e : elements) {
        url += '/';
        url += escapePathSegment(e);
    }
    return url;
}

Status Service::validate() const
{
    // The hook hands over from a running application, so there must be a process to wait for and a
    // restart afterwards.
    if (beforeExit && (component != "velaro" || !relaunch || waitPids.empty()))
        return Error("应用交接要求 UI 更新、等待原进程退出并重启");
    auto url = parseUrl(trimmedBase(baseUrl));
    if (!url.ok() || (url.value().scheme != "https" && url.value().scheme != "file"))
        return Error("发布地址只允许 HTTPS 或 file");
    if (!isIdentifier(channel))
        return Error("发布通道格式无效");
    if (!isIdentifier(component))
        return Error("更新组件格式无效");
    if (auto v = parseVersion(currentVersion); !v.ok())
        return wrap("当前产品版本无效", v.error());
    if (auto v = parseVersion(updaterVersion); !v.ok())
        return wrap("当前 updater 版本无效", v.error());
    if (!systemRoots)
        return Error("发布信任根无效");
    if (installRoot.empty() || installRoot.front() != '/')
        return Error("安装根目录必须是绝对路径");
    return {};
}

Result<CheckResult> Service::check(const Deadline& deadline) const
{
    if (auto err = validate())
        return *err;
    const Downloader reader = downloader.value_or(Downloader{});
    auto pointer = reader.readSmall(deadline, metadataURL({channel, "version"}), kVersionPointerLimit);
    if (!pointer.ok())
        return pointer.error();
    // Trimming allows a line break after the id. The id must be an identifier because it becomes a
    // URL segment here and a directory name in apply.
    const std::string releaseId = trimBlanks(pointer.value());
    if (!isIdentifier(releaseId))
        return Error("远端 version 指针无效");
    const std::string os = targetOS.empty() ? kDefaultOS : targetOS;
    const std::string arch = targetArch.empty() ? kDefaultArch : targetArch;
    const std::string manifestUrl = metadataURL({channel, releaseId, os + "-" + arch, "release-manifest.json"});
    auto manifestData = reader.readSmall(deadline, manifestUrl, kMaxMetadataBytes);
    if (!manifestData.ok())
        return manifestData.error();
    auto signature = reader.readSmall(deadline, manifestUrl + ".sig", kSignatureLimit);
    if (!signature.ok())
        return signature.error();
    auto chain = reader.readSmall(deadline, manifestUrl + ".chain.pem", kMaxMetadataBytes);
    if (!chain.ok())
        return chain.error();
    // The leaf is matched against the operating system alone, without the architecture.
    if (auto err = verifyManifestSignature(systemRoots, os, manifestData.value(), signature.value(), chain.value(),
                                           Timestamp::nowUtc()))
        return *err;
    auto manifest = parseManifest(manifestData.value());
    if (!manifest.ok())
        return manifest.error();
    const Manifest& m = manifest.value();
    // The signature does not tell which address a manifest was served from. A validly signed
    // manifest of another release or channel is stopped here.
    if (m.releaseId != releaseId || m.channel != channel)
        return Error("发布清单与 version 指针或通道不一致");
    auto updaterOrder = compareVersions(updaterVersion, m.minUpdaterVersion);
    if (!updaterOrder.ok())
        return wrap("比较 updater 版本", updaterOrder.error());
    // The updater itself is exempt, or it could not be updated once it is too old. With updater
    // 1.2.0 and a minimum of 1.3.0, component "updater" goes on and others stop.
    if (updaterOrder.value() < 0 && component != "updater")
        return Error("需要 updater " + m.minUpdaterVersion + " 或更高版本");
    auto releaseVersion = m.componentVersion(component);
    if (!releaseVersion.ok())
        return releaseVersion.error();
    auto order = compareVersions(currentVersion, releaseVersion.value());
    if (!order.ok())
        return wrap("比较产品版本", order.error());
    CheckResult result;
    result.manifest = m;
    result.manifestData = manifestData.value();
    // Strictly lower, so an equal or older release is not offered.
    result.available = order.value() < 0;
    // Looked up only when needed: a release without an artifact for this platform is no error for
    // a client that is up to date.
    if (result.available) {
        auto artifact = m.artifactForPurpose(component, os, arch, kPurposeUpdate);
        if (!artifact.ok())
            return artifact.error();
        result.artifact = artifact.value();
    }
    return result;
}

} // namespace updater
