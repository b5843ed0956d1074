#pragma once

// A page pushed from the settings hub: a bar with the back button and the title, and a scrolling
// column centred and at most `kMaxContentWidth` wide inside the page margins of the width. A page
// whose content scrolls by itself, or is swapped as a whole, hands it to setContent instead; it then
// fills the rest of the page in place of the column.
//
//   auto* page = new SettingsSubPage(tr("settings.logs.title"), "log_settings_back");
//   page->column()->addWidget(card);
//   connect(page, &SettingsSubPage::backRequested, ...);

#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace tolvane {

// The back arrow at the start of a settings page's title bar, named "返回" in the language in force.
QToolButton* settingsBackButton(const QString& key = QStringLiteral("settings_page_back"));

class SettingsSubPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxContentWidth = 1040;

    SettingsSubPage(const QString& title, const QString& backKey, QWidget* parent = nullptr);
    // The back button's key is "settings_page_back".
    explicit SettingsSubPage(const QString& title, QWidget* parent = nullptr);

    QVBoxLayout* column() const { return column_; }
    // The right end of the title bar, for the page's own actions.
    QHBoxLayout* actions() const { return actions_; }
    QScrollArea* scrollArea() const { return scroll_; }
    QToolButton* backButton() const { return back_; }
    // For pages whose title follows their step.
    void setTitle(const QString& title);

    // Takes the widget; it replaces the scrolling column, or the content set before.
    void setContent(QWidget* content);
    QWidget* content() const { return content_; }

signals:
    void backRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QVBoxLayout* outer_;
    QToolButton* back_;
    QLabel* title_;
    QScrollArea* scroll_;
    QVBoxLayout* column_;
    QHBoxLayout* actions_;
    QWidget* content_ = nullptr;
};

} // namespace tolvane
