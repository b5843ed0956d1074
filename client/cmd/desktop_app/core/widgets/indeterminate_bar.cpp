/*
 * Builds a text-free QProgressBar whose range of 0 to 0 makes Qt animate it as busy.
 */
#include "core/widgets/indeterminate_bar.h"

#include <QProgressBar>

namespace tolvane {

QProgressBar* indeterminateBar(int height)
{
    auto* bar = new QProgressBar;
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(height);
    return bar;
}

} // namespace tolvane
