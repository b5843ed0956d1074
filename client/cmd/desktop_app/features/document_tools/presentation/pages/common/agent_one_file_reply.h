#pragma once

// A node agent call as a one-file page's reply: a reply that failed, in its own public words
// (`failed` when it names none); a call that threw, in `failedWith`'s, which place the reason.
// `read` takes what the tool wants of a reply that succeeded (the file it names, a count).
//
//   return agentOneFileReply<Stamped>([=] { return service->addPDFWatermark(input, output, config); },
//                                     t("...watermark_failed", "PDF 添加水印失败"), failedWith);

#include "features/document_tools/services/remote/document_advanced_grpc_service.h"

#include "core/tool_pages/one_file_tool.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace tolvane {

template <class Reply>
QCoro::Task<OneFileReply> agentOneFileReply(std::function<QCoro::Task<Reply>()> send, QString failed,
                                            std::function<QString(const QString& reason)> failedWith,
                                            std::function<void(const Reply& reply, OneFileReply& into)> read = {})
{
    try {
        auto sending = send();
        const Reply reply = co_await std::move(sending);
        const std::optional<QString> failure = replyFailure(reply, failed);
        OneFileReply told{.success = !failure, .error = failure};
        if (!failure && read) {
            read(reply, told);
        }
        co_return told;
    } catch (...) {
        co_return OneFileReply{.error = failedWith(ToolRunBase::thrownReason(std::current_exception()))};
    }
}

}  // namespace tolvane
