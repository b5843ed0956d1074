#pragma once

// Where the user chooses the data root on first run: a path typed or picked, validated by the
// node agent, then initialised. After a successful initialisation the page makes the whole UI
// read the storage status again and awaits `onInitialized` (the onboarding moves on).
//
//   auto* page = new StorageSetupPage(scope, [this]() -> QCoro::Task<void> { co_await next(); });

#include "core/log/tagged_logger.h"
#include "core/state/subscription.h"
#include "features/storage_setup/presentation/widgets/storage_setup_message_panel.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <QList>

#include <functional>

class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace tolvane {

class BusyFocusHold;
class ButtonBusyIcon;
class ProviderContainer;
class StartupProgressPanel;
class StorageSetupNotifier;
class ThemedTextField;

class StorageSetupPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxContentWidth = 760;
    using OnInitialized = std::function<QCoro::Task<void>()>;

    StorageSetupPage(ProviderContainer& scope, OnInitialized onInitialized, QWidget* parent = nullptr);

    QLineEdit* pathInput() const { return path_; }
    QPushButton* actionButton() const;
    // Where the focus goes as the page opens: the path field, else the action button.
    QWidget* entryControl() const;
    bool isBusy() const;
    bool canInitialize() const;
    bool directoryPickerFailed() const { return directoryPickerFailed_; }
    // The initialise button shows a progress arc instead of its icon.
    bool showsBusyIcon() const;

private:
    QString currentPath() const;
    bool isInitialized() const;
    void render();

    void handlePathChanged();
    void validateCurrentPath();
    void pickDirectory();
    void initializeCurrentPath();
    void checkRuntimeReady();

    static QCoro::Task<void> runPick(QPointer<StorageSetupPage> self);
    static QCoro::Task<void> runInitialize(QPointer<StorageSetupPage> self, QString path);
    static QCoro::Task<void> runRecheck(QPointer<StorageSetupPage> self);

    ProviderContainer& scope_;
    StorageSetupNotifier& notifier_;
    OnInitialized onInitialized_;
    TaggedLogger logger_{QStringLiteral("StorageSetup")};
    bool pickingDirectory_ = false;
    bool directoryPickerFailed_ = false;

    ThemedTextField* pathField_;
    QLineEdit* path_;
    QToolButton* pick_;
    QToolButton* validate_;
    struct MessageSpec {
        QString glyph;
        QString text;
        StorageSetupMessagePanel::Tone tone;
        bool operator==(const MessageSpec&) const = default;
    };
    QVBoxLayout* messages_;
    QList<MessageSpec> shownMessages_;
    QWidget* progressHolder_;
    StartupProgressPanel* progress_ = nullptr;
    QPushButton* initialize_;
    ButtonBusyIcon* initializeIcon_;
    QPushButton* recheck_;
    // While a check or an initialisation runs, the focus of the controls it disables stays here.
    BusyFocusHold* hold_;
    Subscription setupState_;
    Subscription status_;
};

}  // namespace tolvane
