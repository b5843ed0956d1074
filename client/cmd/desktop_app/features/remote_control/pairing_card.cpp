#include "features/remote_control/pairing_card.h"

#include "features/remote_control/remote_device_view.h"

#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/binding/bound_part.h"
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
    , challenge_(challenge)
    , creating_(creating)
{
    setObjectName(QStringLiteral("remote_control_pairing_card"));
    const Follow shown(this, &PairingCard::stateChanged);
    auto* column = columnLayout(this, {0, 0, 0, 0}, 8);
    auto* title = themedLabel(QString(), styleLook(&TextTheme::titleMedium, onSurface()));
    bindText(title, shown, [] { return t("remote_control.pairing.title"); });
    column->addWidget(title);
    auto* description = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
    bindText(description, shown, [] { return t("remote_control.pairing.description"); });
    column->addWidget(description);

    // The issued challenge's part is made when the first one comes, and kept.
    bindValue(this, shown, [this] { return challenge_.has_value(); }, [this, column, copy](PairingCard*, bool issued) {
        if (issued && !issued_) {
            issued_ = makeIssued(copy);
            column->insertWidget(2, issued_);
        }
    });
    auto* button = appButton(ButtonVariant::filled, QString(), QStringLiteral("remote_control_create_pairing"));
    bindText(button, shown, [this] { return t(challenge_ ? "remote_control.pairing.replace" : "remote_control.pairing.create"); });
    auto* busy = new ButtonBusyIcon(button, QStringLiteral("phonelink_lock"));
    bindValue(button, shown, [this] { return creating_; }, [busy](QPushButton* part, bool creating) {
        busy->setBusy(creating);
        part->setEnabled(!creating);
    });
    connect(button, &QPushButton::clicked, this, [create] { create(); });
    column->addWidget(button);
}

QWidget* PairingCard::makeIssued(const std::function<void(QString)>& copy)
{
    const Follow shown(this, &PairingCard::stateChanged);
    auto* issued = new QWidget;
    auto* issuedColumn = columnLayout(issued, {0, 0, 0, 0}, 8);
    auto* code = themedLabel(QString(), sizeLook(kCodeSize, QFont::Bold, onSurface()), QStringLiteral("remote_control_pairing_code"));
    QFont spaced = code->font();
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, kCodeSpacing);
    code->setFont(spaced);
    code->setAlignment(Qt::AlignCenter);
    code->setTextInteractionFlags(Qt::TextSelectableByMouse);
    bindText(code, shown, [this] { return challenge_ ? QString::fromStdString(challenge_->pairing_code()) : QString(); });
    issuedColumn->addWidget(code);
    auto* expires = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("remote_control_pairing_expires"));
    expires->setAlignment(Qt::AlignCenter);
    bindText(expires, shown, [this] {
        return challenge_ ? tolvane::tr(QStringLiteral("remote_control.pairing.expires"), std::nullopt,
                                {{QStringLiteral("time"), RemoteDeviceView::formatTimestamp(challenge_->expires_at())}})
                          : QString();
    });
    issuedColumn->addWidget(expires);
    auto* copies = new QHBoxLayout;
    copies->addStretch(1);
    auto* copyCode = appButton(ButtonVariant::text, QString(), QStringLiteral("remote_control_copy_pairing_code"));
    bindText(copyCode, shown, [] { return t("remote_control.pairing.copy_code"); });
    setButtonGlyph(copyCode, QStringLiteral("content_copy"));
    auto* copyId = appButton(ButtonVariant::text, QString(), QStringLiteral("remote_control_copy_pairing_id"));
    bindText(copyId, shown, [] { return t("remote_control.pairing.copy_id"); });
    setButtonGlyph(copyId, QStringLiteral("badge"));
    // What is copied is the challenge shown when the press comes.
    connect(copyCode, &QPushButton::clicked, this, [this, copy] {
        if (challenge_)
            copy(QString::fromStdString(challenge_->pairing_code()));
    });
    connect(copyId, &QPushButton::clicked, this, [this, copy] {
        if (challenge_)
            copy(QString::fromStdString(challenge_->pairing_id()));
    });
    copies->addWidget(copyCode);
    copies->addWidget(copyId);
    copies->addStretch(1);
    issuedColumn->addLayout(copies);
    bindShown(issued, shown, [this] { return challenge_.has_value(); });
    return issued;

}

void PairingCard::setState(const std::optional<brivanta::facade::llm::RemotePairingChallenge>& challenge, bool creating)
{
    challenge_ = challenge;
    creating_ = creating;
    emit stateChanged();
}

} // namespace tolvane
