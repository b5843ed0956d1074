#pragma once

// Every window a screen test shows is read again under the English table, switched in place as a
// live language switch does it: the texts that came from tr() are looked up again and every view
// gets the LanguageChange event, on which views redo the texts they composed. The shown texts are
// swept, and the window is switched back. A text that keeps a Chinese ideograph or full-width
// punctuation fails the test, unless each of its runs of ideographs is data (the demo's, written
// in the fakes under testing/, or what the test declared as its own) or held by the English table
// itself (the Chinese languages named in their own script), and the punctuation sits beside them.
//
//   tolvane_test(my_views_test NO_ENGLISH_SCREENS DEPS ...)   # leaves it out of a suite
//   test::allowShownData({QStringLiteral("设计团队")});         // a test's own Chinese data

#include <QStringList>

class QWidget;

namespace tolvane::test {

// Chinese the current test hands its views as data; forgotten when the test ends.
void allowShownData(const QStringList& texts);

// The shown texts of `window` that keep Chinese under the English table and are not data. The
// window's texts are as before when it returns.
QStringList chineseLeftInEnglish(QWidget* window);

// What a screen reader says under `root` (names and descriptions) that keeps Chinese and is not
// data, read as it stands: for a check made with the English table in force.
QStringList chineseSpoken(const QWidget* root);

// What a screen reader says under `root` that came from the tables and is not what the table in
// force says for it: a name or description worded in the language before a switch.
QStringList spokenInAnotherLanguage(const QWidget* root);

// What `root` and the shown widgets under it paint themselves (textsPainted) that keeps Chinese and
// is not data, read as it stands: for a check made with the English table in force.
QStringList chinesePainted(const QWidget* root);

// What `root` and the shown widgets under it paint that reads as a text of the English table the
// Chinese table words otherwise, and that was not among `paintedBefore` (what `root` painted in
// Chinese before a switch there and back: a word written in Latin letters in both languages,
// "Email", stays as it was): for a check made with the Chinese table in force, a label drawn in the
// language before a switch.
QStringList englishPainted(const QWidget* root, const QStringList& paintedBefore);

// The shown texts of `window` that keep Chinese and are not data, read as they stand: for a test
// that switched the app to English itself (a switch of the check's own would word them anew).
QStringList chineseShownNow(QWidget* window);

// Checks every window shown from now on, on the next turn of the event loop after it (or a widget
// in it) was shown. Called once, after the application exists.
void installShownInEnglishCheck();

// While one lives, no shown window is checked as it shows: for a test that switches the app's
// language itself and reads what stands after, which the check's own switch there and back would
// word anew, and for a walk that shows something at every step of a window holding every page it
// went to and reads the window itself now and then (chineseLeftInEnglish).
class ShownInEnglishCheckPaused {
public:
    ShownInEnglishCheckPaused();
    ~ShownInEnglishCheckPaused();
    ShownInEnglishCheckPaused(const ShownInEnglishCheckPaused&) = delete;
    ShownInEnglishCheckPaused& operator=(const ShownInEnglishCheckPaused&) = delete;
};

}  // namespace tolvane::test
