#pragma once

#include <QList>
#include <QUrl>
#include <functional>

namespace platform {

// The one rule by which a view of pages hands an address to the desktop:
// only the address of a link the learner really clicked (a trusted left
// click, as the page click bridge reports it), and only at that click.
// Timers, navigations of scripts, windows a script opens and downloads it
// starts get nothing. The address goes out through `hand_to_desktop`.
class ClickedLinks {
  public:
    // `leaves_at_once`: the links the view never shows itself, which go to
    // the desktop as soon as the learner clicks them. `now` counts
    // milliseconds; tests move it by hand.
    explicit ClickedLinks(std::function<bool(const QUrl&)> leaves_at_once,
                          std::function<qint64()> now = {});

    // The learner clicked a link to `link` on a page the view hands over from.
    void clicked(const QUrl& link);
    // A page asks for `url` outside the view (a new window, a download): it
    // goes to the desktop only as the link just clicked, once. The request
    // and the click's report come by different routes, in either order.
    void asked(const QUrl& url);

  private:
    struct Moment {
        QUrl url;
        qint64 at;
    };
    // Takes the moment for `url` out of `moments` when one is still fresh.
    bool take(QList<Moment>& moments, const QUrl& url, qint64 fresh_ms);

    const std::function<bool(const QUrl&)> leaves_at_once_;
    const std::function<qint64()> now_;
    QList<Moment> clicks_;
    QList<Moment> asks_;
};

} // namespace platform
