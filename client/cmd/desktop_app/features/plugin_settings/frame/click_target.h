#pragma once

// A widget of kind `Base` that runs an action on every left-button release, with the pointing
// hand over it: the tabs' pick areas and fold headers.
//
//   auto* header = new ClickTarget<QWidget>([this] { setExpanded(!isExpanded()); });
//   auto* area = new ClickTarget<TintedBox>(pick, fill, 8, nullptr, border);

#include <QMouseEvent>
#include <QWidget>

#include <functional>
#include <utility>

namespace tolvane {

template <class Base>
class ClickTarget : public Base {
public:
    template <typename... BaseArgs>
    explicit ClickTarget(std::function<void()> onClick, BaseArgs&&... baseArgs)
        : Base(std::forward<BaseArgs>(baseArgs)...), onClick_(std::move(onClick))
    {
        this->setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton) {
            onClick_();
        }
    }

private:
    std::function<void()> onClick_;
};

} // namespace tolvane
