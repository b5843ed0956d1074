#include "features/video/domain/video_output_names.h"

#include "core/labels/format_utils.h"

#include <QDir>
#include <QFileInfo>

namespace tolvane::video_tools {

QString suffixedOutputPath(const QString& input, const QString& suffix, const QString& folder)
{
    const QFileInfo info(input);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    const QString dir = folder.isEmpty() ? info.path() : folder;
    return QDir(dir).filePath(base + suffix + extension);
}

QString rotateOutputPath(const QString& input, int angle, bool flipHorizontal, bool flipVertical)
{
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
