#include "core/widgets/tool_page/card_column.h"

#include "core/i18n/joined_text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPainter>

#include <utility>

namespace tolvane {

CardColumn::CardColumn(QWidget* viewport, std::function<void(QPainter&)> paintUnder) : QWidget(viewport), paintUnder_(std::move(paintUnder)) {}

void CardColumn::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintUnder_(painter);
}

namespace {

// An item of the list is named by its card's accessible name, or else by the texts the card
// shows (a file's name, its pages): an item spoken with no name tells the user nothing.
class CardItemAccessible : public QAccessibleWidget {
public:
    explicit CardItemAccessible(QWidget* card) : QAccessibleWidget(card, QAccessible::ListItem) {}

    QString text(QAccessible::Text kind) const override
    {
        const QString own = QAccessibleWidget::text(kind);
        if (kind != QAccessible::Name || !own.isEmpty()) {
            return own;
        }
        QStringList shown;
        for (const QLabel* label : widget()->findChildren<QLabel*>()) {
            if (label->isVisibleTo(widget()) && label->textFormat() != Qt::RichText && !label->text().trimmed().isEmpty()) {
                shown << label->text().simplified();
            }
        }
        return joinedPhrases(shown);
    }
};

// A screen reader reads the column as a list and each card in it as one of its items.
QAccessibleInterface* cardListAccessible(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    if (dynamic_cast<CardColumn*>(widget) != nullptr) {
        return new QAccessibleWidget(widget, QAccessible::List);
    }
    if (widget->parentWidget() != nullptr && dynamic_cast<CardColumn*>(widget->parentWidget()) != nullptr) {
        return new CardItemAccessible(widget);
    }
    return nullptr;
}

}  // namespace

void readCardColumnsAsLists()
{
    static const bool readable = [] {
        QAccessible::installFactory(cardListAccessible);
        return true;
    }();
    Q_UNUSED(readable);
}

}  // namespace tolvane
