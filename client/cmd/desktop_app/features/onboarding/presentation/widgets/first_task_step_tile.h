#pragma once

// One step of the first-task card: numbered circle (a check once done), icon, status pill,
// title, description and the action line. The whole tile is one tap target, also when done.

#include "core/i18n/table_text.h"
#include "core/widgets/cards/tappable_card.h"

class QLabel;

namespace tolvane {

class FirstTaskStepTile : public TappableCard {
    Q_OBJECT
public:
    struct Content {
        int number;
        QString stepKey;
        QString statusKey;
        QString icon;  // Material Icons glyph name
        // Looked up each time they are shown, so a switch of language words them anew.
        TableText title, description, actionLabel;
    };

    FirstTaskStepTile(Content content, std::function<void()> onTap, QWidget* parent = nullptr);

    void setState(bool done, bool current);
    QLabel* statusPill() const { return status_; }
    bool done() const { return done_; }
    bool current() const { return current_; }

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void sync();
    void word();

    Content content_;
    bool done_ = false;
    bool current_ = false;
    QLabel* badge_;
    QLabel* iconLabel_;
    QLabel* status_;
    QLabel* title_;
    QLabel* description_;
    QLabel* action_;
};

}  // namespace tolvane
