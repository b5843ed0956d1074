#pragma once

// The barcode pages' live preview: the bars of the content at the chosen size in a card of the
// background colour (the text 5 px under the bars when shown), an error view when the encoder
// refuses the content, and a hint while there is none. A refusal found while drawing is handed to
// `onEncodeError` after the current turn, as the page stores it.

#include "features/image_tools/services/code/image_barcode_service.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace tolvane {

struct BarcodePreviewInput {
    QString content;
    QString type = QStringLiteral("Code128");
    int width = 300;
    int height = 100;
    QColor foreground = Qt::black;
    QColor background = Qt::white;
    bool showText = true;
    // The page's stored encoder message; while set the error view is shown.
    std::optional<QString> error;
};

class BarcodePreviewCard : public QWidget {
    Q_OBJECT
public:
    enum class Shows { empty, code, error };

    static constexpr int kPadding = 20;
    static constexpr int kTextGap = 5;

    explicit BarcodePreviewCard(std::function<void(const QString&)> onEncodeError, QWidget* parent = nullptr);

    void setInput(const BarcodePreviewInput& input);
    Shows shows() const;
    QString shownError() const;
    // How the error view words the refusal, which comes in the tables' words (as it is unless
    // replaced).
    void setErrorText(std::function<QString(const QString&)> errorText) { errorText_ = std::move(errorText); update(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSizeF viewSize() const;

    std::function<void(const QString&)> onEncodeError_;
    std::function<QString(const QString&)> errorText_ = [](const QString& refusal) { return refusal; };
    BarcodePreviewInput input_;
    QList<BarcodeBar> bars_;
    std::optional<QString> encodeError_;
};

}  // namespace tolvane
