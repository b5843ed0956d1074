#include "features/voice/presentation/wake/global_speech_wake_listener.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QVBoxLayout>

namespace tolvane {

namespace {

GlobalSpeechWakeStart* makeStart(GlobalSpeechWakeStartDependencies deps, std::function<void()> finished,
    std::function<void(std::exception_ptr)> publish, QObject* parent)
{
    deps.finished = std::move(finished);
    deps.publishError = std::move(publish);
    return new GlobalSpeechWakeStart(std::move(deps), parent);
}

} // namespace

GlobalSpeechWakeListener::GlobalSpeechWakeListener(QWidget* child, GlobalSpeechWakeListenerDependencies dependencies,
    QWidget* parent)
    : QWidget(parent)
    , start_(makeStart(std::move(dependencies.start), [this] { requestSync(); },
          [this, publish = dependencies.publishError](std::exception_ptr error) {
              sync_->setErrorVisible(true);
              if (publish) {
                  publish(error);
              }
          },
          this))
{
    setObjectName(QStringLiteral("global_speech_wake_listener"));
    GlobalSpeechWakeSyncDependencies syncDeps = std::move(dependencies.sync);
    syncDeps.viewEnabled = [this] { return enabled_; };
    syncDeps.handlingWake = [this] { return start_->handling(); };
    syncDeps.onWakeDetected = [this] { start_->handleDetected(); };
    syncDeps.publishError = [this, publish = std::move(dependencies.publishError)](std::exception_ptr error) {
        sync_->setErrorVisible(true);
        if (publish) {
            publish(error);
        }
    };
    sync_ = new GlobalSpeechWakeSync(std::move(syncDeps), this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child) {
        layout->addWidget(child);
    }

    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        lifecycle_ = appLifecycleFrom(QGuiApplication::applicationState());
        connect(app, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { setLifecycle(appLifecycleFrom(state)); });
    }
    if (auto* app = QCoreApplication::instance()) {
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { setLifecycle(AppLifecycle::detached); });
    }
    sync_->setForeground(inForeground(lifecycle_));
    // The first pass once the event loop has shown the first frame.
    QMetaObject::invokeMethod(this, [this] { requestSync(); }, Qt::QueuedConnection);
}

void GlobalSpeechWakeListener::setWakeEnabled(bool enabled)
{
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    requestSync();
}

void GlobalSpeechWakeListener::requestSync()
{
    sync_->requestSync();
}

void GlobalSpeechWakeListener::setLifecycle(AppLifecycle state)
{
    lifecycle_ = state;
    sync_->setForeground(inForeground(state));
    requestSync();
}

} // namespace tolvane
