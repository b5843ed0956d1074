#pragma once

#include "core/platform/method_reply.h"

#include <functional>
#include <memory>

namespace tolvane {

// The reply handle a channel handler receives with each call. It answers once: later answers are
// ignored. Copies share the one answer, so a handler may keep it while work goes on elsewhere;
// it may answer from any thread, the caller always receives the reply on its own event loop.
class MethodResult {
public:
    using Callback = std::function<void(MethodReply)>;

    explicit MethodResult(Callback callback);

    void success(QVariant value = {}) const;
    void error(QString code, QString message = {}, QVariant details = {}) const;
    void notImplemented() const;
    void reply(MethodReply reply) const;

    bool isAnswered() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

}  // namespace tolvane
