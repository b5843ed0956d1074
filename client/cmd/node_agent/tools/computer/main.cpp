#include <memory>

#include "runtime/computer/driver/linux/linux_environment.h"
#include "runtime/computer/driver/registry.h"
#include "tools/computer/entry.h"
#include "tools/computer/parent_check.h"

int main(int argc, char** argv)
{
    // The desktop this program drives: applications of the Linux desktop session (X11, AT-SPI).
    auto drivers = std::make_shared<computer::driver::Registry>();
    drivers->add(computer::linux_desktop::LinuxDriverName, std::make_shared<computer::linux_desktop::LinuxFactory>());
    return computer::runEntry(argc, argv, &computer::computerParentAllowed, drivers);
}
