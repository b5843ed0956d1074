// The driver program over real pipes, with this test playing the node agent.
#include <optional>

#include <gtest/gtest.h>

#include <sys/socket.h>

#include "driver_process.h"

namespace computer::testing {
namespace {

using namespace std::chrono_literals;

// Names the test build, which accepts this test as its node agent; the shipped program beside it,
// started over the same kind of pipes further down, exits with 3.
std::string testDriver()
{
    return binDir() + "/computer-test-driver";
}

// Walks one run from bootstrap to close. Request numbers go up by one from 1, since a number that
// skips ahead ends the run, and the observation from request 2 is what requests 3 and 4 are
// planned on.
TEST(ComputerEndToEndTest, ServesAFullSessionAgainstTheSimulatedDesktop)
{
    DriverProcess driver(testDriver());
    NodeAgentSide& agent = driver.agent();
    ASSERT_TRUE(agent.send(validBootstrap()));

    auto opened = agent.call(openRequest(1));
    ASSERT_TRUE(opened);
    ASSERT_EQ(opened->failure(), frames::FAILURE_NONE);
    EXPECT_EQ(opened->version(), 1u);
    EXPECT_TRUE(opened->capabilities().image());

    auto observed = agent.call(observeRequest(2));
    ASSERT_TRUE(observed && observed->has_observation());
    const wire::Observation& seen = observed->observation();
    EXPECT_EQ(seen.surface_revision(), 1u);
    EXPECT_EQ(seen.observation_id().size(), 36u);
    ASSERT_TRUE(seen.has_image());
    // A PNG file begins with the byte 0x89 and then these letters, so the check starts at offset
    // 1.
    EXPECT_EQ(seen.image().data().substr(1, 3), "PNG");
    EXPECT_EQ(seen.elements(1).name(), "Save");

    auto acted = agent.call(actionRequest(3, clickAction("click-1", seen)));
    ASSERT_TRUE(acted);
    EXPECT_EQ(acted->failure(), frames::FAILURE_NONE);
    EXPECT_EQ(acted->receipt().outcome(), wire::OUTCOME_EXECUTED);
    EXPECT_LE(acted->receipt().started_at_unix_ms(), acted->receipt().finished_at_unix_ms());

    // Planned on an observation that the click used up.
    auto stale = agent.call(actionRequest(4, invokeAction("invoke-1", seen, "1")));
    ASSERT_TRUE(stale);
    EXPECT_EQ(stale->failure(), frames::FAILURE_STALE);

    frames::Request releaseInput = boundRequest(5);
    // The kind of request is the payload that is set: calling the mutable accessor selects it even
    // though no field of it is filled in.
    releaseInput.mutable_release_input();
    auto releasedInput = agent.call(releaseInput);
    ASSERT_TRUE(releasedInput);
    EXPECT_TRUE(releasedInput->has_released());

    frames::Request release = boundRequest(6);
    release.mutable_release();
    auto released = agent.call(release);
    ASSERT_TRUE(released);
    EXPECT_TRUE(released->has_released());

    frames::Request close = boundRequest(7);
    close.mutable_close();
    auto closed = agent.call(close);
    ASSERT_TRUE(closed);
    EXPECT_TRUE(closed->has_closed());
    EXPECT_EQ(closed->request_id(), 7u);
    // After the answer to a close the driver ends its output and exits with 0; without that
    // request, the end of input gives 1, as the next test shows.
    EXPECT_TRUE(agent.seesEnd());
    EXPECT_EQ(driver.wait(), 0);
}

TEST(ComputerEndToEndTest, ExitStatusTellsHowTheRunEnded)
{
    {
        DriverProcess driver(testDriver());
        driver.agent().closeOutput(); // end of input before any bootstrap
        EXPECT_EQ(driver.wait(), 1);
    }
    {
        DriverProcess driver(testDriver());
        ASSERT_TRUE(driver.agent().send(validBootstrap()));
        ASSERT_TRUE(driver.agent().call(openRequest(1)));
        driver.agent().closeOutput(); // end of input before a close request
        EXPECT_EQ(driver.wait(), 1);
    }
    {
        DriverProcess driver(testDriver());
        // The length prefix is big-endian: 00 80 00 01 is 8,388,609. The explicit size 4 is needed
        // because the literal starts with a zero byte, at which a plain C string would end.
        ASSERT_TRUE(driver.agent().sendRaw(std::string("\x00\x80\x00\x01", 4))); // one byte over the limit
        EXPECT_TRUE(driver.agent().seesEnd());
        EXPECT_EQ(driver.wait(), 1);
    }
}

// Each malformed frame after a good open: the answer it gets (or none) and the exit status.
TEST(ComputerEndToEndTest, MalformedFramesGetTheirAnswerAndEndTheRun)
{
    frames::Request noPayload = boundRequest(2);
    frames::Request unknownMember = boundRequest(2);
    // Field 16 with an empty body goes out as the bytes 82 01 00. The binding and number are
    // right, as in noPayload, but an unknown kind ends the run with 1 where a missing payload
    // gives 0.
    unknownMember.GetReflection()->MutableUnknownFields(&unknownMember)->AddLengthDelimited(16, "");
    // An absent answer means that the output ends without a response. The frame cut short keeps 9
    // bytes: the 4-byte length and 5 of the body.
    const struct {
        const char* name;
        std::string bytes;
        std::optional<frames::Failure> answer;
        int status;
    } cases[] = {
        {"no payload", frameOf(noPayload), frames::FAILURE_PROTOCOL, 0},
        {"unknown request kind", frameOf(unknownMember), frames::FAILURE_PROTOCOL, 1},
        {"wrong number", frameOf(observeRequest(3)), frames::FAILURE_PROTOCOL, 1},
        {"undecodable", frameOf(std::string("\xff\xff\xff\xff")), std::nullopt, 1},
        {"empty frame", std::string(4, '\0'), std::nullopt, 1},
        {"too long", std::string("\x00\x80\x00\x01", 4), std::nullopt, 1},
        {"cut short", frameOf(observeRequest(2)).substr(0, 9), std::nullopt, 1},
    };
    for (const auto& c : cases) {
        DriverProcess driver(testDriver());
        NodeAgentSide& agent = driver.agent();
        ASSERT_TRUE(agent.send(validBootstrap()));
        ASSERT_TRUE(agent.call(openRequest(1)));
        ASSERT_TRUE(agent.sendRaw(c.bytes));
        // The driver is still waiting for the rest of the body here, and the end of its input is
        // what tells it that none will come.
        if (std::string(c.name) == "cut short")
            agent.closeOutput();
        if (c.answer) {
            auto response = agent.receive();
            ASSERT_TRUE(response) << c.name;
            EXPECT_EQ(response->failure(), *c.answer) << c.name;
            EXPECT_EQ(response->payload_case(), frames::Response::PAYLOAD_NOT_SET) << c.name;
        }
        EXPECT_TRUE(agent.seesEnd()) << c.name;
        EXPECT_EQ(driver.wait(), c.status) << c.name;
    }
}

TEST(ComputerEndToEndTest, RefusesAnyOtherWayOfBeingStarted)
{
    {
        // The pipes are the right kind here, so the extra argument alone is what gets refused.
        DriverProcess driver(testDriver(), {"--help"});
        EXPECT_EQ(driver.wait(), 2);
    }
    {
        DriverProcess driver(testDriver(), {}, DriverProcess::Wiring::SocketPairs);
        EXPECT_EQ(driver.wait(), 2);
    }
    {
        // The shipped program: this test is not the node agent installed beside it.
        DriverProcess driver(binDir() + "/computer");
        EXPECT_EQ(driver.wait(), 3);
    }
}

} // namespace
} // namespace computer::testing
