#include <cstring>

#include <gtest/gtest.h>

#include "brivanta/computer/driver/host.pb.h"
#include "memory_stream.h"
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

} // namespace
} // namespace computer::host
