#pragma once

#include <QObject>

namespace tolvane {

// One release pass of the resource ledger, shared by every caller that asked while it ran.
class ReleasePass : public QObject {
    Q_OBJECT
public:
    bool done() const { return done_; }
    void finish()
    {
        done_ = true;
        emit finished();
    }

signals:
    void finished();

private:
    bool done_ = false;
};

} // namespace tolvane
