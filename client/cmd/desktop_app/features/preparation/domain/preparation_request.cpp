/*
 * Copies a selection through its serialised form, so later edits to the argument leave the result
 * unchanged.
 */
#include "features/preparation/domain/preparation_request.h"

namespace tolvane {

fm::PreparationSelection copySelection(const fm::PreparationSelection& selection)
{
    fm::PreparationSelection copy;
    copy.ParseFromString(selection.SerializeAsString());
    return copy;
}

} // namespace tolvane
