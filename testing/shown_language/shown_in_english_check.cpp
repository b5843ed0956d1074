#include "testing/shown_language/shown_in_english_check.h"

#include "testing/coro/wait_for_task.h"
#include "testing/shown_language/demo_data_texts.h"
#include "testing/themed_placement/painted_texts.h"
#include "testing/themed_placement/shown_texts.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/i18n/translated_texts.h"
#include "core/i18n/translation_asset.h"
#include "core/widgets/text/retranslate_widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace tolvane::test {

namespace {

int& pauses()
{
    static int paused = 0;
    return paused;
}

QSet<QString>& allowedRuns()
{
    static QSet<QString> runs;
    return runs;
}

const std::shared_ptr<const TranslationTable>& englishTable()
{
    static const std::shared_ptr<const TranslationTable> table =
        ::tolvane::testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US));
    return table;
}

// The ideographs the English table itself holds: the names of the Chinese languages in their own
// script, where the user picks the language of the app.
const QSet<QString>& englishTableRuns()
{
    static const QSet<QString> runs = [] {
        QSet<QString> found;
        const QStringList assets = listTranslationAssets(I18nService::kDefaultAssetRoot);
        for (const QString& path : translationAssetsOfTag(assets, QStringLiteral("en_US"))) {
            const auto texts = loadTranslationAsset(I18nService::kDefaultAssetRoot, path);
            for (const QString& text : texts.value_or(QHash<QString, QString>{})) {
                for (const QString& run : ideographRuns(text)) {
                    found.insert(run);
                }
            }
        }
        return found;
    }();
    return runs;
}

// Every text of one language's tables, read from the packaged assets.
QSet<QString> tableTexts(const QString& tag)
{
    QSet<QString> found;
    const QStringList assets = listTranslationAssets(I18nService::kDefaultAssetRoot);
    for (const QString& path : translationAssetsOfTag(assets, tag)) {
        const auto texts = loadTranslationAsset(I18nService::kDefaultAssetRoot, path);
        for (const QString& text : texts.value_or(QHash<QString, QString>{}))
            found.insert(text.trimmed());
    }
    return found;
}

QStringList latinWords(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z][A-Za-z0-9+#._-]*"));
    QStringList words;
    for (auto match = word.globalMatch(text); match.hasNext();)
        words << match.next().captured();
    return words;
}

// The English table's texts that tell the English screen: not held by the Chinese table as they
// are, and not made only of words the Chinese texts write in Latin letters too ("PDF",
// "Markdown", "Provider").
const QSet<QString>& englishOnlyTexts()
{
    static const QSet<QString> texts = [] {
        const QSet<QString> chinese = tableTexts(QStringLiteral("zh_CN"));
        QSet<QString> sharedWords;
        for (const QString& text : chinese) {
            for (const QString& word : latinWords(text))
                sharedWords.insert(word);
        }
        QSet<QString> english;
        for (const QString& text : tableTexts(QStringLiteral("en_US"))) {
            const QStringList words = latinWords(text);
            const bool shared = std::all_of(words.begin(), words.end(), [&](const QString& w) { return sharedWords.contains(w); });
            if (!text.isEmpty() && !chinese.contains(text) && !shared)
                english.insert(text);
        }
        return english;
    }();
    return texts;
}

// Each run of CJK characters is data's own: its ideographs are data, and full-width punctuation
// sits beside them. Punctuation with no ideograph beside it ("6 tasks，contains", "「Settings」")
// was set by the app in a Chinese way.
bool isData(const QString& text)
{
    for (const QString& cjk : cjkRuns(text)) {
        const QStringList runs = ideographRuns(cjk);
        if (runs.isEmpty()) {
            return false;
        }
        for (const QString& run : runs) {
            if (!demoDataRuns().contains(run) && !allowedRuns().contains(run) && !englishTableRuns().contains(run)) {
                return false;
            }
        }
    }
    return true;
}

// The texts shown in `window` itself. A file dialog open over it (a child of the page that asked,
// so inside the window's tree) is a window of its own, worded by Qt's translator as it opened: it
// is left out here as the check leaves it out as a window.
QStringList sweep(const QWidget* window)
{
    QStringList texts = textsShown(window);
    QList<const QFileDialog*> fileDialogs;
    for (const QFileDialog* dialog : window->findChildren<QFileDialog*>()) {
        if (dialog->isVisibleTo(window)) {
            fileDialogs << dialog;
            for (const QString& text : textsShown(dialog)) {
                texts.removeOne(text);
            }
        }
    }
    const auto inFileDialog = [&fileDialogs](const QWidget* widget) {
        return std::any_of(fileDialogs.begin(), fileDialogs.end(),
                           [widget](const QFileDialog* dialog) { return dialog->isAncestorOf(widget); });
    };
    for (const QComboBox* box : window->findChildren<QComboBox*>()) {
        if (box->isVisibleTo(window) && !inFileDialog(box)) {
            texts << box->currentText();
        }
    }
    return texts;
}

// What a live language switch does to a window, in the table of the UI thread: views that
// compose texts themselves redo them on the LanguageChange event, then the texts tr() handed out
// are looked up again, those of parts a view built anew from its state included. A view may
// replace a part of itself on the event: the part it let go is deleted and the part it built is
// shown (a layout shows a new child on the next turn) before the window is read, so that neither
// is taken for the window, nor the new part's showing for a new window. A part hidden before the
// switch is never read, and its deletion keeps its turn: a dialog answered and closed just before
// the check still delivers its answer (queued to it) before it goes.
void switchWindow(QWidget* window)
{
    QWidgetList widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    const QList<QPointer<QWidget>> kept(widgets.begin(), widgets.end());
    QSet<QWidget*> hiddenBefore;
    for (QWidget* widget : widgets) {
        if (widget->isHidden()) {
            hiddenBefore.insert(widget);
        }
    }
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(window, &change);
    for (const QPointer<QWidget>& widget : kept) {
        if (widget && widget != window && !hiddenBefore.contains(widget.data())) {
            QCoreApplication::sendPostedEvents(widget, QEvent::DeferredDelete);
        }
    }
    QSet<QWidget*> alive;
    for (const QPointer<QWidget>& widget : kept) {
        if (widget) {
            alive.insert(widget.data());
        }
    }
    // Guarded while every child still lives: a posted call may delete the next ones.
    const QWidgetList children = window->findChildren<QWidget*>();
    const QList<QPointer<QWidget>> guarded(children.begin(), children.end());
    for (const QPointer<QWidget>& built : guarded) {
        if (built && !alive.contains(built.data())) {
            QCoreApplication::sendPostedEvents(built, QEvent::MetaCall);
        }
    }
    QWidgetList now = window->findChildren<QWidget*>();
    now.prepend(window);
    retranslateWidgets(now);
}

// The layout passes the views asked for on the switch back are done before the loop turns
// again, so that the window settles as soon as it would have unchecked. (Calls they queued for
// the next turn keep their turn and their order.)
void settle(QWidget* window)
{
    QWidgetList widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    const QList<QPointer<QWidget>> shown(widgets.begin(), widgets.end());
    for (const QPointer<QWidget>& widget : shown) {
        if (widget) {
            QCoreApplication::sendPostedEvents(widget, QEvent::LayoutRequest);
        }
    }
}

// Watches Show events; checks the windows they happened in once the loop turns.
class ShownWindows final : public QObject, public ::testing::EmptyTestEventListener {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() && inTest_ && !checking_ && pauses() == 0) {
            QWidget* window = static_cast<QWidget*>(watched)->window();
            if (!pending_.contains(window)) {
                pending_.append(window);
            }
            if (!scheduled_) {
                scheduled_ = true;
                QMetaObject::invokeMethod(this, [this] { checkPending(); }, Qt::QueuedConnection);
            }
        }
        return false;
    }

    void OnTestStart(const ::testing::TestInfo&) override
    {
        inTest_ = true;
        reported_.clear();
    }

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        inTest_ = false;
        pending_.clear();
        allowedRuns().clear();
    }

private:
    void checkPending()
    {
        scheduled_ = false;
        const QList<QPointer<QWidget>> windows = std::exchange(pending_, {});
        if (!inTest_) {
            return;
        }
        checking_ = true;
        for (const QPointer<QWidget>& window : windows) {
            // The platform's file dialog is modal and worded once, as it opens: no language
            // switch reaches it while it is open, and one opened in English is in English.
            if (!window || !window->isVisible() || window->inherits("QFileDialog")) {
                continue;
            }
            QStringList fresh;
            for (const QString& text : chineseLeftInEnglish(window)) {
                if (!reported_.contains(text)) {
                    reported_.insert(text);
                    fresh << text;
                }
            }
            if (!fresh.isEmpty()) {
                const QString name = window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                                                    : window->objectName();
                ADD_FAILURE() << "shown in English, window " << name.toStdString() << " keeps Chinese: "
                              << fresh.join(QStringLiteral(" | ")).toStdString();
            }
        }
        checking_ = false;
    }

    QList<QPointer<QWidget>> pending_;
    QSet<QString> reported_;
    bool scheduled_ = false;
    bool checking_ = false;
    bool inTest_ = false;
};

}  // namespace

void allowShownData(const QStringList& texts)
{
    for (const QString& text : texts) {
        for (const QString& run : ideographRuns(text)) {
            allowedRuns().insert(run);
        }
    }
}

QStringList chineseShownNow(QWidget* window)
{
    QStringList left;
    for (const QString& text : sweep(window)) {
        if (!cjkRuns(text).isEmpty() && !isData(text) && !left.contains(text)) {
            left << text;
        }
    }
    return left;
}

QStringList chineseLeftInEnglish(QWidget* window)
{
    QStringList texts;
    if (effectiveTranslationTable() == englishTable()) {
        texts = sweep(window);
    } else {
        // Only the UI thread reads English meanwhile: workers wording a text now keep the table
        // in force.
        const QPointer<QWidget> focused = QApplication::focusWidget();
        // Dates and numbers follow the language as the app's switch sets them.
        const QLocale locale;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        std::optional<ThreadTranslationTable> inEnglish(std::in_place, englishTable());
        switchWindow(window);
        texts = sweep(window);
        inEnglish.reset();
        QLocale::setDefault(locale);
        switchWindow(window);
        // A view that set its texts again may have moved the focus; the window gets it back
        // before what the views asked for on the next turn (a dialog taking the focus) is done.
        if (focused && QApplication::focusWidget() != focused) {
            focused->setFocus(Qt::OtherFocusReason);
        }
        settle(window);
    }
    QStringList left;
    for (const QString& text : texts) {
        if (!cjkRuns(text).isEmpty() && !isData(text) && !left.contains(text)) {
            left << text;
        }
    }
    return left;
}

QStringList chineseSpoken(const QWidget* root)
{
    QStringList left;
    for (const QString& text : textsSpoken(root)) {
        if (!cjkRuns(text).isEmpty() && !isData(text)) {
            left << text;
        }
    }
    return left;
}

QStringList spokenInAnotherLanguage(const QWidget* root)
{
    QStringList stale;
    for (const QString& text : textsSpoken(root)) {
        if (const std::optional<QString> now = TranslatedTexts::retranslate(text); now && *now != text) {
            stale << text + QStringLiteral(" (now \"") + *now + QStringLiteral("\")");
        }
    }
    return stale;
}

QStringList chinesePainted(const QWidget* root)
{
    QStringList left;
    for (const QString& text : textsPainted(root)) {
        if (!cjkRuns(text).isEmpty() && !isData(text))
            left << text;
    }
    return left;
}

QStringList englishPainted(const QWidget* root, const QStringList& paintedBefore)
{
    QStringList left;
    for (const QString& text : textsPainted(root)) {
        if (englishOnlyTexts().contains(text.trimmed()) && !paintedBefore.contains(text))
            left << text;
    }
    return left;
}

ShownInEnglishCheckPaused::ShownInEnglishCheckPaused()
{
    ++pauses();
}

ShownInEnglishCheckPaused::~ShownInEnglishCheckPaused()
{
    --pauses();
}

void installShownInEnglishCheck()
{
    auto* windows = new ShownWindows;
    qApp->installEventFilter(windows);
    // The listener list owns it, and with it the filter.
    ::testing::UnitTest::GetInstance()->listeners().Append(windows);
}

}  // namespace tolvane::test
