#include "features/convert/presentation/components/convert_result.h"

#include "core/async/guarded_launch.h"
#include "core/file/utils/file_utils_service.h"
#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"
#include "core/theme/status_visual_theme.h"
#include "core/tool_pages/one_file_tool_page.h"
#include "core/widgets/layout/box_layout.h"

namespace tolvane {

QString convertChangeText(qint64 originalSize, qint64 resultSize)
{
    if (originalSize <= 0) {
        return {};
    }
    const double o = double(originalSize);
    const double r = double(resultSize);
    if (r < o) {
        return QLatin1Char('-') + formatPercent(1 - r / o);
    }
    return QLatin1Char('+') + formatPercent(r / o - 1);
}

QString convertKeys()
{
    return QStringLiteral("convert");
}

ToolResultCard::Style convertResultStyle()
{
    return {.tintFill = 0.1,
            .tintBorder = 0.4,
            .messageLines = 4};
}

ToolResultCard::Style convertPageResultStyle()
{
    ToolResultCard::Style style = convertResultStyle();
    style.spacing = 8;
    style.glyphAlignment = {};
    style.layout = ToolResultCard::Layout::statusActionsBeside;
    return style;
}

ToolResultCard::Style batchConvertResultStyle(std::function<bool()> warning)
{
    ToolResultCard::Style style = convertResultStyle();
    style.padding = {16, 12, 16, 12};
    style.spacing = kStyleSpacing;
    style.glyphSize = 24;
    style.glyphAlignment = {};
    style.glyphGap = kStyleSpacing;
    style.lineSpacing = kStyleSpacing;
    style.messageLines = 0;
    style.messageLook = styleLook(&TextTheme::titleSmall, [warning](const ThemeData& theme) {
        const StatusVisualTheme& status = statusVisualOf(theme);
        return warning() ? status.warning : status.success;
    }, 1.0, 600);
    style.layout = ToolResultCard::Layout::statusActionsBeside;
    return style;
}

ToolResultCard::Style batchImageSummaryStyle()
{
    return {.padding = {0, 0, 0, 0},
            .tintFill = 0,
            .tintBorder = 0,
            .glyphSize = 0,
            .messageLook = styleLook(&TextTheme::bodyMedium, onSurface())};
}

ToolResultContent convertResultContent(ConvertOutcome outcome)
{
    ToolResultContent card;
    card.success = outcome.success;
    card.message = outcome.message;
    if (outcome.originalSize && outcome.resultSize) {
        card.figures = ToolResultFigures{
            .beforeLabel = tolvane::tr(QStringLiteral("convert_tools.original_size"), QStringLiteral("原始大小")),
            .before = formatFileSize(*outcome.originalSize),
            .afterLabel = tolvane::tr(QStringLiteral("convert_tools.converted_size"), QStringLiteral("转换后")),
            .after = formatFileSize(*outcome.resultSize),
            .change = convertChangeText(*outcome.originalSize, *outcome.resultSize),
            .changeKey = QStringLiteral("convert_result_change"),
            .changeIsGain = *outcome.resultSize >= *outcome.originalSize,
        };
    }
    if (outcome.onOpenFolder) {
        card.actions.append({QStringLiteral("convert_result_open_folder"),
                             tolvane::tr(QStringLiteral("convert_tools.open_output_folder"), QStringLiteral("打开目录")),
                             QStringLiteral("folder_open"), std::move(outcome.onOpenFolder)});
    }
    if (outcome.onOpenFile) {
        card.actions.append({QStringLiteral("convert_result_open_file"),
                             tolvane::tr(QStringLiteral("convert_tools.open_output_file"), QStringLiteral("打开文件")),
                             QStringLiteral("open_in_new"), std::move(outcome.onOpenFile)});
    }
    return card;
}

ToolResultContent convertRunEndContent(const ToolRunStatus& status, ConvertOutcome done, const std::optional<QString>& output)
{
    if (status.phase == ToolRunPhase::failed) {
        return convertResultContent({.message = status.failure});
    }
    done.success = true;
    if (output) {
        done.onOpenFile = [path = *output] { launchGuarded(FileUtilsService::instance().openFile(path)); };
        done.onOpenFolder = [path = *output] { launchGuarded(FileUtilsService::instance().revealInExplorer(path)); };
    }
    return convertResultContent(std::move(done));
}

namespace {

// A convert card is spoken as the result it tells.
constexpr TableText kSpokenName{"convert_tools.result_semantics", "转换结果：{message}"};

}  // namespace

ToolResultCard* convertResultCard(ConvertOutcome outcome, QWidget* parent)
{
    auto* card = new ToolResultCard(convertResultStyle(), convertResultContent(std::move(outcome)), convertKeys(), parent);
    card->nameByMessage(kSpokenName);
    return card;
}

ToolResultCard* convertRunResultCard(OneFileToolPage& page)
{
    ToolResultCard* card = page.resultCard(convertResultStyle(), convertKeys());
    card->nameByMessage(kSpokenName);
    return card;
}

}  // namespace tolvane
