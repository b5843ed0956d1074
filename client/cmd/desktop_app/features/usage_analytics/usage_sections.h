#pragma once

// The parts of the usage page's body, built from one period's figures: scope notes, summary
// tiles, coverage line, token trend, model usage and the tool and skill activity lists. Texts are
// looked up by key only; a language without a key shows the key.

#include "features/usage_analytics/domain/usage_analytics.h"

#include <QWidget>

class QGridLayout;
class QBoxLayout;
class QPushButton;

namespace tolvane::usage {

// Tiles per row: 1 under 600 wide, 4 from 1200, else 2; gaps of 8.
class SummaryStrip : public QWidget {
    Q_OBJECT
public:
    static int tilesPerRow(int width);
    explicit SummaryStrip(const UsageAnalytics& figures, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place(int perRow);
    QGridLayout* grid_;
    QList<QWidget*> tiles_;
    int perRow_ = 0;
};

// A titled section that shows its rows when opened.
class CollapsibleDetails : public QWidget {
    Q_OBJECT
public:
    CollapsibleDetails(const QString& title, const QStringList& rows, const QString& key, QWidget* parent = nullptr);
    QPushButton* header() const { return header_; }
    QWidget* rows() const { return rows_; }

private:
    QPushButton* header_;
    QWidget* rows_;
};

// Tools then skills, side by side from 1200 wide, else one above the other.
class ActivitySection : public QWidget {
    Q_OBJECT
public:
    explicit ActivitySection(const UsageAnalytics& figures, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QBoxLayout* layout_;
};

QWidget* scopeSection(const UsageAnalytics& figures);
QWidget* coverageLine(const UsageAnalytics& figures);
QWidget* tokenTrendSection(const UsageAnalytics& figures);
QWidget* modelUsageSection(const UsageAnalytics& figures);

// ISO 8601 in UTC with milliseconds and a final Z.
QString isoUtc(const QDateTime& time);
// The row texts of the detail lists.
QStringList dailyRows(const UsageAnalytics& figures);
QStringList modelRows(const UsageAnalytics& figures);

} // namespace tolvane::usage
