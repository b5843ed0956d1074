#pragma once

// The page of the batch video, audio and document tools: a header with the formats and add
// buttons, the drop zone with the file grid, and the bottom bar with options, results and the
// start and cancel buttons. The session holds the state and runs the conversions.

#include "features/convert/presentation/batch_convert/batch_convert_session.h"

#include "core/widgets/file_tiles/file_tiles.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace tolvane {

class FileTileView;
class SwitchSettingTile;
class ConvertFileListArea;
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
    void showState();
    void showFiles();
    void showBottomBar();

    BatchConvertSession* session_;
    QWidget* banner_ = nullptr;
    QLabel* bannerText_ = nullptr;
    ConvertFileListArea* listArea_ = nullptr;
    QWidget* dropBadge_ = nullptr;    // while files are dragged over the page
    QWidget* uploadBadge_ = nullptr;  // else
    QLabel* dropTitle_ = nullptr;
    // The listed files as they stand, a tile each.
    FileTiles<BatchFile>* tiles_ = nullptr;
    FileTileView* view_ = nullptr;
    QWidget* options_ = nullptr;
    SwitchSettingTile* copyStreams_ = nullptr;
    SwitchSettingTile* stripMetadata_ = nullptr;
    SwitchSettingTile* targetBitrate_ = nullptr;
    QWidget* quality_ = nullptr;
    ToolResultCard* result_ = nullptr;
    bool resultWarning_ = false;  // the result card's title in the warning colour
    QLabel* fileCount_ = nullptr;
    QLabel* sizeChange_ = nullptr;
    QPushButton* convertAgain_ = nullptr;
};

}  // namespace tolvane
