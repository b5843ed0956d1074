#include "features/convert/presentation/heic_convert/heic_convert_page.h"

#include "core/file/output/output_name.h"
#include "core/tool_facades/convert_advanced_grpc_service.h"
#include "features/convert/presentation/components/convert_card_frame.h"
#include "features/convert/presentation/components/convert_tip_card.h"
#include "features/convert/presentation/components/format_selector.h"
#include "features/convert/presentation/components/setting_items.h"

#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"

namespace tolvane {

namespace {

QWidget* hintRow(const QString& glyph, const QString& text)
{
    auto* box = new ConvertCardFrame;
    auto* row = rowLayout(box, {12, 10, 12, 10}, 8);
    row->addWidget(glyphLabel(glyph, 18, onSurfaceVariant()));
    row->addWidget(themedLabel(text, styleLook(&TextTheme::bodySmall, onSurfaceVariant())), 1);
    return box;
}

QWidget* aboutHeic()
{
    return convertTipCard(tolvane::tr(QStringLiteral("about_heic"), QStringLiteral("关于 HEIC")),
                          tolvane::tr(QStringLiteral("heic_info"),
                                      QStringLiteral("HEIC (High Efficiency Image Container) 是 Apple 从 iOS 11 开始使用的默认图片格式，"
                                                     "具有更高的压缩效率，但兼容性较差。")));
}

}  // namespace

HeicConvertPage::HeicConvertPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                                 ConvertAdvancedGrpcService& service, std::function<void()> onBack, QWidget* parent)
    : OneFileToolPage(feedback, std::move(picker), parent), service_(service)
{
    OneFileTool tool = openNodeAgentTool(
        {"convert_heic", {"heic_convert", "HEIC 转换"},
         {"heic_header_desc", "将 iPhone 拍摄的 HEIC/HEIF 格式照片转换为通用的 JPG 或 PNG 格式"}, "phone_iphone",
         {"heic_no_grpc", "node_agent 未连接，HEIC 转换暂不可用。"}, "phone_iphone",
         {"select_heic_image", "选择 HEIC/HEIF 图片"}, {"heic_sub_hint", "来自 iPhone 的照片通常是 HEIC 格式"}},
        {QStringLiteral("heic"), QStringLiteral("heif")}, service.isChannelAvailable(),
        {.imagePreview = true,
         .outputDirInMain = false,
         .settingsTitle = conversionSettingsTitle(),
         .settings = [this] { return settingsSections(); },
         .onBack = std::move(onBack)});
    useConvertRunTexts(tool);
    tool.runTexts.progress = tolvane::tr(QStringLiteral("converting_heic"), QStringLiteral("正在转换 HEIC..."));
    tool.unknownError = tolvane::tr(QStringLiteral("convert_fail_generic"), QStringLiteral("转换失败"));
    tool.wantedOutput = [this](const QString& input, const QString& folder) {
        return suffixedOutputPath(input, QStringLiteral("_converted"), folder, targetFormat_.toLower());
    };
    tool.call = nodeAgentCalls(*this,
                               {.connected = [&service] { return service.isChannelAvailable(); },
                                .offlineText = tolvane::tr(QStringLiteral("heic_no_grpc"), QStringLiteral("node_agent 未连接，无法执行 HEIC 转换")),
                                .offlineWarns = true,
                                .progress = 0.6,
                                .measuresInput = true,
                                .thrown = {"convert_failed_msg", "HEIC 转换失败: {error}"}},
                               [this] { return call(); });
    tool.end.card = convertEndCard(fixedText({"heic_convert_success", "HEIC 转换成功！"}));
    tool.end.successFeedback = fixedText({"heic_convert_success", "HEIC 转换完成"});
    tool.end.failureAsFeedback = true;
    declare(std::move(tool));
}

void HeicConvertPage::setTargetFormat(const QString& format)
{
    targetFormat_ = format;
    refresh();
}

void HeicConvertPage::setQuality(int quality)
{
    quality_ = quality;
    refresh();
}

NodeAgentCall HeicConvertPage::call() const
{
    return nodeAgentCall([&service = service_, quality = quality_, format = targetFormat_.toLower()](const QString& input,
                                                                                                  const QString& output) {
        return service.convertHEIC(input, output, quality, format);
    });
}

QList<QWidget*> HeicConvertPage::settingsSections()
{
    // The folder while a file is chosen, the hint and the quality of the format chosen.
    const auto jpg = [this] { return targetFormat_ == QLatin1String("JPG"); };
    OutputLocationRow* folder = convertOutputDirectoryCard(*this);
    bindShown(folder, updates(), [this] { return chosenFile().has_value(); });
    auto* format = new FormatSelector(tolvane::tr(QStringLiteral("target_format"), QStringLiteral("目标格式")),
                                      {QStringLiteral("JPG"), QStringLiteral("PNG")}, targetFormat_,
                                      [this](const QString& chosen) { setTargetFormat(chosen); });
    bindValue(format, updates(), [this] { return targetFormat_; }, &FormatSelector::setSelectedFormat);
    QWidget* jpgHint = hintRow(QStringLiteral("compress"), tolvane::tr(QStringLiteral("jpg_hint"), QStringLiteral("JPG: 文件较小，兼容性最好")));
    bindShown(jpgHint, updates(), jpg);
    QWidget* pngHint = hintRow(QStringLiteral("high_quality"), tolvane::tr(QStringLiteral("png_hint"), QStringLiteral("PNG: 无损压缩，支持透明背景")));
    bindShown(pngHint, updates(), [jpg] { return !jpg(); });
    auto* qualityItem = new SettingItem(
        tolvane::tr(QStringLiteral("output_quality"), QStringLiteral("输出质量")),
        tolvane::tr(QStringLiteral("high_quality_hint"), QStringLiteral("较高的质量会产生较大的文件")),
        qualitySlider(quality_, 1, 100, [this](int value) { setQuality(value); },
                      {{tolvane::tr(QStringLiteral("quality_medium"), QStringLiteral("中")), 75},
                       {tolvane::tr(QStringLiteral("quality_high"), QStringLiteral("高")), 90},
                       {tolvane::tr(QStringLiteral("quality_best"), QStringLiteral("最佳")), 100}},
                      QStringLiteral("convert_heic_quality")));
    bindShown(qualityItem, updates(), jpg);
    preview_ = new OutputPreviewBox({}, tolvane::tr(QStringLiteral("output_preview"), QStringLiteral("输出预览")));
    bindValue(preview_, updates(), [this, jpg] {
        PreviewRows rows{{tolvane::tr(QStringLiteral("format_label"), QStringLiteral("格式")), targetFormat_}};
        if (jpg()) {
            rows.append({tolvane::tr(QStringLiteral("quality_label"), QStringLiteral("质量")), formatPercent(quality_ / 100.0)});
        }
        return rows;
    }, &OutputPreviewBox::setRows);
    return {folder, format, jpgHint, pngHint, qualityItem, aboutHeic(), preview_};
}

}  // namespace tolvane
