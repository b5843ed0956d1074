/*
 * Builds the convert catalogue from one fixed table and lays translated texts over it.
 * fixedConvertSections() holds the structure, the fallback texts and the accents taken from the
 * theme; convertSections() replaces the texts in a fresh copy, and convertSectionAccent() reads
 * just the colour from another. Sections find their translation keys by position, so the table and
 * the list of section ids must change together.
 */
#include "features/convert/presentation/catalogue/convert_catalogue.h"

#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/theme/status_visual_theme.h"
#include "core/theme/theme_data.h"
#include "core/widgets/theme/scheme_color_of.h"

namespace tolvane {

namespace {

// The catalogue with its Chinese texts, which are the fallbacks of the translated ones.
QList<ConvertSectionEntry> fixedConvertSections(const ThemeData& theme);

QString catalogueText(const QString& id, const char* field, const QString& fallback)
{
    // Section 0 gives "convert.catalogue.section_image.title"; the tool convert_heic gives
    // "convert.catalogue.convert_heic.description".
    return tolvane::tr(QStringLiteral("convert.catalogue.") + id + QLatin1Char('.') + QLatin1String(field), fallback);
}

}  // namespace

// The texts are looked up when the list is made, so a list made after a language switch is in the
// new language. Tool keys follow the tool id, section keys the section's place in the list.
QList<ConvertSectionEntry> convertSections(const ThemeData& theme)
{
    // In the order of the table in fixedConvertSections(). A section inserted there but not here
    // would shift the title keys of those after it.
    static const QStringList sectionIds = {QStringLiteral("image"), QStringLiteral("video"), QStringLiteral("audio"),
                                           QStringLiteral("document"), QStringLiteral("general")};
    QList<ConvertSectionEntry> sections = fixedConvertSections(theme);
    // Stops at the shorter list; a section without an id would keep its fallback texts, those of
    // its tools included.
    for (qsizetype i = 0; i < sections.size() && i < sectionIds.size(); ++i) {
        ConvertSectionEntry& section = sections[i];
        section.title = catalogueText(QStringLiteral("section_") + sectionIds[i], "title", section.title);
        for (ConvertToolEntry& tool : section.tools) {
            tool.title = catalogueText(tool.id, "title", tool.title);
            tool.description = catalogueText(tool.id, "description", tool.description);
            // An empty badge means none, so it must stay empty; the others share one key.
            if (!tool.badge.isEmpty()) {
                tool.badge = tolvane::tr(QStringLiteral("flavor.full_version"), tool.badge);
            }
        }
    }
    return sections;
}

QColor convertSectionAccent(const ThemeData& theme, int index)
{
    // Starts from the same table as convertSections(), so an index into that list fits here too.
    // An index outside the table gives an invalid QColor.
    const QList<ConvertSectionEntry> sections = fixedConvertSections(theme);
    return index >= 0 && index < sections.size() ? sections[index].accentColor : QColor();
}

namespace {

QList<ConvertSectionEntry> fixedConvertSections(const ThemeData& theme)
{
    const auto& status = statusVisualOf(theme);
    const QString full = QStringLiteral("完整版");
    const QColor tertiary = tertiaryOrSecondary(theme);
    // Each tool row is id, title, description, badge and glyph, in the field order of
    // ConvertToolEntry. The id is also part of the translation keys and is what a card opens, so
    // renaming one affects both.
    return {
        {"图片格式转换", "image", tertiary,
         {{"convert_image", "图片转换", "JPG/PNG/WebP等互转", "", "swap_horiz"},
          {"batch_convert_image", "批量转换", "批量转换图片格式", "", "burst_mode"},
          {"convert_heic", "HEIC 转换", "HEIC转JPG/PNG", full, "phone_iphone"},
          {"convert_svg", "SVG 转换", "SVG转位图", full, "code"},
          {"convert_to_ico", "ICO 生成", "图片转ICO图标", full, "apps"}}},
        {"视频格式转换", "video_library", status.warning,
         {{"convert_video", "视频转换", "MP4/AVI/MKV等互转", full, "swap_horiz"},
          {"batch_convert_video", "批量转换", "批量转换视频格式", full, "burst_mode"},
          {"video_to_gif", "视频转GIF", "视频转换为GIF", full, "gif"},
          {"gif_to_video", "GIF转视频", "GIF转换为视频", full, "video_file"}}},
        {"音频格式转换", "audiotrack", theme.colorScheme.secondary,
         {{"convert_audio", "音频转换", "MP3/WAV/FLAC等互转", full, "swap_horiz"},
          {"batch_convert_audio", "批量转换", "批量转换音频格式", full, "burst_mode"}}},
        {"文档格式转换", "description", status.info,
         {{"convert_document", "文档转换", "PDF/Word/MD等互转", full, "swap_horiz"},
          {"batch_convert_document", "批量转换", "批量转换文档格式", full, "burst_mode"}}},
        {"通用工具", "build", status.success,
         {{"supported_formats", "支持格式", "查看支持的格式", "", "list"},
          {"detect_format", "格式诊断", "诊断并修复扩展名", "", "healing"}}},
    };
}

}  // namespace

SupportedFormatGroups supportedFormatGroups()
{
    // The two lists are paired by index: the first row of formats belongs to the first category,
    // and so on. A category added to one needs its row in the other.
    return {{t("convert.formats.category_image", "图片"), t("convert.formats.category_video", "视频"),
             t("convert.formats.category_audio", "音频"), t("convert.formats.category_document", "文档")},
            {{"JPEG", "PNG", "WebP", "GIF", "BMP", "TIFF", "ICO", "SVG", "HEIC", "AVIF"},
             {"MP4", "AVI", "MKV", "MOV", "WMV", "FLV", "WebM", "M4V", "TS", "3GP"},
             {"MP3", "WAV", "FLAC", "OGG", "WMA", "AIFF", "OPUS"},
             {"PDF", "DOCX", "DOC", "XLSX", "PPTX", "ODT", "RTF", "TXT", "HTML", "MD"}}};
}

}  // namespace tolvane
