#pragma once

// Asks the node agent's management executable about one recorded process. Every request carries
// the full record on standard input, and a status answer must repeat its pid and instance, so a
// reused pid or another instance never passes for the process the app believes in.
//
//   NodeProcessControl control{executable};
//   if (co_await control.isAlive(record)) co_await control.stop(record);

#include "core/update/node_process_record.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace tolvane {

class NodeProcessControl {
public:
    explicit NodeProcessControl(QString executable) : m_executable(std::move(executable)) {}

    const QString& executable() const { return m_executable; }

    // Throws StateError "Node Agent 原生进程核验失败: …" on a non-zero exit and FormatError
    // "Node Agent 进程状态未匹配本次请求" when the answer is not about this record.
    QCoro::Task<bool> isAlive(NodeProcessRecord record) const;
    // Throws StateError "Node Agent 原生停止失败: …" on a non-zero exit.
    QCoro::Task<void> stop(NodeProcessRecord record) const;

private:
    QString m_executable;
};

}  // namespace tolvane
