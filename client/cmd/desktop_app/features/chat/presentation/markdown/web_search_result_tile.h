#pragma once

// One web search result: its number, its title (the address when it has none), the address, the
// snippet, and an open icon. A tap opens the address when there is one; a narrow window gives
// the texts more lines and drops the icon, in place: the tile keeps its children through a change
// of form.

#include "features/chat/domain/stream_payloads.h"
#include "features/chat/presentation/markdown/web_result_opener.h"

#include "core/widgets/cards/tappable_card.h"

class QBoxLayout;
class QLabel;

namespace tolvane {

class ElidedLabel;
class IconLabel;

class WebSearchResultTile : public TappableCard {
    Q_OBJECT

public:
    WebSearchResultTile(int index, WebSearchResultItem item, WebResultOpener opener, QWidget* parent = nullptr);

    const WebSearchResultItem& item() const { return item_; }
    bool isCompact() const { return compact_; }
    bool isTappable() const { return !item_.url.isEmpty(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void build();
    void takeForm(bool compact);
    void applyTheme();

    int index_;
    WebSearchResultItem item_;
    bool compact_ = false;
    QBoxLayout* row_ = nullptr;
    QLabel* badge_ = nullptr;
    ElidedLabel* title_ = nullptr;
    ElidedLabel* url_ = nullptr;
    ElidedLabel* snippet_ = nullptr;
    IconLabel* open_ = nullptr;
};

}  // namespace tolvane
