/*
 * Builds the card with the code and its share buttons, and runs what they start. share_ is the one
 * source for label and buttons: setOverview() replaces it and emits shareChanged, and each press
 * reads it anew. Copy, launch and system share all run inside action(), which turns an exception
 * from any of them into the same error message. Each is a coroutine, so its outcome may arrive
 * after the panel is gone.
 */
#include "features/referral/presentation/referral_share_panel.h"

#include "core/async/guarded_launch.h"
#include "core/clipboard/text_clipboard_provider.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/file/utils/system_opener.h"
#include "core/i18n/i18n_providers.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr_literal.h"
#include "core/state/provider_container.h"
#include "core/utils/app_errors.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

QString languageTagOf(ProviderContainer& scope)
{
    // Without an i18n service the share link still needs a language, so "zh-CN" stands in.
    const I18nServicePtr service = scope.read(effectiveI18nProvider);
    return service ? referralLanguageTag(service->locale()) : QStringLiteral("zh-CN");
}

bool openExternally(const QUrl& address)
{
    // Built on the first call and kept for later ones.
    static const SystemOpener opener = SystemOpener::desktop();
    return opener.launch(address);
}

}  // namespace

ReferralSharePanel::ReferralSharePanel(ProviderContainer& scope, const ReferralOverview& overview, OpenUrl openUrl,
                                       QWidget* parent)
    : QWidget(parent), scope_(scope), share_(referralShareFor(overview, languageTagOf(scope))),
      openUrl_(openUrl ? std::move(openUrl) : OpenUrl(openExternally))
{
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    auto* card = new TintedBox([](const ThemeData& theme) {
        return TintedBox::Look{theme.colorScheme.surfaceContainerLow, {theme.colorScheme.outlineVariant, 1}, 12};
    });
    outer->addWidget(card);
    auto* column = columnLayout(card, {20, 20, 20, 20}, 12);
    column->addWidget(themedLabel(tolvane::tr(QStringLiteral("referral.my_code")),
                                  styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700)));
    QLabel* code = themedLabel(QString(), styleLook(&TextTheme::headlineSmall, onSurface(), 1.0, 700),
                               QStringLiteral("referral_code"));
    // Reads share_ through the panel, so the label has the new code once shareChanged is emitted.
    bindText(code, Follow(this, &ReferralSharePanel::shareChanged), [this] { return share_.code; });
    code->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(code);

    auto* copies = new FlowLayout(8, 8);
    // `text` is a function rather than a string, so it is evaluated at the press: after
    // setOverview() the same button copies the new value. The helper's own captures by reference
    // are used only during construction; the click handler holds its own copy of `text`.
    const auto addCopy = [&](const char* key, const char* name, std::function<QString()> text) {
        QPushButton* button = appButton(ButtonVariant::outlined, t(key),
                                        QString::fromLatin1(name));
        setButtonGlyph(button, QStringLiteral("content_copy"));
        connect(button, &QPushButton::clicked, this, [this, text] {
            launchGuarded(action([this, copied = text()] { return copy(copied); }, true));
        });
        copies->addWidget(button);
    };
    addCopy("referral.copy_code", "referral_copy_code", [this] { return share_.code; });
    addCopy("referral.copy_link", "referral_copy_link", [this] { return share_.link.toString(QUrl::FullyEncoded); });
    addCopy("referral.copy_text", "referral_copy_text", [this] { return share_.text; });
    column->addLayout(copies);

    auto* channels = new FlowLayout(8, 8);
    const struct {
        ReferralShareChannel channel;
        const char* label;
    } services[] = {{ReferralShareChannel::facebook, "Facebook"}, {ReferralShareChannel::x, "X"},
                    {ReferralShareChannel::whatsapp, "WhatsApp"}, {ReferralShareChannel::telegram, "Telegram"},
                    {ReferralShareChannel::email, "Email"}};
    for (const auto& service : services) {
        QPushButton* button = appButton(ButtonVariant::outlined, QString::fromLatin1(service.label),
                                        QStringLiteral("referral_share_") + referralShareChannelName(service.channel));
        const ReferralShareChannel channel = service.channel;
        connect(button, &QPushButton::clicked, this, [this, channel] {
            launchGuarded(action([this, channel] { return launch(channel); }, false));
        });
        channels->addWidget(button);
    }
    QPushButton* more = appButton(ButtonVariant::outlined, tolvane::tr(QStringLiteral("referral.more_share")),
                                  QStringLiteral("referral_system_share"));
    setButtonGlyph(more, QStringLiteral("share"));
    // Passes false because systemShare() shows its own notice; with true the user would see two.
    connect(more, &QPushButton::clicked, this, [this] { launchGuarded(action([this] { return systemShare(); }, false)); });
    channels->addWidget(more);
    column->addLayout(channels);
}

void ReferralSharePanel::setOverview(const ReferralOverview& overview)
{
    // The wording follows the language in force now.
    ReferralShare next = referralShareFor(overview, languageTagOf(scope_));
    // An overview that leads to the same share emits nothing. Text and subject are compared too,
    // since a change of language can alter them while the code stays the same.
    if (next.code == share_.code && next.link == share_.link && next.text == share_.text && next.subject == share_.subject) {
        return;
    }
    // Assigned before the signal, because listeners read share_ when it reaches them.
    share_ = std::move(next);
    emit shareChanged();
}

// Runs one share action and reports how it ended. `run` is taken by value, so the function and
// what it captured live in this coroutine's frame until the action is done.
QCoro::Task<void> ReferralSharePanel::action(std::function<QCoro::Task<void>()> run, bool copied)
{
    // The messages and the notifier are fetched before the wait; after it no member is touched, so
    // the report works even if the panel has been destroyed.
    const QString success = tolvane::tr(QStringLiteral("referral.copied"));
    const QString failure = tolvane::tr(QStringLiteral("referral.share_failed"));
    AppFeedbackNotifier& feedback = scope_.read(appFeedbackProvider);
    try {
        auto running = run();
        co_await std::move(running);
        if (copied) {
            feedback.success(success);
        }
    } catch (...) {
        feedback.error(failure);
    }
}

// `text` is a value and `clipboard` a local, so neither depends on the panel while the write is
// pending.
QCoro::Task<void> ReferralSharePanel::copy(QString text)
{
    auto clipboard = scope_.read(textClipboardProvider);
    auto writing = clipboard->writeText(std::move(text));
    co_await std::move(writing);
}

QCoro::Task<void> ReferralSharePanel::launch(ReferralShareChannel channel)
{
    // Throws FormatError for a link that is not usable. Like the StateError below, it reaches the
    // user only as the general failure message of action().
    const QUrl address = share_.destination(channel);
    if (!openUrl_(address)) {
        throw StateError(QStringLiteral("Share application unavailable"));
    }
    // Nothing is awaited here, but co_return makes this a coroutine, so both exceptions travel
    // inside the Task and are thrown again where action() awaits it.
    co_return;
}

QCoro::Task<void> ReferralSharePanel::systemShare()
{
    // No share sheet here: the subject and the text go to the clipboard instead, and the user is told.
    auto clipboard = scope_.read(textClipboardProvider);
    // The panel may be gone once the clipboard has the text; the notifier outlives it.
    AppFeedbackNotifier& feedback = scope_.read(appFeedbackProvider);
    // share_ is read before the wait. The clipboard gets the subject, an empty line and then the
    // text; if the write fails, the notice below is skipped and action() reports the error.
    auto writing = clipboard->writeText(share_.subject + QStringLiteral("\n\n") + share_.text);
    co_await std::move(writing);
    feedback.success(tolvane::tr(QStringLiteral("referral.share_copied_instead")));
}

}  // namespace tolvane
