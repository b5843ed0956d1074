#include <memory>

#include "runtime/computer/driver/registry.h"
#include "tools/computer/entry.h"
#include "tools/computer/parent_check.h"

int main(int argc, char** argv)
{
    // No desktop environment is built into this program yet: every target is refused as
    // unsupported until one is registered here.
    auto drivers = std::make_shared<computer::driver::Registry>();
    return computer::runEntry(argc, argv, &computer::computerParentAllowed, drivers);
}
