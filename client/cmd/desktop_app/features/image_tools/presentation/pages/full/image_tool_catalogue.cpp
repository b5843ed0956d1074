/*
 * Builds the image tool catalogue and its quick actions from literals, then narrows either list to
 * what a query names. The tool and category builders resolve their texts through the translation
 * table at once, while a quick action carries its key and fallback until quickActionLabel looks
 * them up. Accents are read from the theme passed in, so a list keeps the colours and texts it was
 * made with, and a switch of theme or language needs a new list. The filters work on lists already
 * made and return new ones in the same order.
 */
#include "features/image_tools/presentation/pages/full/image_tool_catalogue.h"

#include "core/i18n/tr.h"
#include "core/theme/status_visual_theme.h"
#include "core/theme/theme_data.h"
#include "core/widgets/cards/tool_catalog_search.h"
#include "core/widgets/theme/scheme_color_of.h"

#include <algorithm>

namespace tolvane {

namespace {

// The texts are looked up when the list is made, so a list made after a language switch (and the
// search over it) is in the new language. Keys follow the tool or section id.
QString catalogueText(const QString& id, const char* field, const char* fallback)
{
    // For the id "crop" and the field "title" the key is image_tools.catalogue.crop.title. The
    // fallback holds Chinese text and so is read as UTF-8; the id and field are plain ASCII.
    return tolvane::tr(QStringLiteral("image_tools.catalogue.") + id + QLatin1Char('.') + QLatin1String(field),
                       QString::fromUtf8(fallback));
}

// A tool's id serves twice: as part of its translation keys and as the id handed on when its card
// is tapped. Renaming one therefore changes both.
ImageToolItem tool(const char* id, const char* title, const char* description, const char* glyph,
                   std::optional<const char*> badge = std::nullopt)
{
    const QString toolId = QString::fromLatin1(id);
    // The values follow the field order of ImageToolItem: glyph, title, description, id, badge.
    // The first four are all QString, so two of them swapped would still compile.
    return {QString::fromLatin1(glyph), catalogueText(toolId, "title", title),
            catalogueText(toolId, "description", description), toolId,
            badge ? std::optional<QString>(QString::fromLatin1(*badge)) : std::nullopt};
}

ImageToolCategory category(const char* id, const char* title, const char* description, const char* glyph,
                           const QColor& color, QList<ImageToolItem> tools)
{
    // The prefix keeps a section's keys apart from those of a tool with the same id: "watermark",
    // "effects" and "ocr" each name both, giving section_ocr.title beside ocr.title.
    const QString sectionId = QStringLiteral("section_") + QString::fromLatin1(id);
    return {catalogueText(sectionId, "title", title), catalogueText(sectionId, "description", description),
            QString::fromLatin1(glyph), color, std::move(tools)};
}

}  // namespace

QList<ImageToolCategory> fullImageToolCategories(const ThemeData& theme)
{
    const ColorScheme& scheme = theme.colorScheme;
    const StatusVisualTheme& status = statusVisualOf(theme);
    const QColor tertiary = tertiaryOrSecondary(theme);
    // A theme that leaves onSurfaceVariant unset gives an invalid colour, so the plain onSurface
    // stands in for it.
    const QColor variant = scheme.onSurfaceVariant.isValid() ? scheme.onSurfaceVariant : scheme.onSurface;
    // The page pairs its section widgets with this list by position and recognises a filtered
    // section by its title, so titles have to differ between sections. Tool ids have to differ
    // within a section, where the cards are looked up by them.
    return {
        category("basic_edit", "基础编辑", "调整图片大小、裁剪、旋转等", "edit", scheme.primary,
                 {tool("resize", "调整大小", "自定义尺寸或按比例缩放", "photo_size_select_large"),
                  tool("crop", "裁剪图片", "自由裁剪或按比例裁剪", "crop"),
                  tool("rotate", "旋转翻转", "任意角度旋转和镜像翻转", "rotate_right")}),
        category("watermark", "图片水印", "添加文字或图片水印保护版权", "branding_watermark", scheme.secondary,
                 {tool("watermark", "文字水印", "自定义字体、颜色、位置", "text_fields"),
                  tool("image_watermark", "图片水印", "使用Logo或图片作为水印", "image"),
                  tool("batch_watermark", "批量水印", "批量为多张图片添加水印", "layers", "HOT")}),
        category("codes", "二维码 / 条形码", "生成和识别二维码、条形码", "qr_code_2", tertiary,
                 {tool("qrcode_generate", "生成二维码", "支持自定义样式和Logo", "qr_code"),
                  tool("batch_qrcode", "批量生成二维码", "批量生成多个二维码", "grid_view"),
                  tool("qrcode_decode", "识别二维码", "从图片中识别二维码内容", "qr_code_scanner"),
                  tool("barcode", "条形码工具", "生成各类条形码", "view_week"),
                  tool("batch_barcode", "批量生成条形码", "批量生成多个条形码", "view_column")}),
        category("optimize", "图片优化", "压缩图片减小文件大小", "auto_fix_high", status.success,
                 {tool("compress", "智能压缩", "自动优化压缩质量和大小", "compress", "HOT"),
                  tool("batch_compress", "批量压缩", "一次压缩多张图片", "photo_library"),
                  tool("strip_exif", "移除元数据", "删除EXIF等隐私信息", "delete_sweep")}),
        category("effects", "图片效果", "滤镜、调色、特效等", "auto_awesome", status.warning,
                 {tool("effects", "颜色调整", "亮度、对比度、饱和度", "tune"),
                  tool("filters", "滤镜效果", "复古、怀旧、黑白等滤镜", "filter_vintage"),
                  tool("blur", "模糊锐化", "高斯模糊和图片锐化", "blur_on"),
                  tool("border", "添加边框", "为图片添加装饰边框", "border_style")}),
        category("compose", "图片合成", "拼接、叠加、GIF制作", "dashboard_customize", tertiary,
                 {tool("stitch", "图片拼接", "横向、纵向或网格拼接", "view_column"),
                  tool("overlay", "图片叠加", "多图层叠加和混合", "layers"),
                  tool("create_gif", "GIF制作", "将多张图片合成GIF动图", "gif", "Full")}),
        category("ocr", "OCR 文字识别", "识别图片中的文字内容", "document_scanner", status.info,
                 {tool("ocr", "OCR识别", "识别图片中的文字", "text_snippet", "Full")}),
        category("info", "图片信息", "查看图片详细信息", "info_outline", variant,
                 {tool("image_info", "基本信息", "尺寸、格式、文件大小等", "info"),
                  tool("exif_info", "EXIF信息", "查看拍摄参数和GPS信息", "camera"),
                  tool("color_analysis", "色彩分析", "提取图片主色调", "palette")}),
    };
}

QList<ImageToolQuickAction> imageToolQuickActions(const ThemeData& theme)
{
    const StatusVisualTheme& status = statusVisualOf(theme);
    // Each entry gives id, translation key, fallback label, glyph and colour. No section lists
    // "convert", so within the catalogue only this action leads to it.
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
    // Matched as the other catalogues match: trimmed, lower-cased.
    const QString q = normalizedToolQuery(query);
    // A query of spaces alone is empty once trimmed and leaves the catalogue whole.
    if (q.isEmpty()) {
        return categories;
    }
    QList<ImageToolCategory> kept;
    for (const ImageToolCategory& category : categories) {
        // A section asked for by its own name is shown whole, as on the other catalogues.
        if (category.title.toLower().contains(q)) {
            kept.append(category);
            continue;
        }
        // The copy keeps the section's title, description, glyph and accent, and only its tools
        // are collected anew. The section's own description is not searched: with the fallback
        // texts, "gif" keeps the compose section because of its create_gif tool, and with that
        // tool alone.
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

QString quickActionLabel(const ImageToolQuickAction& action)
{
    return tolvane::tr(action.labelKey, action.label);
}

QList<ImageToolQuickAction> filterImageToolQuickActions(const QList<ImageToolQuickAction>& actions, const QString& query)
{
    // Matched as the other catalogues match: trimmed, lower-cased.
    const QString q = normalizedToolQuery(query);
    QList<ImageToolQuickAction> kept;
    for (const ImageToolQuickAction& action : actions) {
        // The looked-up label is compared, not the id or the stored fallback, so a search matches
        // the words the user reads.
        if (q.isEmpty() || quickActionLabel(action).toLower().contains(q)) {
            kept.append(action);
        }
    }
    return kept;
}

double quickActionCardWidth(double availableWidth, bool compact)
{
    const double padding = compact ? 12 : 20;
    // The upper bound is held at zero or more because std::clamp is undefined when its low bound
    // exceeds its high one, as a negative width would otherwise cause.
    const double a = std::clamp(availableWidth - 2 * padding, 0.0, std::max(0.0, availableWidth));
    // Below 32 the card takes all the room there is, since the minimum used further down would be
    // wider than that.
    if (a < 32) {
        return a;
    }
    // At 360 compact the room is 336 and the card 161.28 wide; at 700 otherwise it is 660 and 132.
    // At 1000 a fifth of 960 would be 192, so the limit of 180 applies.
    return std::clamp(a * (compact ? 0.48 : 0.2), 32.0, 180.0);
}

}  // namespace tolvane
