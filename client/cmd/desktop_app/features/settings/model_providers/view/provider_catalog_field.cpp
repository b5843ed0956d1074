/*
 * Shows one provider's model catalogue around an editable model input: suggestions, a status line,
 * the last success time, refresh and cancel buttons, and details of the typed model. setInputs()
 * and the two container listeners all end in refresh(), which reads the state anew and rewrites
 * those parts, then calls showDetails(). Typing goes to showDetails() alone, since the suggestions
 * do not depend on the typed text. While configMatches_ is false, the catalogue is not listened to
 * and catalogState() answers without the controller.
 */
#include "features/settings/model_providers/view/provider_catalog_field.h"

#include "features/settings/model_providers/view/model_capability_details.h"
#include "features/settings/model_providers/view/provider_catalog_texts.h"
#include "features/settings/model_providers/view/provider_model_field.h"

#include "features/model_providers/state/catalog/model_catalog_authority.h"
#include "features/model_providers/state/catalog/model_catalog_providers.h"
#include "features/model_providers/data/catalog/provider_model_id.h"

#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/state/provider_container.h"
#include "core/theme/theme_data.h"
#include "core/widgets/text/accessible_marks.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// Gives refresh() a short text that stands for the authority: "none" without one, otherwise a
// hexadecimal hash over its four fields, so a change in one of them gives a different text but for
// a rare collision.
QString authorityHash(const std::optional<ModelCatalogAuthority>& authority)
{
    if (!authority)
        return QStringLiteral("none");
    const size_t hash = qHashMulti(0, authority->generation, authority->profileId, authority->spaceId, authority->spaceRevision);
    return QString::number(quint64(hash), 16);
}

} // namespace

// The constructor makes no refresh() call of its own, so the owner has to call setInputs() once to
// fill the status line and set the buttons.
ProviderCatalogField::ProviderCatalogField(ProviderContainer& scope, QString providerId, QWidget* parent)
    : QWidget(parent), scope_(scope), providerId_(std::move(providerId)),
      model_(new ProviderModelField(MCPDebugKeys::providerField(QStringLiteral("edit_model"))))
{
    auto* column = columnLayout(this, {0, 0, 0, 0}, 4);
    column->addWidget(model_);
    // An empty optional accepts the text; a message refuses it.
    model_->setValidator([](const QString& text) {
        return isValidProviderModelId(text) ? std::nullopt : std::optional(t("settings.provider.model.invalid"));
    });
    status_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
        MCPDebugKeys::providerField(QStringLiteral("catalog_status")));
    markAsLiveStatus(status_);
    column->addWidget(status_);
    lastSuccess_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    column->addWidget(lastSuccess_);
    auto* buttons = new QHBoxLayout;
    refresh_ = appButton(ButtonVariant::text, t("settings.provider.catalog.refresh"),
        MCPDebugKeys::providerField(QStringLiteral("catalog_refresh")));
    setButtonIcon(refresh_, AppIcon::refresh);
    cancel_ = appButton(ButtonVariant::text, t("settings.provider.discovery.cancel"),
        MCPDebugKeys::providerField(QStringLiteral("catalog_cancel")));
    buttons->addWidget(refresh_);
    buttons->addWidget(cancel_);
    buttons->addStretch(1);
    column->addLayout(buttons);
    details_ = new ModelCapabilityDetails(std::nullopt);
    column->addWidget(details_);

    // The controller is looked up at each click and not captured, because watch(false) disposes
    // the catalogue and a kept reference could outlive it.
    connect(refresh_, &QPushButton::clicked, this, [this] { launchGuarded(controller().load(true)); });
    connect(cancel_, &QPushButton::clicked, this, [this] { launchGuarded(controller().cancel()); });
    // Connected only after details_ exists, as showDetails() writes to it.
    connect(model_->lineEdit(), &QLineEdit::textChanged, this, &ProviderCatalogField::showDetails);
    authorityWatch_ = scope_.listen(modelCatalogAuthorityProvider, this, [this] { refresh(); });
}

void ProviderCatalogField::setInputs(bool configMatches, QList<ProviderCapability> selected)
{
    // Both inputs are stored before watch(), so a refresh() run by its listener already sees the
    // new values. The refresh() at the end is still needed: watch() returns early when only the
    // selection has changed.
    configMatches_ = configMatches;
    selected_ = std::move(selected);
    watch(configMatches_);
    refresh();
}

void ProviderCatalogField::watch(bool on)
{
    // The owner may call setInputs() after each edit; without this test an unchanged value would
    // listen again or invalidate the catalogue again.
    if (on == watching_)
        return;
    watching_ = on;
    if (on) {
        catalogWatch_ = scope_.listen(modelCatalogProvider(providerId_), this, [this] { refresh(); });
        // The result is not used; the call is made for the read itself.
        controller();
    } else {
        // The subscription is let go before the invalidation, so that this field no longer listens
        // when the catalogue is disposed.
        catalogWatch_ = {};
        // Nothing else watches this provider's catalogue: disposing it cancels its call. A field
        // that goes leaves this to the container (the catalogue lives while watched).
        scope_.invalidate(modelCatalogProvider(providerId_));
    }
}

ModelCatalogController& ProviderCatalogField::controller() const
{
    return scope_.read(modelCatalogProvider(providerId_));
}

// Returns a copy. Without a match it is a fixed "unavailable" state with no snapshot, and the
// controller is not read, so asking for the state does not reach for a catalogue that watch(false)
// has disposed.
ModelCatalogState ProviderCatalogField::catalogState() const
{
    if (!configMatches_)
        return {ModelCatalogPhase::unavailable, std::nullopt, ProviderModelCatalogIssueCode::none};
    return controller().state();
}

QString ProviderCatalogField::statusSuffix() const
{
    return providerCatalogStatusSuffix(configMatches_, catalogState());
}

// Two separate flags must agree: the form's own and the one in the snapshot. True also means that
// a snapshot is present, which refresh() and showDetails() rely on before they dereference it. The
// phase plays no part, so a snapshot still held during a reload or after a failure keeps its
// suggestions.
bool ProviderCatalogField::usable() const
{
    const ModelCatalogState state = catalogState();
    return configMatches_ && state.snapshot && state.snapshot->configMatches;
}

void ProviderCatalogField::refresh()
{
    const ModelCatalogState state = catalogState();
    const std::optional<ModelCatalogAuthority> authority = scope_.read(modelCatalogAuthorityProvider);
    const bool busy = state.phase == ModelCatalogPhase::loading || state.phase == ModelCatalogPhase::refreshing;
    // For provider "p1" with no authority and a match this is "edit_p1_none_true". It changes with
    // the authority and the match, while the second argument, "edit_p1", depends on the provider
    // alone.
    const QString identity = QStringLiteral("edit_") + providerId_ + QLatin1Char('_') + authorityHash(authority)
        + QLatin1Char('_') + (configMatches_ ? QStringLiteral("true") : QStringLiteral("false"));
    model_->setInputs(identity, QStringLiteral("edit_") + providerId_,
        usable() ? providerCatalogOptions(state.snapshot->models, selected_) : QList<ProviderModelOption>{});
    status_->setText(tolvane::tr(QStringLiteral("settings.provider.discovery.") + statusSuffix()));
    const bool showTime = usable() && state.snapshot->lastSuccessAt;
    if (showTime) {
        const QString when = state.snapshot->lastSuccessAt->toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        lastSuccess_->setText(tolvane::tr(QStringLiteral("settings.provider.catalog.last_success"), std::nullopt,
            {{QStringLiteral("time"), when}}));
    }
    // When there is no time to show, the label is only hidden and keeps its former text.
    lastSuccess_->setVisible(showTime);
    // Refresh needs a matching configuration, an authority and no call under way; cancel is seen
    // only during a call, so the two are not usable together.
    refresh_->setEnabled(!busy && configMatches_ && authority.has_value());
    cancel_->setVisible(busy);
    showDetails();
}

void ProviderCatalogField::showDetails()
{
    std::optional<ProviderModelCatalogEntry> shown;
    if (usable()) {
        const QString typed = model_->text().trimmed();
        const ModelCatalogState state = catalogState();
        // The comparison is exact and case-sensitive once outer white space is trimmed. The loop
        // runs to the end, so the last of several entries with one id wins; with no match, the
        // empty optional replaces the details shown before.
        for (const ProviderModelCatalogEntry& entry : state.snapshot->models) {
            if (entry.modelId == typed)
                shown = entry;
        }
    }
    details_->setEntry(shown);
}

} // namespace tolvane
