#pragma once

// The end of one local run consumption, awaited by the send that started it. Completing twice is
// harmless; a waiter that comes after the end returns at once.

#include <QObject>

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>

namespace tolvane {

class StreamCompletion : public QObject {
    Q_OBJECT
public:
    bool isCompleted() const { return completed_; }

    void complete()
    {
        if (completed_)
            return;
        completed_ = true;
        emit completed();
    }

    QCoro::Task<void> wait()
    {
        if (!completed_)
            co_await qCoro(this, &StreamCompletion::completed);
    }

signals:
    void completed();

private:
    bool completed_ = false;
};

} // namespace tolvane
