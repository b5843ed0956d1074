/*
 * Compares states by value and answers what the user may do in them. Protobuf messages are
 * compared field by field through MessageDifferencer, with presence, pointers and lengths checked
 * first. The two permission checks share one condition and differ only in the isolations they
 * accept.
 */
#include "features/computer_use/state/computer_state.h"

#include <google/protobuf/util/message_differencer.h>

namespace tolvane {

namespace {

using google::protobuf::util::MessageDifferencer;

bool sameSession(const std::optional<cu::Session>& a, const std::optional<cu::Session>& b)
{
    if (a.has_value() != b.has_value())
        return false;
    // Presence is equal here, so an empty `a` means both are empty.
    return !a || MessageDifferencer::Equals(*a, *b);
}

bool sameObservation(const std::shared_ptr<const cu::Observation>& a, const std::shared_ptr<const cu::Observation>& b)
{
    // Two states sharing one observation are settled without comparing its image bytes; two null
    // pointers also end here.
    if (a == b)
        return true;
    return a && b && MessageDifferencer::Equals(*a, *b);
}

bool sameTargets(const std::vector<cu::Target>& a, const std::vector<cu::Target>& b)
{
    // Order matters: the same targets in another order count as different. Equal sizes also keep
    // b[i] in range.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!MessageDifferencer::Equals(a[i], b[i]))
            return false;
    }
    return true;
}

// An observation is required because perform() stamps its id on the action.
bool userWithObservation(const ComputerState& state)
{
    return state.phase == ComputerPhase::user && state.observation && state.session;
}

} // namespace

QString computerPhaseName(ComputerPhase phase)
{
    switch (phase) {
    case ComputerPhase::off: return QStringLiteral("off");
    case ComputerPhase::loading: return QStringLiteral("loading");
    case ComputerPhase::ready: return QStringLiteral("ready");
    case ComputerPhase::opening: return QStringLiteral("opening");
    case ComputerPhase::agent: return QStringLiteral("agent");
    case ComputerPhase::user: return QStringLiteral("user");
    case ComputerPhase::paused: return QStringLiteral("paused");
    case ComputerPhase::working: return QStringLiteral("working");
    case ComputerPhase::stopping: return QStringLiteral("stopping");
    case ComputerPhase::uncertain: return QStringLiteral("uncertain");
    }
    // Reached only by a value outside the enum; with no default above, compilers can warn about a
    // phase left out.
    return QStringLiteral("off");
}

bool ComputerState::canNavigate() const
{
    return userWithObservation(*this) && session->isolation() == cu::ISOLATION_BROWSER;
}

bool ComputerState::canType() const
{
    if (!userWithObservation(*this))
        return false;
    const cu::Isolation isolation = session->isolation();
    // A shared desktop is left out, and so is any isolation not named here: they allow clicks but
    // no typing.
    return isolation == cu::ISOLATION_BROWSER || isolation == cu::ISOLATION_DESKTOP
        || isolation == cu::ISOLATION_REMOTE;
}

bool operator==(const ComputerState& a, const ComputerState& b)
{
    // The cheap phase comparison comes first and the observation, which may carry a whole image,
    // last.
    return a.phase == b.phase && sameTargets(a.targets, b.targets) && sameSession(a.session, b.session)
        && sameObservation(a.observation, b.observation);
}

} // namespace tolvane
