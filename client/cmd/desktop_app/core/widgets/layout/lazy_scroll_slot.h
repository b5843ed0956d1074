#pragma once

// A deferred widget in a scrolling list that builds its content only when its place comes within
// `kMargin` of the visible part of the scroll area, and keeps it from then on. Until then it holds
// `placeholderHeight`, so the scroll range is about right before the rows exist. Outside a scroll
// area it builds when first shown.
//
//   column->addWidget(new LazyScrollSlot([entry] { return new EntryCard(entry); }, 140));

#include "core/widgets/layout/deferred_widget.h"

#include <QPointer>

class QAbstractScrollArea;

namespace tolvane {

class LazyScrollSlot : public DeferredWidget {
    Q_OBJECT
public:
    static constexpr int kMargin = 160;

    LazyScrollSlot(Builder build, int placeholderHeight, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void built();

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchScrollArea();
    void scheduleCheck();
    void buildIfNear();

    int placeholderHeight_;
    QPointer<QAbstractScrollArea> area_;
    bool checkPending_ = false;
};

} // namespace tolvane
