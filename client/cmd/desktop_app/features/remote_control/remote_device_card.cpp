#include "features/remote_control/remote_device_card.h"

#include "features/remote_control/remote_device_view.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

constexpr double kGlyphSize = 24;
constexpr double kDeviceSpinnerSize = 18;
constexpr double kDeviceSpinnerStroke = 2;

} // namespace

RemoteDeviceCard::RemoteDeviceCard(const llm::RemoteDevice& device, bool revoking, std::function<void()> revoke,
    QWidget* parent)
    : RemoteControlCard(parent)
    , device_(device)
    , revoking_(revoking)
{
    const QString deviceId = QString::fromStdString(device.device_id());
    setObjectName(MCPDebugKeys::remoteControlDevice(deviceId));
    const Follow shown(this, &RemoteDeviceCard::deviceChanged);
    auto* row = rowLayout(this, {0, 0, 0, 0}, kInset);
    const auto online = [this] { return RemoteDeviceView::presence(device_) == QStringLiteral("online"); };
    // The presence sign; the online one carries its key.
    auto* presence = glyphLabel(QString(), kGlyphSize, onSurfaceVariant());
    bindValue(presence, shown, online, [](QLabel* sign, bool isOnline) {
        if (isOnline)
            setLabelGlyph(sign, QStringLiteral("devices"), [](const ThemeData& theme) { return theme.colorScheme.primary; });
        else
            setLabelGlyph(sign, QStringLiteral("devices_other"), onSurfaceVariant());
        sign->setObjectName(isOnline ? QStringLiteral("remote_control_device_online") : QString());
    });
    row->addWidget(presence, 0, Qt::AlignTop);
    auto* texts = columnLayout(2);
    auto* label = themedLabel(QString(), styleLook(&TextTheme::titleSmall, onSurface()), QStringLiteral("remote_control_device_label"));
    bindText(label, shown, [this] { return RemoteDeviceView::label(device_); });
    texts->addWidget(label);
    // Built from several looked-up texts: written again on a switch of language too.
    auto* subtitle = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("remote_control_device_subtitle"));
    bindText(subtitle, shown, [this] { return RemoteDeviceView::subtitle(device_); });
    texts->addWidget(subtitle);
    row->addLayout(texts, 1);
    // The end of the row is made for each state the first time it comes, and kept: a block icon
    // for a revoked device, a spinner while its revocation runs, else the revoke button.
    bindValue(this, shown, [this] { return endShown(); }, [this, row, deviceId, revoke](RemoteDeviceCard*, End end) {
        QWidget*& part = ends_[int(end)];
        if (!part) {
            if (end == End::revoked) {
                part = glyphLabel(QStringLiteral("block"), kGlyphSize, onSurfaceVariant(), QStringLiteral("remote_control_device_revoked"));
            } else if (end == End::revoking) {
                part = new CircularProgress(kDeviceSpinnerSize, kDeviceSpinnerStroke, QColor());
                part->setObjectName(MCPDebugKeys::remoteControlRevoke(deviceId));
            } else {
                auto* button = appIconButton(IconButtonVariant::standard, QStringLiteral("link_off"),
                    tolvane::tr(QStringLiteral("remote_control.revoke.action")), MCPDebugKeys::remoteControlRevoke(deviceId));
                connect(button, &QToolButton::clicked, this, [revoke] { revoke(); });
                part = button;
            }
            row->addWidget(part);
        }
        // Only the end in sight carries its key: a revoked device offers no revocation.
        const QString keys[] = {QStringLiteral("remote_control_device_revoked"), MCPDebugKeys::remoteControlRevoke(deviceId),
            MCPDebugKeys::remoteControlRevoke(deviceId)};
        for (int index = 0; index < 3; ++index) {
            if (QWidget* each = ends_[index]) {
                each->setVisible(each == part);
                each->setObjectName(each == part ? keys[index] : QString());
            }
        }
    });
}

RemoteDeviceCard::End RemoteDeviceCard::endShown() const
{
    if (device_.state() == llm::REMOTE_DEVICE_STATE_REVOKED)
        return End::revoked;
    return revoking_ ? End::revoking : End::revoke;
}

void RemoteDeviceCard::setDevice(const llm::RemoteDevice& device, bool revoking)
{
    device_ = device;
    revoking_ = revoking;
    emit deviceChanged();
}

} // namespace tolvane
