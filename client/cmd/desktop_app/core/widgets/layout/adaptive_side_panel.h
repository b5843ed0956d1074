#pragma once

// A main area with a panel of settings or lists: beside it (to the right) when the width the
// layout is given allows, below it otherwise. The panel's content learns its arrangement from
// `AdaptiveSidePanelScope::maybeAxisOf`. Below, the main area keeps at least the height its parts
// need at the width (a part whose height follows its width counted at that height), and the
// panel, which scrolls its content, gives way down to its own least height; a part of either
// that asks for another size shares the height anew.

#include <QColor>
#include <QWidget>

#include <optional>

namespace tolvane {

struct SidePanelRules {
    double minPrimaryWidth = 560;
    double minSidePanelWidth = 300;
    double maxSidePanelWidth = 380;
    double sidePanelWidthFactor = 0.3;
};

struct SidePanelArrangement {
    bool beside = false;
    double panelWidth = 0;
};

// The decision on one layout pass for a layout `width` wide (the gap is fixed at 0).
SidePanelArrangement arrangeSidePanel(double width, const SidePanelRules& rules);

// The panel's container: carries the axis (horizontal beside, vertical below) and draws the
// optional fill and the divider on the edge facing the main area.
class AdaptiveSidePanelScope : public QWidget {
    Q_OBJECT

public:
    AdaptiveSidePanelScope(QWidget* content, std::optional<QColor> fill,
                           std::optional<QColor> divider, QWidget* parent = nullptr);

    Qt::Orientation axis() const { return axis_; }
    void setAxis(Qt::Orientation axis);

    // The axis of the nearest enclosing scope; nothing outside a side panel.
    static std::optional<Qt::Orientation> maybeAxisOf(const QWidget* context);
    static AdaptiveSidePanelScope* scopeOf(const QWidget* context);

signals:
    void axisChanged(Qt::Orientation axis);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QColor> fill_, divider_;
    Qt::Orientation axis_ = Qt::Horizontal;
};

class AdaptiveSidePanelLayout : public QWidget {
    Q_OBJECT

public:
    struct Settings {
        QWidget* primary = nullptr;
        QWidget* sidePanel = nullptr;
        int primaryFlex = 3;
        SidePanelRules rules;
        std::optional<double> stackedSidePanelMaxHeight;
        std::optional<QColor> sidePanelColor, dividerColor;
    };

    explicit AdaptiveSidePanelLayout(Settings settings, QWidget* parent = nullptr);

    AdaptiveSidePanelScope* panelScope() const { return scope_; }
    QWidget* primary() const { return settings_.primary; }

    // The share of a stacked panel without a height limit, against `primaryFlex`.
    static constexpr int stackedPanelFlex = 2;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // A part that now needs more or less room (a preview built again, an outcome card) asks for
    // a new layout, which shares the height anew.
    bool event(QEvent* event) override;
    // A side panel hidden leaves the main area all the room, and takes its share again once shown.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void relayout();

    Settings settings_;
    AdaptiveSidePanelScope* scope_;
};

}  // namespace tolvane
