#pragma once

// What a meeting failure tells the user: one of five fixed texts when the failure is about
// sign-in, access, the local service or a time-out; else the app's own message (a MeetingStateError)
// or the public failure's safe message; anything else reads "操作失败，请稍后重试。". Raw
// service, library or exception text never reaches the screen.
//
//   feedback.error(meetingUserVisibleError(std::current_exception()));

#include <QString>

#include <exception>
#include <optional>
#include <stdexcept>

namespace tolvane {

// The meeting code's own failures whose message is written for the user.
class MeetingStateError : public std::runtime_error {
public:
    explicit MeetingStateError(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

std::optional<QString> meetingUserVisibleErrorKey(std::exception_ptr error);
// Never empty; translated with the table in force.
QString meetingUserVisibleError(std::exception_ptr error);
QString meetingErrorKeyDefaultText(const QString& key);

} // namespace tolvane
