#pragma once

#include <QObject>

namespace tolvane {

// The process-wide broadcast that the node agent answered UNAUTHENTICATED; the sign-in prompt
// listens. Delivery is synchronous: listeners run before notify() returns. An event raised while
// nobody listens is kept (one at most) until the prompt takes it when it starts.
class GrpcAuthRequiredEvents : public QObject {
    Q_OBJECT
public:
    static GrpcAuthRequiredEvents& instance();

    static void notify();
    // Reads and clears the event raised while nobody listened.
    static bool takePendingEvent();
    static bool hasPendingEvent();

signals:
    void authRequired();

private:
    GrpcAuthRequiredEvents() = default;
    bool pending_ = false;
};

} // namespace tolvane
