#pragma once

// The page of the batch video, audio and document tools: a header with the formats and add
// buttons, the drop zone with the file grid, and the bottom bar with options, results and the
// start and cancel buttons. The session holds the state and runs the conversions.

#include "features/convert/presentation/batch_convert/batch_convert_session.h"

#include "core/widgets/binding/bound_part.h"
#include "core/widgets/file_tiles/file_tiles.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace tolvane {

class FileTileView;
class ToolResultCard;

class BatchConvertToolPage : public QWidget {
    Q_OBJECT
public:
    BatchConvertToolPage(BatchConvertConfig config, AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                         ConvertToolServices services, std::function<void()> onBack, QWidget* parent = nullptr);

    BatchConvertSession& session() { return *session_; }

private:
    // The parts are built once; each change of the session is shown on them in place.
    QWidget* buildUnavailableBanner();
    QWidget* buildHeader();
    QWidget* buildEmptyState();
    QWidget* buildGrid();
    QWidget* buildBottomBar();
    void removeFile(const QString& path);
    // What the parts bound to the session's changes follow.
    Follow changes() const { return {session_, &BatchConvertSession::changed}; }
    // The tiles and the result card: the parts that are set, not bound, as the session changes.
    void showFiles();
    void showResult();

    BatchConvertSession* session_;
    // The listed files as they stand, a tile each.
    FileTiles<BatchFile>* tiles_ = nullptr;
    FileTileView* view_ = nullptr;
    ToolResultCard* result_ = nullptr;
    bool resultWarning_ = false;  // the result card's title in the warning colour
};

}  // namespace tolvane
