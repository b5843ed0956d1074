#pragma once

// A stack of pages that lays out and measures the page in front alone. A stacked widget asks every
// page it holds for its sizes on each layout pass, so the window measured the text of every page
// ever visited, nobody seeing them: a theme switch or a resize spent a tenth of its time there.
// The pages behind are children kept hidden, out of the stack's layout.
//
//   auto* pages = new FrontPageStack(parent);
//   pages->addWidget(page);          // hidden until put in front (the first one is)
//   pages->setCurrentWidget(page);   // laid out, shown; the page before it hidden
//   pages->removeWidget(page);       // out of sight at once, deleted once the loop is back

#include <QList>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace tolvane {

class FrontPageStack : public QWidget {
public:
    explicit FrontPageStack(QWidget* parent = nullptr);

    // Takes the page as a child, hidden unless the stack has no page in front yet.
    void addWidget(QWidget* page);
    // Whether the page is held; safe for a page deleted meanwhile (then false).
    bool contains(const QWidget* page) const;
    void setCurrentWidget(QWidget* page);
    QWidget* currentWidget() const { return current_; }
    // Takes a page out: hidden, neither in front nor held any more, and deleted once the event
    // loop is back, so that a page may be dropped by a click on one of its own widgets.
    void removeWidget(QWidget* page);

private:
    QVBoxLayout* layout_;
    QPointer<QWidget> current_;
    // Pages taken out and not yet deleted: still children, no longer the stack's.
    QList<QPointer<QWidget>> leaving_;
};

}  // namespace tolvane
