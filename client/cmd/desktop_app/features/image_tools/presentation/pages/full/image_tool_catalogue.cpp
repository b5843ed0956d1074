#include "features/image_tools/presentation/pages/full/image_tool_catalogue.h"

#include "core/theme/status_visual_theme.h"
#include "core/theme/theme_data.h"

#include <algorithm>

namespace tolvane {

namespace {

ImageToolItem tool(const char* id, const char* title, const char* description, const char* glyph,
                   std::optional<const char*> badge = std::nullopt)
{
    return {QString::fromLatin1(glyph), QString::fromUtf8(title), QString::fromUtf8(description), QString::fromLatin1(id),
            badge ? std::optional<QString>(QString::fromLatin1(*badge)) : std::nullopt};
}

}  // namespace

QList<ImageToolCategory> fullImageToolCategories(const ThemeData& theme)
{
    const ColorScheme& scheme = theme.colorScheme;
    const StatusVisualTheme& status = statusVisualOf(theme);
    const QColor tertiary = scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary;
    const QColor variant = scheme.onSurfaceVariant.isValid() ? scheme.onSurfaceVariant : scheme.onSurface;
    return {
        {QStringLiteral("基础编辑"), QStringLiteral("调整图片大小、裁剪、旋转等"), QStringLiteral("edit"), scheme.primary,
         {tool("resize", "调整大小", "自定义尺寸或按比例缩放", "photo_size_select_large"),
          tool("crop", "裁剪图片", "自由裁剪或按比例裁剪", "crop"),
          tool("rotate", "旋转翻转", "任意角度旋转和镜像翻转", "rotate_right")}},
        {QStringLiteral("图片水印"), QStringLiteral("添加文字或图片水印保护版权"), QStringLiteral("branding_watermark"), scheme.secondary,
         {tool("watermark", "文字水印", "自定义字体、颜色、位置", "text_fields"),
          tool("image_watermark", "图片水印", "使用Logo或图片作为水印", "image"),
          tool("batch_watermark", "批量水印", "批量为多张图片添加水印", "layers", "HOT")}},
        {QStringLiteral("二维码 / 条形码"), QStringLiteral("生成和识别二维码、条形码"), QStringLiteral("qr_code_2"), tertiary,
         {tool("qrcode_generate", "生成二维码", "支持自定义样式和Logo", "qr_code"),
          tool("batch_qrcode", "批量生成二维码", "批量生成多个二维码", "grid_view"),
          tool("qrcode_decode", "识别二维码", "从图片中识别二维码内容", "qr_code_scanner"),
          tool("barcode", "条形码工具", "生成各类条形码", "view_week"),
          tool("batch_barcode", "批量生成条形码", "批量生成多个条形码", "view_column")}},
        {QStringLiteral("图片优化"), QStringLiteral("压缩图片减小文件大小"), QStringLiteral("auto_fix_high"), status.success,
         {tool("compress", "智能压缩", "自动优化压缩质量和大小", "compress", "HOT"),
          tool("batch_compress", "批量压缩", "一次压缩多张图片", "photo_library"),
          tool("strip_exif", "移除元数据", "删除EXIF等隐私信息", "delete_sweep")}},
        {QStringLiteral("图片效果"), QStringLiteral("滤镜、调色、特效等"), QStringLiteral("auto_awesome"), status.warning,
         {tool("effects", "颜色调整", "亮度、对比度、饱和度", "tune"),
          tool("filters", "滤镜效果", "复古、怀旧、黑白等滤镜", "filter_vintage"),
          tool("blur", "模糊锐化", "高斯模糊和图片锐化", "blur_on"),
          tool("border", "添加边框", "为图片添加装饰边框", "border_style")}},
        {QStringLiteral("图片合成"), QStringLiteral("拼接、叠加、GIF制作"), QStringLiteral("dashboard_customize"), tertiary,
         {tool("stitch", "图片拼接", "横向、纵向或网格拼接", "view_column"),
          tool("overlay", "图片叠加", "多图层叠加和混合", "layers"),
          tool("create_gif", "GIF制作", "将多张图片合成GIF动图", "gif", "Full")}},
        {QStringLiteral("OCR 文字识别"), QStringLiteral("识别图片中的文字内容"), QStringLiteral("document_scanner"), status.info,
         {tool("ocr", "OCR识别", "识别图片中的文字", "text_snippet", "Full")}},
        {QStringLiteral("图片信息"), QStringLiteral("查看图片详细信息"), QStringLiteral("info_outline"), variant,
         {tool("image_info", "基本信息", "尺寸、格式、文件大小等", "info"),
          tool("exif_info", "EXIF信息", "查看拍摄参数和GPS信息", "camera"),
          tool("color_analysis", "色彩分析", "提取图片主色调", "palette")}},
    };
}

QList<ImageToolQuickAction> imageToolQuickActions(const ThemeData& theme)
{
    const StatusVisualTheme& status = statusVisualOf(theme);
    return {
        {QStringLiteral("compress"), QStringLiteral("image_tools.full.quick_compress"), QStringLiteral("快速压缩"), QStringLiteral("compress"), status.success},
        {QStringLiteral("resize"), QStringLiteral("image_tools.full.quick_resize"), QStringLiteral("批量调整"), QStringLiteral("photo_size_select_large"), theme.colorScheme.primary},
        {QStringLiteral("watermark"), QStringLiteral("image_tools.full.quick_watermark"), QStringLiteral("添加水印"), QStringLiteral("branding_watermark"), theme.colorScheme.secondary},
        {QStringLiteral("ocr"), QStringLiteral("image_tools.full.quick_ocr"), QStringLiteral("OCR识别"), QStringLiteral("text_snippet"), status.info},
        {QStringLiteral("convert"), QStringLiteral("image_tools.full.quick_convert"), QStringLiteral("格式转换"), QStringLiteral("swap_horiz"), status.warning},
    };
}

QList<ImageToolCategory> filterImageToolCategories(const QList<ImageToolCategory>& categories, const QString& query)
{
    const QString q = query.toLower();
    if (q.isEmpty()) {
        return categories;
    }
    QList<ImageToolCategory> kept;
    for (const ImageToolCategory& category : categories) {
        ImageToolCategory shown = category;
        shown.tools.clear();
        for (const ImageToolItem& item : category.tools) {
            if (item.title.toLower().contains(q) || item.description.toLower().contains(q)) {
                shown.tools.append(item);
            }
        }
        if (!shown.tools.isEmpty()) {
            kept.append(shown);
        }
    }
    return kept;
}

double quickActionCardWidth(double availableWidth, bool compact)
{
    const double padding = compact ? 12 : 20;
    const double a = std::clamp(availableWidth - 2 * padding, 0.0, std::max(0.0, availableWidth));
    if (a < 32) {
        return a;
    }
    return std::clamp(a * (compact ? 0.48 : 0.2), 32.0, 180.0);
}

}  // namespace tolvane
