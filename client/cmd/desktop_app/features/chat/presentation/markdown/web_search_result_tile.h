#pragma once

// One web search result: its number, its title (the address when it has none), the address, the
// snippet, and an open icon. A tap opens the address when there is one; a narrow window gives
// the texts more lines and drops the icon.

#include "features/chat/domain/stream_payloads.h"
#include "features/chat/presentation/markdown/web_result_opener.h"

#include "core/widgets/cards/tappable_card.h"

namespace tolvane {

class WebSearchResultTile : public TappableCard {
    Q_OBJECT

public:
    WebSearchResultTile(int index, WebSearchResultItem item, WebResultOpener opener, QWidget* parent = nullptr);

    const WebSearchResultItem& item() const { return item_; }
    bool isCompact() const { return compact_; }
    bool isTappable() const { return !item_.url.isEmpty(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut(bool compact);

    int index_;
    WebSearchResultItem item_;
    bool compact_ = false;
    QWidget* content_ = nullptr;
};

}  // namespace tolvane
