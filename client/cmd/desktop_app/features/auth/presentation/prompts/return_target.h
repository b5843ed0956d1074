#pragma once

// Where the auth-required page sends the user after sign-in: the requested location when it is
// one of the app's own, "/" otherwise.
//
//   normalizedReturnTo(QStringLiteral(" /llm?prompt=hi "));   // "/llm?prompt=hi"
//   normalizedReturnTo(QStringLiteral("//evil.test/x"));      // "/"

#include <QString>

namespace tolvane {

QString normalizedReturnTo(const QString& returnTo);

}  // namespace tolvane
