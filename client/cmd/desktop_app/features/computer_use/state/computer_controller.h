#pragma once

// The computer-use session of one space and thread: lists the targets, opens a session, changes
// its owner, observes it, sends the user's actions and stops it. Every operation supersedes the
// ones before it; a late reply of a superseded one changes nothing. A failing operation first
// leaves its phase (mostly `uncertain`) and then throws.
//
//   ComputerController& computer = scope.read(computerProvider(ComputerScope{space, thread}));
//   co_await computer.load();                    // ready, with the targets
//   co_await computer.enable(targetId);          // agent, user or paused, with an observation
//   co_await computer.stop();                    // ready again
//
// Disposing it (ref.onDispose) disables a session that was requested and not stopped since.

#include "features/computer_use/data/computer_gateway.h"
#include "features/computer_use/state/computer_scope.h"
#include "features/computer_use/state/computer_state.h"

#include "core/state/notifier.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <memory>

namespace tolvane {

class OpenCompletion;

class ComputerController : public Notifier<ComputerState> {
public:
    ComputerController(ComputerScope scope, std::shared_ptr<ComputerGateway> gateway);

    const ComputerScope& scope() const { return scope_; }

    QCoro::Task<void> load();
    QCoro::Task<void> enable(QString targetId);
    QCoro::Task<void> setOwner(cu::Owner owner);
    QCoro::Task<void> refresh();
    // `action` as the preview built it; its identities are stamped here.
    QCoro::Task<void> perform(cu::Action action);
    QCoro::Task<void> stop();

    // The end of the controller's life: later replies are dropped, and a requested session is
    // disabled in the background.
    void dispose();

private:
    // What a suspended operation still needs once the controller may be gone.
    struct Shared {
        std::shared_ptr<ComputerGateway> gateway;
        bool alive = true;
        std::uint64_t generation = 0;
        bool enableRequested = false;
        std::shared_ptr<OpenCompletion> pendingOpen;
    };

    std::uint64_t startOperation();
    static bool current(const Shared& shared, std::uint64_t generation);
    void put(ComputerPhase phase, std::optional<cu::Session> session = std::nullopt,
        std::shared_ptr<const cu::Observation> observation = {});
    QCoro::Task<void> open(QString targetId, std::uint64_t generation);
    QCoro::Task<void> refreshWith(std::uint64_t generation);
    static ComputerPhase phaseOf(const cu::Session& session);
    static QCoro::Task<void> cleanup(std::shared_ptr<Shared> shared, QString thread);

    ComputerScope scope_;
    std::shared_ptr<Shared> shared_;
};

} // namespace tolvane
