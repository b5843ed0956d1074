#pragma once

// The tool ids a run of a thread is started with, after the computer-use state of the space and
// thread had its say. Computer use has no state of its own yet, so the selection goes as chosen.

#include <QString>
#include <QStringList>

namespace tolvane {

class ProviderContainer;

QStringList computerRunTools(ProviderContainer& scope, const QString& threadId, const QStringList& selectedToolIds);

} // namespace tolvane
