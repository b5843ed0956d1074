/*
 * Builds the shared monospace font from a list of families tried in order, with a style hint to
 * steer the fallback.
 */
#include "features/run_workspace/file_changes/presentation/file_changes_look.h"


#include <cmath>

namespace tolvane {

QFont fileChangesMonospaceFont(double pixelSize, int weight)
{
    QFont font;
    font.setFamilies({QStringLiteral("Menlo"), QStringLiteral("Consolas"), QStringLiteral("DejaVu Sans Mono"),
        QStringLiteral("Courier New"), QStringLiteral("monospace")});
    font.setStyleHint(QFont::Monospace);
    // QFont needs a whole pixel size above zero: 11.5 becomes 12, and 0.3 rounds to 0 and is
    // raised to 1.
    font.setPixelSize(qMax(1, int(std::lround(pixelSize))));
    font.setWeight(QFont::Weight(weight));
    return font;
}

} // namespace tolvane

