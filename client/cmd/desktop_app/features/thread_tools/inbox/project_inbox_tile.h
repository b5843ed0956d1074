#pragma once

// One inbox item as a list row: an icon by kind, the attention title, the item's text, and the
// mark-read (a spinner while this item is being marked) and open buttons where they apply.

#include "brivanta/facade/llm/inbox.pb.h"

#include <QWidget>

#include <functional>

namespace tolvane {

class ProjectInboxTile : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSpacing = 4;
    static constexpr int kTextLines = 2;
    static constexpr double kIconSize = 24;
    static constexpr double kSpinnerSize = 18;

    using ItemAction = std::function<void(const brivanta::facade::llm::ProjectInboxItem&)>;

    ProjectInboxTile(brivanta::facade::llm::ProjectInboxItem item, bool isMarking, ItemAction onMarkRead,
        ItemAction onOpen, QWidget* parent = nullptr);

    // The word of the title key "llm.project_inbox.attention.<word>".
    static QString attentionKey(brivanta::facade::llm::ProjectInboxAttentionKind kind);

private:
    brivanta::facade::llm::ProjectInboxItem item_;
};

} // namespace tolvane
