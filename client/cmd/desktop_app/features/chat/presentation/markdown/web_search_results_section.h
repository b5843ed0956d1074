#pragma once

// The web results an answer drew on, as a collapsible list under the bubble: collapsed at first,
// its header counting the results and naming the provider and the search time. Whether it is open
// is remembered by a key of the results, so a rebuilt bubble keeps it.
//
//   if (message.hasWebSearchResults())
//       column->addWidget(new WebSearchResultsSection(*message.webSearchResult));

#include "features/chat/domain/stream_payloads.h"
#include "features/chat/presentation/markdown/web_result_opener.h"

#include <QWidget>

namespace tolvane {

class IconLabel;
class TextChip;
class WebSearchResultTile;

class WebSearchResultsSection : public QWidget {
    Q_OBJECT

public:
    explicit WebSearchResultsSection(WebSearchResult result, QWidget* parent = nullptr,
                                     WebResultOpener opener = defaultWebResultOpener());

    static QString expansionKey(const WebSearchResult& result);

    bool isExpanded() const { return expanded_; }
    void setExpanded(bool expanded);
    QList<WebSearchResultTile*> tiles() const;
    QWidget* header() const { return header_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildHeader();
    void buildTiles();

    WebSearchResult result_;
    WebResultOpener opener_;
    bool expanded_ = false;
    QWidget* header_ = nullptr;
    IconLabel* chevron_ = nullptr;
    TextChip* badge_ = nullptr;
    QWidget* body_ = nullptr;
};

}  // namespace tolvane
