#include "client/library/lesson_request.h"

#include "client/app/globals.h"
#include "client/app/settings.h"
#include "client/app/string_tools.h"
#include "client/app/workpaths.h"
#include "platform/core/detached_workers.h"
#include "platform/core/http_fetch.h"
#include "platform/widgets/message_box.h"
#include "platform/widgets/shell.h"

#include <QCoreApplication>
#include <QUrl>
#include <chrono>

namespace {

constexpr long request_time_limit_ms = 5000;

// The requests under way. Each worker hands its outcome over only while the
// program runs; the program's end waits for the workers, each bounded by its
// request's time limit. Never destroyed: a worker cut short by the bound
// still finds it.
platform::DetachedWorkers& requests() {
    static auto* const held =
        new platform::DetachedWorkers(platform::LongLivedPart::lesson_requests,
                                      std::chrono::milliseconds(request_time_limit_ms + 1000));
    return *held;
}

bool is_client_download_link(const QString& address) {
    return address.startsWith(QStringLiteral("qodl:"), Qt::CaseInsensitive);
}

bool is_web_address(const QString& address) {
    const QString scheme = QUrl(address).scheme().toLower();
    return scheme == u"http" || scheme == u"https";
}

} // namespace

QString lesson_address_request(const QString& base, const QString& user_id, const QString& password,
                               const QString& lessonid) {
    return base + QStringLiteral("web/GetLessonsDownloadAddr.aspx?UserName=") +
           url_query_value(user_id) + QStringLiteral("&PassWord=") + url_query_value(password) +
           QStringLiteral("&LessonID=") + url_query_value(lessonid);
}

QString lesson_purchase_page(const QString& base, const QString& lessonid) {
    return base + QStringLiteral("web/Cart.aspx?action=purchaseItem&ItemID=") +
           url_query_value(lessonid);
}

LessonRequestOutcome outcome_of_reply(const QString& reply, const QString& base,
                                      const QString& lessonid) {
    const QStringList fields = reply.split(u'&');
    if (fields.size() < 2 || fields[0] != u"1")
        return {LessonRequestOutcome::PurchasePage, lesson_purchase_page(base, lessonid)};
    const QString& link = fields[1];
    if (is_web_address(link) || is_client_download_link(link))
        return {LessonRequestOutcome::DownloadLink, link};
    return {};
}

LessonRequestOutcome request_lesson_address(const QString& base, const QString& user_id,
                                            const QString& password, const QString& lessonid) {
    const QString reply = QoReadUrlTxt(lesson_address_request(base, user_id, password, lessonid),
                                       request_time_limit_ms, false);
    return outcome_of_reply(reply, base, lessonid);
}

void open_request_outcome(const LessonRequestOutcome& outcome) {
    if (outcome.kind == LessonRequestOutcome::Nothing)
        return;
    // Without a program to take it the learner's Yes would come to nothing.
    if (is_client_download_link(outcome.address)) {
        hand_over_download_link(outcome.address, [] {
            message_box(getlanguagevalue("WMAIN", "msgtHint"),
                        getlanguagevalue("WMAIN", "msgcDownlinkFailed"), MessageIcon::Exclamation);
        });
        return;
    }
    hand_over_web_address(outcome.address, [address = outcome.address] {
        message_box(
            getlanguagevalue("WMAIN", "msgtHint"),
            getlanguagevalue("WMAIN", "msgcWebPageFailed").replace(QStringLiteral("%1"), address),
            MessageIcon::Exclamation);
    });
}

int of_downloadlesson(const QString& lessonid) {
    ++g_threadcount;
    // The worker gets every input with the job and hands its outcome back
    // to the user-interface thread, which opens it.
    const QString base = g_webhttpaddr;
    const QString user_id = getcuruserinfo(QStringLiteral("id"));
    const QString password = getcuruserinfo(QStringLiteral("pass"));
    platform::DetachedWorkers& workers = requests();
    const bool started =
        workers.start("myshare" + QByteArray::number(g_threadcount), [=, &workers] {
            const LessonRequestOutcome outcome =
                request_lesson_address(base, user_id, password, lessonid);
            // A program that is already ending opens nothing.
            workers.unless_ended([&] {
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(), [outcome] { open_request_outcome(outcome); },
                    Qt::QueuedConnection);
            });
        });
    return started ? 1 : 0;
}
