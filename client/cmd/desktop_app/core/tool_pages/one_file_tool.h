#pragma once

// What a tool that takes one file and makes one call declares to OneFileToolPage: its key, the
// files it takes, the frame it stands in and the body its family lays out, the words of its run,
// what it learns of a chosen file, the output it asks for and the call, and its end part: how an
// end is told (in the result card, as feedback, or both). The page holds the chosen file, the
// output folder and the run; the tool holds only its settings.
//
//   OneFileTool tool{.key = "convert_audio", .extensions = {"mp3", "wav"},
//                    .frame = [](QWidget* page, ToolRunBase& run) { return fillToolPage(page, {...}); },
//                    .body = convertColumn({...}), .runTexts = {.start = tr(..., "开始转换")},
//                    .wantedOutput = [this](const QString& in, const QString& folder) { return ...; },
//                    .call = [this](const QString& in) { return oneFileCall(...); }};

#include "core/feedback/app_feedback.h"
#include "core/i18n/tr_literal.h"
#include "core/tool_run/tool_run.h"
#include "core/widgets/tool_page/tool_page_holders.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <any>
#include <functional>
#include <optional>

class QWidget;

namespace tolvane {

class OneFileToolPage;

// What one call gave back.
struct OneFileReply {
    bool success = false;
    QString written;  // the file (or folder) the call wrote; empty: the name the run claimed
    // Its reason in public words when it failed; none or blank: the tool's unknown-error text.
    std::optional<QString> error;
    // The sizes around the call, for the tools whose end tells them.
    std::optional<qint64> inputSize;
    std::optional<qint64> outputSize;
    // What else the tool's words name ({width}, {count}), filled by the call.
    TrArgs facts;
    // What the call learned for the tool's own part to show (a file's streams, a text made),
    // read back by the tool at the end; empty for a tool that shows only the written file.
    std::any detail;
};

// The call a start makes: the input and its run (whose output() is the claimed free name, and
// through which it tells progress and sees a cancel). Made from the settings as they are at the
// start, it holds copies and services that outlive the page, never the page.
using OneFileCall = std::function<QCoro::Task<OneFileReply>(QString input, ToolRunContext run)>;

// How a tool tells the end of its run: in the result card, as feedback, or both, and what its
// own part hears. Every end is told here, once, after the run's state shows it and only while the
// page is there; nothing else on the page watches the run for its end.
struct OneFileEnd {
    // The result card's content at an end; none: the card shows nothing (the end is feedback).
    std::function<std::optional<ToolResultContent>(const ToolRunState<OneFileReply>& state)> card;
    // Each end told as feedback in these words; a blank text tells nothing of that end. The
    // success title is optional; a failure says the run's failure.
    std::function<QString(const OneFileReply& reply)> successFeedback;
    std::function<QString(const OneFileReply& reply)> successTitle;
    bool failureAsFeedback = false;
    // A cancel told as feedback in these words, looked up at the end so that a language switch
    // since the start reaches them; none or blank tells nothing. A cancel that stopped the call
    // (the tool's own cancel ran) is news, one that left it going a caution.
    std::function<QString()> cancelledText;
    // The tool's own part hears each end once the page has told it (a result it keeps and shows,
    // a partial outcome it words itself).
    std::function<void(const ToolRunState<OneFileReply>& state)> ended;
};

// The body of the page in its frame. `build` makes the parts of the state the page is in: once
// without a file (at the declaration), once as a file is taken where none was, and again only
// after the file is given up. `update` sets what they show from the page as it is, in place
// (values, enabled states, texts, what the run's phase shows): after each build, on refresh(), and
// as the run enters a new phase (not on a progress tick, which the parts that follow the run show
// themselves). So a change of a setting, a run, a second file or a switch of language or theme
// makes no part anew, and the control a user pressed stays.
struct OneFileBody {
    std::function<void(OneFileToolPage& page)> build;
    std::function<void(OneFileToolPage& page)> update;
};

struct OneFileTool {
    // Every automation key of the page starts with it: <key>_page, <key>_start, <key>_result.
    QString key;
    QStringList extensions;  // empty: any file
    // The frame the page stands in, made once with the page's run; holders for the body's parts.
    std::function<ToolPageHolders(QWidget* page, ToolRunBase& run)> frame;
    // The body the family lays out in it: built for each state, updated in place.
    OneFileBody body;

    ToolRunTexts runTexts;
    ToolRunCancel cancel = ToolRunCancel::abandon;
    // Runs the tool's own cancel after the run's (a call that stops when told); none: the run's alone.
    std::function<QCoro::Task<void>()> onCancel;

    // What the page learns of a file picked or dropped before it takes it: a refusal in the tables'
    // words, told in `refusalSeverity`, keeps what the page had. None: every file is taken as it comes.
    std::function<QCoro::Task<std::optional<QString>>(QString path)> check;
    AppFeedbackSeverity refusalSeverity = AppFeedbackSeverity::error;
    // The tool sets its defaults for the file taken, and forgets them when it is given up.
    std::function<void(const QString& path)> taken;
    std::function<void()> cleared;
    // The first file taken gives the output folder, which later files keep (a folder picked
    // replaces it) until the file is cleared. False: the output goes beside each file unless a
    // folder was picked.
    bool keepsFirstFolder = false;
    // Whether the run may start beyond a file being chosen (a range that is not empty).
    std::function<bool()> ready;
    // A start with no file chosen: the tool says why, and its start stays offered all along. None:
    // the start waits for a file.
    std::function<void()> noFile;

    // Where the output goes when a start must ask (a folder the tool has not got yet), as the
    // run's job has it: the question, whose no-answer cancels the run; the answer the tool has
    // ahead (none: ask; an empty one: nothing to ask); and what keeps an answer for later runs.
    // None: nothing is asked.
    std::function<QCoro::Task<std::optional<QString>>()> chooseOutput;
    std::function<std::optional<QString>()> chosen;
    std::function<void(const QString& chosen)> onChosen;

    // The output the call is asked to write, from the input and the folder it goes to (the
    // answer, when there is one, else outputFolder()); the run takes the first free name like it.
    // None: no name is claimed (the call chooses).
    std::function<QString(const QString& input, const QString& folder)> wantedOutput;
    // The call of a start; none refuses the start (the tool has said why, or refused the run).
    std::function<std::optional<OneFileCall>(const QString& input)> call;

    // A failure in the tool's words, given its reason ("转换失败: {error}"); none: the reason.
    std::function<QString(const QString& reason)> failureText;
    QString unknownError;
    // How each end is told.
    OneFileEnd end;
};

}  // namespace tolvane
