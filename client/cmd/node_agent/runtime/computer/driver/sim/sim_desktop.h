#pragma once

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "runtime/computer/driver/driver.h"

// A simulated desktop for tests: a scripted element tree, surface revisions, a PNG made at run
// time, configurable capabilities, scriptable failures and a record of what was executed.
namespace computer::sim {

enum class SimCall { Open, Observe, Execute, ReleaseInput, Close };

// One scripted failure of the next call of a kind.
struct SimFault {
    Error err;
    // For Execute: what the receipt reports (an attempted action is Unknown).
    action::Outcome outcome = action::Outcome::NotExecuted;
    // Waits for the context to end and fails with its error; an Execute holds a mouse button
    // meanwhile when the action is a pointer action.
    bool slow = false;
    // For Observe: changes the observation before it is returned (duplicates, oversize, ...).
    std::function<void(action::Observation&)> tamper;
};

struct SimElement {
    std::string role;
    std::string name;
    std::string value;
    int parent = -1;
    bool enabled = true;
    bool focused = false;
    std::vector<action::Kind> actions;
};

struct SimScript {
    driver::Capabilities capabilities;
    std::vector<SimElement> elements;
    int imageWidth = 32;
    int imageHeight = 24;
};

inline constexpr const char* SimDriverName = "sim";
inline constexpr const char* SimTargetPrefix = "application:";

class SimDesktop {
public:
    static SimScript defaultScript();

    explicit SimDesktop(SimScript script = defaultScript());

    void failNext(SimCall call, SimFault fault);

    // What happened, for the tests.
    std::vector<action::Action> executed() const;
    std::vector<SimElement> elements() const;
    uint32_t heldButtons() const;
    int calls(SimCall call) const;

    // Used by the simulated environments.
    driver::Capabilities capabilities() const;
    std::optional<SimFault> takeFault(SimCall call);
    void count(SimCall call);
    void record(const action::Action& action);
    void press(action::Button button);
    void lift(action::Button button);
    void liftAll();
    Error apply(const action::Action& action);
    action::Observation snapshot(int64_t maxElements) const;
    action::Image picture(uint64_t revision) const;

private:
    mutable std::mutex mu_;
    SimScript script_;
    std::map<SimCall, std::deque<SimFault>> faults_;
    std::map<SimCall, int> calls_;
    std::vector<action::Action> executed_;
    uint32_t pressed_ = 0;
    // Encoded pictures by pattern; the pattern repeats every 16 revisions. Made with the desktop,
    // so that an observation copies a picture rather than deflating one for each new revision.
    static constexpr std::size_t PicturePatterns = 16;
    std::array<std::string, PicturePatterns> pictures_;
};

} // namespace computer::sim
