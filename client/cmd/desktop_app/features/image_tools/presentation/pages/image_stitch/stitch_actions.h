#pragma once

// The stitch page's file work: its extensions, loading an item (decoded on a worker to learn its
// size), and the call into the stitch service with the page's settings.

#include "features/image_tools/presentation/pages/image_stitch/stitch_state.h"
#include "features/image_tools/services/stitch/image_stitch_service.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <optional>

namespace tolvane {

class StitchActions {
public:
    StitchActions() = delete;

    static const QStringList& extensions();
    // Nothing for a file that is missing or does not decode (a debug line says why).
    static std::optional<StitchImageItem> loadImageItemNow(const QString& path);
    static QCoro::Task<std::optional<StitchImageItem>> loadImageItem(QString path);
    static StitchDirection directionOf(const QString& direction);
    static ImageStitchRequest requestFor(const QList<StitchImageItem>& selected, const StitchSettings& settings,
                                         const QString& suffix);
    static QCoro::Task<ImageStitchResult> doStitch(QList<StitchImageItem> selected, StitchSettings settings, QString suffix);
};

}  // namespace tolvane
