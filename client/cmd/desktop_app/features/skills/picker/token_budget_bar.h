#pragma once

// The token cost of a skill selection against its budget. Going over only warns: the text turns
// to the danger colour and says that some skills will be cut; nothing is blocked.

#include <QWidget>

class QLabel;

namespace tolvane {

class TokenBudgetBar : public QWidget {
public:
    static constexpr int kBudget = 8000;
    static constexpr double kIconSize = 16;
    static constexpr int kBarHeight = 4;
    static constexpr int kGap = 6;

    TokenBudgetBar(int used, int max, QWidget* parent = nullptr);

    bool isOver() const { return used_ > max_; }
    // used / max within 0..1.
    double fraction() const;
    QString text() const;

private:
    int used_;
    int max_;
    QLabel* text_ = nullptr;
};

} // namespace tolvane
