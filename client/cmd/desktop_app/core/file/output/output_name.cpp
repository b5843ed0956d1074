#include "core/file/output/output_name.h"

#include <QDir>
#include <QFileInfo>

namespace tolvane {

namespace {

QString dottedExtension(const std::optional<QString>& wanted, const QString& own)
{
    const QString extension = wanted.value_or(QString()).trimmed();
    if (extension.isEmpty()) {
        return own;
    }
    return extension.startsWith(QLatin1Char('.')) ? extension : QLatin1Char('.') + extension;
}

}  // namespace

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

QString suffixedOutputPath(const QString& input, const QString& suffix, const QString& folder,
                           const std::optional<QString>& extension)
{
    const OutputName name = OutputName::of(input);
    return QDir(folder.isEmpty() ? QFileInfo(input).path() : folder)
        .filePath(name.stem + suffix + dottedExtension(extension, name.extension));
}

QString withOutputExtension(const QString& path, const QString& extension)
{
    const QString base = baseNameOf(path);
    return path.left(path.size() - base.size()) + OutputName::of(base).stem + extension;
}

}  // namespace tolvane
