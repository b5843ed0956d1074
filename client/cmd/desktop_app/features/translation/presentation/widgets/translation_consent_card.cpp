/*
 * Lays out the terms of a set of prepared translations and passes on the user's answer. The
 * constructor makes the title and the buttons once; build() refills the part between them from
 * `plans_`, at the start and after each setPlans(). The tick states are kept in members and not in
 * the check boxes, because the boxes are made anew with each build(). Changes of a tick and each
 * rebuild end in updateAccept(), which alone decides whether the accept button can be pressed.
 */
#include "features/translation/presentation/widgets/translation_consent_card.h"

#include "core/widgets/layout/clear_layout.h"
#include "features/translation/presentation/widgets/tinted_box.h"
#include "features/translation/presentation/widgets/translation_consent_texts.h"

#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/themed_text.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace tl = brivanta::facade::translation;

namespace {
constexpr int kBlockPadding = 12;
constexpr int kBlockGap = 10;
constexpr double kBlockRadius = 12;

// `style` is a pointer to a member of TextTheme, so a caller names the text style and the look
// takes it from the theme.
QLabel* line(const QString& text, TextStyle TextTheme::*style = &TextTheme::bodyMedium)
{
    return themedLabel(text, styleLook(style, onSurface()));
}

// Turns one plan into a box of text lines. The box has no parent until build() adds it to the
// card's layout.
QWidget* planBlock(const tl::PreparedTranslation& plan)
{
    auto* block = new TintedBox([](const ThemeData& t) { return t.colorScheme.surfaceContainerHigh; }, kBlockRadius);
    auto* column = columnLayout(block, {kBlockPadding, kBlockPadding, kBlockPadding, kBlockPadding}, 4);
    column->addWidget(line(QString::fromStdString(plan.target().display_name()), &TextTheme::titleSmall));
    column->addWidget(line(consentModelId(plan.target().selection())));
    column->addWidget(line(consentBoundaryText(plan.target().boundary())));
    column->addWidget(line(QString::fromStdString(plan.source_language()) + QStringLiteral(" → ")
        + QString::fromStdString(plan.target_language())));
    // The optional parts, here the description and further down the file output and the billing
    // notice, are left out when absent, so that no blank line appears.
    if (!plan.source().description().empty()) {
        column->addWidget(line(QString::fromStdString(plan.source().description())));
    }
    column->addWidget(line(consentCharactersText(plan.source())));
    // The numbers fill named places, which lets a translation put them in another order. Limits of
    // 3 and 5000 give "最多 3 次请求 / 5000 个输入字符" in the default text.
    column->addWidget(line(tolvane::tr(QStringLiteral("translation.consent.limits"), QStringLiteral("最多 {requests} 次请求 / {characters} 个输入字符"),
        {{QStringLiteral("requests"), QString::number(plan.limits().max_requests())},
            {QStringLiteral("characters"), QString::number(plan.limits().max_input_characters())}})));
    column->addWidget(line(tolvane::tr(QStringLiteral("translation.consent.expires"), QStringLiteral("截止：{time}"),
        {{QStringLiteral("time"), consentExpiryText(plan.expires_at())}})));
    // Asks for presence first, since protobuf returns a default message for an unset field and the
    // line would then describe an output the plan does not have.
    if (plan.has_file_output()) {
        column->addWidget(line(consentOutputText(plan.file_output())));
    }
    if (!plan.billing().notice().empty()) {
        column->addWidget(themedLabel(QString::fromStdString(plan.billing().notice()),
            styleLook(&TextTheme::bodySmall, [](const ThemeData& t) { return t.colorScheme.tertiary; })));
    }
    return block;
}

bool sameReferences(const TranslationConsentCard::Plans& a, const TranslationConsentCard::Plans& b)
{
    // Comparing the sizes first keeps `b[i]` within range. The order counts too: the same two
    // plans swapped are treated as different, and no field other than the reference is looked at.
    if (a.size() != b.size()) {
        return false;
    }
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!sameMessage(a[i]->reference(), b[i]->reference())) {
            return false;
        }
    }
    return true;
}
} // namespace

TranslationConsentCard::TranslationConsentCard(TranslationEntry entry, Plans plans, std::function<void(bool, bool)> onAccept,
    std::function<void()> onDecline, QWidget* parent)
    : QWidget(parent), entry_(entry), plans_(std::move(plans)), onAccept_(std::move(onAccept)),
      onDecline_(std::move(onDecline))
{
    setObjectName(translationControlKey(entry_, QStringLiteral("consent_card")));
    auto* column = columnLayout(this, {0, 0, 0, 0}, kBlockGap);
    column->addWidget(themedLabel(tolvane::tr(QStringLiteral("translation.consent.title"), QStringLiteral("确认本次翻译")),
        styleLook(&TextTheme::titleMedium, onSurface())));
    // The blocks have a layout of their own so that build() can clear them without touching the
    // title or the buttons.
    blocks_ = columnLayout(kBlockGap);
    column->addLayout(blocks_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* decline = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")),
        translationControlKey(entry_, QStringLiteral("decline")));
    // Must be made before build() runs at the end, because updateAccept() uses it unchecked.
    accept_ = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("translation.consent.accept"), QStringLiteral("同意并开始")),
        translationControlKey(entry_, QStringLiteral("accept")));
    // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter could then
    // press one of them. With this off, neither button becomes the dialog's default by itself.
    decline->setAutoDefault(false);
    accept_->setAutoDefault(false);
    buttons->addWidget(decline);
    buttons->addWidget(accept_);
    column->addLayout(buttons);
    connect(decline, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function throws, so a card made without a handler ignores the
        // click.
        if (onDecline_) {
            onDecline_();
        }
    });
    connect(accept_, &QPushButton::clicked, this, [this] {
        if (accept_->isEnabled() && onAccept_) {
            // Both marks are passed, whether or not they were asked for. On a fresh set of plans
            // one that was not asked for is false.
            onAccept_(textTicked_, billingTicked_);
        }
    });
    build();
}

void TranslationConsentCard::setPlans(Plans plans)
{
    // Has to come before the move below, as it needs the old plans. With unchanged references the
    // ticks survive, and build() puts them back into the new boxes.
    if (!sameReferences(plans, plans_)) {
        textTicked_ = false;
        billingTicked_ = false;
    }
    plans_ = std::move(plans);
    build();
}

void TranslationConsentCard::build()
{
    clearLayout(blocks_);
    // The old boxes leave with the cleared layout, so the pointers are reset. updateAccept() reads
    // null as "this mark is not asked for".
    text_ = nullptr;
    billing_ = nullptr;
    bool needText = false;
    bool needBilling = false;
    for (const auto& plan : plans_) {
        blocks_->addWidget(planBlock(*plan));
        // The needs of all plans are joined: if one plan out of three asks for the billing mark, a
        // single box appears and stands for the whole set.
        needText = needText || plan->billing().requires_text_processing_consent();
        needBilling = needBilling || plan->billing().requires_supplier_billing_consent();
    }
    if (needText) {
        text_ = new QCheckBox(tolvane::tr(QStringLiteral("translation.consent.text"), QStringLiteral("同意将上述正文发送到计划声明的处理边界")));
        text_->setObjectName(translationControlKey(entry_, QStringLiteral("consent_text")));
        // Checked before the signal is connected, so restoring a tick does not run the handler;
        // the button is updated once, at the end of this method. The billing box follows the same
        // order.
        text_->setChecked(textTicked_);
        connect(text_, &QCheckBox::toggled, this, [this](bool on) {
            textTicked_ = on;
            updateAccept();
        });
        blocks_->addWidget(text_);
    }
    if (needBilling) {
        billing_ = new QCheckBox(tolvane::tr(QStringLiteral("translation.consent.billing"), QStringLiteral("同意由已配置的供应商账号承担实际费用；当前金额未知")));
        billing_->setObjectName(translationControlKey(entry_, QStringLiteral("consent_billing")));
        billing_->setChecked(billingTicked_);
        connect(billing_, &QCheckBox::toggled, this, [this](bool on) {
            billingTicked_ = on;
            updateAccept();
        });
        blocks_->addWidget(billing_);
    }
    updateAccept();
}

void TranslationConsentCard::updateAccept()
{
    // A mark counts as given when its box is absent or ticked. With both asked for and just the
    // text ticked, the first part is true and the second false, so the button stays disabled; with
    // neither asked for it is enabled.
    accept_->setEnabled((!text_ || textTicked_) && (!billing_ || billingTicked_));
}

} // namespace tolvane
