#pragma once

// The web search card of the MCP settings page: the switch, the engine, its API key (never shown
// back; left empty it keeps the stored one), the custom endpoint and method, and the number of
// results. Every change is saved at once, one after another.

#include "features/mcp/presentation/web_search/web_search_save_queue.h"

#include "core/state/subscription.h"

#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace tolvane {

class ProviderContainer;
class WebSearchConfigNotifier;

// A stored count shown within 1 to 20.
int shownWebSearchMaxResults(int stored);
QString webSearchProviderName(WebSearchProviderType provider);

class WebSearchCard : public QWidget {
    Q_OBJECT
public:
    explicit WebSearchCard(ProviderContainer& scope, QWidget* parent = nullptr);

    WebSearchSaveQueue& saves() { return *saves_; }

signals:
    // The stored configuration or what the card shows of it changed: the parts set themselves.
    void shownChanged();

private:
    void build();

    WebSearchConfigNotifier& notifier_;
    std::unique_ptr<WebSearchSaveQueue> saves_;
    QVBoxLayout* body_;
    bool keyShown_ = false;
};

} // namespace tolvane
