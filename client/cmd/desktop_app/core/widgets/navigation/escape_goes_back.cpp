#include "core/widgets/navigation/escape_goes_back.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace tolvane {

namespace {

class EscapeGoesBack : public QObject {
public:
    EscapeGoesBack(QWidget* page, std::function<void()> back) : QObject(page), back_(std::move(back))
    {
        page->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier || key->isAutoRepeat())
            return false;
        // The back action may take the page down; it runs after this event is done with it.
        QPointer<QObject> page(watched);
        QMetaObject::invokeMethod(
            this, [this, page] {
                if (page && back_)
                    back_();
            },
            Qt::QueuedConnection);
        return true;
    }

private:
    std::function<void()> back_;
};

}  // namespace

void goBackOnEscape(QWidget* page, std::function<void()> back)
{
    new EscapeGoesBack(page, std::move(back));
}

}  // namespace tolvane
