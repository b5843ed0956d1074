/*
 * Builds the form and three blocks (bound, unknown outcome, confirmation) once, stacked in one
 * card, and switches between them by visibility alone. sync is the way in for data: it remembers
 * the controller, sets the form, progress bar and messages directly, then emits synced, on which
 * the blocks re-read the controller's state through state(). Clicks go the other way, straight to
 * the controller, and show up here with a later sync. The panel changes no phase itself and does
 * not own the controller.
 */
#include "features/referral/presentation/referral_binding_panel.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/dialogs/unsaved_work_guard.h"
#include "features/referral/presentation/referral_texts.h"
#include "features/referral/state/referral_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// The counter's total; no limit on the field is set from it here.
constexpr int kCodeLength = 8;

QString boundTime(const QDateTime& utc)
{
    const QDateTime local = utc.toLocalTime();
    QString shown = local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    return shown;
}

}  // namespace

ReferralBindingPanel::ReferralBindingPanel(const QString& initialCode, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("referral_binding_panel"));
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    auto* card = new TintedBox([](const ThemeData& theme) {
        return TintedBox::Look{theme.colorScheme.surfaceContainerLow, {theme.colorScheme.outlineVariant, 1}, 12};
    });
    outer->addWidget(card);
    auto* column = columnLayout(card, {20, 20, 20, 20}, 12);
    column->addWidget(themedLabel(t("referral.bind_title"), styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700)));
    // Once synced, exactly one of these three blocks and the form below is shown: boundOf settles
    // the first, and the others need it to be false and differ in the phase they accept.
    column->addWidget(boundBlock());
    column->addWidget(unknownBlock());
    column->addWidget(confirmingBlock());

    form_ = new QWidget;
    auto* form = columnLayout(form_, {0, 0, 0, 0}, 12);
    form->addWidget(themedLabel(t("referral.once"), styleLook(&TextTheme::bodyMedium, onSurfaceVariant())));
    auto* row = new QHBoxLayout;
    auto* field = new ThemedTextField(t("referral.code_label"), QStringLiteral("referral_input"));
    input_ = field->lineEdit();
    input_->setText(initialCode);
    // A hint to input methods, not a filter: lower-case letters can still arrive in the text.
    input_->setInputMethodHints(Qt::ImhUppercaseOnly | Qt::ImhNoPredictiveText);
    row->addWidget(field, 1);
    clear_ = appIconButton(IconButtonVariant::standard, QStringLiteral("close"), t("referral.clear"),
                           QStringLiteral("referral_clear"));
    connect(clear_, &QToolButton::clicked, input_, &QLineEdit::clear);
    row->addWidget(clear_);
    form->addLayout(row);
    QLabel* counter = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    counter->setAlignment(Qt::AlignRight);
    // Counts the raw text, so "k7m2" followed by a space shows 5/8 although the space is no part
    // of a code.
    const auto count = [this, counter] { counter->setText(QStringLiteral("%1/%2").arg(input_->text().size()).arg(kCodeLength)); };
    connect(input_, &QLineEdit::textChanged, counter, count);
    // The initial code was set before the connection was made, so the first count is done by hand;
    // with K7M2P9QX it shows 8/8.
    count();
    form->addWidget(counter);
    preview_ = appButton(ButtonVariant::filled, t("referral.preview"), QStringLiteral("referral_preview"));
    connect(preview_, &QPushButton::clicked, this, [this] {
        if (controller_) {
            // Sent as typed: the node agent normalises it.
            launchGuarded(controller_->preview(input_->text()));
        }
    });
    form->addWidget(preview_, 0, Qt::AlignLeft);
    column->addWidget(form_);
    // A code typed (or changed from the link's) and not yet bound is lost on leaving: it asks
    // first. An emptied field holds nothing, and once the form gives way to a confirmation or the
    // bound code nothing typed is left.
    guardUnsavedWork(this, [this, initialCode] {
        // isHidden looks at the form's own flag, so a hidden ancestor does not switch the question
        // off. With K7M2P9QX from a link, leaving it untouched asks nothing, cutting it to K7M2P9Q
        // asks, and a field of blanks asks nothing.
        return !form_->isHidden() && !input_->text().trimmed().isEmpty() && input_->text() != initialCode;
    });

    busy_ = new QProgressBar;
    // An empty range makes Qt draw a moving busy bar instead of a percentage.
    busy_->setRange(0, 0);
    busy_->setTextVisible(false);
    busy_->setFixedHeight(4);
    column->addWidget(busy_);
    error_ = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, schemeColorOf(&ColorScheme::error)),
        QStringLiteral("referral_bind_error"));
    column->addWidget(error_);
    registration_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
                                QStringLiteral("referral_registration_message"));
    column->addWidget(registration_);
}

namespace {

// Either sign is enough. After a successful bind the phase can say so while the overview still has
// an empty boundCode, and on a fresh load the overview says so whatever the phase is.
bool boundOf(const ReferralState& state)
{
    return (state.overview && state.overview->hasBound()) || state.bindPhase == ReferralBindPhase::bound;
}

}  // namespace

// Points into the controller rather than at a copy, so a binding sees the values current when it
// runs. Null until sync has stored a controller, which is why each reader checks it.
const ReferralState* ReferralBindingPanel::state() const
{
    return controller_ ? &controller_->state() : nullptr;
}

QWidget* ReferralBindingPanel::boundBlock()
{
    const Follow follow(this, &ReferralBindingPanel::synced);
    auto* block = new QWidget;
    auto* column = columnLayout(block, {0, 0, 0, 0}, 8);
    bindShown(block, follow, [this] { return state() && boundOf(*state()); });
    QLabel* code = themedLabel(QString(), styleLook(&TextTheme::bodyLarge, onSurface()), QStringLiteral("referral_bound"));
    bindText(code, follow, [this] {
        const ReferralState* now = state();
        if (!now) {
            return QString();
        }
        // Falls back on the pending code while the overview has no bound code yet, so the line can
        // name a code as soon as the phase turns to bound.
        const QString bound = now->overview && now->overview->hasBound() ? now->overview->boundCode : now->pendingCode;
        return t("referral.bound", nullptr, {{QStringLiteral("code"), bound}});
    });
    column->addWidget(code);
    // Empty without a controller, without an overview, or when the overview has no time; the label
    // is hidden in each of these cases.
    const auto boundAt = [this]() -> std::optional<QDateTime> {
        const ReferralState* now = state();
        return now && now->overview ? now->overview->boundAt : std::nullopt;
    };
    QLabel* when = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    bindText(when, follow, [boundAt] { return boundAt() ? boundTime(*boundAt()) : QString(); });
    bindShown(when, follow, [boundAt] { return boundAt().has_value(); });
    column->addWidget(when);
    return block;
}

// The two buttons ask different things of the controller: one resolves the outcome, the other
// calls confirm again, just as the confirmation block's button does.
QWidget* ReferralBindingPanel::unknownBlock()
{
    const Follow follow(this, &ReferralBindingPanel::synced);
    auto* block = new QWidget;
    auto* column = columnLayout(block, {0, 0, 0, 0}, 8);
    bindShown(block, follow, [this] { return state() && !boundOf(*state()) && state()->bindPhase == ReferralBindPhase::unknown; });
    QLabel* line = themedLabel(QString(), styleLook(&TextTheme::bodyLarge, onSurface()), QStringLiteral("referral_unknown"));
    bindText(line, follow, [this] {
        return state() ? t("referral.unknown", nullptr, {{QStringLiteral("code"), state()->pendingCode}}) : QString();
    });
    column->addWidget(line);
    auto* buttons = rowLayout(8);
    QPushButton* check = appButton(ButtonVariant::outlined, t("referral.check_result"), QStringLiteral("referral_resolve"));
    // controller_ is set by the time this can be clicked, since the block is shown only while
    // state() is not null.
    connect(check, &QPushButton::clicked, this, [this] { launchGuarded(controller_->resolveUnknown()); });
    QPushButton* again = appButton(ButtonVariant::text, t("referral.retry_same"), QStringLiteral("referral_retry_same_code"));
    connect(again, &QPushButton::clicked, this, [this] { launchGuarded(controller_->confirm()); });
    buttons->addWidget(check);
    buttons->addWidget(again);
    buttons->addStretch(1);
    column->addLayout(buttons);
    return block;
}

QWidget* ReferralBindingPanel::confirmingBlock()
{
    const Follow follow(this, &ReferralBindingPanel::synced);
    auto* block = new QWidget;
    auto* column = columnLayout(block, {0, 0, 0, 0}, 8);
    bindShown(block, follow, [this] { return state() && !boundOf(*state()) && state()->bindPhase == ReferralBindPhase::confirming; });
    QLabel* line = themedLabel(QString(), styleLook(&TextTheme::bodyLarge, onSurface()), QStringLiteral("referral_confirm_text"));
    bindText(line, follow, [this] {
        return state() ? t("referral.confirm_text", nullptr, {{QStringLiteral("code"), state()->pendingCode}}) : QString();
    });
    column->addWidget(line);
    QLabel* cap = themedLabel(t("referral.cap_warning"), styleLook(&TextTheme::bodyMedium, schemeColorOf(&ColorScheme::error)));
    // A warning and no bar: nothing here disables the confirm button when the limit is reached.
    // Without a preview the line stays hidden.
    bindShown(cap, follow, [this] { return state() && state()->preview && state()->preview->inviterDailyLimitReached; });
    column->addWidget(cap);
    auto* buttons = rowLayout(8);
    QPushButton* confirm = appButton(ButtonVariant::filled, t("referral.confirm"), QStringLiteral("referral_confirm"));
    connect(confirm, &QPushButton::clicked, this, [this] { launchGuarded(controller_->confirm()); });
    QPushButton* cancel = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")),
                                    QStringLiteral("referral_cancel"));
    connect(cancel, &QPushButton::clicked, this, [this] { controller_->cancelPreview(); });
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    column->addLayout(buttons);
    return block;
}

void ReferralBindingPanel::sync(ReferralController& controller)
{
    // Stored before the signal at the end, because the blocks reach the state through this
    // pointer. Later clicks use it too, so the controller must live as long as the panel can be
    // clicked.
    controller_ = &controller;
    const ReferralState& state = controller.state();
    // Whatever phase is left after bound, unknown and confirming gets the form. It is hidden
    // rather than rebuilt, so the text in it survives.
    const bool showForm = !boundOf(state) && state.bindPhase != ReferralBindPhase::unknown
        && state.bindPhase != ReferralBindPhase::confirming;
    const bool busy = state.bindBusy();
    form_->setVisible(showForm);
    // Locked while busy, so the text cannot drift away from the code being worked on.
    input_->setEnabled(!busy);
    clear_->setEnabled(!busy);
    preview_->setEnabled(!busy);
    busy_->setVisible(busy);
    error_->setVisible(state.bindError != nullptr);
    // With no error the old text stays in the label, which the line above has hidden.
    if (state.bindError) {
        error_->setText(referralBindErrorText(state.bindError));
    }
    const QString message = state.overview ? state.overview->registrationMessage : QString();
    registration_->setVisible(!message.isEmpty());
    registration_->setText(message);
    // Comes last, so the blocks change once the form and the shared lines already match the new
    // state.
    emit synced();
}

}  // namespace tolvane
