#pragma once

// What the three inspectors share: their frame with its drop zone, busy view and clear action, the
// picker, and the load of the chosen image as a run. Its cancel abandons: a newer image, another
// colour count or a clear ends the load still going at once and drops its late result, so the
// newest load is the one shown; a page that is gone is never called back.
//
//   shell_(this, feedback, picker, texts, onBack, {.look = InspectClearLook::labelled, .key = "info_clear_all", ...}, load),
//   run_ = newInspectRun<ImageFileInfo>(this, feedback, shell_.texts(), [this] { return call(); }, [this](auto& info) { show(info); });
//   shell_.holdResult(new InspectResultView(shell_.previewCard(replaceLabel), detail, infoNarrowPreviewHeight));
//   shell_.load(path, *run_);   // at its end: the detail set in place, then shell_.showResult()

#include "features/image_tools/services/formats/image_formats.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr_literal.h"
#include "core/tool_run/tool_run.h"
#include "core/widgets/tool_page/tool_page_holders.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

class FilePicker;
class InspectPreviewCard;

struct InspectTexts {
    QString title;
    QString subtitle;
    QString glyph;
    QString zoneTitle;
    QString zoneHint;
    ImageFormats formats;  // the zone's labels, its drop and the picker
    QString busyText;
    const char* failedKey;  // the error message of a failed load, the reason in its {error}
    const char* failedFallback;
};

// How an inspector's app bar offers its clear: the words "清空" beside the clear glyph, or the
// glyph alone with the words as its tooltip.
enum class InspectClearLook { labelled, glyphOnly };

// What every inspector holds alike: its texts, its frame with the clear action at the end of the
// app bar (hidden while no image is chosen; none when the bar has no room for actions), the
// picker and the path of the image chosen. A picked or dropped image goes to `load` while the page
// is there. The work area's three states, the drop zone, the busy view and the page's result, are
// built once (the result by `holdResult`) and the one that holds is shown.
class InspectShell {
public:
    struct Clear {
        InspectClearLook look;
        QString key;
        std::function<void()> onClear;
    };

    InspectShell(QWidget* page, AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, InspectTexts texts,
                 std::function<void()> onBack, Clear clear, std::function<void(const QString& path)> load);

    const InspectTexts& texts() const { return texts_; }
    const std::optional<QString>& path() const { return path_; }

    // The preview card of the chosen image, whose replace button opens the picker; the page puts
    // it in its result.
    InspectPreviewCard* previewCard(const QString& replaceLabel);
    // The page's result, built once: the work area holds it beside the zone and the busy view, and
    // shows the zone.
    void holdResult(QWidget* result);

    // The work area shows the drop zone; with no image there is nothing to clear, so the clear hides.
    void showZone();
    // `path` is the image now: the preview takes it, the work area shows the busy view, the clear
    // shows, and `run` starts in place of the load still going.
    bool load(const QString& path, ToolRunBase& run);
    // Loads the chosen image again; false when none is chosen.
    bool reload(ToolRunBase& run);
    // Ends the load still going, forgets the image and the last load's end, and shows the zone.
    void clear(ToolRunBase& run);
    // The work area shows the result.
    void showResult();

private:
    void show(QWidget* state);

    AppFeedbackNotifier& feedback_;
    const InspectTexts texts_;
    ToolPageHolders frame_;
    QWidget* clear_;
    std::function<void()> pick_;
    std::function<void(const QString& path)> load_;
    std::optional<QString> path_;
    QWidget* states_ = nullptr;
    QWidget* zone_ = nullptr;
    QWidget* busy_ = nullptr;
    QWidget* result_ = nullptr;
    InspectPreviewCard* preview_ = nullptr;
};

// What a load ends with: the service's answer, or the words of why it failed.
template <class T>
struct InspectLoad {
    std::optional<T> value;
    QString failure;
};

// The app's own message of a failure, else a generic text; never library output.
QString inspectFailureText(const std::exception_ptr& error);

template <class T>
QCoro::Task<InspectLoad<T>> wordedInspectLoad(QCoro::Task<T> loading)
{
    InspectLoad<T> load;
    try {
        load.value = co_await std::move(loading);
    } catch (...) {
        load.failure = inspectFailureText(std::current_exception());
    }
    co_return load;
}

// The service call of a load, made from the page as it is when the load starts: it captures
// copies, never the page. None: nothing to load.
template <class T>
using InspectCall = std::function<QCoro::Task<T>()>;

// The load's run, the page's child. At the end of every load that was not abandoned, a failure is
// told as the error message of `texts`, then `shown` is called: with the value when it worked.
template <class T>
ToolRun<InspectLoad<T>>* newInspectRun(QObject* page, AppFeedbackNotifier& feedback, const InspectTexts& texts,
                                       std::function<InspectCall<T>()> call, std::function<void(const std::optional<T>& value)> shown)
{
    using Load = InspectLoad<T>;
    const auto failed = [key = texts.failedKey, fallback = texts.failedFallback](const QString& reason) {
        return t(key, fallback, {{QStringLiteral("error"), reason}});
    };
    ToolRunSpec<Load> spec{
        .cancel = ToolRunCancel::abandon,
        .prepare = [call = std::move(call)]() -> std::optional<ToolRunJob<Load>> {
            InspectCall<T> load = call();
            if (!load) {
                return std::nullopt;
            }
            return ToolRunJob<Load>{.work = [load](ToolRunContext) { return wordedInspectLoad(load()); }};
        },
        .failureOf = [failed](const Load& load) { return load.value ? std::nullopt : std::optional<QString>(failed(load.failure)); },
        .thrownText = failed,
        .onEnd = [&feedback, shown = std::move(shown)](const ToolRunState<Load>& state) {
            if (state.status.phase == ToolRunPhase::done) {
                shown(state.result->value);
            } else if (state.status.phase == ToolRunPhase::failed) {
                feedback.error(state.status.failure);
                shown(std::nullopt);
            }
        }};
    return new ToolRun<Load>(std::move(spec), page);
}

}  // namespace tolvane
