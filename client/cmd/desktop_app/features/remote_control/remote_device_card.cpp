#include "features/remote_control/remote_device_card.h"

#include "features/remote_control/remote_device_view.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

constexpr double kGlyphSize = 24;
constexpr double kSpinnerSize = 18;
constexpr double kSpinnerStroke = 2;

} // namespace

RemoteDeviceCard::RemoteDeviceCard(const llm::RemoteDevice& device, bool revoking, std::function<void()> revoke,
    QWidget* parent)
    : RemoteControlCard(parent)
    , device_(device)
{
    const QString deviceId = QString::fromStdString(device.device_id());
    setObjectName(MCPDebugKeys::remoteControlDevice(deviceId));
    auto* row = rowLayout(this, {0, 0, 0, 0}, kInset);
    const bool online = RemoteDeviceView::presence(device) == QStringLiteral("online");
    auto* icon = online ? glyphLabel(QStringLiteral("devices"), kGlyphSize,
                              [](const ThemeData& theme) { return theme.colorScheme.primary; },
                              QStringLiteral("remote_control_device_online"))
                        : glyphLabel(QStringLiteral("devices_other"), kGlyphSize, onSurfaceVariant());
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = columnLayout(2);
    texts->addWidget(themedLabel(RemoteDeviceView::label(device), styleLook(&TextTheme::titleSmall, onSurface()),
        QStringLiteral("remote_control_device_label")));
    subtitle_ = themedLabel(RemoteDeviceView::subtitle(device), styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
        QStringLiteral("remote_control_device_subtitle"));
    texts->addWidget(subtitle_);
    row->addLayout(texts, 1);
    if (device.state() == llm::REMOTE_DEVICE_STATE_REVOKED) {
        row->addWidget(glyphLabel(QStringLiteral("block"), kGlyphSize, onSurfaceVariant(),
            QStringLiteral("remote_control_device_revoked")));
    } else if (revoking) {
        auto* spinner = new CircularProgress(kSpinnerSize, kSpinnerStroke, QColor());
        spinner->setObjectName(MCPDebugKeys::remoteControlRevoke(deviceId));
        row->addWidget(spinner);
    } else {
        auto* button = appIconButton(IconButtonVariant::standard, QStringLiteral("link_off"),
            tolvane::tr(QStringLiteral("remote_control.revoke.action")), MCPDebugKeys::remoteControlRevoke(deviceId));
        connect(button, &QToolButton::clicked, this, [revoke] { revoke(); });
        row->addWidget(button);
    }
}

void RemoteDeviceCard::changeEvent(QEvent* event)
{
    RemoteControlCard::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        subtitle_->setText(RemoteDeviceView::subtitle(device_));
}

} // namespace tolvane
