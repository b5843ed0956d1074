#pragma once

// The saved hooks and the first page of hook audits as cards, read-only. Each list is built once:
// a card per hook (by its id) or per run (by its invocation id) is kept and set in place as a load
// brings the lists again, and a switch of language words them anew.

#include "core/widgets/layout/keyed_widgets.h"

#include "brivanta/facade/llm/hooks.pb.h"

#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace tolvane {

class HookAuditCard;
class HookConfigCard;

// One card per hook in the order received, or the "尚未配置" text.
class HookConfigList : public QWidget {
    Q_OBJECT
public:
    explicit HookConfigList(QWidget* parent = nullptr);
    ~HookConfigList() override;

    void setConfigs(const std::vector<brivanta::facade::llm::LifecycleHookConfig>& configs);

private:
    QLabel* empty_;
    QWidget* cards_;
    QVBoxLayout* column_;
    std::unique_ptr<KeyedWidgets<brivanta::facade::llm::LifecycleHookConfig, HookConfigCard>> kept_;
};

// One card per record, then the "还有更早的审计记录" line when more exist; with no records only the
// empty text, whatever `hasMore` says.
class HookAuditList : public QWidget {
    Q_OBJECT
public:
    explicit HookAuditList(QWidget* parent = nullptr);
    ~HookAuditList() override;

    void setAudits(const std::vector<brivanta::facade::llm::LifecycleHookAuditRecord>& audits, bool hasMore);

private:
    QLabel* empty_;
    QWidget* cards_;
    QVBoxLayout* column_;
    QLabel* more_;
    std::unique_ptr<KeyedWidgets<brivanta::facade::llm::LifecycleHookAuditRecord, HookAuditCard>> kept_;
};

} // namespace tolvane
