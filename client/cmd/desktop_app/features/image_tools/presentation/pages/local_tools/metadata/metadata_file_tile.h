#pragma once

// One tile of the metadata removal grid: the thumbnail over the name, the size and an "EXIF"
// badge when metadata was found; a selection circle at the top left, the run's status at the top
// right, and a remove button at the bottom right while no run is going on. A tap toggles the
// selection.

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>

namespace tolvane {

enum class MetadataFileStatus { pending, processing, success, failed };

class MetadataFileTile : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString name;
        QString sizeText;
        bool hasMetadata = false;
        QImage thumbnail;
        MetadataFileStatus status = MetadataFileStatus::pending;
        bool selected = false;
        bool removable = true;
        std::function<void()> onToggle;
        std::function<void()> onRemove;
    };

    explicit MetadataFileTile(Params params, QWidget* parent = nullptr);
    const Params& params() const { return params_; }
    // The file's selection, status and actions set in place.
    void setParams(Params params);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRectF removeRect() const;

    Params params_;
};

}  // namespace tolvane
