#include "features/computer_use/presentation/computer_control_button.h"

#include "features/computer_use/presentation/computer_panel.h"
#include "features/computer_use/presentation/computer_texts.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/widgets/input/app_buttons.h"
#include "core/theme/theme_host.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/theme/theme_context.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

ComputerControlButton::ComputerControlButton(ProviderContainer& container, std::optional<ComputerScope> scope,
    QWidget* parent)
    : QWidget(parent)
    , container_(container)
    , scope_(std::move(scope))
    , icon_(appIconButton(IconButtonVariant::standard, QStringLiteral("desktop_windows"),
          computerText(QStringLiteral("title")), MCPDebugKeys::computer(QStringLiteral("open"))))
{
    auto* row = rowLayout(this, {0, 0, 0, 0});
    row->addWidget(icon_);
    icon_->setEnabled(scope_.has_value());
    connect(icon_, &QToolButton::clicked, this, [this] {
        if (!scope_)
            return;
        openScope_ = scope_;
        showOverlay();
    });
}

void ComputerControlButton::setScope(std::optional<ComputerScope> scope)
{
    if (scope == scope_)
        return;
    hideOverlay();
    scope_ = std::move(scope);
    icon_->setEnabled(scope_.has_value());
}

ComputerControlButton::~ComputerControlButton()
{
    hideOverlay();
}

void ComputerControlButton::showOverlay()
{
    if (!scope_ || openScope_ != scope_)
        return;
    if (overlay_) {
        overlay_->raise();
        return;
    }
    window_ = window();
    window_->installEventFilter(this);
    // The overlay sits on the window, perhaps outside the view that carries the theme: it takes
    // the theme before the panel is built in it, so the panel is measured in the theme's style.
    overlay_ = new QWidget(window_);
    auto* fill = columnLayout(overlay_, {0, 0, 0, 0});
    if (ThemeHost* host = ThemeHost::hostOf(this))
        host->extendTo(overlay_);
    // Closed from inside the panel's own handler: it goes once that has returned.
    panel_ = new ComputerPanel(container_, *scope_, [this] {
        if (window_)
            window_->removeEventFilter(this);
        overlay_->hide();
        overlay_->deleteLater();
    }, overlay_);
    fill->addWidget(panel_);
    placePanel();
    overlay_->show();
    overlay_->raise();
}

void ComputerControlButton::hideOverlay()
{
    if (window_)
        window_->removeEventFilter(this);
    // Deleted now: the panel's end disposes its controller.
    delete overlay_.data();
}

void ComputerControlButton::placePanel()
{
    if (!overlay_ || !window_)
        return;
    const int width = int(dialogWidthForContext(window_));
    const int height = int(window_->height() * kHeightFactor);
    overlay_->setGeometry(window_->width() - kOverlayInset - width, kOverlayInset, width, height);
}

bool ComputerControlButton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Resize)
        placePanel();
    return QWidget::eventFilter(watched, event);
}

} // namespace tolvane
