#pragma once

// The full page a debug result opens: an app bar (back, title, "复制JSON结构") over a tab bar and
// the tabs' views. It lies over its window's whole content until its back button, so the card
// under it keeps its state.
//
//   auto* page = new DebugDetailPage(scope, "analysis_chunk_detail", title, tagKeyedJson(reply));
//   page->addTab("dashboard", tr(...), overview);
//   DebugDetailPage::open(card, page);

#include <QString>
#include <QStringList>
#include <QWidget>

class QStackedWidget;
class QTabBar;

namespace tolvane {

class ProviderContainer;

class DebugDetailPage : public QWidget {
    Q_OBJECT
public:
    DebugDetailPage(ProviderContainer& scope, const QString& key, const QString& title, QString json);

    void addTab(const QString& glyph, const QString& label, QWidget* content);
    QTabBar* tabBar() const { return tabs_; }
    QWidget* tabView(int index) const;

    // Lays the page over the window of `from`; the page belongs to that window from then on.
    static void open(QWidget* from, DebugDetailPage* page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTabBar* tabs_;
    QStackedWidget* contents_;
    QStringList glyphs_;
};

// A scrolling view of `content` with the page margins.
QWidget* detailScrollTab(QWidget* content);

} // namespace tolvane
