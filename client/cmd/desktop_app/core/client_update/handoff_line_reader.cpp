#include "core/client_update/handoff_line_reader.h"

#include "core/utils/app_errors.h"

namespace tolvane {

std::optional<UpdaterHandoffResult> HandoffLineReader::add(const QByteArray& chunk)
{
    if (m_buffer.size() + chunk.size() > UpdaterHandoff::kMaxLineBytes) {
        throw FormatError(QStringLiteral("更新器交接消息超长"));
    }
    m_buffer.append(chunk);
    const qsizetype newline = m_buffer.indexOf('\n');
    if (newline < 0) {
        return std::nullopt;
    }
    if (newline != m_buffer.size() - 1) {
        throw FormatError(QStringLiteral("更新器交接消息包含额外内容"));
    }
    QByteArray line = m_buffer.left(newline);
    if (line.endsWith('\r')) {
        line.chop(1);
    }
    if (line == "UPDATER_HANDOFF_READY_V1") {
        return UpdaterHandoffResult::ready;
    }
    if (line == "UPDATER_HANDOFF_NO_UPDATE_V1") {
        return UpdaterHandoffResult::noUpdate;
    }
    throw FormatError(QStringLiteral("更新器交接协议无效"));
}

}  // namespace tolvane
