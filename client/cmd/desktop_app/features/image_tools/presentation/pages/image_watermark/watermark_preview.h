#pragma once

// The single-image page's live preview: the picture scaled to fit, and over the whole picture box
// the text watermark (tiled for "tile", else inset by the margins at the key's anchor) or the
// picture watermark (always one, scaled to the box width × scale). Margins are screen units.

#include "features/image_tools/presentation/pages/watermark_common/watermark_settings.h"

#include <QImage>
#include <QString>
#include <QWidget>

namespace tolvane {

class WatermarkPreview : public QWidget {
    Q_OBJECT
public:
    explicit WatermarkPreview(QString imagePath, QWidget* parent = nullptr);

    // Another picture, read as the first; a read still going for the one before lands nowhere.
    void setImagePath(const QString& imagePath);

    void setSettings(const WatermarkSettings& settings);
    bool isLoaded() const { return loaded_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void loadMark(const std::optional<QString>& path);

    QString imagePath_;
    int reads_ = 0;
    QImage image_;
    bool failed_ = false;
    bool loaded_ = false;
    WatermarkSettings settings_;
    std::optional<QString> markPath_;
    QImage mark_;
    bool markFailed_ = false;
};

}  // namespace tolvane
