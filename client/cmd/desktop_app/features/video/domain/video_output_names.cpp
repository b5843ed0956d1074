/*
 * Builds output paths by describing the edit in a suffix that suffixedOutputPath applies to the
 * input path.
 */
#include "features/video/domain/video_output_names.h"

#include "core/labels/format_utils.h"

namespace tolvane::video_tools {

QString rotateOutputPath(const QString& input, int angle, bool flipHorizontal, bool flipVertical)
{
    // The rotation comes before the flip, and an angle of 0 adds nothing; with no flip either, the
    // suffix passed on is empty.
    QString suffix;
    if (angle != 0) {
        suffix += QStringLiteral("_rotate") + QString::number(angle);
    }
    if (flipHorizontal) {
        suffix += QStringLiteral("_hflip");
    } else if (flipVertical) {
        suffix += QStringLiteral("_vflip");
    }
    return suffixedOutputPath(input, suffix);
}

QString speedText(double speed)
{
    return formatShortest(speed);
}

QString speedOutputPath(const QString& input, double speed)
{
    return suffixedOutputPath(input, QStringLiteral("_speed") + speedText(speed) + u'x');
}

}  // namespace tolvane::video_tools
