#pragma once

// The texts a person sees in a view, for checks that a language shows none of another's script:
//
//   setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
//   EXPECT_EQ(chineseTextsShown(page), QStringList{});

#include <QStringList>

class QWidget;

namespace tolvane::test {

// The texts of the shown widgets under `root` (and of `root`): each "text" property (labels,
// buttons, the design system's own text widgets; not what the user typed into an edit), tab bar
// tabs and edit placeholders.
QStringList textsShown(const QWidget* root);

// Those of them that hold a CJK ideograph, each once.
QStringList chineseTextsShown(const QWidget* root);

// What a screen reader says of the shown widgets under `root` (and of `root`): each one's name and
// description, each text once.
QStringList textsSpoken(const QWidget* root);

}  // namespace tolvane::test
