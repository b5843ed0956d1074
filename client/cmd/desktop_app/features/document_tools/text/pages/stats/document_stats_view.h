#pragma once

// The figures beside the text of the statistics page, built once: the state without figures (a
// hint, or why the text has none) and the figures' sections — the counts, the character
// distribution, the reading figures and the frequent words — which each analysis sets in place.

#include "features/document_tools/text/services/document_stats_service.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QGridLayout;
class QLabel;
class QProgressBar;
class QVBoxLayout;

namespace tolvane {

class FlowLayout;

class DocumentStatsView : public QWidget {
    Q_OBJECT
public:
    explicit DocumentStatsView(QWidget* parent = nullptr);

    void showFigures(const std::optional<DocumentStats>& stats, const std::optional<QList<WordFrequency>>& words,
                     const QString& refusal);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Share {
        QLabel* figure = nullptr;
        QProgressBar* bar = nullptr;
    };
    struct Chip {
        QWidget* chip = nullptr;
        QLabel* word = nullptr;
        QLabel* count = nullptr;
    };

    void buildEmpty();
    void buildFigures();
    // The count cards in as many columns as the width holds.
    void fitCardColumns();
    Chip& chipAt(int index);

    QVBoxLayout* column_ = nullptr;
    QWidget* empty_ = nullptr;
    QLabel* hint_ = nullptr;
    QLabel* refused_ = nullptr;
    QWidget* figures_ = nullptr;
    QGridLayout* cells_ = nullptr;
    QList<QWidget*> cards_;
    QList<QLabel*> counts_;
    int columns_ = 0;
    QWidget* distributionTitle_ = nullptr;
    QList<QWidget*> shareRows_;
    QList<Share> shares_;
    QLabel* readingTime_ = nullptr;
    QLabel* longestLine_ = nullptr;
    QLabel* averageLine_ = nullptr;
    QWidget* wordsTitle_ = nullptr;
    QWidget* chips_ = nullptr;
    FlowLayout* chipFlow_ = nullptr;
    QList<Chip> chipPool_;  // grown to the most words shown; those past the words hidden
};

}  // namespace tolvane
