/*
 * Lists the cards of the tool catalogue as data, grouped in sections, with the accent colours
 * taken from the theme passed in. The helper `tool` expands short keys into full translation keys,
 * while section title keys are written out in full. The id of a card is what the catalogue hands
 * to DocumentToolsPage::openTool, which gives it to buildPdfTool and then buildDocumentTool. An id
 * changed here must therefore change in those builders as well, or the card ends in the warning
 * about an unimplemented tool.
 */
#include "features/document_tools/presentation/pages/full/document_tools_full/document_tools_catalog.h"

#include "core/theme/status_visual_theme.h"
#include "core/theme/theme_data.h"
#include "core/widgets/theme/scheme_color_of.h"

namespace tolvane {

namespace {

// All six parameters are plain C strings, so two swapped arguments still compile; the order is id,
// title key, title, description key, description, glyph. The id and the title key are separate
// names and often differ: the card "merge_pdf" has the title key "pdf_merge", and "doc_stats" has
// "document_stats".
DocumentToolEntry tool(const char* id, const char* titleKey, const char* title, const char* descKey,
                       const char* desc, const char* glyph)
{
    // The two keys get different prefixes. "pdf_merge" becomes "document_tools.pdf_merge", while
    // "pdf_merge_desc" becomes "document_tools.full.pdf_merge_desc". A title that lives under
    // "full" has to say so itself, as "full.pdf_space_sign" does. The texts go through fromUtf8
    // because the defaults hold Chinese characters.
    return {QString::fromUtf8(id),      QStringLiteral("document_tools.") + QString::fromUtf8(titleKey),
            QString::fromUtf8(title),   QStringLiteral("document_tools.full.") + QString::fromUtf8(descKey),
            QString::fromUtf8(desc),    QString::fromUtf8(glyph)};
}

}  // namespace

// The accents are stored as QColor values, not as functions of the theme. A list built earlier
// keeps its old colours after a theme change, so the caller has to build it again to follow the
// new theme.
QList<DocumentToolSection> documentToolSections(const ThemeData& theme)
{
    const auto& status = statusVisualOf(theme);
    const auto& scheme = theme.colorScheme;
    const QColor tertiary = tertiaryOrSecondary(theme);
    // Sections and cards stand in display order, so moving a row moves it on the page. Each
    // section gives its title key, default title, glyph, accent and cards, in the field order of
    // DocumentToolSection. Ids must stay unique, since the builders know a tool by its id alone;
    // glyphs and accents may repeat, as status.success does for the Excel and the general section.
    return {
        {"document_tools.section_pdf", "PDF 处理", "picture_as_pdf", status.error,
         {tool("merge_pdf", "pdf_merge", "PDF 合并", "pdf_merge_desc", "合并多个 PDF 文件", "merge"),
          tool("split_pdf", "pdf_split", "PDF 拆分", "pdf_split_desc", "拆分 PDF 为多个文件", "call_split"),
          tool("extract_pdf_pages", "extract_pages", "提取页面", "extract_pages_desc", "提取指定页面", "content_cut"),
          tool("images_to_pdf", "images_to_pdf", "图片转 PDF", "images_to_pdf_desc", "将图片合成 PDF", "picture_as_pdf"),
          tool("pdf_ocr", "pdf_ocr", "PDF OCR", "pdf_ocr_card_desc", "识别 PDF 中的文字", "text_snippet"),
          tool("rotate_pdf", "pdf_rotate", "PDF 旋转", "pdf_rotate_desc", "旋转 PDF 页面 90°/180°/270°", "rotate_right"),
          tool("pdf_to_images", "pdf_to_images", "PDF 转图片", "pdf_to_images_card_desc", "按页输出 PNG/JPG 图片", "image"),
          tool("compress_pdf", "pdf_compress", "PDF 压缩", "pdf_compress_desc", "优化 PDF 结构并输出新文件", "compress"),
          tool("encrypt_pdf", "pdf_encrypt", "PDF 加密", "pdf_encrypt_desc", "为 PDF 添加打开密码", "lock"),
          tool("decrypt_pdf", "pdf_decrypt", "PDF 解密", "pdf_decrypt_desc", "移除 PDF 密码保护", "lock_open"),
          tool("pdf_watermark", "pdf_watermark", "PDF 水印", "pdf_watermark_desc", "添加文字水印并输出新文件",
               "branding_watermark"),
          tool("sign_pdf_space", "full.pdf_space_sign", "PDF Space 签名", "pdf_space_sign_desc",
               "使用当前 Space 内部证书签署 PDF", "verified_user"),
          tool("verify_pdf_space", "full.pdf_space_verify", "PDF Space 验签", "pdf_space_verify_desc",
               "验证 PDF 是否由当前 Space CA 签署", "fact_check")}},
        {"document_tools.section_word", "Word 处理", "description", status.info,
         {tool("word_to_pdf", "word_to_pdf", "Word 转 PDF", "word_to_pdf_desc", "将 Word 转换为 PDF", "picture_as_pdf"),
          tool("word_to_html", "word_to_html", "Word 转 HTML", "word_to_html_desc", "将 Word 转换为 HTML", "code"),
          tool("word_to_markdown", "word_to_markdown", "Word 转 Markdown", "word_to_markdown_desc",
               "解析 Word 结构并输出 Markdown", "integration_instructions"),
          tool("extract_word_text", "extract_word_text", "提取 Word 文本", "extract_word_text_desc", "提取 Word 中的文字",
               "text_snippet"),
          tool("extract_word_images", "extract_images", "提取图片", "extract_word_images_desc", "提取 Word 内嵌图片",
               "image_search")}},
        {"document_tools.section_excel", "Excel 处理", "table_chart", status.success,
         {tool("excel_to_pdf", "excel_to_pdf", "Excel 转 PDF", "excel_to_pdf_desc", "将 Excel 转换为 PDF", "picture_as_pdf"),
          tool("excel_to_csv", "excel_to_csv", "Excel 转 CSV", "excel_to_csv_desc", "将 Excel 转换为 CSV", "grid_on")}},
        {"document_tools.section_ppt", "PPT 处理", "slideshow", status.warning,
         {tool("ppt_to_pdf", "ppt_to_pdf", "PPT 转 PDF", "ppt_to_pdf_desc", "将 PPT 转换为 PDF", "picture_as_pdf"),
          tool("ppt_to_images", "ppt_to_images", "PPT 转图片", "ppt_to_images_desc", "将幻灯片按页输出为图片", "image")}},
        {"document_tools.section_markdown", "Markdown 处理", "code", scheme.primary,
         {tool("md_editor", "markdown_editor", "Markdown 编辑器", "markdown_editor_desc", "编辑并预览 Markdown",
               "edit_note"),
          tool("md_to_pdf", "md_to_pdf", "MD 转 PDF", "md_to_pdf_desc", "将 Markdown 转 PDF", "picture_as_pdf"),
          tool("md_to_word", "md_to_word", "MD 转 Word", "md_to_word_desc", "将 Markdown 转 Word", "description")}},
        {"document_tools.section_text_tools", "文本工具", "text_fields", tertiary,
         {tool("text_diff", "text_diff", "文本对比", "text_diff_desc", "对比两个文档的差异", "compare_arrows"),
          tool("doc_stats", "document_stats", "文档统计", "document_stats_desc", "字数、字符、阅读时间", "analytics"),
          tool("text_transform", "text_transform", "文本转换", "text_transform_desc", "大小写、繁简体等转换",
               "transform")}},
        {"document_tools.section_utility", "实用工具", "build", scheme.secondary,
         {tool("file_hash", "file_hash", "文件哈希校验", "file_hash_desc", "MD5/SHA/CRC32 校验", "fingerprint"),
          tool("pinyin_convert", "pinyin_convert", "拼音标注", "pinyin_convert_desc", "汉字转拼音/首字母", "abc"),
          tool("chinese_convert", "chinese_convert", "繁简体转换", "chinese_convert_desc", "简体/繁体中文转换",
               "translate"),
          tool("case_convert", "case_convert", "大小写转换", "case_convert_desc", "大小写/命名格式转换", "text_format"),
          tool("text_clean", "text_clean", "文本清理", "text_clean_desc", "去除空白、HTML 标签等", "cleaning_services"),
          tool("line_sort", "line_sort", "行排序去重", "line_sort_desc", "排序、去重、添加行号", "sort_by_alpha"),
          tool("width_convert", "width_convert", "全角半角转换", "width_convert_desc", "全角/半角字符转换",
               "compress")}},
        {"document_tools.section_general", "通用操作", "article", status.success,
         {tool("doc_info", "doc_info", "文档信息", "doc_info_desc", "查看文档详细信息", "info"),
          tool("extract_text", "extract_text", "提取文本", "extract_text_desc", "提取文档中的文字", "text_snippet"),
          tool("doc_preview", "doc_preview", "转为 PDF 预览", "doc_preview_desc", "生成可打开的 PDF 预览文件",
               "preview")}},
    };
}

}  // namespace tolvane
