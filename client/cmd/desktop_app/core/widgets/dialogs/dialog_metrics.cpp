/*
 * Turns a window height into a body height limit: with the defaults, 600 gives 420 and 900 gives
 * 480.
 */
#include "core/widgets/dialogs/dialog_metrics.h"

#include <algorithm>

namespace tolvane {

double responsiveDialogMaxHeight(double windowHeight, double min, double preferred)
{
    const double available = windowHeight - 180;
    if (available > min) {
        // The inner max keeps the bounds in order when preferred is below min, as std::clamp
        // requires.
        return std::clamp(available, min, std::max(min, preferred));
    }
    return min;
}

}  // namespace tolvane
