/*
 * Supplies the widgets and the checker that provider forms are put together from.
 * ProviderFormCheck writes each result into a ProviderTextField's error line and gathers one
 * verdict over the fields. ProviderCapabilityChips keeps every chip it has made and hides those
 * not offered, while selected_ holds the choice in click order. Only a user's click emits
 * toggled(); setSelected() and setOffered() change the selection silently, so their caller has to
 * read selected() afterwards.
 */
#include "features/settings/model_providers/view/provider_form_parts.h"

#include "features/settings/model_providers/view/provider_capability_labels.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"
#include "core/widgets/cards/tinted_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

ProviderTextField::ProviderTextField(const QString& label, const QString& key, bool secret, QWidget* parent)
    : QWidget(parent), field_(new ThemedTextField(label, key))
{
    auto* column = columnLayout(this, {0, 0, 0, 0}, 2);
    column->addWidget(field_);
    if (secret) {
        // The echo mode hides the characters on screen; the hints ask input methods not to
        // predict, store or capitalise what is typed.
        field_->lineEdit()->setEchoMode(QLineEdit::Password);
        field_->lineEdit()->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText
            | Qt::ImhNoAutoUppercase);
    }
    // The error line's key derives from the field's: "api" gives "api_error".
    error_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, [](const ThemeData& t) { return t.colorScheme.error; }),
        key + QStringLiteral("_error"));
    error_->hide();
    column->addWidget(error_);
}

QLineEdit* ProviderTextField::lineEdit() const { return field_->lineEdit(); }
void ProviderTextField::setLabel(const QString& label)
{
    if (field_->label() != label)
        field_->setLabel(label);
}
QString ProviderTextField::text() const { return field_->lineEdit()->text(); }
void ProviderTextField::setText(const QString& text) { field_->lineEdit()->setText(text); }

// Presence decides, not content: an optional holding an empty string still shows the line.
void ProviderTextField::setError(const std::optional<QString>& error)
{
    error_->setText(error.value_or(QString()));
    error_->setVisible(error.has_value());
}

QString ProviderTextField::error() const
{
    // isHidden() looks at the label's own flag. isVisible() would also be false while the
    // surrounding form is not yet shown, and an error already set would then read as none.
    return error_->isHidden() ? QString() : error_->text();
}

ProviderCapabilityChips::ProviderCapabilityChips(const QList<ProviderCapability>& offered, bool withTitles,
    const QString& keyPrefix, QWidget* parent)
    : QWidget(parent), withTitles_(withTitles), keyPrefix_(keyPrefix), flow_(new FlowLayout(8, 8, this))
{
    setOffered(offered);
}

QPushButton* ProviderCapabilityChips::makeChip(ProviderCapability capability)
{
    const QString label = withTitles_ ? providerCapabilityTitle(capability) : providerCapabilityShortLabel(capability);
    QPushButton* chip = appButton(ButtonVariant::filterChip, label,
        MCPDebugKeys::providerCapability(keyPrefix_ + providerCapabilityName(capability)));
    chip->setCheckable(true);
    if (withTitles_)
        setButtonGlyph(chip, providerCapabilityGlyph(capability));
    // clicked is used because setChecked() does not raise it, so setSelected() cannot come back in
    // here. Removing before appending puts a chip turned on again last: from {A, B}, turning A off
    // and on gives {B, A}.
    connect(chip, &QPushButton::clicked, this, [this, capability](bool on) {
        selected_.removeAll(capability);
        if (on)
            selected_.append(capability);
        emit toggled();
    });
    chips_.append({capability, chip});
    return chip;
}

void ProviderCapabilityChips::setOffered(const QList<ProviderCapability>& offered)
{
    // The second test lets the constructor's call through, when offered_ is still empty.
    if (offered == offered_ && !chips_.isEmpty())
        return;
    offered_ = offered;
    // Chips are hidden, not deleted. Going from {A, B} to {B, C} hides A, keeps B and makes C; a
    // later return to A finds its chip again in chips_.
    for (const auto& [capability, chip] : chips_)
        chip->setVisible(offered.contains(capability));
    // The offered chips placed, and reached by Tab, in the order offered.
    QWidget* before = nullptr;
    for (const ProviderCapability capability : offered) {
        QPushButton* chip = nullptr;
        for (const auto& [kept, made] : chips_) {
            if (kept == capability)
                chip = made;
        }
        if (chip == nullptr)
            chip = makeChip(capability);
        // Taking the chip out and adding it again moves it to the end, so after the loop the
        // offered chips stand in the offered order. For a chip just made the removal does nothing.
        flow_->removeWidget(chip);
        flow_->addWidget(chip);
        chip->setVisible(true);
        // Done after addWidget(), since a tab order needs both widgets in the same window.
        if (before != nullptr)
            QWidget::setTabOrder(before, chip);
        before = chip;
    }
    // Walks the old selection, not the offer, so the remaining capabilities keep their click
    // order.
    QList<ProviderCapability> kept;
    for (const ProviderCapability capability : std::as_const(selected_)) {
        if (offered.contains(capability))
            kept.append(capability);
    }
    setSelected(std::move(kept));
}

void ProviderCapabilityChips::setSelected(QList<ProviderCapability> selected)
{
    selected_ = std::move(selected);
    for (const auto& [capability, chip] : chips_)
        chip->setChecked(selected_.contains(capability));
}

QPushButton* ProviderCapabilityChips::chip(ProviderCapability capability) const
{
    // chips_ also holds hidden chips, so the offer is tested first.
    if (!offered_.contains(capability))
        return nullptr;
    for (const auto& [offered, chip] : chips_) {
        if (offered == capability)
            return chip;
    }
    return nullptr;
}

// The box is returned without a parent; the caller owns it until it is placed in a layout or given
// one.
QWidget* ollamaContextBudgetHint()
{
    auto* box = new TintedBox([](const ThemeData& theme) {
        QColor fill = theme.colorScheme.primary;
        fill.setAlphaF(0.08);
        QColor border = theme.colorScheme.primary;
        border.setAlphaF(0.4);
        return TintedBox::Look{fill, {border, 1}, 8};
    });
    box->setObjectName(QStringLiteral("provider_context_budget_hint"));
    auto* row = rowLayout(box, {12, 10, 12, 10});
    auto primary = [](const ThemeData& t) { return t.colorScheme.primary; };
    // Aligned to the top so the icon stays beside the first line when the text wraps.
    row->addWidget(glyphLabel(QStringLiteral("data_usage"), 18, primary), 0, Qt::AlignTop);
    QLabel* text = themedLabel(tolvane::tr(QStringLiteral("settings.provider.ollama_context_budget_hint")),
        styleLook(&TextTheme::bodySmall, onSurface()));
    text->setWordWrap(true);
    row->addWidget(text, 1);
    return box;
}

void ProviderFormCheck::field(ProviderTextField* field, std::optional<QString> error)
{
    if (!field)
        return;
    field->setError(error);
    // One error makes the verdict false for good; a later field that passes cannot turn it back.
    valid_ = valid_ && !error;
}

void ProviderFormCheck::required(ProviderTextField* field, const QString& message)
{
    if (!field)
        return;
    // The parameter hides the method of the same name, hence this->. A passing check clears the
    // field's error line, so running it after another check of the same field would wipe that
    // message while the verdict stays false.
    this->field(field, field->text().trimmed().isEmpty() ? std::optional(message) : std::nullopt);
}

} // namespace tolvane
