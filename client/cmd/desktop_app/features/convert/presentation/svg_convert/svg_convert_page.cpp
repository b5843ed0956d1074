/*
 * Lets one SVG be converted to a chosen format and size through the advanced convert service. The
 * constructor describes the whole tool and hands it to declare(); from then on the setters change
 * settings_ and call refresh(), and the bound labels read the settings back. Starting a run goes
 * to call(), which turns the settings into the two numbers sent. The service is held by reference
 * and must outlive the page.
 */
#include "features/convert/presentation/svg_convert/svg_convert_page.h"

#include "core/file/output/output_name.h"
#include "core/tool_facades/convert_advanced_grpc_service.h"
#include "features/convert/presentation/components/convert_card_frame.h"

#include "core/widgets/tool_page/tool_part_style.h"

#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/divider_line.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"

#include <QVBoxLayout>

#include <cmath>

namespace tolvane {

namespace {

// When shown is given it receives the value label, so the caller can bind text that changes later.
QWidget* infoRow(const QString& label, const QString& value, QLabel** shown = nullptr)
{
    auto* line = new QWidget;
    auto* row = rowLayout(line, {0, 0, 0, 0});
    // The stretch goes to the label, which pushes the value to the right edge.
    row->addWidget(themedLabel(label, styleLook(&TextTheme::bodySmall, onSurfaceVariant())), 1);
    QLabel* valueLabel = themedLabel(value, styleLook(&TextTheme::bodySmall, onSurface(), 1.0, 600));
    row->addWidget(valueLabel);
    if (shown) {
        *shown = valueLabel;
    }
    return line;
}

}  // namespace

SvgConvertPage::SvgConvertPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                               ConvertAdvancedGrpcService& service, std::function<void()> onBack, QWidget* parent)
    : OneFileToolPage(feedback, std::move(picker), parent), service_(service)
{
    // The channel state passed here is read once, at opening; the connected callback further down
    // asks the service again.
    OneFileTool tool = openNodeAgentTool(
        {"convert_svg", {"svg_convert", "SVG 转换"},
         {"svg_header_desc", "将 SVG 矢量图转换为 PNG、JPG 等位图格式，可指定尺寸和缩放"}, "code",
         {"svg_no_grpc", "node_agent 未连接，SVG 转换暂不可用。"}, "code",
         {"select_svg_image", "选择 SVG 矢量图"}, {"svg_sub_hint", "将转换为高清位图格式"}},
        {QStringLiteral("svg")}, service.isChannelAvailable(),
        {.outputDirInMain = false,
         .settingsTitle = conversionSettingsTitle(),
         .settings = [this] { return settingsSections(); },
         .readyCard = [this] { return readyCard(); },
         .onBack = std::move(onBack)});
    useConvertRunTexts(tool);
    tool.runTexts.progress = tolvane::tr(QStringLiteral("converting_svg"), QStringLiteral("正在转换 SVG..."));
    tool.unknownError = tolvane::tr(QStringLiteral("convert_fail_generic"), QStringLiteral("转换失败"));
    // Runs when a name is needed, so it takes the format set at that time. Lowercasing makes a
    // format of "PNG" end up as png in the name.
    tool.wantedOutput = [this](const QString& input, const QString& folder) {
        return suffixedOutputPath(input, QStringLiteral("_converted"), folder, settings_.format.toLower());
    };
    // The inner lambda builds the call through call() when asked, so the size settings are those
    // of that moment and not of construction.
    tool.call = nodeAgentCalls(*this,
                               {.connected = [&service] { return service.isChannelAvailable(); },
                                .offlineText = tolvane::tr(QStringLiteral("svg_no_grpc"), QStringLiteral("node_agent 未连接，无法执行 SVG 转换")),
                                .offlineWarns = true,
                                .progress = 0.8,
                                .measuresInput = true,
                                .thrown = {"convert_failed_msg", "SVG 转换失败: {error}"}},
                               [this] { return call(); });
    tool.end.card = convertEndCard(fixedText({"svg_convert_success", "SVG 转换成功！"}));
    // Shares its key with the card text above, so the two differ only where the table lacks the
    // key and the defaults are used.
    tool.end.successFeedback = fixedText({"svg_convert_success", "SVG 转换完成"});
    tool.end.failureAsFeedback = true;
    // Comes last because the tool is moved away; anything set on it afterwards would be lost.
    declare(std::move(tool));
}

void SvgConvertPage::setFormat(const QString& format)
{
    settings_.format = format;
    refresh();
}

// While locked, the height takes the same number, so 800 gives 800 and 800. That copy is not sent,
// since call() passes height 0 in this state.
void SvgConvertPage::setWidth(int width)
{
    settings_.width = width;
    if (settings_.lockAspectRatio) {
        settings_.height = width;
    }
    refresh();
}

void SvgConvertPage::setHeight(int height)
{
    settings_.height = height;
    // While locked, call() takes only the width from the settings, so a typed height has to be
    // carried over to it to have an effect.
    if (settings_.lockAspectRatio) {
        settings_.width = height;
    }
    refresh();
}

// Leaves both numbers as they are. Locking does not level them until the next edit, and unlocking
// makes the stored height count again.
void SvgConvertPage::toggleLock()
{
    settings_.lockAspectRatio = !settings_.lockAspectRatio;
    refresh();
}

// The stored width and height stay unscaled, as call() applies the factor. Going to 2 and back to
// 1 therefore returns to the same size with no rounding built up.
void SvgConvertPage::setScale(double scale)
{
    settings_.scale = scale;
    refresh();
}

NodeAgentCall SvgConvertPage::call() const
{
    // Rounds to the nearest whole number, halves away from zero: 512 at 1.5 gives 768, and 333 at
    // 0.5 is 166.5 and gives 167.
    const int width = int(std::lround(settings_.width * settings_.scale));
    // While locked, 0 is sent in place of a height, whatever the height setting holds.
    const int height = settings_.lockAspectRatio ? 0 : int(std::lround(settings_.height * settings_.scale));
    // The numbers are captured by value, so moving a setting during a run does not reach it.
    return nodeAgentCall([&service = service_, width, height](const QString& input, const QString& output) {
        // Height comes first and width last. Both are int, so swapping them would still compile.
        return service.convertSVG(height, input, output, width);
    });
}

QList<QWidget*> SvgConvertPage::settingsSections()
{
    // The folder stands first while a file is chosen.
    OutputLocationRow* folder = convertOutputDirectoryCard(*this);
    // The row is built once and shown or hidden as the choice changes, so the panel need not be
    // rebuilt when a file comes or goes.
    bindShown(folder, updates(), [this] { return chosenFile().has_value(); });
    // Edits come back through the setters, not straight into settings_, so that the lock rule and
    // refresh() apply to each of them.
    return svgConvertSettingsPanel(settings_, folder,
                                   {.onFormatChanged = [this](const QString& f) { setFormat(f); },
                                    .onWidthChanged = [this](int v) { setWidth(v); },
                                    .onHeightChanged = [this](int v) { setHeight(v); },
                                    .onToggleLock = [this] { toggleLock(); },
                                    .onScaleChanged = [this](double s) { setScale(s); }},
                                   updates());
}

// Values that can change are bound to updates() and read when shown, so the card follows the
// settings without being built again.
QWidget* SvgConvertPage::readyCard()
{
    auto* card = new ConvertCardFrame;
    card->setObjectName(QStringLiteral("convert_svg_preview"));
    auto* row = rowLayout(card, {16, 16, 16, 16}, 16);
    auto* tile = new ConvertCardFrame;
    tile->setFixedSize(96, 96);
    auto* tileLayout = new QVBoxLayout(tile);
    tileLayout->addWidget(glyphLabel(QStringLiteral("star"), 40, onSurfaceVariant()), 0, Qt::AlignCenter);
    row->addWidget(tile, 0, Qt::AlignTop);
    auto* column = columnLayout(6);
    column->addWidget(themedLabel(tolvane::tr(QStringLiteral("svg_info"), QStringLiteral("SVG 信息")),
                                  styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)));
    column->addWidget(infoRow(tolvane::tr(QStringLiteral("original_size"), QStringLiteral("原始尺寸")),
                              tolvane::tr(QStringLiteral("unlimited_vector"), QStringLiteral("无限制 (矢量)"))));
    // The file's own size, rather than a fixed figure.
    QLabel* shown = nullptr;
    // Each infoRow() call overwrites shown, so its bindText() must come before the next row is
    // made.
    column->addWidget(infoRow(tolvane::tr(QStringLiteral("file_size"), QStringLiteral("文件大小")), QString(), &shown));
    // A file whose size is not known reads "-".
    bindText(shown, updates(), [this] { return chosenSize() ? formatFileSize(*chosenSize()) : QStringLiteral("-"); });
    column->addWidget(dividerLine(Qt::Horizontal, dividerColorRole()));
    column->addWidget(infoRow(tolvane::tr(QStringLiteral("output_size"), QStringLiteral("输出尺寸")), QString(), &shown));
    bindText(shown, updates(), [this] { return svgDisplayedSize(settings_); });
    column->addWidget(infoRow(tolvane::tr(QStringLiteral("target_format"), QStringLiteral("输出格式")), QString(), &shown));
    bindText(shown, updates(), [this] { return settings_.format; });
    // The text column takes the width left over beside the fixed 96 by 96 tile.
    row->addLayout(column, 1);
    return card;
}

}  // namespace tolvane
