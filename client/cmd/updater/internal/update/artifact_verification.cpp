#include "internal/update/downloader.h"

#include "internal/update/ossl.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace updater {

namespace {

struct Fd {
    int fd;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

std::string lowerHex(const unsigned char* bytes, unsigned n)
{
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < n; ++i) {
        out += hex[bytes[i] >> 4];
        out += hex[bytes[i] & 15];
    }
    return out;
}

Result<std::string> sha256Fd(int fd, const std::string& path)
{
    MdCtxPtr md(EVP_MD_CTX_new());
    EVP_DigestInit_ex(md.get(), EVP_sha256(), nullptr);
    std::unique_ptr<char[]> buf(new char[1 << 20]);
    while (true) {
        ssize_t n = ::read(fd, buf.get(), 1 << 20);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return systemError("read", path, errno);
        if (n == 0)
            break;
        EVP_DigestUpdate(md.get(), buf.get(), static_cast<size_t>(n));
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned len = 0;
    EVP_DigestFinal_ex(md.get(), digest, &len);
    return lowerHex(digest, len);
}

std::string lower(std::string text)
{
    for (auto& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace

Result<std::string> sha256File(const std::string& path)
{
    Fd f{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (f.fd < 0)
        return systemError("open", path, errno);
    return sha256Fd(f.fd, path);
}

Status verifyArtifactFile(const std::string& path, const Artifact& artifact)
{
    Fd f{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (f.fd < 0)
        return wrap("打开制品校验", systemError("open", path, errno));
    struct stat st {};
    if (::fstat(f.fd, &st) != 0)
        return wrap("读取制品大小", systemError("stat", path, errno));
    if (st.st_size != artifact.size)
        return Error("制品大小不匹配: want=" + std::to_string(artifact.size) + " got=" + std::to_string(st.st_size));
    auto digest = sha256Fd(f.fd, path);
    if (!digest.ok())
        return wrap("计算制品摘要", digest.error());
    if (digest.value() != lower(artifact.sha256))
        return Error("制品 SHA-256 不匹配");
    return {};
}

} // namespace updater
