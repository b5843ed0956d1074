/*
 * Creates the process-wide memory on the first call to shared().
 */
#include "features/chat/presentation/markdown/expansion_memory.h"

namespace tolvane {

ExpansionMemory& ExpansionMemory::shared()
{
    static ExpansionMemory memory;
    return memory;
}

}  // namespace tolvane
