#include "features/document_tools/presentation/pages/single_file/document_operation_callbacks.h"

#include "core/tool_facades/convert_advanced_grpc_service.h"

#include "core/async/run_on_worker.h"
#include "core/file/output/safe_output_file.h"
#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"

#include <QFileInfo>

#include <map>

namespace tolvane::document_tools {

namespace {

QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

template <class Response>
OneFileReply imagesResult(const Response& reply, const QString& folder)
{
    const QString shown = reply.image_files_size() > 0 ? q(reply.image_files(0)) : folder;
    return {reply.success(), shown, agentReplyError(reply)};
}

// The text-writing steps: a successful reply's text goes into a new file at (or next to) the path.
template <class Response>
QCoro::Task<OneFileReply> textResult(Response reply, QString output, QString text, QString failureText)
{
    if (!reply.success()) {
        co_return OneFileReply{false, output, agentReplyError(reply).value_or(failureText)};
    }
    auto writing = runOnWorker([output, text] { return SafeOutputFile::writeString(output, text); });
    const QString written = co_await std::move(writing);
    co_return OneFileReply{true, written, std::nullopt};
}

// A text-producing step: (service, input) -> a reply whose text is written to the output path.
template <class Call>
OneFileStep textStep(DocumentAdvancedGrpcService& service, QString failureText, Call call)
{
    return [&service, failureText, call](QString input, QString output) -> QCoro::Task<OneFileReply> {
        auto calling = call(service, input);
        const auto reply = co_await std::move(calling);
        auto writing = textResult(reply, output, q(reply.text()), failureText);
        co_return co_await std::move(writing);
    };
}

QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

QString documentTypeLabel(brivanta::facade::document::DocumentType type)
{
    namespace doc = brivanta::facade::document;
    switch (type) {
    case doc::DOCUMENT_TYPE_PDF: return QStringLiteral("PDF");
    case doc::DOCUMENT_TYPE_WORD: return QStringLiteral("Word");
    case doc::DOCUMENT_TYPE_EXCEL: return QStringLiteral("Excel");
    case doc::DOCUMENT_TYPE_PPT: return QStringLiteral("PPT");
    case doc::DOCUMENT_TYPE_MARKDOWN: return QStringLiteral("Markdown");
    case doc::DOCUMENT_TYPE_TXT: return QStringLiteral("文本");
    case doc::DOCUMENT_TYPE_RTF: return QStringLiteral("RTF");
    case doc::DOCUMENT_TYPE_HTML: return QStringLiteral("HTML");
    case doc::DOCUMENT_TYPE_EPUB: return QStringLiteral("EPUB");
    default: return QStringLiteral("未知");
    }
}

}  // namespace

DocumentAdvancedGrpcService& documentService()
{
    return DocumentAdvancedGrpcService::instance();
}

OneFileStep makePptToImagesCallback(DocumentAdvancedGrpcService& service)
{
    return [&service](QString input, QString output) -> QCoro::Task<OneFileReply> {
        const QString folder = folderOf(output);
        const QString format = QFileInfo(output).suffix().toLower() == QLatin1String("jpg") ? QStringLiteral("jpg")
                                                                                             : QStringLiteral("png");
        auto calling = service.pptToImages(input, folder, format);
        const auto reply = co_await std::move(calling);
        co_return imagesResult(reply, folder);
    };
}

OneFileStep makeExtractWordImagesCallback(DocumentAdvancedGrpcService& service)
{
    return [&service](QString input, QString output) -> QCoro::Task<OneFileReply> {
        const QString folder = folderOf(output);
        auto calling = service.extractWordImages(input, folder);
        const auto reply = co_await std::move(calling);
        co_return imagesResult(reply, folder);
    };
}

OneFileStep makeExtractWordTextCallback(QString failureText, DocumentAdvancedGrpcService& service)
{
    return textStep(service, std::move(failureText), [](auto& s, QString in) { return s.extractWordText(in); });
}

OneFileStep makeExtractTextCallback(QString failureText, DocumentAdvancedGrpcService& service)
{
    return textStep(service, std::move(failureText), [](auto& s, QString in) { return s.extractText(in); });
}

OneFileStep makeDocumentInfoCallback(DocumentAdvancedGrpcService& service)
{
    return [&service](QString input, QString output) -> QCoro::Task<OneFileReply> {
        auto calling = service.getDocumentInfo(input);
        const auto reply = co_await std::move(calling);
        const QString failure = tolvane::tr(QStringLiteral("document_tools.full.doc_info_failed"),
                                            QStringLiteral("获取文档信息失败"));
        auto writing = textResult(reply, output, formatDocumentInfo(reply.info()), failure);
        co_return co_await std::move(writing);
    };
}

OneFileStep makeConvertCallback(QString targetFormat, ConvertAdvancedGrpcService* service)
{
    return [service, targetFormat](QString input, QString output) -> QCoro::Task<OneFileReply> {
        ConvertAdvancedGrpcService& convert = service ? *service : ConvertAdvancedGrpcService::instance();
        auto calling = convert.convertDocument(input, output, targetFormat);
        const auto reply = co_await std::move(calling);
        co_return agentFileReply(reply);
    };
}

QCoro::Task<OneFileReply> encryptPDF(QString input, QString output, QString userPassword,
                                            QString ownerPassword, QString missingPasswordText,
                                            DocumentAdvancedGrpcService& service)
{
    const QString user = userPassword.trimmed();
    if (user.isEmpty()) {
        co_return OneFileReply{false, output, missingPasswordText};
    }
    auto calling = service.encryptPDF(input, output, user, ownerPassword.trimmed());
    const auto reply = co_await std::move(calling);
    co_return agentFileReply(reply);
}

QCoro::Task<OneFileReply> decryptPDF(QString input, QString output, QString password,
                                            QString missingPasswordText, DocumentAdvancedGrpcService& service)
{
    const QString trimmed = password.trimmed();
    if (trimmed.isEmpty()) {
        co_return OneFileReply{false, output, missingPasswordText};
    }
    auto calling = service.decryptPDF(input, output, trimmed);
    const auto reply = co_await std::move(calling);
    co_return agentFileReply(reply);
}

QString formatDocumentInfo(const brivanta::facade::document::DocumentInfo& info)
{
    QStringList lines{
        QStringLiteral("文件名称: ") + q(info.file_name()),
        QStringLiteral("文件路径: ") + q(info.file_path()),
        QStringLiteral("文件类型: ") + documentTypeLabel(info.document_type()),
        QStringLiteral("文件大小: ") + formatBytes(info.file_size()),
    };
    const auto count = [&](const char* label, int value) {
        if (value > 0) {
            lines << QString::fromUtf8(label) + QString::number(value);
        }
    };
    const auto text = [&](const char* label, const std::string& value) {
        if (!value.empty()) {
            lines << QString::fromUtf8(label) + q(value);
        }
    };
    count("页数: ", info.page_count());
    count("词数: ", info.word_count());
    count("字符数: ", info.char_count());
    text("标题: ", info.title());
    text("作者: ", info.author());
    text("主题: ", info.subject());
    text("创建工具: ", info.creator());
    if (!info.metadata().empty()) {
        // The wire map has no order of its own; keys sorted keep the file stable.
        const std::map<std::string, std::string> sorted(info.metadata().begin(), info.metadata().end());
        lines << QString() << QStringLiteral("元数据:");
        for (const auto& [key, value] : sorted) {
            lines << QStringLiteral("  ") + q(key) + QStringLiteral(": ") + q(value);
        }
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace tolvane::document_tools
