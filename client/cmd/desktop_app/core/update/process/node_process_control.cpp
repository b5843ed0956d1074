#include "core/update/process/node_process_control.h"

#include "core/update/process/management_command.h"
#include "core/utils/app_errors.h"

#include <nlohmann/json.hpp>

namespace tolvane {

namespace {

// The answer must be exactly {"pid", "instance", "running"} about this very record.
bool answersRecord(const nlohmann::json& answer, const NodeProcessRecord& record)
{
    if (!answer.is_object() || answer.size() != 3) {
        return false;
    }
    const auto pid = answer.find("pid");
    const auto instance = answer.find("instance");
    const auto running = answer.find("running");
    if (pid == answer.end() || instance == answer.end() || running == answer.end() || !pid->is_number_integer() ||
        !instance->is_string() || !running->is_boolean()) {
        return false;
    }
    const bool samePid = pid->is_number_unsigned() ? pid->get<quint64>() == quint64(record.pid)
                                                   : pid->get<qint64>() == record.pid;
    return samePid && QString::fromStdString(instance->get<std::string>()) == record.instance;
}

// Coroutines of their own, taking the executable by value: a control is often a temporary that
// is gone before its question is answered.
QCoro::Task<bool> askProcessStatus(QString executable, NodeProcessRecord record)
{
    const QStringList arguments = commandWords({"process", "status"});
    const ProcessResult result = co_await runManagementCommand(executable, arguments, record.encode());
    if (result.exitCode != 0) {
        throw StateError(QStringLiteral("Node Agent 原生进程核验失败: ") + result.standardError);
    }
    const auto answer = nlohmann::json::parse(result.standardOutput.toStdString(), nullptr, false);
    if (answer.is_discarded() || !answersRecord(answer, record)) {
        throw FormatError(QStringLiteral("Node Agent 进程状态未匹配本次请求"));
    }
    co_return answer["running"].get<bool>();
}

QCoro::Task<void> requestProcessStop(QString executable, NodeProcessRecord record)
{
    const QStringList arguments = commandWords({"process", "stop"});
    const ProcessResult result = co_await runManagementCommand(executable, arguments, record.encode());
    if (result.exitCode != 0) {
        throw StateError(QStringLiteral("Node Agent 原生停止失败: ") + result.standardError);
    }
}

}  // namespace

QCoro::Task<bool> NodeProcessControl::isAlive(NodeProcessRecord record) const
{
    return askProcessStatus(m_executable, std::move(record));
}

QCoro::Task<void> NodeProcessControl::stop(NodeProcessRecord record) const
{
    return requestProcessStop(m_executable, std::move(record));
}

}  // namespace tolvane
