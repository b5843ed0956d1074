#pragma once

// The AI model management page: the routing policy editor and the reranker card, then the
// configured providers grouped by capability, then every model the node agent can use. Opening
// the page loads the providers, the defaults and the reranker setting. The page keeps only the id
// of the provider an action is running on; everything else is the provider settings' state.
//
//   auto* page = new ModelProviderSettingsPage(scope);
//   connect(page, &ModelProviderSettingsPage::addProviderRequested, ...);   // push AddProviderPage

#include "features/settings/page_parts/settings_page_parts.h"

#include "features/model_providers/data/provider_detail.h"

#include "core/widgets/layout/keyed_widgets.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class QPushButton;
class QVBoxLayout;

namespace tolvane {

class DefaultModelsNotifier;
class ProviderContainer;
class ProviderSettingsNotifier;
class RerankerSettingsSection;
class RoutingPolicyEditor;

class ModelProviderSettingsPage : public SettingsSubPage {
    Q_OBJECT
public:
    explicit ModelProviderSettingsPage(ProviderContainer& scope, QWidget* parent = nullptr);
    ~ModelProviderSettingsPage() override;

    RoutingPolicyEditor* routingEditor() const { return routing_; }
    RerankerSettingsSection* rerankerSection() const { return reranker_; }
    const std::optional<QString>& operatingProvider() const { return operating_; }

    // The refresh button: routing editor, providers, defaults and reranker.
    void refreshAll();
    // "test", "default", "toggle" or "delete"; anything else does nothing.
    void handleMenuAction(const QString& action, const ProviderDetail& provider, ProviderCapability category);
    QCoro::Task<void> testProvider(ProviderDetail provider);
    QCoro::Task<void> setDefault(ProviderDetail provider, ProviderCapability category);
    QCoro::Task<void> toggleProvider(ProviderDetail provider);
    QCoro::Task<void> confirmDelete(ProviderDetail provider);
    void showEditProviderDialog(const ProviderDetail& provider);

signals:
    void addProviderRequested();
    // The provider an action runs on changed.
    void operatingProviderChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Category;
    class CategorySection;

    void setOperatingProvider(std::optional<QString> providerId);
    QWidget* buildNoProviders();
    QWidget* buildCategories();
    QList<Category> categories() const;

    ProviderContainer& scope_;
    ProviderSettingsNotifier& providers_;
    DefaultModelsNotifier& defaults_;
    RoutingPolicyEditor* routing_;
    RerankerSettingsSection* reranker_;
    QPushButton* add_;
    std::optional<QString> operating_;
    QVBoxLayout* sectionColumn_ = nullptr;
    std::unique_ptr<KeyedWidgets<Category, CategorySection>> sections_;
};

} // namespace tolvane
