#include "core/file/output/output_name.h"

#include <QDir>
#include <QFileInfo>

namespace tolvane {

QString baseNameOf(const QString& path)
{
    return path.section(QLatin1Char('/'), -1);
}

OutputName OutputName::of(const QString& path)
{
    const QString base = baseNameOf(path);
    const qsizetype dot = base.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0) {
        return {base, {}};
    }
    return {base.left(dot), base.mid(dot)};
}

QString suffixedOutputPath(const QString& input, const QString& suffix, const QString& folder)
{
    const OutputName name = OutputName::of(input);
    return QDir(folder.isEmpty() ? QFileInfo(input).path() : folder).filePath(name.stem + suffix + name.extension);
}

}  // namespace tolvane
