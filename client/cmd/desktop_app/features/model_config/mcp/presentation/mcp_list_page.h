#pragma once

// The frame both MCP pages share: a title with its actions, a status line for the last failure or
// result, and a scrolling column the page fills again whenever its state changes.

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace tolvane {

class MCPListPage : public QWidget {
    Q_OBJECT
public:
    explicit MCPListPage(const QString& title, QWidget* parent = nullptr);

    QHBoxLayout* actions() const { return actions_; }
    // Empty hides the line; an error is shown in the theme's error colour.
    void setStatus(const QString& text, bool isError);
    QString status() const;

protected:
    // Empties the column, for the page to fill it anew.
    QVBoxLayout* resetColumn();
    void addSection(const QString& title);

private:
    QHBoxLayout* actions_;
    QLabel* status_;
    bool statusIsError_ = false;
    QWidget* content_;
    QVBoxLayout* column_;
};

} // namespace tolvane
