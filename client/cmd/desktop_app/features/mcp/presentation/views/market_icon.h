#pragma once

// A market entry's small round icon. With an image address it shows that image, fetched through
// the app's remote image loader, over a neutral circle; the extension glyph beneath it shows for
// as long as the image is missing or could not be loaded. Without an address, the glyph on the
// primary container colour.

#include <QImage>
#include <QWidget>

namespace tolvane {

class MarketIcon : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 40;

    explicit MarketIcon(const QString& iconUrl, QWidget* parent = nullptr);

    bool showsImage() const { return !image_.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool remote_;
    QImage image_;
};

} // namespace tolvane
