#include "core/picture/picture_decoders.h"

#include <QCoreApplication>

namespace tolvane {

QThreadPool& pictureDecoders()
{
    static QThreadPool decoders;
    static const bool made = [] {
        decoders.setObjectName(QStringLiteral("picture_decoders"));
        // As many as a list decodes at once: the pool hands its work to its threads in turn,
        // so every thread it may start does decode and keeps its arena's room.
        decoders.setMaxThreadCount(kPictureDecoders);
        // A thread that ended would leave its arena to whichever thread starts next.
        decoders.setExpiryTimeout(-1);
        // Ended before the application is gone, at the moment the shared pool's work is.
        qAddPostRoutine([] { decoders.waitForDone(); });
        return true;
    }();
    Q_UNUSED(made);
    return decoders;
}

}  // namespace tolvane
