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
#include "core/widgets/layout/clear_layout.h"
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

ModelProviderSettingsPage::ModelProviderSettingsPage(ProviderContainer& scope, QWidget* parent)
    : SettingsSubPage(tolvane::tr(QStringLiteral("settings.providers.title"), QStringLiteral("模型服务")),
          QStringLiteral("model_provider_settings_back"), parent),
      scope_(scope), providers_(scope.read(providerSettingsProvider)), defaults_(scope.read(defaultModelsProvider)),
      routing_(new RoutingPolicyEditor(scope)), reranker_(new RerankerSettingsSection(scope)), body_(new QVBoxLayout)
{
    setObjectName(QStringLiteral("model_provider_settings_page"));
    QToolButton* refresh = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
        tolvane::tr(QStringLiteral("common.refresh"), QStringLiteral("刷新")), QStringLiteral("model_provider_refresh"));
    connect(refresh, &QToolButton::clicked, this, &ModelProviderSettingsPage::refreshAll);
    actions()->addWidget(refresh);

    column()->addWidget(routing_);
    column()->addWidget(reranker_);
    body_->setContentsMargins(0, 0, 0, 0);
    body_->setSpacing(12);
    column()->addLayout(body_);
    column()->addWidget(new UnifiedModelsSection(scope));
    column()->addStretch(1);

    add_ = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("settings.ai.add_provider"), QStringLiteral("添加 Provider")),
        QStringLiteral("model_provider_add"), this);
    setButtonIcon(add_, AppIcon::add);
    connect(add_, &QPushButton::clicked, this, &ModelProviderSettingsPage::addProviderRequested);

    connect(&providers_, &NotifierBase::changed, this, &ModelProviderSettingsPage::rebuild);
    connect(&defaults_, &NotifierBase::changed, this, &ModelProviderSettingsPage::rebuild);
    rebuild();
    QPointer<ModelProviderSettingsPage> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        launchGuarded(self->providers_.refresh());
        launchGuarded(self->defaults_.load());
        launchGuarded(self->scope_.read(rerankerSettingsProvider).load());
    });
}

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
    add_->adjustSize();
    add_->move(width() - add_->width() - 24, height() - add_->height() - 24);
    add_->raise();
}

void ModelProviderSettingsPage::setOperatingProvider(std::optional<QString> providerId)
{
    operating_ = std::move(providerId);
    rebuild();
}

void ModelProviderSettingsPage::rebuild()
{
    clearLayout(body_);
    const ProviderListState& state = providers_.state();
    if (state.providers.isEmpty()) {
        auto* box = new QWidget;
        auto* center = new QVBoxLayout(box);
        center->setAlignment(Qt::AlignHCenter);
        if (state.isLoading) {
            center->addWidget(new CircularProgress(28, 3, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignHCenter);
        } else if (state.failure) {
            auto error = [](const ThemeData& theme) { return theme.colorScheme.error; };
            center->addWidget(glyphLabel(QStringLiteral("error_outline"), 40, error), 0, Qt::AlignHCenter);
            QLabel* text = themedLabel(failureText(*state.failure), styleLook(&TextTheme::bodyMedium, error),
                QStringLiteral("model_provider_load_failure"));
            text->setAlignment(Qt::AlignHCenter);
            center->addWidget(text);
            QPushButton* retry = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("common.retry"), QStringLiteral("重试")),
                QStringLiteral("model_provider_retry"));
            connect(retry, &QPushButton::clicked, this, [this] { launchGuarded(providers_.refresh()); });
            center->addWidget(retry, 0, Qt::AlignHCenter);
        } else {
            center->addWidget(glyphLabel(QStringLiteral("smart_toy"), 48, onSurfaceVariant()), 0, Qt::AlignHCenter);
            addAlignedText(center, themedLabel(tolvane::tr(QStringLiteral("settings.ai.empty"), QStringLiteral("还没有配置 Provider")),
                                  styleLook(&TextTheme::titleMedium, onSurface()), QStringLiteral("model_provider_empty")), Qt::AlignHCenter);
            addAlignedText(center, themedLabel(tolvane::tr(QStringLiteral("settings.ai.empty_hint"),
                                              QStringLiteral("点击右下角按钮添加 AI 模型提供商")),
                                  styleLook(&TextTheme::bodySmall, onSurfaceVariant())), Qt::AlignHCenter);
        }
        body_->addWidget(box);
        return;
    }
    const auto groups = state.grouped();
    for (const ProviderCapability category : providerCategoryOrder()) {
        for (const auto& [capability, members] : groups) {
            if (capability == category)
                body_->addWidget(buildCategorySection(category, members));
        }
    }
}

QWidget* ModelProviderSettingsPage::buildCategorySection(ProviderCapability category, const QList<ProviderDetail>& members)
{
    auto* section = new QWidget;
    section->setObjectName(QStringLiteral("provider_category_") + providerCapabilityName(category));
    auto* column = columnLayout(section, {0, 0, 0, 0}, 8);
    auto color = [category](const ThemeData& theme) { return providerCapabilityColor(theme, category); };
    auto* head = new QHBoxLayout;
    head->addWidget(glyphLabel(providerCapabilityGlyph(category), 20, color));
    head->addWidget(themedLabel(providerCapabilityTitle(category), styleLook(&TextTheme::titleMedium, color)));
    auto* count = new TintedBox([color](const ThemeData& theme) {
        QColor fill = color(theme);
        fill.setAlphaF(0.12);
        return TintedBox::Look{fill, {}, 10};
    });
    auto* countRow = rowLayout(count, {8, 1, 8, 1});
    countRow->addWidget(themedLabel(QString::number(members.size()), sizeLook(11, QFont::Medium, color)));
    head->addWidget(count);
    head->addStretch(1);
    column->addLayout(head);
    const QString defaultId = defaults_.state().value(category);
    for (const ProviderDetail& provider : members) {
        auto* card = new ProviderCard({provider, category, !defaultId.isEmpty() && defaultId == provider.providerId,
            operating_ == provider.providerId});
        connect(card, &ProviderCard::actionChosen, this,
            [this, provider, category](const QString& action) { handleMenuAction(action, provider, category); });
        connect(card, &ProviderCard::editRequested, this, [this, provider] { showEditProviderDialog(provider); });
        column->addWidget(card);
    }
    return section;
}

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

QCoro::Task<void> ModelProviderSettingsPage::testProvider(ProviderDetail provider)
{
    QPointer<ModelProviderSettingsPage> self(this);
    ProviderSettingsNotifier* providers = &providers_;
    setOperatingProvider(provider.providerId);
    std::optional<QString> error;
    try {
        co_await providers->testProvider(provider.providerId);
    } catch (const ProviderSettingsException& failed) {
        error = failureText(failed.failure());
    } catch (...) {
        reportProviderSettingsFailure(ProviderSettingsFailure::validateProvider, std::current_exception());
        error = failureText(ProviderSettingsFailure::validateProvider);
    }
    if (!self)
        co_return;
    if (error)
        ScaffoldMessengerX::showError(this, *error);
    setOperatingProvider(std::nullopt);
}

QCoro::Task<void> ModelProviderSettingsPage::setDefault(ProviderDetail provider, ProviderCapability category)
{
    if (!provider.isUsable()) {
        ScaffoldMessengerX::showError(this, tolvane::tr(QStringLiteral("settings.provider.validation.must_pass_first")));
        co_return;
    }
    QPointer<ModelProviderSettingsPage> self(this);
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
    if (!provider.isActive && provider.validationReport.status != ProviderValidationStatus::passed) {
        ScaffoldMessengerX::showError(this, tolvane::tr(QStringLiteral("settings.provider.validation.must_pass_first")));
        co_return;
    }
    QPointer<ModelProviderSettingsPage> self(this);
    const QPointer<ProviderSettingsNotifier> providers = &providers_;
    setOperatingProvider(provider.providerId);
    ProviderUpdate update;
    update.providerId = provider.providerId;
    update.isActive = !provider.isActive;
    try {
        const ProviderMutationResult result = co_await providers->updateProvider(update);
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
    if (self)
        setOperatingProvider(std::nullopt);
}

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
    if (!self || answer != true)
        co_return;
    ProviderSettingsNotifier* providers = &providers_;
    setOperatingProvider(provider.providerId);
    const std::optional<ProviderSettingsFailure> failure = co_await providers->removeProvider(provider.providerId);
    if (!self)
        co_return;
    if (failure)
        ScaffoldMessengerX::showError(this, failureText(*failure));
    setOperatingProvider(std::nullopt);
}

void ModelProviderSettingsPage::showEditProviderDialog(const ProviderDetail& provider)
{
    if (operating_ == provider.providerId)
        return;
    // Called once the user saves, a while after the dialog opened: the holder may be gone by then.
    openEditProviderDialog(this, scope_, provider, [providers = QPointer<ProviderSettingsNotifier>(&providers_)](ProviderUpdate update) {
        if (!providers)
            throw ProviderSettingsException(ProviderSettingsFailure::updateProvider);
        return providers->updateProvider(std::move(update));
    });
}

} // namespace tolvane
