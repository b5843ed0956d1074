#pragma once

// The card in the middle of a run's blocking overlay: a spinner in the page's accent, the message,
// the note that there is no live progress, and, with an action, a button to stop waiting. It turns
// compact below 600 wide; the overlay tells it its width on every resize. The message and the
// action may change while it stands (a run moving on to another phase).
//
//   auto* card = new RunWaitCard({.accent = accent, .message = tr(...), .note = tr(...),
//                                 .cancelLabel = tr(...), .onCancel = [run] { run->cancel(); }});
//   overlay = new BlockingScrim(card, [card](int width) { card->layoutFor(width); });

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

class QPushButton;

namespace tolvane {

class CircularProgress;
class ElidedLabel;

// The card's sizes for the width it is given: compact below 600, never wider than 560 nor than
// the width less 40.
struct RunWaitCardMetrics {
    double maxWidth;
    int padding;
    double spinner;

    static RunWaitCardMetrics forWidth(double available);
};

class RunWaitCard : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QColor accent;
        QString message;  // translated, as are the note and the label
        QString note;
        QString cancelLabel;
        std::function<void()> onCancel;  // none: no button
        QString key = QStringLiteral("tool_page_run_wait_card");
        QString cancelKey = QStringLiteral("tool_page_run_wait_cancel");
    };

    explicit RunWaitCard(Params params, QWidget* parent = nullptr);

    void layoutFor(double availableWidth);
    bool isCompact() const { return compact_; }
    void setMessage(const QString& message);
    // The button comes with an action and goes without one.
    void setCancel(std::function<void()> onCancel);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void build();

    Params params_;
    bool compact_ = false;
    CircularProgress* spinner_ = nullptr;
    ElidedLabel* title_ = nullptr;
    QWidget* cancelBox_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace tolvane
