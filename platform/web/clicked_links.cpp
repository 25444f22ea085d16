#include "platform/web/clicked_links.h"

#include "platform/web/web_addresses.h"

#include <QDeadlineTimer>
#include <algorithm>

namespace platform {

namespace {

// A download starts only when the service has answered the click.
constexpr qint64 click_fresh_ms = 10000;
// The click's report trails its request by the time of a message or two.
constexpr qint64 ask_fresh_ms = 1000;
// A page asking without end keeps only its latest requests.
constexpr qsizetype most_kept = 16;

qint64 steady_now() {
    return QDeadlineTimer::current().deadline();
}

} // namespace

ClickedLinks::ClickedLinks(std::function<bool(const QUrl&)> leaves_at_once,
                           std::function<qint64()> now)
    : leaves_at_once_(std::move(leaves_at_once)), now_(now ? std::move(now) : steady_now) {}

bool ClickedLinks::take(QList<Moment>& moments, const QUrl& url, qint64 fresh_ms) {
    const qint64 now = now_();
    moments.removeIf([&](const Moment& moment) { return now - moment.at > fresh_ms; });
    const qsizetype found = std::find_if(moments.cbegin(), moments.cend(),
                                         [&](const Moment& moment) { return moment.url == url; }) -
                            moments.cbegin();
    if (found == moments.size())
        return false;
    moments.removeAt(found);
    return true;
}

void ClickedLinks::clicked(const QUrl& link) {
    if (link.isEmpty())
        return;
    if (leaves_at_once_(link) || take(asks_, link, ask_fresh_ms)) {
        hand_to_desktop(link);
        return;
    }
    clicks_.append({link, now_()});
    if (clicks_.size() > most_kept)
        clicks_.removeFirst();
}

void ClickedLinks::asked(const QUrl& url) {
    if (take(clicks_, url, click_fresh_ms)) {
        hand_to_desktop(url);
        return;
    }
    asks_.append({url, now_()});
    if (asks_.size() > most_kept)
        asks_.removeFirst();
}

} // namespace platform
