#pragma once

// The token table of the tokenize page: text, part of speech, attribute icons and synonyms, ten
// rows a page with previous and next buttons.

#include "brivanta/client/plugins/analysis/analysis_tokenize.pb.h"

#include <QWidget>

class QLabel;
class QTableWidget;
class QToolButton;

namespace tolvane {

class TokenTable : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowsPerPage = 10;

    explicit TokenTable(QList<brivanta::client::plugins::analysis::Token> tokens, QWidget* parent = nullptr);

    int pageCount() const;
    int page() const { return page_; }
    void showPage(int page);
    QTableWidget* table() const { return table_; }

private:
    QList<brivanta::client::plugins::analysis::Token> tokens_;
    QTableWidget* table_;
    QLabel* position_;
    QToolButton* previous_;
    QToolButton* next_;
    int page_ = 0;
};

} // namespace tolvane
