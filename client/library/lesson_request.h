#pragma once

#include <QString>

// Asking the service for a missing lesson's download address. The request
// runs on a worker of its own; what it decides to open reaches the desktop
// from the user-interface thread. Request addresses carry the password and
// are never logged.

// What the reply of the service leads to.
struct LessonRequestOutcome {
    enum Kind { DownloadLink, PurchasePage, Nothing };
    Kind kind = Nothing;
    QString address;
};

// The service page that answers with a lesson's download address; every
// value is percent-encoded, so "&" or a blank in an id stays in its field.
QString lesson_address_request(const QString& base, const QString& user_id, const QString& password,
                               const QString& lessonid);
// The service page that sells the lesson.
QString lesson_purchase_page(const QString& base, const QString& lessonid);

// The reply's fields are separated by "&": status "1" followed by a link
// leads to that link, when it is an http or https address or one of the
// client's own download links, and to nothing otherwise; any other reply,
// an empty one included, leads to the purchase page.
LessonRequestOutcome outcome_of_reply(const QString& reply, const QString& base,
                                      const QString& lessonid);

// Asks the service and decides; blocks for up to 5 seconds, so it runs on
// a worker. Touches no global and no window.
LessonRequestOutcome request_lesson_address(const QString& base, const QString& user_id,
                                            const QString& password, const QString& lessonid);

// Opens what the outcome names; on the user-interface thread.
void open_request_outcome(const LessonRequestOutcome& outcome);

// Starts the request for `lessonid` on a worker of its own, named "myshare"
// and the request's number in this run, and returns 1 at once; 0 once the
// program has ended its parts, whose end waits for the workers.
int of_downloadlesson(const QString& lessonid);
