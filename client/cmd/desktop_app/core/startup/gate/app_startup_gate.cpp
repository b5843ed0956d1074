#include "core/startup/gate/app_startup_gate.h"

#include "core/startup/gate/startup_failure_page.h"
#include "core/startup/gate/startup_overrides.h"
#include "core/startup/gate/startup_splash_page.h"

#include <QStackedLayout>

namespace tolvane {

AppStartupGate::AppStartupGate(ProviderContainer& root, StartupGateController::Loader loader,
                               RootViewBuilder buildRootView, qint64 minimumSplashMs,
                               qint64 startupTimeoutMs, QWidget* parent)
    : QWidget(parent), root_(root), buildRootView_(std::move(buildRootView)),
      controller_(std::move(loader), minimumSplashMs, startupTimeoutMs),
      stack_(new QStackedLayout(this))
{
    setObjectName(QStringLiteral("app_startup_gate"));
    connect(&controller_, &StartupGateController::changed, this, &AppStartupGate::sync);
    sync();
    controller_.start();
}

AppStartupGate::~AppStartupGate()
{
    // The root view reads its scope until it goes, so it goes first.
    delete page_;
    page_ = nullptr;
    scope_.reset();
}

void AppStartupGate::sync()
{
    switch (controller_.phase()) {
    case StartupGateController::Phase::loading:
        showPage(new StartupSplashPage);
        break;
    case StartupGateController::Phase::failed:
        showPage(new StartupFailurePage([this] { controller_.retry(); }));
        break;
    case StartupGateController::Phase::ready: {
        scope_ = std::make_unique<ProviderContainer>(root_, startupOverrides(*controller_.snapshot()));
        QWidget* rootView = buildRootView_(*scope_);
        scope_->attachTo(rootView);
        showPage(rootView);
        break;
    }
    }
}

void AppStartupGate::showPage(QWidget* page)
{
    QWidget* previous = page_;
    page_ = page;
    stack_->addWidget(page);
    stack_->setCurrentWidget(page);
    if (previous) {
        // The retry button that started this change may still be on the stack.
        previous->hide();
        previous->deleteLater();
    }
    if (isVisible()) {
        page->setFocus();
    }
}

}  // namespace tolvane
