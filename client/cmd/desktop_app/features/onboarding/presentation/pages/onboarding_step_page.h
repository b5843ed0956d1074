#pragma once

// An explanation page of the onboarding: an emblem, a title, a description, optional
// precondition cards and the highlight cards, centred and scrollable.

#include <QList>
#include <QString>
#include <QWidget>

class QGridLayout;

namespace tolvane {

class OnboardingEmblem;

struct OnboardingHighlight {
    QString key;    // automation key; empty for none
    QString glyph;  // icon-font glyph name
    QString title;
    QString description;
};

class OnboardingStepPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxContentWidth = 1040;

    OnboardingStepPage(const QString& key, const QString& glyph, const QString& title, const QString& description,
                       QList<OnboardingHighlight> highlights, QList<OnboardingHighlight> preconditions = {},
                       QWidget* parent = nullptr);

    // Columns of the two card groups for an available width.
    static int highlightColumns(double width, int highlightCount);
    static int preconditionColumns(double width);

    OnboardingEmblem* emblem() const { return emblem_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeCards(double width);

    OnboardingEmblem* emblem_ = nullptr;
    QList<QWidget*> highlightCards_;
    QList<QWidget*> preconditionCards_;
    QGridLayout* highlights_;
    QGridLayout* preconditions_;
    int placedFor_ = -1;
};

// The two explanation pages.
OnboardingStepPage* buildWelcomePage(QWidget* parent = nullptr);
OnboardingStepPage* buildStorageExplanationPage(QWidget* parent = nullptr);

}  // namespace tolvane
