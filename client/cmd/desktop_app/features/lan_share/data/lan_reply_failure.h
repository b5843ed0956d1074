#pragma once

// A reply that said no without an error code (or lacked its record): a public failure whose safe
// message is the operation's own fixed text, so a panel can show it as it is.
//
//   throw LanReplyFailure(QStringLiteral("读取 Space 能力策略失败"));

#include "core/services/public_failure.h"

#include <QString>

namespace tolvane {

class LanReplyFailure final : public PublicFailure {
public:
    explicit LanReplyFailure(QString message) : message_(std::move(message)) {}
    QString safeFallbackMessage() const override { return message_; }

private:
    QString message_;
};

} // namespace tolvane
