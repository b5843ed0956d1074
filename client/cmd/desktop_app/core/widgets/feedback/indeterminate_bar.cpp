#include "core/widgets/feedback/indeterminate_bar.h"

#include "core/widgets/feedback/seen_animation_gate.h"

#include <QProgressBar>

namespace tolvane {

QProgressBar* indeterminateBar(int height)
{
    auto* bar = new QProgressBar;
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(height);
    // The style moves the chunk many times a second: only while the bar can be seen.
    new SeenAnimationGate(bar);
    return bar;
}

} // namespace tolvane
