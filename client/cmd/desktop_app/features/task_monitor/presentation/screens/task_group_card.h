#pragma once

// The group cards of the active panel: a knowledge-base import or the LAN transfers with one peer
// (header with icon, title, summary and a trailing figure, a progress row while work runs, then
// the tiles when expanded), the flat sub-agent card, a section header and the window notice.

#include "core/theme/theme_data.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace tolvane {

class TaskProgressBar;

struct TaskGroupCardSpec {
    QString key;
    QString glyph;
    std::function<QColor(const ThemeData&)> color;
    QString title;
    QString summary;
    QString trailing;  // chunk count or speed; none when empty
    std::optional<double> progress;  // percent; the row only while tasks run
    QList<QWidget*> tiles;
    QString notice;  // the window notice; none when empty
};

class TaskGroupCard : public QWidget {
    Q_OBJECT
public:
    TaskGroupCard(TaskGroupCardSpec spec, bool expanded, std::function<void(bool)> onToggle, QWidget* parent = nullptr);

    bool isExpanded() const { return expanded_; }
    void toggle();
    QString summaryText() const;
    QString trailingText() const;
    QString titleText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyExpanded();

    bool expanded_;
    std::function<void(bool)> onToggle_;
    QWidget* header_ = nullptr;
    QLabel* arrow_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* summary_ = nullptr;
    QLabel* trailing_ = nullptr;
    QWidget* body_ = nullptr;
    QWidget* collapsedGap_ = nullptr;
};

// The sub-agent card: running and waiting sub-agent tasks under a tertiary-tinted header with a
// finished/all badge.
class SubAgentGroupCard : public QWidget {
    Q_OBJECT
public:
    SubAgentGroupCard(int terminalCount, int totalCount, QList<QWidget*> running, QList<QWidget*> waiting,
                      QString notice, bool expanded, std::function<void(bool)> onToggle, QWidget* parent = nullptr);

    bool isExpanded() const { return expanded_; }
    QString badgeText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool expanded_;
    std::function<void(bool)> onToggle_;
    QWidget* header_ = nullptr;
    QLabel* badge_ = nullptr;
    QLabel* arrow_ = nullptr;
    QWidget* body_ = nullptr;
};

// A coloured bar, a bold title and the count on a pill of the section colour.
QWidget* taskSectionHeader(const QString& title, int count, std::function<QColor(const ThemeData&)> color,
                           const QString& key);
// "Showing {shown} of {total}" under a group's tiles.
QWidget* taskWindowNotice(const QString& text);

} // namespace tolvane
