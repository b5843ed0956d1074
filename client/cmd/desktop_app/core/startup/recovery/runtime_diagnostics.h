#pragma once

// The runtime problem report: a short, cleaned diagnostic text (versions, time, start attempts and
// the tails of four log files) and the prepared mail that carries it. Nothing is sent by the app.
//
//   QString text = readRuntimeDiagnostics(AppDir::stateDir(), attempts);
//   QString address = runtimeFeedbackUri(notice, text, subject);    // "mailto:...", ≤ 1800 chars

#include <QString>
#include <QStringList>

#include <optional>

namespace tolvane {

inline constexpr qint64 kRuntimeLogTailBytes = 8192;
inline constexpr int kRuntimeFeedbackUriLimit = 1800;

// The log files read, relative to the state folder, in report order.
const QStringList& runtimeDiagnosticLogFiles();

// Never fails for a missing, misplaced or unreadable log: those are noted in the text.
QString readRuntimeDiagnostics(const std::optional<QString>& stateFolder, int startAttempts);

// A mailto address to the support mail address: the notice in full, then as much of the text as
// keeps the address within 1800 characters, cut at a whole code point.
QString runtimeFeedbackUri(const QString& notice, const QString& diagnostics, const QString& subject);

// The support mail address (a build setting).
QString runtimeSupportMailAddress();

}  // namespace tolvane
