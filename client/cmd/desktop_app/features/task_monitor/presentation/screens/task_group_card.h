#pragma once

// The group cards of the active panel: a knowledge-base import or the LAN transfers with one peer
// (header with icon, title, summary and a trailing figure, a progress row while work runs, then
// the tiles when expanded), the flat sub-agent card, a section header and the window notice. A
// card is made once for its group and set to each new look of it in place.

#include "core/theme/theme_data.h"
#include "core/widgets/binding/bound_part.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;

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
    // The key, glyph and colour of `spec` stay the card's.
    TaskGroupCard(TaskGroupCardSpec spec, bool expanded, std::function<void(bool)> onToggle, QWidget* parent = nullptr);

    // The texts, the progress, the tiles and the notice of `spec`.
    void setSpec(const TaskGroupCardSpec& spec);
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
    QWidget* progressRow_ = nullptr;
    TaskProgressBar* bar_ = nullptr;
    QLabel* percent_ = nullptr;
    QWidget* body_ = nullptr;
    QVBoxLayout* tiles_ = nullptr;
    QLabel* notice_ = nullptr;
    QWidget* collapsedGap_ = nullptr;
};

// The sub-agent card: running and waiting sub-agent tasks under a tertiary-tinted header with a
// finished/all badge.
class SubAgentGroupCard : public QWidget {
    Q_OBJECT
public:
    SubAgentGroupCard(bool expanded, std::function<void(bool)> onToggle, QWidget* parent = nullptr);

    void setTasks(int terminalCount, int totalCount, const QList<QWidget*>& running, const QList<QWidget*>& waiting,
                  const QString& notice);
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
    QLabel* runningTitle_ = nullptr;
    QVBoxLayout* running_ = nullptr;
    QLabel* waitingTitle_ = nullptr;
    QVBoxLayout* waiting_ = nullptr;
    QLabel* notice_ = nullptr;
};

// A coloured bar, a bold title and the count on a pill of the section colour, the count set
// again on each change `follow` tells.
QWidget* taskSectionHeader(const QString& title, const Follow& follow, std::function<int()> count,
                           std::function<QColor(const ThemeData&)> color, const QString& key);
// "Showing {shown} of {total}" under a group's tiles.
QLabel* taskWindowNotice(const QString& text);

} // namespace tolvane
