#pragma once

// The body of the connection status dialog: fetched when it opens and by its refresh action. A
// failed peer listing reads as LAN discovery unavailable; a failed status call hides the NAT and
// UPnP rows; the status is asked for only while the node agent is connected.

#include "features/network_settings/presentation/network_status_rows.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tolvane {

class ProviderContainer;
class NetworkStatusRowPart;
template <class Item, class Part>
class KeyedWidgets;

class NetworkStatusDialog : public QWidget {
    Q_OBJECT
public:
    NetworkStatusDialog(ProviderContainer& scope, std::function<NodeAgentLinkFacts()> link, QWidget* parent = nullptr);
    ~NetworkStatusDialog() override;

    QCoro::Task<void> fetchStatus();
    bool loading() const { return loading_; }
    // The failure text of the last fetch, when it failed outside the peer and status calls.
    std::optional<QString> failure() const { return failure_; }
    // The rows of the last fetch.
    QList<NetworkStatusRow> shownRows() const { return networkStatusRows(summary_); }

signals:
    void loadingChanged(bool loading);

private:
    void render();

    ProviderContainer& scope_;
    std::function<NodeAgentLinkFacts()> link_;
    QVBoxLayout* column_ = nullptr;
    // Its three states, built once: loading, a failure and its text, the rows kept by their keys.
    QWidget* loadingPart_ = nullptr;
    QWidget* failurePart_ = nullptr;
    QLabel* failureDetail_ = nullptr;
    QWidget* rowsPart_ = nullptr;
    QVBoxLayout* rowsColumn_ = nullptr;
    std::unique_ptr<KeyedWidgets<NetworkStatusRow, NetworkStatusRowPart>> rows_;
    bool loading_ = true;
    std::optional<QString> failure_;
    NetworkStatusSummary summary_;
};

} // namespace tolvane
