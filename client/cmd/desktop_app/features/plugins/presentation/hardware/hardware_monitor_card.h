#pragma once

// The hardware use of one plug-in worker: a header with the process's CPU and memory, opening
// onto CPU, memory, GPU, disk and process figures with coloured usage bars. Figures come from
// the worker's metrics stream every 3000 ms; the last ones stay on screen when the stream ends
// or the worker goes away, until a new client delivers.
//
//   auto* card = new HardwareMonitorCard(container.read(rerankHardwareMonitoringClientProvider));
//   ...  card->setClient(newClient);   // another object: the old stream is cancelled

#include "features/plugins/data/hardware/hardware_monitoring_service_client.h"

#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace tolvane {

class HardwareMonitorCard : public QWidget {
    Q_OBJECT

public:
    static constexpr int kIntervalMs = 3000;

    explicit HardwareMonitorCard(std::shared_ptr<const HardwareMonitoringServiceClient> client, QWidget* parent = nullptr);
    ~HardwareMonitorCard() override;

    void setClient(std::shared_ptr<const HardwareMonitoringServiceClient> client);
    void setExpanded(bool expanded);
    bool isExpanded() const { return expanded_; }
    bool isWatching() const { return subscription_ != nullptr; }
    const std::optional<brivanta::client::plugins::common::HardwareMetrics>& metrics() const { return metrics_; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The figures' labels are composed into rich text, which a new table cannot look up again.
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startWatching();
    void rebuild();
    QWidget* expandedBody() const;

    std::shared_ptr<const HardwareMonitoringServiceClient> client_;
    std::optional<brivanta::client::plugins::common::HardwareMetrics> metrics_;
    HardwareMonitoringServiceClient::MetricsStream subscription_;
    bool expanded_ = false;
    bool shown_ = false;
    QWidget* header_ = nullptr;
    QWidget* miniMetrics_ = nullptr;
    QLabel* expandIcon_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QWidget* body_ = nullptr;
};

} // namespace tolvane
