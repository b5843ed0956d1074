#pragma once

// The one way screens turn a failure into text: a fixed message chosen by code or kind, ending in
// the diagnostic id, or the translated text an error of the app's own was raised with. The
// failure's own text (service, exception or library) is never shown.

#include "core/services/public_error_text.h"

#include "brivanta/client/common/common.pb.h"

#include <grpcpp/support/status.h>

#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace tolvane {

QString publicErrorMessage(const grpc::Status& status);
QString publicErrorMessage(const brivanta::client::common::Error& error);

// The translated specific text of a code, followed by " (BV-<number>)"; none for a code without
// a specific text. `translate` takes a key and its default text.
using TranslateFunction = std::function<QString(const QString& key, const QString& fallback)>;
std::optional<QString> specificErrorMessage(brivanta::client::common::ErrorCode code,
    const TranslateFunction& translate);

} // namespace tolvane
