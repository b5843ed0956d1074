#include "features/usage_analytics/usage_analytics_route.h"

#include "features/usage_analytics/usage_analytics_page.h"

#include "core/i18n/tr.h"
#include "core/state/notifier.h"
#include "core/theme/theme_data.h"
#include "core/theme/theme_host.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/navigation/page_back_button.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_surface.h"

#include <QCoro/QCoroSignal>
#include <QEvent>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {
namespace {

// Keeps the page covering its window as the window resizes.
class PageCover : public QWidget {
public:
    // `context` is where the page was asked for: the theme is found from there, since the window
    // itself may sit above the view that carries it.
    PageCover(QWidget* window, const QWidget* context)
        : QWidget(window)
    {
        ThemeHost* host = context ? ThemeHost::hostOf(context) : nullptr;
        if (!host)
            host = window->findChild<ThemeHost*>();
        if (host)
            host->extendTo(this);
        setObjectName(QStringLiteral("llm.usage.cover"));
        setAttribute(Qt::WA_DeleteOnClose);
        window->installEventFilter(this);
        setGeometry(window->rect());
        // Painted, not styled: a style sheet of its own would replace the theme's, which draws
        // the buttons inside.
        fillWithThemeSurface(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return QWidget::eventFilter(watched, event);
    }
};

} // namespace

QCoro::Task<void> showUsageAnalyticsPage(QWidget* context, ProviderContainer& scope)
{
    QWidget* window = context ? context->window() : nullptr;
    if (!window)
        co_return;
    QPointer<PageCover> cover = new PageCover(window, context);
    auto* column = columnLayout(cover, {8, 8, 8, 0}, 0);
    PageCover* shown = cover.data();
    column->addWidget(pageBackButton(QStringLiteral("llm.usage.back"), [shown] { shown->close(); }, shown), 0, Qt::AlignLeft);
    column->addWidget(new UsageAnalyticsPage(scope), 1);
    // The cover's own destruction is no signal to wait on: a helper outlives it and tells.
    NotifierBase leaving;
    QObject::connect(cover.data(), &QObject::destroyed, &leaving, [&leaving] { emit leaving.changed(); });
    cover->show();
    cover->raise();
    auto left = qCoro(&leaving, &NotifierBase::changed);
    co_await std::move(left);
}

} // namespace tolvane
