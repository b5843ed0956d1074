/*
 * Lays out a vertical list of facts, one row each with a small painted dot and a themed label. The
 * rows are built once from the given strings, so changed facts need a new widget. An empty list
 * gives an empty column.
 */
#include "features/run_workspace/routes/presentation/execution_route_fact_wrap.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kDot = 5;
constexpr int kLineGap = 4;
constexpr int kDotGap = 8;

// As tall as the first line of the text beside it, with the dot in its middle.
class BulletDot : public QWidget {
public:
    explicit BulletDot(int lineHeight)
    {
        setFixedSize(kDot, lineHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(themeOf(this).colorScheme.onSurfaceVariant);
        painter.drawEllipse(QRectF(0, (height() - kDot) / 2.0, kDot, kDot));
    }
};

}  // namespace

ExecutionRouteFactWrap::ExecutionRouteFactWrap(const QStringList& facts, QWidget* parent)
    : QWidget(parent)
{
    auto* lines = columnLayout(this, {0, 0, 0, 0}, kLineGap);
    for (const QString& fact : facts) {
        auto* line = rowLayout(kDotGap);
        QLabel* text = themedLabel(fact, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Top alignment keeps the dot by the first line when the text wraps.
        line->addWidget(new BulletDot(text->fontMetrics().height()), 0, Qt::AlignTop);
        line->addWidget(text, 1, Qt::AlignTop);
        lines->addLayout(line);
    }
}

}  // namespace tolvane
