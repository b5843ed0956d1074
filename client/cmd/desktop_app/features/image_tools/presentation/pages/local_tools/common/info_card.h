#pragma once

// A rounded card in the low surface colour: a bold title over rows of a label on the left and a
// value (plain text) on the right.

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

class QGridLayout;
class QLabel;

namespace tolvane {

class InfoCard : public QWidget {
    Q_OBJECT
public:
    using Rows = QList<QPair<QString, QString>>;

    InfoCard(const QString& title, const Rows& rows, const QString& key = {}, QWidget* parent = nullptr);

    void setRows(const Rows& rows);
    QString valueAt(int row) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QGridLayout* grid_;
    QList<QLabel*> labels_;
    QList<QLabel*> values_;
};

}  // namespace tolvane
