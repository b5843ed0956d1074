/*
 * Defers loading of the voice media module until something needs it, and checks how the load is
 * shared. LazyPlatformAudio takes a loader callback that returns the module's function table, and
 * LazyAudioEndpoint works over that same platform. CountingMedia supplies a table backed by static
 * counters, so a test must call reset before it reads how often, and on which thread, each step
 * ran. One test covers a first load shared by two callers, the other a load that throws and is
 * tried again by the next call.
 */
#include "features/voice/media/loading/lazy_audio_endpoint.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_voice/in_memory_audio_endpoint.h"

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace tolvane::test {
namespace {

// A sound server of one microphone whose device change the test fires.
class OneMicrophone final : public PlatformAudio {
public:
    QCoro::Task<std::vector<PlatformAudioDevice>> enumerateDevices() override
    {
        co_return std::vector<PlatformAudioDevice>{{QStringLiteral("mic-1"), QStringLiteral("Mic"), QStringLiteral("audioinput")}};
    }
    QCoro::Task<QString> selectAudioInput(QString deviceId) override { co_return deviceId; }
    QCoro::Task<QString> selectAudioOutput(QString deviceId) override { co_return deviceId; }
    // Turns the alias default into the real id, which makes mic-1 a proof that the lazy wrapper
    // reached this object; before the load the wrapper answers with an empty string.
    QString resolveDevice(const QString& deviceId, const QString&) const override
    {
        return deviceId == QStringLiteral("default") ? QStringLiteral("mic-1") : deviceId;
    }
    QCoro::Task<bool> voiceProcessingEnabled() override { co_return true; }
    QCoro::Task<bool> voiceProcessingBypassed() override { co_return false; }
    void setDeviceChangeHandler(std::function<void()> handler) override { handler_ = std::move(handler); }
    void change() { if (handler_) handler_(); }
    bool started = false;

private:
    std::function<void()> handler_;
};

// The media module as a table of counters: where and how often each step ran.
struct CountingMedia {
    // Atomic because the start is expected on a worker thread while the test thread reads the
    // counts.
    static inline std::atomic<int> initializations = 0;
    static inline std::atomic<int> startsOffTheUiThread = 0;
    static inline std::atomic<int> starts = 0;
    static inline QThread* uiThread = nullptr;
    // The microphone made last, kept so that a test can fire its device change from behind the
    // lazy wrapper.
    static inline std::shared_ptr<OneMicrophone> platform;

    static const VoiceMediaFactory& table()
    {
        // Built once for the whole run; the lambdas touch only static members, so the table stays
        // usable after reset.
        static const VoiceMediaFactory media{kVoiceMediaFactoryVersion, [] { ++initializations; },
            []() -> std::shared_ptr<PlatformAudio> { return platform = std::make_shared<OneMicrophone>(); },
            [](PlatformAudio& started) {
                ++starts;
                // Adds 1 only when the start runs on a thread other than the one that called
                // reset. One start on a worker gives starts 1 and this count 1; one on the test
                // thread would give 1 and 0.
                startsOffTheUiThread += QThread::currentThread() != uiThread ? 1 : 0;
                static_cast<OneMicrophone&>(started).started = true;
            },
            [](std::shared_ptr<PlatformAudio>, std::shared_ptr<AudioDeviceChangeHub>) -> std::shared_ptr<AudioEndpoint> {
                return std::make_shared<InMemoryAudioEndpoint>();
            }};
        return media;
    }
    static void reset()
    {
        initializations = 0;
        starts = 0;
        startsOffTheUiThread = 0;
        // The calling thread is remembered as the UI thread, so reset has to run on the test's own
        // thread.
        uiThread = QThread::currentThread();
        platform.reset();
    }
};

TEST(LazyVoiceMediaTest, LoadsNothingUntilFirstUseThenOnceOnAWorkerForAllWaitingCallers)
{
    CountingMedia::reset();
    std::atomic<int> loads = 0;
    auto platform = std::make_shared<LazyPlatformAudio>([&loads]() -> const VoiceMediaFactory& {
        ++loads;
        return CountingMedia::table();
    });
    auto hub = std::make_shared<AudioDeviceChangeHub>(platform);
    int changes = 0;
    auto unsubscribe = hub->subscribe([&changes]() -> QCoro::Task<void> {
        ++changes;
        co_return;
    });
    LazyAudioEndpoint endpoint(platform, hub);
    // Closing an endpoint that was never used must finish without causing the load it has avoided
    // so far.
    testing::waitForTask(endpoint.close());
    EXPECT_EQ(loads, 0);
    EXPECT_FALSE(platform->isStarted());
    EXPECT_EQ(platform->resolveDevice(QStringLiteral("default"), QStringLiteral("audioinput")), QString());

    // Two callers at once share one load, one initialisation and one sound-server start.
    auto listing = [&]() -> QCoro::Task<std::size_t> {
        // A QCoro task begins to run when it is called, so both calls are under way before either
        // is awaited. Awaiting the first before making the second would test two calls in turn
        // instead of a shared load.
        auto a = platform->enumerateDevices();
        auto b = endpoint.enumerateDevices();
        const auto platformDevices = co_await std::move(a);
        const auto endpointDevices = co_await std::move(b);
        co_return platformDevices.size() + endpointDevices.size();
    };
    // The platform lists one microphone, so a sum above 1 means the endpoint listed at least one
    // device as well.
    EXPECT_GT(testing::waitForTask(listing()), 1u);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(CountingMedia::initializations, 1);
    EXPECT_EQ(CountingMedia::starts, 1);
    EXPECT_EQ(CountingMedia::startsOffTheUiThread, 1);
    ASSERT_NE(endpoint.loaded(), nullptr);
    EXPECT_EQ(platform->resolveDevice(QStringLiteral("default"), QStringLiteral("audioinput")), QStringLiteral("mic-1"));

    // The hub subscribed before the start still hears the sound server's changes.
    CountingMedia::platform->change();
    QCoreApplication::processEvents();
    EXPECT_EQ(changes, 1);
    // The module's topology signals are the endpoint's own.
    int topologies = 0;
    QObject::connect(&endpoint, &AudioEndpoint::topologyChanged, [&topologies] { ++topologies; });
    // The cast holds because the table's factory makes this endpoint type; the change is made on
    // the inner endpoint and must be heard on the outer one.
    static_cast<InMemoryAudioEndpoint*>(endpoint.loaded())->changeDevices({});
    EXPECT_EQ(topologies, 1);
    // The subscriber refers to the local count, so it is removed before the test returns.
    unsubscribe();
    endpoint.dispose();
}

TEST(LazyVoiceMediaTest, AFailedLoadFailsTheCallAndTheNextCallTriesAgain)
{
    CountingMedia::reset();
    int loads = 0;
    auto platform = std::make_shared<LazyPlatformAudio>([&loads]() -> const VoiceMediaFactory& {
        // The failed attempt is counted too: loads is 1 after the throw and 2 once the second call
        // has loaded the module.
        if (++loads == 1) {
            throw AudioEndpointException(AudioEndpointFailureKind::deviceUnavailable, QStringLiteral("本机语音组件不可用"));
        }
        return CountingMedia::table();
    });
    LazyAudioEndpoint endpoint(platform, std::make_shared<AudioDeviceChangeHub>(platform));
    try {
        testing::waitForTask(endpoint.observeTopology());
        FAIL() << "the failed load must fail the call";
    } catch (const AudioEndpointException& failure) {
        EXPECT_EQ(failure.kind(), AudioEndpointFailureKind::deviceUnavailable);
    }
    // A failed load leaves no endpoint behind, which is what lets the next call start afresh.
    EXPECT_EQ(endpoint.loaded(), nullptr);
    testing::waitForTask(endpoint.observeTopology());
    EXPECT_EQ(loads, 2);
    EXPECT_NE(endpoint.loaded(), nullptr);
    endpoint.dispose();
}

} // namespace
} // namespace tolvane::test
