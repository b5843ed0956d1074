#pragma once

// The page of "/knowledge-base": the header with the knowledge-base and file-pool switch, refresh
// and "新建知识库", the guide card, and below them the card grid or the file pool; a selected
// knowledge base fills the page instead. It starts the creation (the visual index dialog follows
// when the visual authority held still) and offers the quick set-up once per installation.
//
//   auto* page = new KnowledgeIndexPage(scope);

#include "core/state/subscription.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace tolvane {

class FeatureGuideCard;
class KBFileRecordsWidget;
class KnowledgeBaseListWidget;
class ProviderContainer;
class ElidedLabel;
class SegmentedChoice;

class KnowledgeIndexPage : public QWidget {
    Q_OBJECT
public:
    enum class HomeView { knowledgeBases, filePool };

    explicit KnowledgeIndexPage(ProviderContainer& scope, QWidget* parent = nullptr);

    HomeView homeView() const { return homeView_; }
    int filePoolReloadCounter() const { return reloadCounter_; }
    void setHomeView(HomeView view);
    // The create flow of the header and of the empty list.
    QCoro::Task<void> showCreateDialog();

    QWidget* home() const { return home_; }
    QWidget* detail() const { return detail_; }
    // The view shown; none while the other is.
    KnowledgeBaseListWidget* listWidget() const { return homeView_ == HomeView::knowledgeBases ? list_ : nullptr; }
    KBFileRecordsWidget* filePool() const { return homeView_ == HomeView::filePool ? filePool_ : nullptr; }
    QPushButton* createButton() const { return create_; }
    QPushButton* refreshButton() const { return refresh_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildGuide();
    void syncSelection();
    void syncHomeContent();
    QCoro::Task<void> showQuickSetupOnce();

    ProviderContainer& scope_;
    HomeView homeView_ = HomeView::knowledgeBases;
    int reloadCounter_ = 0;
    QVBoxLayout* column_;
    QWidget* home_;
    QVBoxLayout* homeContent_ = nullptr;
    QWidget* detail_ = nullptr;
    QBoxLayout* headerLayout_ = nullptr;
    SegmentedChoice* views_ = nullptr;
    QPushButton* refresh_ = nullptr;
    QPushButton* create_ = nullptr;
    // Each view is built the first time it is chosen and kept, hidden while the other shows.
    KnowledgeBaseListWidget* list_ = nullptr;
    KBFileRecordsWidget* filePool_ = nullptr;
    // The subtitle of the wide and of the compact header: one of them shows.
    ElidedLabel* subtitle_ = nullptr;
    ElidedLabel* compactSubtitle_ = nullptr;
    Subscription watchingSelection_;
};

} // namespace tolvane
