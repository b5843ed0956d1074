/*
 * Runs the dialog as a small state machine over loading_, failure_ and data_. reload() clears the
 * last result, raises the generation and starts runLoad(), which lists the profiles, settles the
 * selected one and then asks for its capabilities. A load may write to the page only while its
 * generation is still the newest. Each change of state ends in render(), which picks one of three
 * views built once, matches the account cards to the data and emits changed() for the bound
 * widgets.
 */
#include "features/connector_settings/connector_settings_page.h"

#include "core/widgets/layout/scroll_tab_stop.h"
#include "features/connector_settings/connector_capability_card.h"
#include "features/connector_settings/connector_card.h"

#include "features/chat/engine/llm_gateway_providers.h"
#include "features/chat/operations/connector_gateway.h"
#include "features/chat/operations/permission_profile_gateway.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/input/combo_entries.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"
#include "core/widgets/dialogs/self_deleting_dialog.h"
#include "core/widgets/dialogs/window_height_share.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

const TaggedLogger logger(QStringLiteral("ConnectorSettings"));

constexpr double kSpinnerSize = 32;
constexpr double kSpinnerStroke = 3;
constexpr int kScrollBarRoom = 14;

// A card of a glyph over a title and a subtitle (`key`-subtitle), both set by the caller.
QWidget* iconCard(const QString& glyph, const QString& key, QLabel** title, QLabel** subtitle)
{
    auto* card = new ConnectorCard;
    card->setObjectName(key);
    auto* row = rowLayout(card, {0, 0, 0, 0}, ConnectorCard::kInset);
    row->addWidget(glyphLabel(glyph, 22, [](const ThemeData& theme) { return theme.colorScheme.primary; }));
    auto* texts = columnLayout(2);
    *title = themedLabel(QString(), styleLook(&TextTheme::titleSmall, onSurface()));
    texts->addWidget(*title);
    *subtitle = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()), key + QStringLiteral("-subtitle"));
    texts->addWidget(*subtitle);
    row->addLayout(texts, 1);
    return card;
}

} // namespace

// Static, because the base class needs the finished frame before the page itself exists. Whatever
// needs `this`, such as the click handlers, is left to the constructor.
ConnectorSettingsPage::Parts ConnectorSettingsPage::buildParts(QWidget* parent)
{
    auto* content = new QWidget;
    auto* outer = columnLayout(content, {0, 0, 0, 0});
    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    auto* refresh = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
        tolvane::tr(QStringLiteral("common.refresh"), QStringLiteral("刷新")), QStringLiteral("connector-refresh"));
    bar->addWidget(refresh);
    outer->addLayout(bar);
    auto* body = new QVBoxLayout;
    outer->addLayout(body, 1);

    // The share is cut to whole pixels: a height of 801 gives 560.7 and so 560.
    followWindowHeight(content, parent, [](int window) { return int(window * kHeightFactor); });

    auto* close = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.close")), QStringLiteral("connector-close"));
    // In a QDialog an auto-default button can be pressed by Enter while the focus is elsewhere;
    // Close and Retry both opt out of that.
    close->setAutoDefault(false);

    ResponsiveDialogSettings frame = titledDialogSettings(t("connector.title"),
        content, {close}, {.barrierDismissible = true});
    return Parts{frame, refresh, body, close};
}

// Delegating lets buildParts() run once, so the frame given to the base class and the pointers
// kept in parts_ belong to the same widgets.
ConnectorSettingsPage::ConnectorSettingsPage(QWidget* parent, ProviderContainer& container)
    : ConnectorSettingsPage(parent, container, buildParts(parent))
{
}

ConnectorSettingsPage::ConnectorSettingsPage(QWidget* parent, ProviderContainer& container, Parts parts)
    : ResponsiveDialog(parent, parts.frame)
    , profiles_(container.read(permissionProfileGatewayProvider))
    , connectors_(container.read(connectorGatewayProvider))
    , parts_(parts)
{
    setObjectName(QStringLiteral("connector_settings"));
    // The value carries no meaning here, as show() drops the result.
    connect(parts_.close, &QPushButton::clicked, this, [this] { finishWith(false); });
    connect(parts_.refresh, &QToolButton::clicked, this, [this] { reload(); });
    // The views and cards_ have to exist before render(), which uses them without a null check.
    buildBody();
    render();
    // The first load is queued, so it starts from the event loop after construction is over. Until
    // then the loading view shows, as loading_ starts out true. With `this` as the context, the
    // call is dropped if the page is destroyed first.
    QMetaObject::invokeMethod(this, [this] { reload(); }, Qt::QueuedConnection);
}

// Defined here because the header only declares ConnectorCapabilityCard, while destroying cards_
// may need the complete type.
ConnectorSettingsPage::~ConnectorSettingsPage() = default;

QCoro::Task<void> ConnectorSettingsPage::show(QWidget* parent, ProviderContainer& container)
{
    // The dialog deletes itself, so no pointer to the page is kept past this call.
    QCoro::Task<std::optional<bool>> closing = showSelfDeletingDialog(new ConnectorSettingsPage(parent, container));
    co_await closing;
}

void ConnectorSettingsPage::reload()
{
    loading_ = true;
    // Both results are cleared before the load starts, so an old failure or old data cannot show
    // up beside the new outcome.
    data_.reset();
    failure_.reset();
    render();
    // Counted up here and down by the guard in runLoad(), so a load that was overtaken still
    // counts until it ends.
    ++loadsInFlight_;
    // Raising the generation makes earlier loads stale at once: with load 4 still waiting, this
    // one becomes 5, and load 4 gives up at its next check.
    launchGuarded(runLoad(Self(this), ++generation_));
}

void ConnectorSettingsPage::selectProfile(const QString& key)
{
    // The selector also reports a choice of the entry already selected, which must not start
    // another load.
    if (key == selectedKey_)
        return;
    // Set before the reload, because runLoad() looks the key up once the profiles have arrived.
    selectedKey_ = key;
    reload();
}

// Static and given a guarded pointer, because the page may be deleted while a request is awaited.
// After each co_await, check current() before using `self` again. Both parameters are taken by
// value, so they live as long as the coroutine.
QCoro::Task<void> ConnectorSettingsPage::runLoad(Self self, std::uint64_t generation)
{
    // An earlier load is left to finish, but only the latest one is shown.
    const auto current = [&] { return self && self->generation_ == generation; };
    // Lowers the count on every way out, early returns included, and skips it when the page is
    // gone.
    struct Finished {
        Self& page;
        ~Finished()
        {
            if (page)
                --page->loadsInFlight_;
        }
    } finished{self};
    try {
        QCoro::Task<std::vector<llm::AgentConfiguredPermissionProfile>> listing =
            self->profiles_->listConfiguredPermissionProfiles();
        const std::vector<llm::AgentConfiguredPermissionProfile> profiles = co_await listing;
        if (!current())
            co_return;
        ConnectorPageData data;
        data.choices = ConnectorProfileChoices::choices(profiles);
        // select() returns a reference into data.choices; `selected` is a copy of that entry, with
        // its own key and reference.
        data.selected = ConnectorProfileChoices::select(data.choices, self->selectedKey_);
        // Writes a fallback back to the page: if "configured:a" is gone, the key becomes
        // "built-in:standard", and the next reload asks for the profile that is shown.
        self->selectedKey_ = data.selected.key;
        QCoro::Task<llm::ListConnectorCapabilitiesResponse> asking =
            self->connectors_->listCapabilities(data.selected.reference);
        data.capabilities = co_await asking;
        if (!current())
            co_return;
        // Published only after both requests succeeded, so the page does not show profiles without
        // their capabilities.
        self->data_ = std::move(data);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        // Logged before the check, so the failure of an overtaken load leaves a trace although the
        // page does not show it.
        logger.w(QStringLiteral("Loading the connector capabilities failed"), {.error = error});
        if (!current())
            co_return;
        self->failure_ = publicErrorMessage(error);
    }
    // Reached by the newest load alone, with either data_ or failure_ set. An overtaken load must
    // not clear the flag, since a newer one is still running.
    self->loading_ = false;
    self->render();
}

void ConnectorSettingsPage::buildBody()
{
    // Parts bound with `follow` depend on the page's state; those bound with {} show texts that do
    // not.
    const Follow follow(this, &ConnectorSettingsPage::changed);
    loadingView_ = new QWidget;
    auto* waiting = columnLayout(loadingView_, {0, 0, 0, 0});
    auto* spinner = new CircularProgress(kSpinnerSize, kSpinnerStroke, QColor());
    spinner->setObjectName(QStringLiteral("connector-loading"));
    waiting->addStretch(1);
    waiting->addWidget(spinner, 0, Qt::AlignCenter);
    waiting->addStretch(1);
    parts_.body->addWidget(loadingView_, 1);

    failureView_ = new QWidget;
    failureView_->setObjectName(QStringLiteral("connector-failure"));
    auto* column = new QVBoxLayout(failureView_);
    column->addStretch(1);
    column->addWidget(glyphLabel(QStringLiteral("cloud_off"), 40, onSurfaceVariant()), 0, Qt::AlignCenter);
    auto* message = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), QStringLiteral("connector-failure-text"));
    bindText(message, follow, [this] {
        // failure_ is unset while loading and after a success, so the text must be computable
        // without it.
        return tolvane::tr(QStringLiteral("connector.load_failed"), std::nullopt, {{QStringLiteral("error"), failure_.value_or(QString())}});
    });
    message->setAlignment(Qt::AlignCenter);
    column->addWidget(message);
    auto* retry = appButton(ButtonVariant::tonal, QString(), QStringLiteral("connector-retry"));
    bindText(retry, {}, [] { return tolvane::tr(QStringLiteral("common.retry")); });
    retry->setAutoDefault(false);
    connect(retry, &QPushButton::clicked, this, [this] { reload(); });
    column->addWidget(retry, 0, Qt::AlignCenter);
    column->addStretch(1);
    parts_.body->addWidget(failureView_, 1);

    // Sets loadedView_, accounts_ and cards_, so it has to run before the next line and before the
    // first render().
    buildLoaded(follow);
    parts_.body->addWidget(loadedView_, 1);
}

void ConnectorSettingsPage::buildLoaded(const Follow& follow)
{
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("connector-capability-list"));
    followContentForTabStop(scroll);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    auto* list = new QWidget;
    list->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(list);
    // Room for the scroll bar, so it never covers the cards' right edge.
    column->setContentsMargins(0, 0, kScrollBarRoom, 0);
    column->setSpacing(10);
    // Adds a label whose text comes from the table. The binding keeps the bare `key` pointer, so
    // pass string literals only.
    const auto tableText = [column](const char* key, TextLookFn look) {
        QLabel* label = themedLabel(QString(), std::move(look));
        bindText(label, {}, [key] { return t(key); });
        column->addWidget(label);
        return label;
    };
    tableText("connector.description", styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
    tableText("connector.permission_profile", styleLook(&TextTheme::labelLarge, onSurface()));
    auto* selector = new QComboBox;
    selector->setObjectName(QStringLiteral("connector-profile-selector"));
    bindValue(selector, {}, [] { return t("connector.permission_profile"); }, &QWidget::setAccessibleName);
    // The entries follow the profiles listed and the language; the choice, the profile shown.
    bindValue(selector, follow, [this] {
        // Without data the list stays empty, so the selector offers nothing while a load runs.
        QList<ComboEntry> entries;
        if (data_)
            for (const ProfileChoice& choice : data_->choices)
                entries.append({ConnectorProfileChoices::label(choice), choice.key});
        return entries;
    }, [](QComboBox* combo, const QList<ComboEntry>& entries) { setComboEntries(combo, entries); });
    // findData() finds the key only among entries already set, so this binding stands after the
    // one that fills them. Without data the key is empty and the list too; findData() then gives
    // -1, which selects nothing.
    bindValue(selector, follow, [this] { return data_ ? data_->selected.key : QString(); },
        [](QComboBox* combo, const QString& key) { combo->setCurrentIndex(combo->findData(key)); },
        [](const QComboBox* combo) { return combo->currentData().toString(); });
    applyInputLook(selector);
    // activated() is sent for a choice by the user and not for setCurrentIndex(), so showing the
    // loaded profile does not start a new load.
    connect(selector, &QComboBox::activated, this,
        [this, selector](int index) { selectProfile(selector->itemData(index).toString()); });
    column->addWidget(selector);
    tableText("connector.permission_profile.help", styleLook(&TextTheme::bodySmall, onSurfaceVariant()));

    QLabel* policy = nullptr;
    QLabel* policyValue = nullptr;
    // iconCard() fills both label pointers, so the bindings below must come after it.
    column->addWidget(iconCard(QStringLiteral("verified_user"), QStringLiteral("connector-policy-snapshot"), &policy, &policyValue));
    bindText(policy, {}, [] { return t("connector.effective_policy"); });
    bindText(policyValue, follow, [this] {
        if (!data_)
            return QString();
        return tolvane::tr(QStringLiteral("connector.effective_policy.value"), std::nullopt,
            {{QStringLiteral("revision"), QString::number(data_->capabilities.permission_profile_revision())},
                {QStringLiteral("accounts"), QString::number(data_->capabilities.capabilities_size())}});
    });

    auto* empty = new ConnectorCard;
    empty->setObjectName(QStringLiteral("connector-empty"));
    auto* row = columnLayout(empty, {0, 0, 0, 0});
    row->addWidget(glyphLabel(QStringLiteral("link_off"), 22, onSurfaceVariant()), 0, Qt::AlignCenter);
    auto* words = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
    bindText(words, {}, [] { return t("connector.empty"); });
    words->setAlignment(Qt::AlignCenter);
    row->addWidget(words);
    // The data must be there as well: during a load nothing is known yet, which is not the same as
    // having no accounts.
    bindShown(empty, follow, [this] { return data_ && data_->capabilities.capabilities().empty(); });
    column->addWidget(empty);
    accounts_ = column;
    // The six widgets added so far (description, profile heading, selector, help, policy card,
    // empty card) take places 0 to 5, so the accounts start at 6. A new fixed widget above the
    // accounts has to be added before this line, or the cards would be placed ahead of it.
    firstAccount_ = column->count();
    // Added after the count was taken, so the stretch ends up below the cards and takes the spare
    // height.
    column->addStretch(1);
    scroll->setWidget(list);
    loadedView_ = scroll;

    cards_ = std::make_unique<KeyedWidgets<llm::ConnectorAccountCapability, ConnectorCapabilityCard>>(
        KeyedWidgets<llm::ConnectorAccountCapability, ConnectorCapabilityCard>::Parts{
            // A card is built around all an account shows: the same account read again keeps it.
            .keyOf = [](const llm::ConnectorAccountCapability& account) {
                // The key joins the id and a hash of the whole message. If an account's revision
                // goes from 4 to 5, the hash differs and a new card is made, which is needed
                // because a card cannot be updated in place.
                return QString::fromStdString(account.integration_id()) + QChar(0x1f)
                    + QString::fromLatin1(QCryptographicHash::hash(QByteArray::fromStdString(account.SerializeAsString()),
                                              QCryptographicHash::Sha1).toHex());
            },
            .make = [](const llm::ConnectorAccountCapability& account) { return new ConnectorCapabilityCard(account); }});
}

void ConnectorSettingsPage::render()
{
    // Loading goes before failure and failure before data, so exactly one view is chosen. With
    // none of the three set, all views are hidden.
    QWidget* shown = loading_ ? loadingView_ : failure_ ? failureView_ : data_ ? loadedView_ : nullptr;
    for (QWidget* view : {loadingView_, failureView_, loadedView_})
        view->setVisible(view == shown);
    // While a load runs the cards of the last one stay, out of sight, for the accounts it brings again.
    if (data_) {
        const auto& accounts = data_->capabilities.capabilities();
        // Cards go in from firstAccount_ on, in the order of the reply, below the fixed widgets.
        placeInOrder(accounts_, cards_->sync(QList<llm::ConnectorAccountCapability>(accounts.begin(), accounts.end())), firstAccount_);
    }
    // Sent last, so listeners find the views and cards already matching the new state.
    emit changed();
}

} // namespace tolvane
