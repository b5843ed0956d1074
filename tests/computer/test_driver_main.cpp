// The driver built for tests: the simulated desktop under the driver name "sim", and a parent
// check that accepts the test harness. Never installed.
#include <memory>

#include "runtime/computer/driver/registry.h"
#include "runtime/computer/driver/sim/sim_environment.h"
#include "tools/computer/entry.h"

int main(int argc, char** argv)
{
    auto drivers = std::make_shared<computer::driver::Registry>();
    drivers->add(computer::sim::SimDriverName,
        std::make_shared<computer::sim::SimFactory>(std::make_shared<computer::sim::SimDesktop>()));
    return computer::runEntry(argc, argv, [] { return true; }, drivers);
}
