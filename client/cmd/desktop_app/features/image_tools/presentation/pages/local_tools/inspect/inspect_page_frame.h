#pragma once

// The shared frame of the three inspectors (information, EXIF, colours): the kit's tool layout
// with a content area that shows the drop zone without an image, a spinner with a text while
// reading, and the page's result view otherwise; a clear action returns to the drop zone.
// Loads carry a generation number so that a late result never replaces a newer one.

#include "features/image_tools/services/formats/image_formats.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QVBoxLayout;

namespace tolvane {

class AppFeedbackNotifier;
class FilePicker;
class ToolPageFrame;

class InspectPageFrame : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString title;
        QString subtitle;
        QString glyph;
        QString zoneTitle;
        QString zoneHint;
        ImageFormats formats;  // the zone's labels, its drop and the picker
        QString busyText;
        std::function<void()> onBack;
    };

    InspectPageFrame(Params params, AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                     QWidget* parent = nullptr);

    // Shows the drop zone, the busy view or `result` (taken over; none keeps the busy view).
    void showEmpty();
    void showBusy();
    void showResult(QWidget* result);
    ToolPageFrame* layoutFrame() const { return layout_; }
    // Called with a path picked or dropped.
    std::function<void(const QString&)> onImageChosen;
    void pickImage();

private:
    void setContent(QWidget* content);

    Params params_;
    AppFeedbackNotifier& feedback_;
    std::shared_ptr<FilePicker> picker_;
    ToolPageFrame* layout_;
    QWidget* holder_;
    QWidget* content_ = nullptr;
};

// A card with the picture fitted on a checkerboard, the file name and a replace button.
QWidget* inspectPreviewCard(const QString& path, const QString& replaceLabel, std::function<void()> onReplace);

}  // namespace tolvane
