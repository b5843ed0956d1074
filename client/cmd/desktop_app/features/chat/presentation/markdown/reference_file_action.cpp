/*
 * Keeps a single factory in a function-local static that setter and getter share, so a held
 * reference sees a later registration.
 */
#include "features/chat/presentation/markdown/reference_file_action.h"

namespace tolvane {

namespace {

ReferenceFileActionFactory& registered()
{
    static ReferenceFileActionFactory factory;
    return factory;
}

}  // namespace

void setReferenceFileActionFactory(ReferenceFileActionFactory factory)
{
    registered() = std::move(factory);
}

const ReferenceFileActionFactory& referenceFileActionFactory()
{
    return registered();
}

}  // namespace tolvane
