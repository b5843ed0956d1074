/*
 * Settles where output goes and whether a typed suffix may be part of its name, turning each
 * naming fault into a translated message.
 */
#include "features/image_tools/presentation/pages/local_tools/common/output_target.h"

#include "features/image_tools/presentation/pages/local_tools/common/display_image.h"

#include "core/i18n/tr_literal.h"

namespace tolvane {

QString outputFolderFor(const QString& location, const QString& customFolder, const QString& inputPath)
{
    // "custom" with an empty folder falls back to the input's folder, as does "same" even when a
    // folder is still remembered.
    return location == QLatin1String("custom") && !customFolder.isEmpty() ? customFolder : imageFolderOf(inputPath);
}

std::optional<QString> outputSuffixProblem(const QString& suffix)
{
    const std::optional<OutputNamePartFault> fault = outputNamePartFault(suffix);
    if (!fault) {
        return std::nullopt;
    }
    // A new fault needs its own case: without one it reaches the last return and counts as no
    // problem.
    switch (*fault) {
    case OutputNamePartFault::separator:
        return t("image_tools.common.suffix_has_separator", "文件名后缀不能包含 / 或 \\");
    case OutputNamePartFault::parentStep:
        return t("image_tools.common.suffix_has_parent_step", "文件名后缀不能包含“..”");
    case OutputNamePartFault::controlCharacter:
        return t("image_tools.common.suffix_has_control_character", "文件名后缀不能包含控制字符");
    }
    return std::nullopt;
}

}  // namespace tolvane
