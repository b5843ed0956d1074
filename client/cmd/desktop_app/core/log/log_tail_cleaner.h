#pragma once

#include <QString>
#include <QStringList>

namespace tolvane {

// A log tail made fit to show or copy: colour sequences and key blocks removed, long base64-like
// lines dropped and every remaining line sanitised (sanitizeLogText). Used for the tails of logs
// the app did not write itself, which may hold anything. Safe on any thread.
QStringList cleanLogTail(const QString& tail);

}  // namespace tolvane
