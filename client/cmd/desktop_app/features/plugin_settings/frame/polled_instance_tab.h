#pragma once

// The Instance tab of a worker that is polled on a timer the user picks (2, 5 or 10 s, 5 at
// start): an overview of counts, the worker's models and its hardware card. A refresh without a
// client sets "Plugin disconnected"; a failed one keeps the lists and sets its public message,
// which shows only while no model is listed. The timer and the calls end with the tab.
//
// A kind with its own cards (the embedding workers) shows those instead of the overview and the
// models, a connection badge in the header, and the failure view only until a first answer.

#include "features/plugin_settings/state/frame/plugin_client_providers.h"

#include "core/async/timer.h"
#include "core/state/subscription.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QVBoxLayout;

namespace tolvane {

class HardwareMonitorCard;
class TintedBox;
class ProviderContainer;

struct InstanceModelRow {
    QString title;
    QString subtitle;
};

using InstanceRows = std::vector<std::pair<QString, QString>>;  // label, value

struct InstanceGroup {
    QString name;
    InstanceRows rows;
};

struct InstanceCard {
    QString key;
    QString glyph;
    QString title;
    InstanceRows rows;
    std::vector<InstanceGroup> groups;  // a bold name over its rows, one after the other
};

struct InstanceSnapshot {
    InstanceRows overview;
    std::vector<InstanceModelRow> models;
    std::vector<InstanceCard> cards;  // read only by kinds with their own cards
};

struct InstanceOutcome {
    std::optional<InstanceSnapshot> snapshot;  // none when the worker is not running
    std::optional<grpc::Status> failure;
};

struct PolledInstanceKind {
    QString logName;
    QString modelGlyph;
    // Both calls, one after the other; `owner` cancels them when it goes.
    std::function<QCoro::Task<InstanceOutcome>(ProviderContainer&, QObject* owner)> refresh;
    // What the overview shows before the first answer.
    std::function<InstanceSnapshot()> empty;
    const Provider<HardwareClient>* hardware;
    QList<int> intervals{2, 5, 10};
    bool ownCards = false;
    // Lets the header's groups wrap onto further lines on a narrow tab.
    bool wrappingHeader = false;
};

class PolledInstanceTab : public QWidget {
    Q_OBJECT
public:
    PolledInstanceTab(ProviderContainer& scope, PolledInstanceKind kind, QWidget* parent = nullptr);

    int intervalSeconds() const { return interval_; }
    void setIntervalSeconds(int seconds);
    void refresh();
    const std::optional<QString>& error() const { return error_; }
    const InstanceSnapshot& snapshot() const { return snapshot_; }
    int refreshes() const { return refreshes_; }
    // An answer stored and no failure since.
    bool connected() const { return answered_ && !error_; }

private:
    void startAutoRefresh();
    void show(const InstanceOutcome& outcome);
    void rebuild();
    void showFailureView();
    void showOwnCards();
    void showHardwareCard();
    void syncBadge();

    ProviderContainer& scope_;
    PolledInstanceKind kind_;
    int interval_ = 5;
    Timer timer_;
    InstanceSnapshot snapshot_;
    std::optional<QString> error_;
    int refreshes_ = 0;
    bool answered_ = false;
    QComboBox* intervals_;
    TintedBox* badge_ = nullptr;
    QVBoxLayout* body_;
    HardwareMonitorCard* hardware_ = nullptr;
    Subscription hardwareWatch_;
};

} // namespace tolvane
