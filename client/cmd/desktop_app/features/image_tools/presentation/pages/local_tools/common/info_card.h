#pragma once

// A rounded card in the low surface colour: a bold title over rows of a label on the left and a
// value (plain text) on the right. Its rows are set in place: fewer rows than before hide the rest,
// more make only the ones it lacks.

#include "core/widgets/cards/tinted_box.h"

#include <QList>
#include <QPair>
#include <QString>

class QGridLayout;
class QLabel;

namespace tolvane {

class InfoCard : public TintedBox {
    Q_OBJECT
public:
    using Rows = QList<QPair<QString, QString>>;

    InfoCard(const QString& title, const Rows& rows, const QString& key = {}, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setRows(const Rows& rows);
    // Its texts, those of rows made later too, can be selected with the mouse.
    void setTextSelectable();
    int rowCount() const { return int(shown_); }
    // The value of a row shown; empty past the last.
    QString valueAt(int row) const;

private:
    QLabel* title_;
    QGridLayout* grid_;
    QList<QLabel*> labels_;
    QList<QLabel*> values_;
    qsizetype shown_ = 0;
    Qt::TextInteractionFlags interaction_ = Qt::LinksAccessibleByMouse;
};

}  // namespace tolvane
