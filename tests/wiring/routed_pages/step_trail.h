#pragma once

// The account of a seeded walk's last steps, in words, told with its seed and step when the walk
// fails, so a developer can make the same walk again: in the test's failure, and on a crash too (a
// read of a freed widget faults in the plain build, where the scribbled frees make it fault; the
// address sanitizer reports it and dies), written to stderr from the signal or the sanitizer's
// last call.
//
//   StepTrail trail(seed, [](int step) { return "how to walk again up to step"; });
//   trail.begin(step, "click on QToolButton tool_page_back \"返回\"");
//   ADD_FAILURE() << trail.told();

#include <QString>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>

#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define TOLVANE_TRAIL_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOLVANE_TRAIL_UNDER_ASAN 1
#endif
#endif

#if defined(TOLVANE_TRAIL_UNDER_ASAN)
extern "C" void __sanitizer_set_death_callback(void (*callback)(void));
#endif

namespace tolvane::test {

class StepTrail {
public:
    static constexpr int kStepsTold = 20;

    // `replay` says how to make the walk again up to a step (its seed and length in the
    // environment).
    StepTrail(unsigned seed, std::function<QString(int step)> replay) : seed_(seed), replay_(std::move(replay))
    {
        crashText()[0] = '\0';
#if defined(TOLVANE_TRAIL_UNDER_ASAN)
        __sanitizer_set_death_callback(&writeCrashText);
#else
        for (const int signal : kCrashSignals) {
            struct sigaction action {};
            action.sa_handler = &onCrash;
            sigemptyset(&action.sa_mask);
            action.sa_flags = SA_RESETHAND;
            sigaction(signal, &action, nullptr);
        }
#endif
    }
    ~StepTrail()
    {
#if defined(TOLVANE_TRAIL_UNDER_ASAN)
        __sanitizer_set_death_callback(nullptr);
#else
        for (const int signal : kCrashSignals) {
            std::signal(signal, SIG_DFL);
        }
#endif
    }
    StepTrail(const StepTrail&) = delete;
    StepTrail& operator=(const StepTrail&) = delete;

    // The step about to be made, in words: told from now on, a crash in it included.
    void begin(int step, const QString& words)
    {
        step_ = step;
        steps_.push_back(QStringLiteral("%1: ").arg(step) + words);
        if (int(steps_.size()) > kStepsTold) {
            steps_.pop_front();
        }
        keepForCrash();
    }
    // What the step met once made (what a click landed on), added to its words.
    void add(const QString& words)
    {
        if (!steps_.empty()) {
            steps_.back() += QStringLiteral(" → ") + words;
            keepForCrash();
        }
    }

    // The step made, written to stderr whole when TOLVANE_RANDOM_WALK_TELL is set: for a
    // developer following a walk made again further back than its last steps.
    void end() const
    {
        static const bool tell = qEnvironmentVariableIsSet("TOLVANE_RANDOM_WALK_TELL");
        if (tell && !steps_.empty()) {
            fprintf(stderr, "walk %u %s\n", seed_, steps_.back().toUtf8().constData());
        }
    }

    QString told() const
    {
        return QStringLiteral("seed %1, step %2; the last steps:\n  ").arg(seed_).arg(step_)
            + QStringList(steps_.cbegin(), steps_.cend()).join(QStringLiteral("\n  ")) + QStringLiteral("\nmade again with: ")
            + replay_(step_);
    }

private:
    static constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
    static constexpr std::size_t kCrashTextSize = 16384;

    static char* crashText()
    {
        static char text[kCrashTextSize];
        return text;
    }
    // Written ahead, as a signal handler may only write what is ready.
    void keepForCrash() const
    {
        const QByteArray text = (QStringLiteral("\nThe random window walk crashed in its step %1 (%2)\n").arg(step_).arg(told())
                                 + QLatin1Char('\n'))
                                    .toUtf8();
        const std::size_t length = std::min<std::size_t>(text.size(), kCrashTextSize - 1);
        std::memcpy(crashText(), text.constData(), length);
        crashText()[length] = '\0';
    }
    static void writeCrashText()
    {
        const char* text = crashText();
        std::size_t left = std::strlen(text);
        while (left > 0) {
            const ssize_t written = ::write(STDERR_FILENO, text, left);
            if (written <= 0) {
                break;
            }
            text += written;
            left -= std::size_t(written);
        }
    }
    static void onCrash(int signal)
    {
        writeCrashText();
        // The handler was reset as it ran: the signal now ends the process as it would have.
        std::raise(signal);
    }

    unsigned seed_;
    std::function<QString(int)> replay_;
    int step_ = 0;
    std::deque<QString> steps_;
};

}  // namespace tolvane::test
