#include <cstring>
#include <thread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "brivanta/computer/driver/host.pb.h"
#include "memory_stream.h"
#include "runtime/computer/driver/host/fd_stream.h"
#include "runtime/computer/driver/host/frame.h"

namespace computer::host {
namespace {

namespace frames = brivanta::computer::driver;
using namespace std::string_literals;

using testing::MemoryStream;

std::string header(uint32_t n)
{
    return {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8), static_cast<char>(n)};
}

TEST(ComputerFrameTest, LengthLimitsAreCheckedBeforeReading)
{
    for (uint32_t n : {0u, MaxFrameBytes + 1}) {
        MemoryStream stream(header(n) + "more");
        frames::Request request;
        EXPECT_TRUE(readFrame(Context::background(), stream, request).is(ErrFrameLength)) << n;
        EXPECT_EQ(stream.consumed(), 4u);
    }
}

TEST(ComputerFrameTest, AcceptsAFrameOfTheLargestSize)
{
    frames::Request request;
    request.set_session_id(std::string(MaxFrameBytes - 5, 's')); // tag, 4-byte length, body
    const std::string body = request.SerializeAsString();
    ASSERT_EQ(body.size(), MaxFrameBytes);
    MemoryStream stream(header(MaxFrameBytes) + body);
    frames::Request read;
    EXPECT_FALSE(readFrame(Context::background(), stream, read));
    EXPECT_EQ(read.session_id().size(), MaxFrameBytes - 5);
}

TEST(ComputerFrameTest, EndsOfStreamAreTold)
{
    frames::Request request;
    const struct {
        std::string input;
        Error expected;
    } cases[] = {
        {"", ErrEndOfStream},
        {"\0\0"s, ErrUnexpectedEnd},
        {header(10) + "abc", ErrUnexpectedEnd},
        {header(3) + "\xff\xff\xff", ErrDecode},
    };
    for (const auto& c : cases) {
        MemoryStream stream(c.input, 1);
        EXPECT_TRUE(readFrame(Context::background(), stream, request).is(c.expected)) << c.expected.message();
    }
}

TEST(ComputerFrameTest, KeepsUnknownFieldsAndLimitsNesting)
{
    // Field 99 (varint 5) is unknown to Request.
    std::string body = "\x98\x06\x05"s;
    MemoryStream stream(header(static_cast<uint32_t>(body.size())) + body);
    frames::Request request;
    ASSERT_FALSE(readFrame(Context::background(), stream, request));
    EXPECT_FALSE(request.GetReflection()->GetUnknownFields(request).empty());

    // Unknown groups nested 40 deep exceed the 32 levels.
    std::string nested;
    for (int i = 0; i < 40; ++i)
        nested += "\xa3\x06"; // start group, field 100
    for (int i = 0; i < 40; ++i)
        nested += "\xa4\x06"; // end group, field 100
    MemoryStream deep(header(static_cast<uint32_t>(nested.size())) + nested);
    EXPECT_TRUE(readFrame(Context::background(), deep, request).is(ErrDecode));
}

TEST(ComputerFrameTest, WritesByteByByteAndRefusesOversize)
{
    frames::Response response;
    response.set_version(1);
    response.set_request_id(9);
    MemoryStream oneByte({}, 1);
    ASSERT_FALSE(writeFrame(Context::background(), oneByte, response));
    EXPECT_EQ(oneByte.output, header(4) + response.SerializeAsString());

    frames::Response empty;
    MemoryStream stream;
    EXPECT_TRUE(writeFrame(Context::background(), stream, empty).is(ErrFrameTooLarge));
    response.mutable_observation()->mutable_image()->set_data(std::string(MaxFrameBytes, 'x'));
    EXPECT_TRUE(writeFrame(Context::background(), stream, response).is(ErrFrameTooLarge));
    EXPECT_TRUE(stream.output.empty());
}

// Each write is one record on a packet socket, so the reader sees how many writes a frame took:
// header and body in one costs the peer one wake-up instead of two.
TEST(ComputerFrameTest, AFrameIsOneWrite)
{
    int sockets[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, sockets), 0);
    const int unused = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    frames::Response response;
    response.set_version(1);
    response.set_request_id(9);
    {
        FdStream stream(unused, ::dup(sockets[0]), EventLoop::current());
        ASSERT_FALSE(writeFrame(Context::background(), stream, response));
    }
    std::string record(1024, '\0');
    const ssize_t n = ::recv(sockets[1], record.data(), record.size(), 0);
    ASSERT_GT(n, 0);
    record.resize(static_cast<std::size_t>(n));
    EXPECT_EQ(record, header(4) + response.SerializeAsString());
    ::close(sockets[0]);
    ::close(sockets[1]);
}

// Each read takes at most one record of a packet socket and drops the rest of it, so frames sent
// as one record are only read whole when a request costs a single read: here two frames share a
// record, and a third follows in a record of its own.
TEST(ComputerFrameTest, AFrameIsOneRead)
{
    int sockets[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, sockets), 0);
    std::string records[2];
    for (uint64_t id : {1, 2, 3}) {
        frames::Request request;
        request.set_request_id(id);
        request.mutable_open()->set_token(std::string(32, 'k'));
        const std::string body = request.SerializeAsString();
        records[id == 3] += header(static_cast<uint32_t>(body.size())) + body;
    }
    for (const std::string& record : records)
        ASSERT_EQ(::send(sockets[1], record.data(), record.size(), 0), static_cast<ssize_t>(record.size()));
    ::close(sockets[1]);
    const int unused = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    FdStream stream(sockets[0], unused, EventLoop::current());
    for (uint64_t id : {1, 2, 3}) {
        frames::Request read;
        ASSERT_FALSE(readFrame(Context::background(), stream, read)) << id;
        EXPECT_EQ(read.request_id(), id);
        EXPECT_EQ(read.open().token(), std::string(32, 'k'));
    }
    frames::Request none;
    EXPECT_TRUE(readFrame(Context::background(), stream, none).is(ErrEndOfStream));
}

// A frame larger than the pipe goes out in several writes that may end anywhere; the reader gets
// it whole.
TEST(ComputerFrameTest, LargeFramesCarryOnAfterPartialWrites)
{
    int pipe[2];
    ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
    ::fcntl(pipe[1], F_SETPIPE_SZ, 4096);
    frames::Response response;
    response.mutable_observation()->mutable_image()->set_data(std::string(300'000, 'x'));
    const std::string expected = header(static_cast<uint32_t>(response.ByteSizeLong())) + response.SerializeAsString();
    std::string received;
    std::thread reader([&] {
        char chunk[1000]; // smaller than the pipe, so the writer meets a full pipe again and again
        for (ssize_t n; (n = ::read(pipe[0], chunk, sizeof chunk)) > 0;)
            received.append(chunk, static_cast<std::size_t>(n));
    });
    const int unused = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    {
        FdStream stream(unused, pipe[1], EventLoop::current());
        EXPECT_FALSE(writeFrame(Context::background(), stream, response));
    }
    reader.join();
    ::close(pipe[0]);
    EXPECT_EQ(received.size(), expected.size());
    EXPECT_TRUE(received == expected);
}

} // namespace
} // namespace computer::host
