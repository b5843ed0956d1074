#include "features/remote_control/pairing_card.h"

#include "features/remote_control/remote_device_view.h"

#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/button_busy_icon.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {
namespace {

constexpr double kCodeSize = 28;
constexpr double kCodeSpacing = 6;

} // namespace

PairingCard::PairingCard(const std::optional<brivanta::facade::llm::RemotePairingChallenge>& challenge, bool creating,
    std::function<void()> create, std::function<void(QString)> copy, QWidget* parent)
    : RemoteControlCard(parent)
{
    setObjectName(QStringLiteral("remote_control_pairing_card"));
    auto* column = columnLayout(this, {0, 0, 0, 0}, 8);
    column->addWidget(themedLabel(t("remote_control.pairing.title"),
        styleLook(&TextTheme::titleMedium, onSurface())));
    column->addWidget(themedLabel(t("remote_control.pairing.description"),
        styleLook(&TextTheme::bodyMedium, onSurfaceVariant())));
    if (challenge) {
        auto* code = themedLabel(QString::fromStdString(challenge->pairing_code()),
            sizeLook(kCodeSize, QFont::Bold, onSurface()), QStringLiteral("remote_control_pairing_code"));
        QFont spaced = code->font();
        spaced.setLetterSpacing(QFont::AbsoluteSpacing, kCodeSpacing);
        code->setFont(spaced);
        code->setAlignment(Qt::AlignCenter);
        code->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(code);
        auto* expires = themedLabel(tolvane::tr(QStringLiteral("remote_control.pairing.expires"), std::nullopt,
                                        {{QStringLiteral("time"), RemoteDeviceView::formatTimestamp(challenge->expires_at())}}),
            styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("remote_control_pairing_expires"));
        expires->setAlignment(Qt::AlignCenter);
        column->addWidget(expires);
        auto* copies = new QHBoxLayout;
        copies->addStretch(1);
        auto* copyCode = appButton(ButtonVariant::text, t("remote_control.pairing.copy_code"),
            QStringLiteral("remote_control_copy_pairing_code"));
        setButtonGlyph(copyCode, QStringLiteral("content_copy"));
        auto* copyId = appButton(ButtonVariant::text, t("remote_control.pairing.copy_id"),
            QStringLiteral("remote_control_copy_pairing_id"));
        setButtonGlyph(copyId, QStringLiteral("badge"));
        const QString pairingCode = QString::fromStdString(challenge->pairing_code());
        const QString pairingId = QString::fromStdString(challenge->pairing_id());
        connect(copyCode, &QPushButton::clicked, this, [copy, pairingCode] { copy(pairingCode); });
        connect(copyId, &QPushButton::clicked, this, [copy, pairingId] { copy(pairingId); });
        copies->addWidget(copyCode);
        copies->addWidget(copyId);
        copies->addStretch(1);
        column->addLayout(copies);
    }
    auto* button = appButton(ButtonVariant::filled,
        t(challenge ? "remote_control.pairing.replace" : "remote_control.pairing.create"),
        QStringLiteral("remote_control_create_pairing"));
    if (creating)
        (new ButtonBusyIcon(button, AppIcon::hourglass))->setBusy(true);
    else
        setButtonGlyph(button, QStringLiteral("phonelink_lock"));
    button->setEnabled(!creating);
    connect(button, &QPushButton::clicked, this, [create] { create(); });
    column->addWidget(button);
}

} // namespace tolvane
