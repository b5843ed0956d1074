#pragma once

// The toolbar's files button: shows how many files the current chat has and toggles the project
// files panel. Disabled without files; an open panel of a chat without files is closed after the
// current frame, so it never stays open for an empty chat.
//
//   toolbar->addWidget(new ChatProjectFilesButton(container, /*compact=*/false));
//   button->setCompact(true);                  // in place, on a narrower toolbar

#include "core/state/provider_container.h"

#include <QWidget>

class QToolButton;

namespace tolvane {

class CountPill;

class ChatProjectFilesButton : public QWidget {
    Q_OBJECT
    // Compact, the count badge stays hidden; the toolbar sets it as its width changes.
    Q_PROPERTY(bool compact READ isCompact WRITE setCompact)
public:
    ChatProjectFilesButton(ProviderContainer& container, bool compact, QWidget* parent = nullptr);

    QToolButton* button() const { return button_; }
    bool isCompact() const { return compact_; }
    void setCompact(bool compact);
    int fileCount() const { return count_; }
    // Whether the badge shows its count.
    bool showsBadgeLabel() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();
    void placeBadge();

    ProviderContainer& container_;
    bool compact_;
    int count_ = 0;
    QToolButton* button_;
    CountPill* badge_ = nullptr;
    Subscription listWatch_;
    Subscription visibleWatch_;
};

} // namespace tolvane
