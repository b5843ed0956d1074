// How much the conversation adds to reading a run's events: one recorded run of serialized
// RunEvents is (a) parsed, the reference; (b) parsed and mapped; (c) parsed, mapped, folded into
// the answer and published into the message list, once per event, after 0 to 10,000 messages of
// history. Rounds alternate the measurements so that load from other processes hits all alike;
// medians are printed.
#include "bench/chat_event_folding/recorded_run.h"
#include "bench/chat_event_folding/replay_backend.h"

#include "features/chat/domain/run_event_mapping.h"
#include "features/chat/state/background_run_registry.h"
#include "features/chat/state/message_list_notifier.h"
#include "features/chat/support/message_sanitizer.h"

#include "fake_clock/fake_clock.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

namespace {

using namespace tolvane;
namespace llm = brivanta::facade::llm;

constexpr int kEvents = 10'000;
constexpr int kRounds = 7;
// The publication throttle's interval: moving the clock this far after an event publishes it.
constexpr qint64 kFlushMs = 33;
// The 0 has to stay in this list: main() uses its median as the base for the last ratio.
const int kHistoryLengths[] = {0, 100, 1'000, 10'000};

// Every measurement adds something from its results here and main() reads the total, so the
// compiler cannot drop the measured work as unused.
std::size_t sink = 0;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double parseOnly(const std::vector<std::string>& run)
{
    const auto start = Clock::now();
    // One event object serves the whole run. ParseFromString() clears it before each parse, and
    // its memory can be reused; the other two measurements do the same, so their times stay
    // comparable.
    llm::RunEvent event;
    for (const std::string& bytes : run) {
        event.ParseFromString(bytes);
        sink += std::size_t(event.sequence());
    }
    return secondsSince(start);
}

double parseAndMap(const std::vector<std::string>& run)
{
    const auto start = Clock::now();
    llm::RunEvent event;
    for (const std::string& bytes : run) {
        event.ParseFromString(bytes);
        sink += std::size_t(mapRunEvent(event).content.size());
    }
    return secondsSince(start);
}

// Even indexes are user turns and odd ones finished answers, marked completed so that no answer in
// the history still counts as streaming. Each text is about 200 characters: 11 for "Message 0: "
// plus 10 times 19.
QList<ChatMessage> history(int length)
{
    QList<ChatMessage> messages;
    messages.reserve(length);
    for (int i = 0; i < length; ++i) {
        const QString text = QStringLiteral("Message %1: ").arg(i) + QStringLiteral("some earlier words ").repeated(10);
        if (i % 2 == 0) {
            messages.append(ChatMessage::userTurn(QStringLiteral("thread-bench"), text));
        } else {
            messages.append(ChatMessage::assistantPlaceholder(QStringLiteral("thread-bench"))
                    .copyWith({.content = text, .isStreaming = false, .status = MessageStatus::completed,
                        .currentPhase = StreamPhase::completed}));
        }
    }
    return messages;
}

// Seconds to feed the run into a conversation that already holds `historyLength` messages.
double parseMapAndPublish(const std::vector<std::string>& run, int historyLength)
{
    // Declaration order matters: the clock, backend and registry exist before the list that works
    // with them and are destroyed after it.
    ScopedFakeClock clock;
    bench::ReplayBackend backend(history(historyLength));
    BackgroundRunRegistry registry;
    MessageListNotifier list(backend, registry, &MessageSanitizer::visibleContent);
    std::size_t publications = 0;
    QObject::connect(&list, &NotifierBase::changed, &list, [&] { ++publications; });
    list.setScope(MessageListScope{QStringLiteral("project-bench"), QStringLiteral("thread-bench")});
    // Whatever the scope change has queued runs here, outside the timed part.
    QCoreApplication::processEvents();
    std::vector<RunSkillSecretInput> none;
    bool ended = false;
    // The coroutine reaches its captures through this lambda object, so the lambda needs a name
    // and must live until the coroutine has ended. Calling a temporary would leave the captures
    // dangling at the first suspension.
    auto send = [&]() -> QCoro::Task<void> {
        co_await list.sendMessage(QStringLiteral("Summarise the report"), {}, none);
        ended = true;
    };
    auto sending = send();

    // Timing starts after the history is built and the message is sent, so it covers just the
    // feeding of the events.
    const auto start = Clock::now();
    llm::RunEvent event;
    for (const std::string& bytes : run) {
        event.ParseFromString(bytes);
        backend.events().add(mapRunEvent(event));
        // Without this step several events could share one publication. The fake clock moves on
        // without any real waiting, so the interval itself does not count in the time.
        clock.advance(kFlushMs);
    }
    const double seconds = secondsSince(start);

    // The coroutine still refers to locals of this function, so it has to finish before they go.
    while (!ended)
        QCoreApplication::processEvents();
    // The run adds two messages, the question and its answer: a history of 100 must end at 102. At
    // least one publication per event is required too, otherwise the figure would describe merged
    // updates.
    if (list.messages().size() != historyLength + 2 || publications < run.size()) {
        std::fprintf(stderr, "the run did not fold as expected: %lld messages, %zu publications\n",
            static_cast<long long>(list.messages().size()), publications);
        std::exit(2);
    }
    sink += std::size_t(list.messages().last().content.size());
    return seconds;
}

// Takes a copy because nth_element reorders it. With 7 rounds it picks index 3, the fourth
// smallest time; the list must not be empty.
double median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const std::vector<std::string> run = bench::recordedRun(kEvents);

    std::vector<double> parsed;
    std::vector<double> mapped;
    std::map<int, std::vector<double>> published;
    for (int round = 0; round < kRounds; ++round) {
        parsed.push_back(parseOnly(run));
        mapped.push_back(parseAndMap(run));
        for (const int length : kHistoryLengths)
            published[length].push_back(parseMapAndPublish(run, length));
    }

    const double events = double(run.size());
    // The medians are seconds for the whole run. If a is 0.02 and b is 0.03, 10,000 events print
    // as 500,000 and 333,333 events/s, and b as 1.5x.
    const double a = median(parsed);
    const double b = median(mapped);
    std::printf("events in the run: %zu, rounds: %d (medians)\n", run.size(), kRounds);
    std::printf("(a) parse:                         %12.0f events/s\n", events / a);
    std::printf("(b) parse + map:                   %12.0f events/s  (%.1fx the time of a)\n", events / b, b / a);
    // The last column compares each history length with the empty one. It is 1.00 for length 0,
    // and values near 1 for the others mean that the cost per event does not grow with the
    // history.
    const double c0 = median(published[0]);
    for (const int length : kHistoryLengths) {
        const double c = median(published[length]);
        std::printf("(c) + fold + publish, %5d msgs:  %12.0f events/s  (%.1fx the time of a, %.2fx c at 0)\n", length,
            events / c, c / a, c / c0);
    }
    return sink == 0 ? 1 : 0;
}
