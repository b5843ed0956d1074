#pragma once

// The UI model of a node-agent start-up progress report (storage opening, sign-in, profile
// preparation). Reports are validated into it by mapStartupProgress.

#include <QString>

#include <chrono>
#include <vector>

namespace tolvane {

// Each member's name is the suffix of its translation key ("startup_progress.storage").
enum class StartupStep {
    preparing,  // no protocol counterpart: the placeholder before the first report
    deviceIdentity,
    authenticating,
    savingIdentity,
    storage,
    knowledgeDatabase,
    userDatabase,
    classifierDatabase,
    taskDatabase,
    runtimeDatabase,
    endpointDatabase,
    spaceDatabase,
    plugins,
    authorization,
    services,
    tasks,
    knowledge,
    ai,
    media,
    voice,
    network,
    recovery,
    syncingAuthorization,
    savingSession,
    ready,
};

enum class StartupState { running, succeeded, failed };

QString startupStepName(StartupStep step);

struct StartupProgress {
    QString operationId;
    qint64 sequence = 0;
    StartupStep step = StartupStep::preparing;
    std::vector<StartupStep> completedSteps;
    std::vector<StartupStep> activeSteps;
    std::chrono::milliseconds elapsed{0};
    std::chrono::milliseconds stepElapsed{0};
    StartupState state = StartupState::running;

    bool operator==(const StartupProgress&) const = default;

    // What set-up views show before the first report.
    static StartupProgress placeholder() { return {}; }
};

}  // namespace tolvane
