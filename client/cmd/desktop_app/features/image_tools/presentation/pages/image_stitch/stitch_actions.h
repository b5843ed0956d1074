#pragma once

// The stitch page's file work: its extensions, loading an item (decoded on a worker to learn its
// size), and the call into the stitch service with the page's settings.

#include "features/image_tools/presentation/pages/image_stitch/stitch_state.h"
#include "features/image_tools/services/formats/image_formats.h"
#include "features/image_tools/services/stitch/image_stitch_service.h"

#include "core/async/once_per_turn.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

class QWidget;

namespace tolvane {

class StitchActions {
public:
    StitchActions() = delete;

    // The formats the stitch, GIF and overlay pages take: labels, pickers, drops, folder walks.
    static const ImageFormats& formats();
    // Nothing for a file that is missing or does not decode (a debug line says why).
    static std::optional<StitchImageItem> loadImageItemNow(const QString& path);
    static QCoro::Task<std::optional<StitchImageItem>> loadImageItem(QString path);
    // How the stitch, GIF and overlay pages take in paths: each that `isPresent` does not know and
    // that is not loading already, a few loading at once on workers, taken in the order given.
    // `begin` runs as a path starts loading and gives what receives its item once loaded (nothing
    // for a file that does not load), so a page may take its settings as they were then; the page
    // shows what it has taken once a turn of the event loop through `show`, and all of it before
    // the add ends, so a list of thousands costs a showing a turn, not one a file. Ends when
    // `owner` goes; `loading` and `show` are the owner's and are touched only while it is there.
    using ItemTaker = std::function<void(const StitchImageItem&)>;
    static QCoro::Task<void> addNewItems(QStringList paths, QWidget* owner, QSet<QString>* loading,
                                         std::function<bool(const QString&)> isPresent, std::function<ItemTaker()> begin,
                                         OncePerTurn* show);
    // An `isPresent` over the paths of `lists` (of items with a `path`) as they stand: each path
    // given is looked up once, where a search of the list for each would cost the list's length a file.
    template <class... Lists>
    static std::function<bool(const QString&)> presentIn(const Lists&... lists)
    {
        QSet<QString> paths;
        ([&] { for (const auto& item : lists) paths.insert(item.path); }(), ...);
        return [paths = std::move(paths)](const QString& path) { return paths.contains(path); };
    }
    static ImageStitchRequest requestFor(const QList<StitchImageItem>& selected, const StitchSettings& settings,
                                         const QString& suffix);
    static QCoro::Task<ImageStitchResult> doStitch(QList<StitchImageItem> selected, StitchSettings settings, QString suffix);
};

}  // namespace tolvane
