#pragma once

// The generate tab's live preview: a square card in the background colour holding the code as the
// renderer draws it (modules edge to edge, the level the save will use) with the logo over its
// middle; a hint while there is no content and an error when the content fits no version.

#include "features/image_tools/services/code/image_qrcode_render_service.h"

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <optional>

namespace tolvane {

struct QrPreviewInput {
    QString content;
    QrLevel level = QrLevel::M;
    QColor foreground = Qt::black;
    QColor background = Qt::white;
    std::optional<QString> logoPath;
    double logoSizeRatio = 0.2;
};

class QrPreviewCard : public QWidget {
    Q_OBJECT
public:
    enum class Shows { empty, code, invalid };

    explicit QrPreviewCard(QWidget* parent = nullptr);

    void setInput(const QrPreviewInput& input);
    Shows shows() const;
    const QrPreviewInput& input() const { return input_; }
    // Modules of the code shown; width 0 unless it shows one.
    const QrModules& modules() const { return modules_; }

    // The card's side in a pane of that size (an unbounded side counts as 320 plus its insets).
    static double cardSideFor(QSizeF pane);
    // The code view's side inside a card.
    static double viewSideFor(double cardSide);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void loadLogo();

    QrPreviewInput input_;
    QrModules modules_;
    bool invalid_ = false;
    QImage logo_;
    std::optional<QString> loadedLogo_;
    int logoTicket_ = 0;
};

}  // namespace tolvane
