/*
 * Runs the provider page: the routing editor, the reranker card, the providers grouped by
 * capability, the model list, and the actions chosen on a provider's card. Two notifiers hold the
 * provider list and the default models; a change in either, or in the provider marked as
 * operating, recomputes the card models and syncs them onto widgets kept by key. Card actions run
 * as coroutines that await a notifier. The page may be destroyed during such a wait, so they check
 * a QPointer before touching it again.
 */
#include "features/settings/model_providers/page/model_provider_settings_page.h"

#include "features/settings/model_providers/view/edit_provider_dialog.h"
#include "features/settings/reranker/state/reranker_settings_provider.h"
#include "features/settings/reranker/view/reranker_settings_section.h"
#include "features/settings/routing_editor/state/routing_editor_providers.h"
#include "features/settings/routing_editor/view/routing_policy_editor.h"

#include "features/settings/model_providers/state/provider_settings_providers.h"
#include "features/settings/model_providers/view/provider_capability_labels.h"
#include "features/settings/model_providers/view/provider_card.h"
#include "features/settings/model_providers/view/unified_models_section.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/scaffold_messenger_x.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

QString failureText(ProviderSettingsFailure failure)
{
    return tolvane::tr(providerSettingsFailureKey(failure));
}

} // namespace

// A capability's providers as its section shows them.
struct ModelProviderSettingsPage::Category {
    // Its name is also the key under which buildCategories keeps the section's widget.
    ProviderCapability category;
    QList<ProviderCardModel> cards;
};

// One capability: its head (glyph, title, count) and a card for each of its providers, kept while
// the provider is listed under it.
class ModelProviderSettingsPage::CategorySection : public QWidget {
public:
    // Builds the head and the rules for keeping cards by provider id; the cards themselves arrive
    // through setCards.
    CategorySection(ModelProviderSettingsPage* page, ProviderCapability category)
        : cards_({.keyOf = [](const ProviderCardModel& card) { return card.provider.providerId; },
              .make = [page](const ProviderCardModel& model) {
                  // Both handlers read card->model() when they fire. A kept card gets new models
                  // through setModel, so a captured model would act on an outdated provider.
                  auto* card = new ProviderCard(model);
                  connect(card, &ProviderCard::actionChosen, page, [page, card](const QString& action) {
                      page->handleMenuAction(action, card->model().provider, card->model().category);
                  });
                  connect(card, &ProviderCard::editRequested, page, [page, card] { page->showEditProviderDialog(card->model().provider); });
                  return card;
              },
              .update = [](ProviderCard* card, const ProviderCardModel& model) { card->setModel(model); }})
    {
        setObjectName(QStringLiteral("provider_category_") + providerCapabilityName(category));
        column_ = columnLayout(this, {0, 0, 0, 0}, 8);
        // Glyph, title, count and tint share this one function of the theme, so they take their
        // colour from the same capability.
        auto color = [category](const ThemeData& theme) { return providerCapabilityColor(theme, category); };
        auto* head = new QHBoxLayout;
        head->addWidget(glyphLabel(providerCapabilityGlyph(category), 20, color));
        head->addWidget(themedLabel(providerCapabilityTitle(category), styleLook(&TextTheme::titleMedium, color)));
        auto* count = new TintedBox([color](const ThemeData& theme) {
            QColor fill = color(theme);
            // The count's background is the capability colour at 12 percent opacity, which leaves
            // the number in the full colour readable on it.
            fill.setAlphaF(0.12);
            return TintedBox::Look{fill, {}, 10};
        });
        auto* countRow = rowLayout(count, {8, 1, 8, 1});
        count_ = themedLabel(QString(), sizeLook(11, QFont::Medium, color));
        countRow->addWidget(count_);
        head->addWidget(count);
        head->addStretch(1);
        column_->addLayout(head);
    }

    // Brings the section in line with the list: the count first, then the card widgets, then their
    // order in the column.
    void setCards(const QList<ProviderCardModel>& cards)
    {
        if (const QString count = QString::number(cards.size()); count_->text() != count)
            count_->setText(count);
        const QList<ProviderCard*>& kept = cards_.sync(cards);
        // The head stands first.
        for (int i = 0; i < kept.size(); ++i) {
            // Only cards out of place are moved. With A, B shown and B, A wanted, B goes from
            // index 2 to 1, which pushes A to 2, where it belongs. A new card has index -1, so its
            // removal does nothing and it is just inserted.
            if (column_->indexOf(kept[i]) != i + 1) {
                column_->removeWidget(kept[i]);
                column_->insertWidget(i + 1, kept[i]);
            }
        }
    }

private:
    QVBoxLayout* column_;
    QLabel* count_;
    KeyedWidgets<ProviderCardModel, ProviderCard> cards_;
};

ModelProviderSettingsPage::ModelProviderSettingsPage(ProviderContainer& scope, QWidget* parent)
    : SettingsSubPage(tolvane::tr(QStringLiteral("settings.providers.title"), QStringLiteral("模型服务")),
          QStringLiteral("model_provider_settings_back"), parent),
      scope_(scope), providers_(scope.read(providerSettingsProvider)), defaults_(scope.read(defaultModelsProvider)),
      routing_(new RoutingPolicyEditor(scope)), reranker_(new RerankerSettingsSection(scope))
{
    setObjectName(QStringLiteral("model_provider_settings_page"));
    QToolButton* refresh = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
        tolvane::tr(QStringLiteral("common.refresh"), QStringLiteral("刷新")), QStringLiteral("model_provider_refresh"));
    connect(refresh, &QToolButton::clicked, this, &ModelProviderSettingsPage::refreshAll);
    actions()->addWidget(refresh);

    column()->addWidget(routing_);
    column()->addWidget(reranker_);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(12);
    // The two boxes share one place: the first is shown while the provider list is empty, and the
    // second has no sections then.
    body->addWidget(buildNoProviders());
    body->addWidget(buildCategories());
    column()->addLayout(body);
    column()->addWidget(new UnifiedModelsSection(scope));
    column()->addStretch(1);

    // The button is a direct child of the page and in no layout, so it floats over the content;
    // resizeEvent places it.
    add_ = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("settings.ai.add_provider"), QStringLiteral("添加 Provider")),
        QStringLiteral("model_provider_add"), this);
    setButtonIcon(add_, AppIcon::add);
    connect(add_, &QPushButton::clicked, this, &ModelProviderSettingsPage::addProviderRequested);

    QPointer<ModelProviderSettingsPage> self(this);
    // The first loads wait for the event loop, so none starts while the constructor is still
    // running. With the page as context, the timer does not fire once the page is gone.
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        launchGuarded(self->providers_.refresh());
        launchGuarded(self->defaults_.load());
        launchGuarded(self->scope_.read(rerankerSettingsProvider).load());
    });
}

// Starts four loads without awaiting any of them. Unlike the first load in the constructor, this
// also reloads the routing editor.
void ModelProviderSettingsPage::refreshAll()
{
    launchGuarded(scope_.read(routingEditorProvider).reload());
    launchGuarded(providers_.refresh());
    launchGuarded(defaults_.load());
    launchGuarded(scope_.read(rerankerSettingsProvider).load());
}

void ModelProviderSettingsPage::resizeEvent(QResizeEvent* event)
{
    SettingsSubPage::resizeEvent(event);
    // The button needs its final size first, because its position is worked out from it. A 140 by
    // 40 button on a 1000 by 700 page lands at 836, 636, which leaves 24 pixels to the right and
    // below.
    add_->adjustSize();
    add_->move(width() - add_->width() - 24, height() - add_->height() - 24);
    // Keeps the button above sibling widgets that would otherwise cover it.
    add_->raise();
}

// Defined here, where Category and CategorySection are complete; destroying sections_ needs both
// types.
ModelProviderSettingsPage::~ModelProviderSettingsPage() = default;

// Holds one provider id, or nothing when no operation is marked. The signal makes buildCategories
// recompute the card models, which is how a card learns that it is busy.
void ModelProviderSettingsPage::setOperatingProvider(std::optional<QString> providerId)
{
    operating_ = std::move(providerId);
    emit operatingProviderChanged();
}

// Fills the place of an empty provider list with one of three states: loading, failed or none
// configured. Their conditions exclude one another, and loading wins: a retry after a failure
// shows only the ring.
QWidget* ModelProviderSettingsPage::buildNoProviders()
{
    const Follow list(providers_);
    // The explicit return type keeps this a reference; without it the lambda would copy the whole
    // list state on each call.
    const auto state = [this]() -> const ProviderListState& { return providers_.state(); };
    auto* box = new QWidget;
    // With providers present the whole box is hidden, so a failed refresh shows no failure here
    // while older entries are still listed.
    bindShown(box, list, [state] { return state().providers.isEmpty(); });
    auto* center = new QVBoxLayout(box);
    center->setAlignment(Qt::AlignHCenter);
    auto* ring = new CircularProgress(28, 3, schemeColorOf(&ColorScheme::primary));
    bindShown(ring, list, [state] { return state().isLoading; });
    center->addWidget(ring, 0, Qt::AlignHCenter);

    const auto failed = [state] { return !state().isLoading && state().failure.has_value(); };
    auto error = [](const ThemeData& theme) { return theme.colorScheme.error; };
    QLabel* failureGlyph = glyphLabel(QStringLiteral("error_outline"), 40, error);
    bindShown(failureGlyph, list, failed);
    center->addWidget(failureGlyph, 0, Qt::AlignHCenter);
    QLabel* failure = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, error), QStringLiteral("model_provider_load_failure"));
    failure->setAlignment(Qt::AlignHCenter);
    bindShown(failure, list, failed);
    // The text is bound separately from the visibility, so it has to handle a missing failure
    // itself instead of relying on the label being hidden.
    bindText(failure, list, [state] { return state().failure ? failureText(*state().failure) : QString(); });
    center->addWidget(failure);
    QPushButton* retry = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("common.retry"), QStringLiteral("重试")),
        QStringLiteral("model_provider_retry"));
    connect(retry, &QPushButton::clicked, this, [this] { launchGuarded(providers_.refresh()); });
    bindShown(retry, list, failed);
    center->addWidget(retry, 0, Qt::AlignHCenter);

    const auto none = [state] { return !state().isLoading && !state().failure; };
    QLabel* emptyGlyph = glyphLabel(QStringLiteral("smart_toy"), 48, onSurfaceVariant());
    bindShown(emptyGlyph, list, none);
    center->addWidget(emptyGlyph, 0, Qt::AlignHCenter);
    QLabel* empty = themedLabel(tolvane::tr(QStringLiteral("settings.ai.empty"), QStringLiteral("还没有配置 Provider")),
        styleLook(&TextTheme::titleMedium, onSurface()), QStringLiteral("model_provider_empty"));
    bindShown(empty, list, none);
    addAlignedText(center, empty, Qt::AlignHCenter);
    QLabel* hint = themedLabel(tolvane::tr(QStringLiteral("settings.ai.empty_hint"), QStringLiteral("点击右下角按钮添加 AI 模型提供商")),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    bindShown(hint, list, none);
    addAlignedText(center, hint, Qt::AlignHCenter);
    return box;
}

// Computes the sections afresh from the notifiers' current state. A capability without a group
// gets no section: with the order A, B, C and groups for C and A, the result is A, C.
QList<ModelProviderSettingsPage::Category> ModelProviderSettingsPage::categories() const
{
    QList<Category> shown;
    const ProviderListState& state = providers_.state();
    if (state.providers.isEmpty())
        return shown;
    const auto groups = state.grouped();
    for (const ProviderCapability category : providerCategoryOrder()) {
        for (const auto& [capability, members] : groups) {
            if (capability != category)
                continue;
            // Each capability has its own default, so a provider listed under two of them can be
            // the default in one and not in the other.
            const QString defaultId = defaults_.state().value(category);
            Category section{category, {}};
            // An empty default id marks no card, and an unset operating_ equals no provider id.
            for (const ProviderDetail& provider : members)
                section.cards.append({provider, category, !defaultId.isEmpty() && defaultId == provider.providerId,
                    operating_ == provider.providerId});
            shown.append(section);
        }
    }
    return shown;
}

// Builds an empty column and the function that fills it, then runs that function on each change.
QWidget* ModelProviderSettingsPage::buildCategories()
{
    auto* box = new QWidget;
    sectionColumn_ = new QVBoxLayout(box);
    sectionColumn_->setContentsMargins(0, 0, 0, 0);
    sectionColumn_->setSpacing(12);
    // Sections are kept by capability name, so a change in the list updates the existing widgets
    // instead of replacing the column.
    sections_ = std::make_unique<KeyedWidgets<Category, CategorySection>>(KeyedWidgets<Category, CategorySection>::Parts{
        .keyOf = [](const Category& section) { return providerCapabilityName(section.category); },
        .make = [this](const Category& section) {
            // The constructor makes only the head, so a new section needs its cards set here;
            // .update does the same for a kept one.
            auto* made = new CategorySection(this, section.category);
            made->setCards(section.cards);
            return made;
        },
        .update = [](CategorySection* kept, const Category& section) { kept->setCards(section.cards); }});
    const auto show = [this] {
        const QList<CategorySection*>& kept = sections_->sync(categories());
        for (int i = 0; i < kept.size(); ++i) {
            // There is no head in this column, so section i belongs at index i.
            if (sectionColumn_->indexOf(kept[i]) != i) {
                sectionColumn_->removeWidget(kept[i]);
                sectionColumn_->insertWidget(i, kept[i]);
            }
        }
    };
    // Default and busy marks are part of the card models, so all three signals need the full
    // recomputation. With box as context, the connections end with it even if the notifiers live
    // on.
    connect(&providers_, &NotifierBase::changed, box, show);
    connect(&defaults_, &NotifierBase::changed, box, show);
    connect(this, &ModelProviderSettingsPage::operatingProviderChanged, box, show);
    // The notifiers may already hold data, which would otherwise stay unseen until the next
    // change.
    show();
    return box;
}

// Maps a card's action string to its coroutine and returns without waiting for the result; an
// unknown string does nothing. Only "default" needs the category, since the others act on the
// provider as a whole.
void ModelProviderSettingsPage::handleMenuAction(const QString& action, const ProviderDetail& provider,
    ProviderCapability category)
{
    if (action == QLatin1String("test"))
        launchGuarded(testProvider(provider));
    else if (action == QLatin1String("default"))
        launchGuarded(setDefault(provider, category));
    else if (action == QLatin1String("toggle"))
        launchGuarded(toggleProvider(provider));
    else if (action == QLatin1String("delete"))
        launchGuarded(confirmDelete(provider));
}

// The provider is taken by value, here and in the other actions, because the caller's reference
// points into a card's model that may be replaced or destroyed during the wait.
QCoro::Task<void> ModelProviderSettingsPage::testProvider(ProviderDetail provider)
{
    QPointer<ModelProviderSettingsPage> self(this);
    ProviderSettingsNotifier* providers = &providers_;
    setOperatingProvider(provider.providerId);
    // The message is only stored in the handlers, so a single check after them covers both success
    // and failure before the page is used.
    std::optional<QString> error;
    try {
        co_await providers->testProvider(provider.providerId);
    } catch (const ProviderSettingsException& failed) {
        error = failureText(failed.failure());
    } catch (...) {
        // Needs nothing from the page, so an unexpected error is reported even when the page has
        // gone.
        reportProviderSettingsFailure(ProviderSettingsFailure::validateProvider, std::current_exception());
        error = failureText(ProviderSettingsFailure::validateProvider);
    }
    // Nothing of this may be touched before this check, not even to clear the mark.
    if (!self)
        co_return;
    if (error)
        ScaffoldMessengerX::showError(this, *error);
    setOperatingProvider(std::nullopt);
}

QCoro::Task<void> ModelProviderSettingsPage::setDefault(ProviderDetail provider, ProviderCapability category)
{
    // Refused before any request is made, so the stored default stays as it was.
    if (!provider.isUsable()) {
        ScaffoldMessengerX::showError(this, tolvane::tr(QStringLiteral("settings.provider.validation.must_pass_first")));
        co_return;
    }
    QPointer<ModelProviderSettingsPage> self(this);
    // This call hands back its failure as a value, so there is no try block as in the test and
    // toggle actions.
    const std::optional<ProviderSettingsFailure> failure = co_await defaults_.setDefault(category, provider.providerId);
    if (!self)
        co_return;
    if (failure)
        ScaffoldMessengerX::showError(this, failureText(*failure));
    else
        ScaffoldMessengerX::showSuccess(this,
            tolvane::tr(QStringLiteral("settings.ai.set_default_success"), QStringLiteral("已将 {name} 设为 {capability} 默认"),
                {{QStringLiteral("name"), provider.name}, {QStringLiteral("capability"), providerCapabilityTitle(category)}}));
}

QCoro::Task<void> ModelProviderSettingsPage::toggleProvider(ProviderDetail provider)
{
    // Only switching on needs a passed validation; an active provider can be switched off whatever
    // its report says.
    if (!provider.isActive && provider.validationReport.status != ProviderValidationStatus::passed) {
        ScaffoldMessengerX::showError(this, tolvane::tr(QStringLiteral("settings.provider.validation.must_pass_first")));
        co_return;
    }
    QPointer<ModelProviderSettingsPage> self(this);
    // The notifier is used again after the wait, so it gets its own guard besides the page's.
    const QPointer<ProviderSettingsNotifier> providers = &providers_;
    setOperatingProvider(provider.providerId);
    ProviderUpdate update;
    update.providerId = provider.providerId;
    update.isActive = !provider.isActive;
    try {
        const ProviderMutationResult result = co_await providers->updateProvider(update);
        // The update can return normally and still report a failed validation. The report is then
        // handed to the notifier, so the list holds the new result.
        if (!result.validationPassed && self && providers) {
            providers->applyValidationReport(provider.providerId, result.validationReport);
            ScaffoldMessengerX::showError(this, tolvane::tr(QStringLiteral("settings.provider.validation.must_pass_first")));
        }
    } catch (const ProviderSettingsException& failed) {
        if (self)
            ScaffoldMessengerX::showError(this, failureText(failed.failure()));
    } catch (...) {
        reportProviderSettingsFailure(ProviderSettingsFailure::updateProvider, std::current_exception());
        if (self)
            ScaffoldMessengerX::showError(this, failureText(ProviderSettingsFailure::updateProvider));
    }
    // Neither handler returns early, so success, refusal and failure all arrive here and the mark
    // is cleared on each path.
    if (self)
        setOperatingProvider(std::nullopt);
}

// Asks first, and marks the provider as operating only once the user has agreed, so cancelling
// changes nothing.
QCoro::Task<void> ModelProviderSettingsPage::confirmDelete(ProviderDetail provider)
{
    QPointer<ModelProviderSettingsPage> self(this);
    // Built before the await: GCC 12 cannot keep string literals inside a co_await's arguments.
    const QString title = tolvane::tr(QStringLiteral("settings.ai.delete_provider"), QStringLiteral("删除 Provider"));
    const QString message = tolvane::tr(QStringLiteral("settings.ai.delete_confirm"),
        QStringLiteral("确定要删除 \"{name}\" 吗？此操作不可撤销。"), {{QStringLiteral("name"), provider.name}});
    DangerOptions options;
    options.confirmKey = QStringLiteral("provider_delete_confirm");
    QCoro::Task<std::optional<bool>> asking = AppDialog::confirmDanger(this, title, message, options);
    const std::optional<bool> answer = co_await std::move(asking);
    // Comparing with true treats a dialog closed without an answer the same as a "no".
    if (!self || answer != true)
        co_return;
    ProviderSettingsNotifier* providers = &providers_;
    setOperatingProvider(provider.providerId);
    const std::optional<ProviderSettingsFailure> failure = co_await providers->removeProvider(provider.providerId);
    if (!self)
        co_return;
    // A failure does not return, because the mark must be cleared in both cases.
    if (failure)
        ScaffoldMessengerX::showError(this, failureText(*failure));
    setOperatingProvider(std::nullopt);
}

void ModelProviderSettingsPage::showEditProviderDialog(const ProviderDetail& provider)
{
    // While this provider is being tested, toggled or deleted, its dialog does not open; other
    // providers can still be edited.
    if (operating_ == provider.providerId)
        return;
    // Called once the user saves, a while after the dialog opened: the holder may be gone by then.
    openEditProviderDialog(this, scope_, provider, [providers = QPointer<ProviderSettingsNotifier>(&providers_)](ProviderUpdate update) {
        // The dialog expects a task or an exception, so a vanished notifier is reported as an
        // ordinary update failure.
        if (!providers)
            throw ProviderSettingsException(ProviderSettingsFailure::updateProvider);
        // The task itself is returned, so whoever awaits it receives the result or the exception
        // of the update.
        return providers->updateProvider(std::move(update));
    });
}

} // namespace tolvane
