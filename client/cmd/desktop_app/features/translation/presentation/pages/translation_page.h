#pragma once

// The translation page ("/translation"): the title with the connection chip, the tab bar (text,
// files, subtitles, detection), the mode and language bars of the selected tab, and the tab
// contents. The tabs' state lives in their holders and outlives the page.
//
//   RoutePages::instance().registerScreen(QStringLiteral("TranslationPage"),
//       [&scope](const RouteMatch&, AppRouter&) { return new TranslationPage(scope); });

#include <QWidget>

#include <optional>

class QHBoxLayout;
class QLabel;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace tolvane {

class ProviderContainer;
class TranslationLanguageBar;
class TranslationModeBar;

class TranslationPage : public QWidget {
    Q_OBJECT
public:
    explicit TranslationPage(ProviderContainer& scope, QWidget* parent = nullptr);

    QTabBar* tabBar() const { return tabs_; }
    TranslationModeBar* modeBar() const { return modeBar_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void select(int index);
    void buildConnectionChips();
    void paintChipGlyph();
    QString connectionGlyph() const;
    void showChip(bool compact);

    ProviderContainer& scope_;
    QTabBar* tabs_;
    TranslationModeBar* modeBar_;
    TranslationLanguageBar* languageBar_;
    QStackedWidget* contents_;
    QHBoxLayout* appBar_;
    QToolButton* compactChip_ = nullptr;
    QWidget* chip_ = nullptr;
    QLabel* chipGlyph_ = nullptr;
    QLabel* chipText_ = nullptr;
    bool connected_ = false;
};

// Registers the page for its route.
void registerTranslationScreen(ProviderContainer& scope);

} // namespace tolvane
