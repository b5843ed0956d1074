#pragma once

// One node of the compute status panel: its icon, title and badges, and under them the CPU,
// memory and GPU strips (side by side, stacked on compact widths; the same views, laid out again).
// Plus the panel's small badge. Built once for its node and set to the node's later readings in place.
//
//   auto* tile = new ComputeNodeTile(node, /*isLocal*/ false, nodeDisplayLabel(node, peers), compact);
//   tile->setNode(later, nodeDisplayLabel(later, peers));

#include "features/lan_share/domain/compute_status.h"
#include "features/lan_share/presentation/compute/compute_panel_format.h"

#include "core/widgets/binding/bound_part.h"
#include "core/widgets/text/themed_text.h"

#include <QWidget>

namespace tolvane {

// Text in the colour on that colour at alpha 30, a border at alpha 80, never wider than maxWidth.
QWidget* computeBadge(const QString& text, ColorFn color, int maxWidth, const QString& key = {});
// The same with a text worked out again on each change `follow` tells, and its colour read again
// once `tone` tells otherwise.
QWidget* computeBadge(const Follow& follow, std::function<QString()> text, ColorFn color, int maxWidth, const QString& key = {},
    std::function<int()> tone = [] { return 0; });

// A label and value over a 3-point bar filled to the fraction in the colour of its band.
class MetricStrip : public QWidget {
    Q_OBJECT
public:
    MetricStrip(const QString& label, const MetricReading& reading, QWidget* parent = nullptr);

    const MetricReading& reading() const { return reading_; }
    void setReading(const MetricReading& reading);
    QColor fillColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString label_;
    MetricReading reading_;
    ElidedLabel* value_;
};

class ComputeNodeTile : public QWidget {
    Q_OBJECT
public:
    ComputeNodeTile(const ComputeNodeInfo& node, bool isLocal, const QString& title, bool compact,
        QWidget* parent = nullptr);

    bool isCompact() const { return compact_; }
    const ComputeNodeInfo& node() const { return node_; }
    void setCompact(bool compact);
    // The same node's later reading, and the title it goes by now.
    void setNode(const ComputeNodeInfo& node, const QString& title);

signals:
    // The tile shows another reading of its node: its parts set what changed.
    void nodeSet();

private:
    struct Badge {
        QWidget* view;
        int compactMaxWidth;
        int maxWidth;
    };

    void arrange();

    bool compact_;
    ComputeNodeInfo node_;
    QString title_;
    QWidget* icon_;
    // The icon's glyph at the compact and at the wide size: one of them shows.
    QWidget* compactGlyph_;
    QWidget* glyph_;
    QWidget* name_;
    QList<Badge> badges_;
    // Holds the badges on a line of their own in the compact form.
    QWidget* badgeFlow_;
    QList<MetricStrip*> strips_;
};

} // namespace tolvane
