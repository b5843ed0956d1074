/*
 * Maps a tool id to a ready OneFileTool. The general tools sit in one table that is scanned for
 * the id; the PDF tools are tested one by one, since three of them need their own settings panel.
 * A Row feeds both halves of a tool: cardOf takes the texts and looks, toolOf the key, extensions
 * and step, and onFileCard joins them with the way back. Where there are settings, the panel and
 * the run step share one value through a shared_ptr: the panel writes it, the step reads it when
 * it runs. An unmatched id gives nullopt, and the two lookups have no id in common.
 */
#include "features/document_tools/presentation/pages/single_file/single_file_tool_configs.h"

#include "features/document_tools/presentation/pages/single_file/document_operation_callbacks.h"
#include "features/document_tools/services/pdf/pdf_file_check.h"
#include "features/document_tools/services/pdf/pdf_post_processing.h"

#include "core/i18n/tr_literal.h"
#include "core/theme/theme_data.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/input/themed_text_field.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace tolvane::document_tools {

namespace {

// The formats' own colours, the same in every theme.
const ColorFn kBlue = fixedColor(QColor(0x21, 0x96, 0xF3));
const ColorFn kGreen = fixedColor(QColor(0x4C, 0xAF, 0x50));
const ColorFn kAmber = fixedColor(QColor(0xFF, 0xC1, 0x07));

// Filled by position, so a field added or moved here must be added or moved in every initialiser
// below. Neighbouring fields of type const char* can be swapped without a compile error. The
// pointers refer to string literals and need no owner.
struct Row {
    const char* id;
    const char* titleKey;
    const char* title;
    const char* descKey;
    const char* desc;
    const char* glyph;
    ColorFn color;
    // Lower-case extensions without a dot. The list may be empty, as for doc_info, extract_text
    // and doc_preview, and an entry "pdf" also switches on the PDF input check in toolOf.
    QStringList accepts;
    const char* actionKey;
    const char* action;
    // The extension of the written file, again without a dot; it reaches the card and plays no
    // part in choosing the input check.
    const char* output;
    // Kept last so that the PDF rows can stop after the output extension and leave it
    // default-constructed; toolOf takes its step as an argument and does not read this field.
    OneFileStep step;  // the general tools'; a PDF tool gives its own
};

// The texts are looked up at this call, so a card keeps the wording it was built with. No settings
// are filled in here: a tool that has them sets card.settings on the returned card before handing
// it on.
OneFileCard cardOf(const Row& row)
{
    return {.title = t(row.titleKey, row.title),
            .description = t(row.descKey, row.desc),
            .glyph = QString::fromUtf8(row.glyph),
            .accent = row.color,
            .action = t(row.actionKey, row.action),
            .outputExtension = QString::fromUtf8(row.output)};
}

// The step comes separately from the row because a PDF tool's step captures state that is created
// after its row.
OneFileTool toolOf(const Row& row, OneFileStep step)
{
    OneFileTool tool{.key = QString::fromUtf8(row.id), .extensions = row.accepts, .call = stepCall(std::move(step))};
    // The accepted input decides, not the output: compress_pdf accepts "pdf" and gets the check,
    // while word_to_pdf accepts "doc" and "docx" and keeps the default although it writes a PDF.
    // The match is exact, so the row must spell the extension in lower case.
    if (row.accepts.contains(QLatin1String("pdf"))) {
        tool.check = pdfInputCheck(tool.extensions);
    }
    return tool;
}

// A masked field that stores its whole text in `target` on every change; the text is never shown.
QWidget* passwordField(const QString& label, const QString& key, std::shared_ptr<QString> target)
{
    auto* field = new ThemedTextField(label, key);
    field->lineEdit()->setEchoMode(QLineEdit::Password);
    // The stored text is put in before the signal is connected, so a panel built a second time
    // over the same string shows what was typed earlier and filling the field writes nothing back.
    field->lineEdit()->setText(*target);
    // Following textChanged rather than the end of editing keeps the string current even when the
    // run is started with the cursor still in the field. The lambda holds its own share of the
    // string, and the field as context object ends the connection when it is destroyed.
    QObject::connect(field->lineEdit(), &QLineEdit::textChanged, field, [target](const QString& text) { *target = text; });
    return field;
}

// An empty heading leaves the label out altogether, so no blank line or gap stands above the first
// field. The fields arrive without a parent and are handed over to the panel through its column.
QWidget* passwordPanel(const QString& heading, QList<QWidget*> fields)
{
    auto* panel = new QWidget;
    auto* column = columnLayout(panel, {0, 0, 0, 0}, 12);
    if (!heading.isEmpty()) {
        column->addWidget(themedLabel(heading, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)));
    }
    for (QWidget* field : fields) {
        column->addWidget(field);
    }
    return panel;
}

// The three angles as one segmented choice; a pick is the tool's angle at once.
QWidget* rotationPanel(std::shared_ptr<int> angle)
{
    auto* panel = new QWidget;
    auto* column = columnLayout(panel, {0, 0, 0, 0}, 8);
    column->addWidget(themedLabel(t("document_tools.full.rotation_angle", "旋转角度"),
                                  styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)));
    auto* row = rowLayout(0);
    // A button group is exclusive by default, so checking one angle unchecks the other two. It is
    // no widget in the layout, so the panel as parent is what ends its life.
    auto* group = new QButtonGroup(panel);
    for (const int degrees : {90, 180, 270}) {
        auto* segment = appButton(ButtonVariant::filterChip, QStringLiteral("%1°").arg(degrees),
                                  QStringLiteral("rotate_pdf_angle_%1").arg(degrees));
        // Must precede setChecked, which has no effect on a button that is not checkable.
        segment->setCheckable(true);
        // The mark comes from the shared angle, not from a fixed default, so a rebuilt panel shows
        // the last pick. An angle outside the three would leave no segment checked.
        segment->setChecked(*angle == degrees);
        group->addButton(segment);
        // clicked is sent for a user's click but not for setChecked above, so building the panel
        // never writes the angle. Each lambda carries its own copy of degrees.
        QObject::connect(segment, &QPushButton::clicked, segment, [angle, degrees] { *angle = degrees; });
        row->addWidget(segment, 1);
    }
    column->addLayout(row);
    return panel;
}

}  // namespace

// The id is compared with the table's ids exactly, case included.
std::optional<OneFileTool> generalSingleFileTool(const QString& id, std::function<void()> back)
{
    const ColorFn primary = schemeColorOf(&ColorScheme::primary);
    const ColorFn secondary = schemeColorOf(&ColorScheme::secondary);
    const QStringList word{"doc", "docx"};
    const QStringList excel{"xls", "xlsx"};
    const QStringList ppt{"ppt", "pptx"};
    // The whole table, with every step and the translated failure texts of the two text
    // extractions, is built anew on each call before the scan. Those two texts therefore stay as
    // they were at this call, for as long as the step is kept.
    const Row rows[] = {
        {"word_to_pdf", "document_tools.word_to_pdf", "Word 转 PDF", "document_tools.full.word_to_pdf_detail_desc",
         "将 Word 文档转换为 PDF 格式，保留格式和链接", "picture_as_pdf", kBlue, word, "document_tools.full.convert", "转换", "pdf",
         fileStep(&DocumentAdvancedGrpcService::wordToPDF)},
        {"word_to_html", "document_tools.word_to_html", "Word 转 HTML", "document_tools.full.word_to_html_detail_desc",
         "将 Word 文档转换为 HTML，便于预览和二次处理", "code", secondary, word, "document_tools.full.convert", "转换", "html",
         makeConvertCallback(QStringLiteral("html"))},
        {"word_to_markdown", "document_tools.word_to_markdown", "Word 转 Markdown",
         "document_tools.full.word_to_markdown_detail_desc", "将 Word 文档解析为 Markdown，保留标题、段落、表格和图片引用",
         "integration_instructions", kBlue, word, "document_tools.full.convert", "转换", "md",
         fileStep(&DocumentAdvancedGrpcService::wordToMarkdown)},
        {"extract_word_text", "document_tools.extract_word_text", "提取 Word 文本",
         "document_tools.full.extract_word_text_detail_desc", "提取 Word 文档中的纯文本内容", "text_snippet", kBlue, word,
         "document_tools.extract", "提取", "txt",
         makeExtractWordTextCallback(t("document_tools.full.extract_word_text_failed", "提取 Word 文本失败"))},
        {"extract_word_images", "document_tools.extract_word_images", "提取 Word 图片",
         "document_tools.full.extract_word_images_detail_desc", "将 Word 文档中的内嵌图片导出到输出目录", "image_search", kBlue,
         word, "document_tools.extract", "提取", "png", makeExtractWordImagesCallback()},
        {"excel_to_pdf", "document_tools.excel_to_pdf", "Excel 转 PDF", "document_tools.full.excel_to_pdf_detail_desc",
         "将 Excel 表格转换为 PDF 格式，支持多工作表", "picture_as_pdf", kGreen, excel, "document_tools.full.convert", "转换", "pdf",
         fileStep(&DocumentAdvancedGrpcService::excelToPDF)},
        {"excel_to_csv", "document_tools.excel_to_csv", "Excel 转 CSV", "document_tools.full.excel_to_csv_detail_desc",
         "将 Excel 表格转换为 CSV 格式，方便数据处理", "grid_on", kGreen, excel, "document_tools.full.convert", "转换", "csv",
         fileStep(&DocumentAdvancedGrpcService::excelToCSV)},
        {"ppt_to_pdf", "document_tools.ppt_to_pdf", "PPT 转 PDF", "document_tools.full.ppt_to_pdf_detail_desc",
         "将 PPT 演示文稿转换为 PDF，可选包含备注", "picture_as_pdf", kAmber, ppt, "document_tools.full.convert", "转换", "pdf",
         fileStep(&DocumentAdvancedGrpcService::pptToPDF)},
        {"ppt_to_images", "document_tools.ppt_to_images", "PPT 转图片", "document_tools.full.ppt_to_images_detail_desc",
         "将 PPT 转为临时 PDF 后按页输出 PNG 图片", "image", kAmber, ppt, "document_tools.full.convert", "转换", "png",
         makePptToImagesCallback()},
        {"md_to_pdf", "document_tools.md_to_pdf", "Markdown 转 PDF", "document_tools.full.md_to_pdf_detail_desc",
         "将 Markdown 文档转换为精美的 PDF，支持代码高亮", "picture_as_pdf", primary, {"md"}, "document_tools.full.convert",
         "转换", "pdf", fileStep(&DocumentAdvancedGrpcService::markdownToPDF)},
        {"md_to_word", "document_tools.md_to_word", "Markdown 转 Word", "document_tools.full.md_to_word_detail_desc",
         "将 Markdown 转换为 Word 文档，便于办公使用", "description", primary, {"md"}, "document_tools.full.convert", "转换",
         "docx", fileStep(&DocumentAdvancedGrpcService::markdownToWord)},
        {"doc_info", "document_tools.doc_info", "文档信息", "document_tools.full.doc_info_detail_desc",
         "查看文档的基本信息（文件大小、格式等）", "info", kGreen, {}, "document_tools.full.view_info", "查看信息", "txt",
         makeDocumentInfoCallback()},
        {"extract_text", "document_tools.full.generic_extract_text", "通用文本提取",
         "document_tools.full.generic_extract_text_desc", "从任意支持的文档格式中提取纯文本内容", "text_snippet", kGreen, {},
         "document_tools.extract", "提取", "txt", makeExtractTextCallback(t("document_tools.full.extract_text_failed", "提取文本失败"))},
        {"doc_preview", "document_tools.doc_preview", "转为 PDF 预览", "document_tools.full.doc_preview_detail_desc",
         "将文档转换为 PDF 便于预览", "preview", kGreen, {}, "document_tools.full.generate_preview", "生成预览", "pdf",
         makeConvertCallback(QStringLiteral("pdf"))},
    };
    // The ids must be unique: the first match returns, and a later row with the same id could not
    // be reached.
    for (const Row& row : rows) {
        if (id != QLatin1String(row.id)) {
            continue;
        }
        // Moving `back` inside the loop is sound because this line returns, so it runs at most
        // once. The step is copied, as the rows are const.
        return onFileCard(toolOf(row, row.step), cardOf(row), std::move(back));
    }
    return std::nullopt;
}

// Each branch builds its own row and its own state, so two tools made for the same id do not share
// an angle or a password.
std::optional<OneFileTool> pdfSingleFileTool(const QString& id, std::function<void()> back)
{
    const QStringList pdf{"pdf"};
    const ColorFn tertiary = tertiaryOrSecondary;
    if (id == QLatin1String("rotate_pdf")) {
        const Row row{"rotate_pdf", "document_tools.pdf_rotate", "PDF 旋转", "document_tools.full.pdf_rotate_detail_desc",
                      "旋转 PDF 页面（支持 90°/180°/270°）", "rotate_right", tertiary, pdf, "document_tools.full.rotate", "旋转", "pdf"};
        // The starting angle must be one of the panel's three, so that a segment is checked from
        // the outset. The value lives as long as either the settings or the step holds it.
        auto angle = std::make_shared<int>(90);
        OneFileCard card = cardOf(row);
        card.settings = [angle](const QString&) { return rotationPanel(angle); };
        OneFileStep step = [angle](QString input, QString output) -> QCoro::Task<OneFileReply> {
            // The angle is read when the step runs, not when the tool is built: a tool made with
            // 90 whose user then picks 270 rotates by 270.
            auto rotating = PdfPostProcessing::rotatePages(*angle, input, output);
            const PdfResult result = co_await std::move(rotating);
            // When the result names no path, the requested output path stands in for it. This
            // holds for failed results too, so the success flag, not the path, tells whether a
            // file was written.
            co_return OneFileReply{result.success, result.outputPath.value_or(output), result.error};
        };
        return onFileCard(toolOf(row, std::move(step)), std::move(card), std::move(back));
    }
    if (id == QLatin1String("compress_pdf")) {
        const Row row{"compress_pdf", "document_tools.pdf_compress", "PDF 压缩", "document_tools.full.pdf_compress_detail_desc",
                      "优化 PDF 结构并输出新文件，禁止覆盖原文件", "compress", kAmber, pdf, "document_tools.full.compress", "压缩", "pdf"};
        // The service always asks for quality 80.
        return onFileCard(toolOf(row, fileStep(&DocumentAdvancedGrpcService::compressPDF)), cardOf(row), std::move(back));
    }
    if (id == QLatin1String("encrypt_pdf")) {
        const Row row{"encrypt_pdf", "document_tools.pdf_encrypt", "PDF 加密", "document_tools.full.pdf_encrypt_detail_desc",
                      "为 PDF 添加打开密码，输出到新文件", "lock", schemeColorOf(&ColorScheme::secondary), pdf, "document_tools.full.encrypt",
                      "加密", "pdf"};
        // Both passwords are held in memory as typed; the trimming happens in encryptPDF, not in
        // the fields.
        auto user = std::make_shared<QString>();
        auto owner = std::make_shared<QString>();
        OneFileCard card = cardOf(row);
        card.settings = [user, owner](const QString&) {
            return passwordPanel(t("document_tools.full.password_settings", "密码设置"),
                                 {passwordField(t("document_tools.full.user_password", "用户密码"),
                                                QStringLiteral("encrypt_pdf_user_password"), user),
                                  passwordField(t("document_tools.full.owner_password_optional", "所有者密码（可选）"),
                                                QStringLiteral("encrypt_pdf_owner_password"), owner)});
        };
        // A plain lambda that passes on encryptPDF's task. The passwords are taken by value there,
        // so typing during a run changes the strings for the next run and not the one under way.
        OneFileStep step = [user, owner](QString input, QString output) {
            // Only the user password has a text for being missing; the owner password may stay
            // empty. The text is looked up at each run.
            return encryptPDF(input, output, *user, *owner,
                              t("document_tools.full.user_password_required", "请填写用户密码"));
        };
        return onFileCard(toolOf(row, std::move(step)), std::move(card), std::move(back));
    }
    if (id == QLatin1String("decrypt_pdf")) {
        const Row row{"decrypt_pdf", "document_tools.pdf_decrypt", "PDF 解密", "document_tools.full.pdf_decrypt_detail_desc",
                      "使用密码移除 PDF 保护，输出到新文件", "lock_open", kGreen, pdf, "document_tools.full.decrypt", "解密", "pdf"};
        // One string serves the panel and the step, as in encryption.
        auto password = std::make_shared<QString>();
        OneFileCard card = cardOf(row);
        card.settings = [password](const QString&) {
            // The single field's label says enough, so the panel gets no heading.
            return passwordPanel(QString(), {passwordField(t("document_tools.full.pdf_password", "PDF 密码"),
                                                           QStringLiteral("decrypt_pdf_password"), password)});
        };
        // Like the encryption step, this copies the password at the start of the run and leaves
        // the refusal of an empty one to decryptPDF.
        OneFileStep step = [password](QString input, QString output) {
            return decryptPDF(input, output, *password,
                              t("document_tools.full.pdf_password_required", "请填写 PDF 密码"));
        };
        return onFileCard(toolOf(row, std::move(step)), std::move(card), std::move(back));
    }
    // Also the answer for the general tools' ids, which this function does not know.
    return std::nullopt;
}

}  // namespace tolvane::document_tools
