#pragma once

// The fetch of every environment state holder: no channel gives the empty record with
// "后端服务未连接" and no call; a failed call gives the empty record with the failure line (the
// public message in place of {error}) and an error log line; otherwise the mapped answer.
//
//   co_return co_await fetchEnvironmentRecord<CpuInfo, env::CpuEnvironmentResponse>(service,
//       [service] { return service->getCpuEnvironment(); }, mapCpuResponse, kCpuFetchTexts);

#include "core/async/error_text.h"
#include "core/i18n/tr_literal.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"
#include "features/environment/data/environment_grpc_service.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace tolvane {

struct EnvironmentFetchTexts {
    QString loggerTag;            // "CpuProvider"
    QString logText;              // "获取 CPU 信息失败"
    QString failureKey = QStringLiteral("environment.fetch_failed");
    QString failureDefault = QStringLiteral("获取失败: {error}");
};

QString environmentDisconnectedText();
QString environmentFailureText(const EnvironmentFetchTexts& texts, const std::exception_ptr& error);
void logEnvironmentFetchFailure(const EnvironmentFetchTexts& texts, const std::exception_ptr& error);

// `Record::empty(text)` is the record with no data and that error text.
template <typename Record, typename Response>
QCoro::Task<Record> fetchEnvironmentRecord(const EnvironmentGrpcService* service,
    std::function<QCoro::Task<Response>()> call, std::function<Record(const Response&)> map,
    EnvironmentFetchTexts texts)
{
    std::exception_ptr failure;
    try {
        if (!service->isChannelAvailable()) {
            co_return Record::empty(environmentDisconnectedText());
        }
        Response response = co_await call();
        co_return map(response);
    } catch (...) {
        failure = std::current_exception();
    }
    logEnvironmentFetchFailure(texts, failure);
    co_return Record::empty(environmentFailureText(texts, failure));
}

} // namespace tolvane
