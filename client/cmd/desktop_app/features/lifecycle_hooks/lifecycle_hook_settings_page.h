#pragma once

// The saved lifecycle hooks and the audit of their runs, in two tabs, with adding a hook in two
// steps: a draft, the node agent's preview of it, and the save of exactly what the preview sealed.
// Every opening reloads; the last lists stay visible until the load ends. Saved hooks are shown
// read-only.
//
//   co_await LifecycleHookSettingsPage::show(window, container);   // ends when it closes

#include "core/state/provider_container.h"
#include "core/widgets/dialogs/responsive_dialog.h"

#include "brivanta/facade/llm/hooks.pb.h"

#include <QCoro/QCoroTask>
#include <QPointer>

class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;

namespace tolvane {

class HookAuditList;
class HookConfigList;
class LifecycleHookNotifier;

class LifecycleHookSettingsPage : public ResponsiveDialog {
    Q_OBJECT
public:
    static constexpr double kHeightFactor = 0.7;

    LifecycleHookSettingsPage(QWidget* parent, ProviderContainer& container);

    static QCoro::Task<void> show(QWidget* parent, ProviderContainer& container);

    // Runs the draft, preview and save flow with the handlers as they are now.
    void createHook();

private:
    struct Parts {
        ResponsiveDialogSettings frame;
        QPushButton* configsTab;
        QPushButton* auditsTab;
        QToolButton* add;
        QToolButton* refresh;
        QProgressBar* progress;
        QWidget* banner;
        QLabel* bannerText;
        QPushButton* retry;
        QStackedWidget* tabs;
        QScrollArea* configs;
        QScrollArea* audits;
        QPushButton* close;
    };
    static Parts buildParts(QWidget* parent);
    LifecycleHookSettingsPage(QWidget* parent, ProviderContainer& container, Parts parts);

    using Self = QPointer<LifecycleHookSettingsPage>;
    static QCoro::Task<void> runCreate(Self self, std::vector<brivanta::facade::llm::LifecycleHookHandlerDescriptor> handlers);
    void reload();
    void showTab(int index);
    void render();
    // Read from the container at each use: the holder may be made anew under the page.
    LifecycleHookNotifier& hooks() const;

    ProviderContainer& container_;
    Parts parts_;
    HookConfigList* configList_ = nullptr;
    HookAuditList* auditList_ = nullptr;
    Subscription watch_;
};

} // namespace tolvane
