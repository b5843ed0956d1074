#include "features/image_tools/presentation/pages/local_tools/common/output_target.h"

#include "features/image_tools/presentation/pages/local_tools/common/display_image.h"

namespace tolvane {

QString outputFolderFor(const QString& location, const QString& customFolder, const QString& inputPath)
{
    return location == QLatin1String("custom") && !customFolder.isEmpty() ? customFolder : imageFolderOf(inputPath);
}

QString suffixedOutputPath(const QString& folder, const QString& inputPath, const QString& suffix)
{
    const QString name = imageFileNameOf(inputPath);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    return folder + QLatin1Char('/') + stem + suffix + extension;
}

}  // namespace tolvane
