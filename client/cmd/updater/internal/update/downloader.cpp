#include "internal/update/downloader.h"

#include "internal/update/crash_point.h"
#include "internal/update/file_io.h"
#include "internal/update/paths.h"
#include "internal/update/url.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace updater {

namespace {

Result<std::string> readLimitedFd(int fd, const std::string& path, int64_t limit)
{
    std::string data;
    char buf[65536];
    while (static_cast<int64_t>(data.size()) <= limit) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return systemError("read", path, errno);
        if (n == 0)
            return data;
        data.append(buf, static_cast<size_t>(n));
    }
    return Error("远端元数据超过大小限制");
}

std::string httpStatusError(const char* sentence, long code)
{
    return std::string(sentence) + std::to_string(code);
}

} // namespace

HttpClient& Downloader::http() const
{
    static std::shared_ptr<HttpClient> fallback = defaultHttpClient();
    return client ? *client : *fallback;
}

Result<std::string> Downloader::readSmall(const Deadline& deadline, const std::string& rawUrl, int64_t limit) const
{
    if (limit <= 0 || limit > kMaxMetadataBytes)
        return Error("元数据大小限制无效");
    auto url = parseUrl(rawUrl);
    if (!url.ok())
        return wrap("解析元数据 URL", url.error());
    if (url.value().scheme == "file") {
        auto path = localFilePath(url.value());
        if (!path.ok())
            return path.error();
        int fd = ::open(path.value().c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return wrap("打开本地元数据", systemError("open", path.value(), errno));
        auto data = readLimitedFd(fd, path.value(), limit);
        ::close(fd);
        return data;
    }
    if (url.value().scheme != "https")
        return Error("元数据 URL 只允许 HTTPS 或 file");
    std::string body;
    long status = 0;
    bool tooLarge = false;
    auto outcome = http().get(
        HttpGet{rawUrl, 0, deadline}, [&](long code) { status = code; return code == 200; },
        [&](const char* data, size_t n) {
            body.append(data, n);
            if (static_cast<int64_t>(body.size()) > limit) {
                tooLarge = true;
                return false;
            }
            return true;
        });
    if (!outcome.responded && outcome.transport)
        return wrap("下载元数据", *outcome.transport);
    if (status != 200)
        return Error(httpStatusError("元数据服务返回 HTTP ", status));
    if (tooLarge)
        return Error("远端元数据超过大小限制");
    if (outcome.transport)
        return *outcome.transport;
    return body;
}

Status Downloader::downloadArtifact(const Deadline& deadline, const std::string& destination,
                                    const Artifact& artifact) const
{
    if (auto err = artifact.validate())
        return err;
    if (auto err = makeDirs(parentDir(destination), 0700))
        return wrap("创建下载目录", *err);
    if (pathExists(destination)) {
        if (!verifyArtifactFile(destination, artifact)) {
            if (progress)
                progress(Event{"downloading", artifact.size, artifact.size});
            emitStage(progress, "verifying");
            return {};
        }
        ::unlink(destination.c_str());
    }
    const std::string partial = destination + ".part";
    auto url = parseUrl(artifact.url);
    if (!url.ok())
        return wrap("解析制品 URL", url.error());
    Status fetched;
    if (url.value().scheme == "file") {
        auto source = localFilePath(url.value());
        if (!source.ok())
            return source.error();
        fetched = copyLocalArtifact(source.value(), partial, artifact.size);
    } else {
        fetched = downloadHTTP(deadline, partial, artifact);
    }
    if (fetched)
        return fetched;
    emitStage(progress, "verifying");
    if (auto err = verifyArtifactFile(partial, artifact)) {
        ::unlink(partial.c_str());
        return err;
    }
    if (::rename(partial.c_str(), destination.c_str()) != 0)
        return wrap("提交下载制品", systemError("rename", partial + " " + destination, errno));
    return {};
}

Status Downloader::downloadHTTP(const Deadline& deadline, const std::string& partial, const Artifact& artifact) const
{
    const int64_t size = artifact.size;
    int64_t offset = 0;
    struct stat st {};
    if (::stat(partial.c_str(), &st) == 0)
        offset = st.st_size;
    if (offset == size) {
        if (progress)
            progress(Event{"downloading", size, size});
        return {};
    }
    if (offset > size) {
        ::unlink(partial.c_str());
        offset = 0;
    }
    int fd = -1;
    Status failure;
    bool overflow = false;
    int64_t allowance = 0;
    std::unique_ptr<ProgressReader> counter;
    auto onResponse = [&](long code) {
        int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW;
        if (code == 200) {
            offset = 0;
            flags |= O_TRUNC;
        } else if (code == 206) {
            flags |= O_APPEND;
        } else {
            failure = Error("制品服务返回 HTTP " + std::to_string(code));
            return false;
        }
        fd = ::open(partial.c_str(), flags, 0600);
        if (fd < 0) {
            failure = wrap("打开暂存制品", systemError("open", partial, errno));
            return false;
        }
        crashPoint("download:opened");
        // One byte beyond the declared size reveals an overlong response. `size` is bounded by
        // the artifact's validation and 0 <= offset < size here, so this cannot overflow.
        allowance = (size - offset) + 1;
        counter = std::make_unique<ProgressReader>(offset, size, progress);
        return true;
    };
    auto onData = [&](const char* data, size_t n) {
        const size_t take = static_cast<size_t>(std::min<int64_t>(allowance, static_cast<int64_t>(n)));
        if (auto err = writeAllFd(fd, data, take, partial)) {
            failure = wrap("写入暂存制品", *err);
            return false;
        }
        allowance -= static_cast<int64_t>(take);
        counter->onRead(static_cast<int64_t>(take), allowance == 0);
        if (allowance == 0) {
            overflow = true;
            return false;
        }
        return true;
    };
    auto outcome = http().get(HttpGet{artifact.url, offset, deadline}, onResponse, onData);
    if (!outcome.responded && outcome.transport)
        return wrap("下载制品", *outcome.transport);
    if (fd < 0)
        return failure ? *failure : Error("下载制品: no response");
    if (counter && !overflow)
        counter->onRead(0, true);
    const int closeResult = ::close(fd);
    if (failure)
        return failure;
    if (overflow) {
        ::unlink(partial.c_str());
        return Error("制品响应超过清单声明大小");
    }
    if (outcome.transport)
        return wrap("写入暂存制品", *outcome.transport);
    if (closeResult != 0)
        return wrap("关闭暂存制品", systemError("close", partial, errno));
    return {};
}

Status Downloader::copyLocalArtifact(const std::string& source, const std::string& partial, int64_t size) const
{
    int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return wrap("打开本地制品", systemError("open", source, errno));
    int out = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (out < 0) {
        ::close(in);
        return wrap("创建暂存制品", systemError("open", partial, errno));
    }
    ProgressReader counter(0, size, progress);
    std::unique_ptr<char[]> buf(new char[1 << 20]);
    Status failure;
    while (!failure) {
        ssize_t n = ::read(in, buf.get(), 1 << 20);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            failure = wrap("复制本地制品", systemError("read", source, errno));
            break;
        }
        counter.onRead(n, n == 0);
        if (n == 0)
            break;
        if (auto err = writeAllFd(out, buf.get(), static_cast<size_t>(n), partial))
            failure = wrap("复制本地制品", *err);
    }
    ::close(in);
    if (::close(out) != 0 && !failure)
        failure = systemError("close", partial, errno);
    return failure;
}

} // namespace updater
