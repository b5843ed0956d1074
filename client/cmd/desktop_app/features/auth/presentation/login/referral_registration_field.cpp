#include "features/auth/presentation/login/referral_registration_field.h"

#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {
constexpr int kSpacing = 8;
}

ReferralRegistrationField::ReferralRegistrationField(const QString& initialCode, QWidget* parent)
    : QWidget(parent)
{
    auto* column = columnLayout(this, {0, 0, 0, 0}, kSpacing);

    header_ = appButton(ButtonVariant::text,
                        tolvane::tr(QStringLiteral("referral.optional"), QStringLiteral("有好友邀请码？（可选）")),
                        QStringLiteral("referral_registration_section"));
    header_->setCheckable(true);
    column->addWidget(header_, 0, Qt::AlignLeft);

    body_ = new QWidget;
    auto* bodyColumn = columnLayout(body_, {0, 0, 0, 0}, kSpacing);
    auto* row = rowLayout(kSpacing);
    auto* field = new ThemedTextField(tolvane::tr(QStringLiteral("referral.code_label"), QStringLiteral("8 位邀请码")),
                                      QStringLiteral("referral_registration_input"));
    code_ = field->lineEdit();
    code_->setText(initialCode);
    code_->setInputMethodHints(Qt::ImhUppercaseOnly | Qt::ImhNoPredictiveText);
    row->addWidget(field, 1);
    clear_ = appIconButton(IconButtonVariant::standard, iconGlyphName(AppIcon::close),
                           tolvane::tr(QStringLiteral("referral.clear"), QStringLiteral("清除邀请码")),
                           QStringLiteral("referral_registration_clear"));
    row->addWidget(clear_);
    bodyColumn->addLayout(row);
    counter_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    counter_->setAlignment(Qt::AlignRight);
    bodyColumn->addWidget(counter_);
    bodyColumn->addWidget(themedLabel(tolvane::tr(QStringLiteral("referral.registration_hint"),
                                                  QStringLiteral("验证邮箱后绑定。填写有误时可清除，继续注册。")),
                                      styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    column->addWidget(body_);

    connect(header_, &QPushButton::toggled, body_, &QWidget::setVisible);
    connect(clear_, &QToolButton::clicked, code_, &QLineEdit::clear);
    connect(code_, &QLineEdit::textChanged, this, [this] { updateCounter(); });
    header_->setChecked(!initialCode.isEmpty());
    body_->setVisible(header_->isChecked());
    updateCounter();
}

void ReferralRegistrationField::setCode(const QString& code)
{
    code_->setText(code);
    if (!code.isEmpty()) {
        header_->setChecked(true);
    }
}

bool ReferralRegistrationField::isExpanded() const
{
    return header_->isChecked();
}

void ReferralRegistrationField::setInputEnabled(bool enabled)
{
    code_->setEnabled(enabled);
    clear_->setEnabled(enabled);
}

void ReferralRegistrationField::updateCounter()
{
    counter_->setText(QStringLiteral("%1/%2").arg(code_->text().size()).arg(kCodeLength));
}

}  // namespace tolvane
