#include "testing/themed_placement/painted_texts.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace tolvane::test {

namespace {

// Keeps the text of each text item and draws nothing else. Every feature is claimed, so the
// painter hands each call on as it was made rather than breaking it into simpler ones.
class TextKeepingEngine final : public QPaintEngine {
public:
    TextKeepingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }

    // The painter hands a line on as runs of one script each ("模型 ", "Provider", " 管理"); a run
    // that starts where the one before ended, on its baseline, continues its line.
    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        const QString text = item.text();
        const bool continues = !texts.isEmpty() && std::abs(at.y() - lineY_) < 0.5 && std::abs(at.x() - lineEnd_) < 1.5;
        if (continues)
            texts.last() += text;
        else
            texts << text;
        lineY_ = at.y();
        lineEnd_ = at.x() + item.width();
    }

    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawEllipse(const QRect&) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawPoints(const QPoint*, int) override {}

    QStringList texts;

private:
    double lineY_ = 0;
    double lineEnd_ = 0;
};

// A device of one widget's size and resolution, painted through the engine above.
class TextKeepingDevice final : public QPaintDevice {
public:
    explicit TextKeepingDevice(const QWidget* widget) : widget_(widget) {}

    QPaintEngine* paintEngine() const override { return &engine_; }
    QStringList texts() const { return engine_.texts; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return std::max(1, widget_->width());
        case PdmHeight: return std::max(1, widget_->height());
        case PdmWidthMM: return widget_->widthMM();
        case PdmHeightMM: return widget_->heightMM();
        case PdmNumColors: return 1 << 24;
        case PdmDepth: return 32;
        case PdmDpiX: return widget_->logicalDpiX();
        case PdmDpiY: return widget_->logicalDpiY();
        case PdmPhysicalDpiX: return widget_->physicalDpiX();
        case PdmPhysicalDpiY: return widget_->physicalDpiY();
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    const QWidget* widget_;
    mutable TextKeepingEngine engine_;
};

bool isEditor(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget)
        || qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget);
}

// An editor, or a part of one (its viewport, a spin box's line edit).
bool holdsInput(const QWidget* widget)
{
    for (const QWidget* at = widget; at != nullptr; at = at->parentWidget()) {
        if (isEditor(at))
            return true;
        if (at->isWindow())
            break;
    }
    return false;
}

void paintOne(QWidget* widget, QStringList& texts)
{
    if (widget->width() <= 0 || widget->height() <= 0 || holdsInput(widget))
        return;
    TextKeepingDevice device(widget);
    widget->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
    for (const QString& text : device.texts()) {
        if (!text.trimmed().isEmpty() && !texts.contains(text))
            texts << text;
    }
}

} // namespace

QStringList textsPainted(const QWidget* root)
{
    QStringList texts;
    auto* shown = const_cast<QWidget*>(root);
    paintOne(shown, texts);
    for (QWidget* child : shown->findChildren<QWidget*>()) {
        if (child->isVisibleTo(root))
            paintOne(child, texts);
    }
    return texts;
}

}  // namespace tolvane::test
