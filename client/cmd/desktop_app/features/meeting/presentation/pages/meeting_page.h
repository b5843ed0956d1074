#pragma once

// The meetings screen ("/meeting"): the meeting list beside the selected meeting on wide windows,
// or instead of it on compact ones (below 600 px), where the list opens as a drawer. Signed out,
// it shows the sign-in prompt. All its state lives in providers, so the layout is the same when
// the user comes back.
//
//   RoutePages::instance().registerScreen(QStringLiteral("MeetingPage"),
//       [&scope](const RouteMatch&, AppRouter&) { return new MeetingPage(scope); });

#include "features/meeting/presentation/pages/meeting_detail_view.h"

#include "core/state/subscription.h"

#include <QPointer>
#include <QWidget>

class QStackedLayout;

namespace tolvane {

class ProviderContainer;

class MeetingPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCompactWidth = 600;

    explicit MeetingPage(ProviderContainer& scope, QWidget* parent = nullptr);

    bool isCompact() const { return compact_; }
    MeetingDetailView* detail() const { return detail_; }
    bool drawerOpen() const;
    void openDrawer();
    void closeDrawer();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();
    void placeDrawer();

    ProviderContainer& scope_;
    bool compact_ = false;
    QWidget* side_;
    QWidget* sideDivider_;
    QStackedLayout* main_;
    QWidget* compactList_;
    QWidget* empty_;
    QPointer<MeetingDetailView> detail_;
    QWidget* scrim_;
    QWidget* drawer_;
    Subscription selectionWatch_;
    Subscription uiWatch_;
};

// Registers the page for its route.
void registerMeetingScreen(ProviderContainer& scope);

} // namespace tolvane
