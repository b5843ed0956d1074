#include "core/widgets/text/composed_text.h"

#include <QEvent>
#include <QWidget>

namespace tolvane {

namespace {

// Told from the widget's other children (a rich-text label's document, for one) by its name: it
// has no meta-object of its own to be found by.
const QString kComposedTextName = QStringLiteral("tolvane_composed_text");

// Lives as a child of the widget, so it goes with it.
class ComposedText final : public QObject {
public:
    ComposedText(QWidget* widget, std::function<QString()> compose) : QObject(widget), compose_(std::move(compose))
    {
        setObjectName(kComposedTextName);
        widget->installEventFilter(this);
    }

    void apply(QObject* widget) const { widget->setProperty("text", compose_()); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::LanguageChange) {
            apply(watched);
        }
        return false;
    }

private:
    std::function<QString()> compose_;
};

}  // namespace

void setComposedText(QWidget* widget, std::function<QString()> compose)
{
    // A widget composed again replaces what it followed before.
    for (QObject* earlier : widget->findChildren<QObject*>(kComposedTextName, Qt::FindDirectChildrenOnly)) {
        delete earlier;
    }
    auto* composed = new ComposedText(widget, std::move(compose));
    composed->apply(widget);
}

}  // namespace tolvane
