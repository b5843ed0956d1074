#pragma once

// Whether the message list follows the bottom while an answer streams in. Following stops while
// the user holds the list more than 150 above the bottom, or when an answer starts while the list
// is not near the bottom; it resumes on any scroll that ends near the bottom, or by the jump
// button. No widgets: the list feeds it distances and asks what to do.
//
//   follow.userScrollStarted();  follow.userScrolled(distance);  follow.scrollEnded(distance);
//   if (follow.listChanged(streaming, nearBottom)) jumpToBottom();

namespace tolvane {

class AutoFollow {
public:
    // Within this many pixels of the bottom the list counts as near it.
    static constexpr int nearBottomDistance = 150;

    bool following() const { return following_; }
    bool streaming() const { return streaming_; }
    bool dragging() const { return dragging_; }
    bool showsJumpButton() const { return !following_ && streaming_; }

    void userScrollStarted();
    void userScrolled(int distanceToBottom);
    void scrollEnded(int distanceToBottom);
    // True when the list should then stand at its bottom.
    bool listChanged(bool streaming, bool nearBottom);
    void jumpRequested();
    void reset();

private:
    bool following_ = true;
    bool dragging_ = false;
    bool streaming_ = false;
};

}  // namespace tolvane
