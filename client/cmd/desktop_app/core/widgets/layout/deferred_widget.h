#pragma once

// A placeholder that builds its content the first time it is shown, for a view that may stay
// hidden behind another for a long while (the routed shell behind the start-up pages): until then
// it costs one empty widget instead of every page's widgets, style and measured text.
//
//   auto* routed = new DeferredWidget([&] { return new RouterView(router, wrap, shell); });
//   stack->addWidget(routed);   // RouterView is made when `stack` first shows `routed`

#include <QWidget>

#include <functional>

namespace tolvane {

class DeferredWidget : public QWidget {
    Q_OBJECT
public:
    using Builder = std::function<QWidget*()>;

    explicit DeferredWidget(Builder build, QWidget* parent = nullptr);

    // Null until built.
    QWidget* content() const { return content_; }
    // Builds the content now if it does not exist yet.
    QWidget* ensureBuilt();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Builder build_;
    QWidget* content_ = nullptr;
};

}  // namespace tolvane
