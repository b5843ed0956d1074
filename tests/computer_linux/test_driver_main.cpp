// The driver built for the Linux end-to-end test: the Linux desktop under the driver name
// "linux", and a parent check that accepts the test. Never installed.
#include <memory>

#include "runtime/computer/driver/linux/linux_environment.h"
#include "runtime/computer/driver/registry.h"
#include "tools/computer/entry.h"

int main(int argc, char** argv)
{
    auto drivers = std::make_shared<computer::driver::Registry>();
    drivers->add(computer::linux_desktop::LinuxDriverName, std::make_shared<computer::linux_desktop::LinuxFactory>());
    return computer::runEntry(argc, argv, [] { return true; }, drivers);
}
