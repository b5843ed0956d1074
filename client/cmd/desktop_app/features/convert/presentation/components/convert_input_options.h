#pragma once

// What every convert page's single-file input shares: the card look judged by the first dropped
// path, its spoken hint, the keys of its parts, the chosen file once there is one, and the
// warning naming the extension it does not take.
//
//   ToolFileInput::Options drop;
//   drop.title = ...;
//   auto* input = page.fileInput(convertInputOptions(std::move(drop), true, feedback,
//                                                    {page.chosenFile(), change, clear}));

#include "core/widgets/binding/bound_part.h"
#include "core/widgets/tool_page/tool_file_input.h"

#include <QString>

#include <functional>
#include <optional>

namespace tolvane {

class AppFeedbackNotifier;

// The page's chosen file, if any, and what the card's buttons do with it. The card then shows the
// preview of a chosen image (a check mark otherwise), the file's name, its change button and a
// clear button at the top (<parts>_file_name, <parts>_change_file, <parts>_clear). The name and the
// picture are those of `shown` at each change `follow` tells (none: the file it was made with), so
// another file chosen instead is shown in place.
struct ConvertChosen {
    std::optional<QString> path;
    std::function<void()> change;
    std::function<void()> clear;
    std::function<QString()> shown;
    Follow follow;
};

ToolFileInput::Options convertInputOptions(ToolFileInput::Options options, bool imagePreview, AppFeedbackNotifier& feedback,
                                           const ConvertChosen& chosen = {});

// What the pick area of the single-file convert tools holds in its card, from the card's options:
// until a file is chosen, quieter parts than the card's own, a neutral 40 px glyph over a small
// title and the formats; then the chosen file with its change button; 24 px in from the frame.
//
//   pick.content = convertPickBody(pick, {.path = chosenFile(), .shown = ..., .follow = updates()});
QWidget* convertPickBody(const ToolFileInput::Options& pick, const ConvertChosen& chosen);

// A batch page's file list held in the card, `padding` in from its frame and as tall as the list.
// The page takes the drops (anywhere on it); the card lights while they come.
ToolFileInput* convertFileListArea(const QString& key, int padding, QWidget* list, bool draggedOver);

// The same area for a page that builds it once: it holds `empty` while the page lists no file and
// `list` once it does, one of them shown at a time (`showListed` switches them in place), and the
// page lights it with `setDraggedOver` while files are dragged over the page.
//
//   area_ = convertFileListArea(key, padding, {.empty = hint, .list = tiles});
//   area_->showListed(!files.isEmpty());
struct ConvertFileListParts {
    QWidget* empty = nullptr;
    QWidget* list = nullptr;
};
class ConvertFileListArea final : public ToolFileInput {
    Q_OBJECT
public:
    ConvertFileListArea(Options options, ConvertFileListParts parts);
    void showListed(bool listed);

private:
    ConvertFileListParts parts_;
};
ConvertFileListArea* convertFileListArea(const QString& key, int padding, ConvertFileListParts parts);

}  // namespace tolvane
