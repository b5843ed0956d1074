#include "features/run_workspace/routes/presentation/execution_route_fact_wrap.h"

#include "core/widgets/theme_context.h"
#include "core/widgets/themed_text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kDot = 5;
constexpr int kLineGap = 4;
constexpr int kDotGap = 8;

class BulletDot : public QWidget {
public:
    BulletDot()
    {
        setFixedSize(kDot, kDot);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(themeOf(this).colorScheme.onSurfaceVariant);
        painter.drawEllipse(rect());
    }
};

}  // namespace

ExecutionRouteFactWrap::ExecutionRouteFactWrap(const QStringList& facts, QWidget* parent)
    : QWidget(parent)
{
    auto* lines = new QVBoxLayout(this);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(kLineGap);
    for (const QString& fact : facts) {
        auto* line = new QHBoxLayout;
        line->setSpacing(kDotGap);
        auto* dotColumn = new QVBoxLayout;
        dotColumn->setContentsMargins(0, 6, 0, 0);
        dotColumn->addWidget(new BulletDot);
        dotColumn->addStretch();
        line->addLayout(dotColumn);
        line->addWidget(themedLabel(fact, styleLook(&TextTheme::bodySmall, onSurfaceVariant())), 1);
        lines->addLayout(line);
    }
}

}  // namespace tolvane
