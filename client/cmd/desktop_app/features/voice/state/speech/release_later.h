#pragma once

// Releases a stream holder on the next event-loop turn: a stream's end or event arrives inside
// its own callback, where destroying the stream would pull it out from under itself.

#include <QCoreApplication>
#include <QMetaObject>

#include <memory>

namespace tolvane {

inline void releaseLater(std::shared_ptr<void> stream)
{
    if (stream) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [stream = std::move(stream)] {}, Qt::QueuedConnection);
    }
}

} // namespace tolvane
