#include "core/widgets/binding/bound_part.h"

#include "core/state/notifier.h"
#include "core/state/provider_container.h"

#include <QAbstractButton>
#include <QEvent>
#include <QWidget>

namespace tolvane {

namespace {

// Lives as a child of its part, so that it and its watches go with the part.
class Binding final : public QObject {
public:
    Binding(QWidget* part, std::function<void()> apply) : QObject(part), apply_(std::move(apply))
    {
        part->installEventFilter(this);
    }

    void follow(const Follow& follow) { follow.attach(this, [this] { apply_(); }, held_); }
    void apply() { apply_(); }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // Placed in a parent, a part may show what it could not show while it stood alone.
        if (event->type() == QEvent::LanguageChange || event->type() == QEvent::ParentChange) {
            apply_();
        }
        return false;
    }

private:
    std::function<void()> apply_;
    std::vector<Subscription> held_;
};

}  // namespace

Follow::Follow(const NotifierBase& holder)
{
    ways_.push_back([&holder](QObject* binding, std::function<void()> apply, std::vector<Subscription>&) {
        QObject::connect(&holder, &NotifierBase::changed, binding, std::move(apply));
    });
}

Follow::Follow(ProviderContainer& scope, const ProviderBase& provider)
{
    ways_.push_back([&scope, &provider](QObject* binding, std::function<void()> apply, std::vector<Subscription>& held) {
        held.push_back(scope.listen(provider, binding, std::move(apply)));
    });
}

Follow::Follow(std::initializer_list<Follow> each)
{
    for (const Follow& one : each) {
        ways_.insert(ways_.end(), one.ways_.begin(), one.ways_.end());
    }
}

void Follow::attach(QObject* binding, const std::function<void()>& apply, std::vector<Subscription>& held) const
{
    for (const Way& way : ways_) {
        way(binding, apply, held);
    }
}

namespace detail {

void bindPart(QWidget* part, const Follow& follow, std::function<void()> apply)
{
    auto* binding = new Binding(part, std::move(apply));
    binding->apply();
    binding->follow(follow);
}

}  // namespace detail

void bindChecked(QAbstractButton* part, const Follow& follow, std::function<bool()> checked)
{
    detail::bindPart(part, follow, [part, checked = std::move(checked)] {
        const bool now = checked();
        if (part->isChecked() != now) {
            part->setChecked(now);
        }
    });
}

void bindShown(QWidget* part, const Follow& follow, std::function<bool()> shown)
{
    detail::bindPart(part, follow, [part, shown = std::move(shown)] {
        // A part neither shown nor hidden yet waits for its parent: it is shown at once, as a part
        // shown by hand is, or hidden for good. A part standing alone would be a window: it is
        // shown once it is placed.
        const bool now = shown();
        const bool hiddenByHand = part->isHidden() && part->testAttribute(Qt::WA_WState_ExplicitShowHide);
        if (now ? part->isHidden() && part->parentWidget() != nullptr : !hiddenByHand) {
            part->setVisible(now);
        }
    });
}

void bindEnabled(QWidget* part, const Follow& follow, std::function<bool()> enabled)
{
    detail::bindPart(part, follow, [part, enabled = std::move(enabled)] {
        // Its own state, not the one its parent gives it: a part in a disabled panel is not set.
        const bool now = enabled();
        if (part->testAttribute(Qt::WA_ForceDisabled) == now) {
            part->setEnabled(now);
        }
    });
}

}  // namespace tolvane
