#pragma once

// The tool ids a run of a thread is started with, after the computer-use state of the active space
// and the thread had its say (selectComputerRunTools): the two computer tools only while the agent
// owns an open session there.

#include <QString>
#include <QStringList>

namespace tolvane {

class ProviderContainer;

QStringList computerRunTools(ProviderContainer& scope, const QString& threadId, const QStringList& selectedToolIds);

} // namespace tolvane
