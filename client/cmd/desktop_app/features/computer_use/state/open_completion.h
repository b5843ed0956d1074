#pragma once

// The end of one EnableAndOpen in flight, awaitable by any number of waiters (stop, dispose).

#include <QCoro/QCoroTask>
#include <QObject>

#include <memory>

namespace tolvane {

class OpenCompletion : public QObject {
    Q_OBJECT
public:
    void finish();
    bool finished() const { return finished_; }

    // Returns once finish() ran; at once if it already did.
    static QCoro::Task<void> wait(std::shared_ptr<OpenCompletion> completion);

signals:
    void done();

private:
    bool finished_ = false;
};

} // namespace tolvane
