#pragma once

// The page of the batch video, audio and document tools: a header with the formats and add
// buttons, the drop zone with the file grid, and the bottom bar with options, results and the
// start and cancel buttons. The session holds the state and runs the conversions.

#include "features/convert/presentation/batch_convert/batch_convert_session.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace tolvane {

class BatchConvertToolPage : public QWidget {
    Q_OBJECT
public:
    BatchConvertToolPage(BatchConvertConfig config, AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                         ConvertToolServices services, std::function<void()> onBack, QWidget* parent = nullptr);

    BatchConvertSession& session() { return *session_; }

private:
    void rebuild();
    QWidget* buildHeader();
    QWidget* buildEmptyState();
    QWidget* buildGrid();
    QWidget* buildBottomBar();

    BatchConvertSession* session_;
    QVBoxLayout* main_ = nullptr;
};

}  // namespace tolvane
