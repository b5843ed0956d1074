#include "runtime/computer/driver/host/fd_stream.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/uio.h>
#include <unistd.h>

#include "runtime/computer/support/secret_bytes.h"

namespace computer::host {
namespace {

void setNonBlocking(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

Error systemError(const char* what)
{
    return Error::make(std::string(what) + ": " + std::strerror(errno));
}

} // namespace

FdStream::FdStream(int in, int out, EventLoop& loop)
    : in_(in)
    , out_(out)
    , loop_(loop)
{
    setNonBlocking(in_);
    setNonBlocking(out_);
}

FdStream::~FdStream()
{
    close();
}

IoResult FdStream::read(const Context& ctx, std::span<std::byte> buffer)
{
    if (in_ < 0)
        return {0, ErrStreamClosed};
    if (aheadStart_ < aheadEnd_) {
        if (ctx.done())
            return {0, ctx.err()};
        return {takeAhead(buffer), {}};
    }
    // A frame's body is usually there right behind its header: read first, and wait (running
    // posted tasks meanwhile) only when the pipe is empty.
    loop_.runPending();
    const bool small = buffer.size() < ahead_.size();
    const std::span<std::byte> into = small ? std::span<std::byte>(ahead_) : buffer;
    for (;;) {
        if (ctx.done())
            return {0, ctx.err()};
        const ssize_t n = ::read(in_, into.data(), into.size());
        if (n > 0 && !small)
            return {static_cast<std::size_t>(n), {}};
        if (n > 0) {
            aheadStart_ = 0;
            aheadEnd_ = static_cast<std::size_t>(n);
            return {takeAhead(buffer), {}};
        }
        if (n == 0)
            return {0, ErrEndOfStream};
        if (errno == EAGAIN) {
            if (Error err = loop_.waitFd(ctx, in_, POLLIN))
                return {0, err};
        } else if (errno != EINTR) {
            return {0, systemError("read")};
        }
    }
}

std::size_t FdStream::takeAhead(std::span<std::byte> buffer)
{
    const std::size_t n = std::min(buffer.size(), aheadEnd_ - aheadStart_);
    std::memcpy(buffer.data(), ahead_.data() + aheadStart_, n);
    zeroize(ahead_.data() + aheadStart_, n);
    aheadStart_ += n;
    return n;
}

IoResult FdStream::write(const Context& ctx, std::span<const std::byte> bytes)
{
    const std::span<const std::byte> parts[] = {bytes};
    return writeParts(ctx, parts);
}

IoResult FdStream::writeParts(const Context& ctx, std::span<const std::span<const std::byte>> parts)
{
    if (out_ < 0)
        return {0, ErrStreamClosed};
    std::array<iovec, MaxWriteParts> vectors{};
    const std::size_t count = std::min(parts.size(), vectors.size());
    for (std::size_t i = 0; i < count; ++i)
        vectors[i] = {const_cast<std::byte*>(parts[i].data()), parts[i].size()};
    // A pipe usually has room: write first and wait only when it is full.
    for (;;) {
        if (ctx.done())
            return {0, ctx.err()};
        const ssize_t n = ::writev(out_, vectors.data(), static_cast<int>(count));
        if (n >= 0)
            return {static_cast<std::size_t>(n), {}};
        if (errno == EAGAIN) {
            if (Error err = loop_.waitFd(ctx, out_, POLLOUT))
                return {0, err};
        } else if (errno != EINTR) {
            return {0, systemError("write")};
        }
    }
}

Error FdStream::close()
{
    if (in_ >= 0)
        ::close(in_);
    in_ = -1;
    zeroize(ahead_.data(), ahead_.size());
    aheadStart_ = aheadEnd_ = 0;
    if (out_ < 0)
        return ErrStreamClosed;
    const int rc = ::close(out_);
    out_ = -1;
    return rc == 0 ? Error{} : systemError("close");
}

} // namespace computer::host
