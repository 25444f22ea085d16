#pragma once

#include "platform/web/clicked_links.h"
#include "platform/web/page_address.h"
#include "platform/web/page_click.h"
#include "platform/web/web_addresses.h"
#include "platform/widgets/control.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class QWebEngineView;
class QPrinter;

namespace platform {

class LessonPagePart;
enum class PageLoad;

// What a query of the page gives back: `page` is false when no page had
// finished loading, and then `value` is null; otherwise `value` is the
// script's result (text, number, boolean, list or map; null for undefined).
struct PageAnswer {
    bool page = false;
    QVariant value;
};

// The web view of lesson, template and viewer pages. It shows only local
// files, and only those under its folders (the lesson folder, the page
// templates, the user's temporary folder where a window writes page data,
// the dictionary folder where a page needs it): every read of a page, by
// address, frame, picture, script, style, XMLHttpRequest or fetch, is served
// from those folders, and anything else is a missing file. Pages reach no
// network: their requests are refused, and any other connection of the
// engine reaches the service's host and port at most (`service_site.h`).
// Pages open no dialog boxes. A link the learner really clicks to a web
// address goes to the desktop's browser; nothing else leaves the view.
// Reports come only from the learner's own input, in the page and its
// frames, through one narrow bridge; a report made before the bridge is
// connected is delivered once it is.
class LessonPageView : public Control {
    Q_OBJECT
  public:
    explicit LessonPageView(QWidget* parent = nullptr);
    ~LessonPageView() override;

    // Folders whose files the view shows and its pages read; each absolute.
    void set_bridge_folders(const QStringList& folders);
    // A local page, its path taken whole ("#" included), and its parts
    // after the "#"; starts loading and returns at once. Anything else (a
    // web address) loads nothing.
    void navigate(const PageAddress& location);
    // The page shown as a file address ("file:///..."), with its fragment.
    QString address() const;
    // True from the end of a successful load until the next one starts.
    bool page_loaded() const { return loaded_; }
    // Runs the script among the page's own scripts, result unused; dropped
    // while no page has finished loading.
    void run_page_script(const QString& script);
    // Runs the script against the page's elements, out of reach of the
    // page's scripts, and hands its result to `done`, later; while no page
    // has finished loading, `done` is told there is no page. `done` is not
    // called once the view is gone.
    void query_page(const QString& script, std::function<void(const PageAnswer&)> done);
    // The element with the id: a map of "tag", "attributes" (a map) and
    // "html" (its outer HTML); null when the page has no such element.
    void query_element(const QString& id, std::function<void(const PageAnswer&)> done);

    // The browser's page setup, print preview and save-as, each asking the
    // learner in its dialog first.
    void page_setup();
    void print_preview();
    void save_as();
    // Prints the page on the printer and waits for it; true when printed.
    bool print_page(QPrinter& printer);
    // Saves the page with its files; false for an empty path or no page.
    bool save_page(const QString& path);

    QWebEngineView* view() const;
    // True when the file lies under the view's folders.
    bool allows_file(const QString& path) const;

  signals:
    void document_complete();
    void clicked(const platform::PageClick& click);
    void right_pressed(const platform::PageClick& click);

  private:
    void report(const QVariantMap& report);
    void follow(PageLoad load);

    const QString host_;
    const std::unique_ptr<LessonPagePart> part_;
    QStringList folders_;
    bool loaded_ = false;
    bool loaded_before_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>();
    // A web link never loads inside: it goes to the desktop's browser as the
    // learner clicks it.
    ClickedLinks links_{is_web_address};
};

} // namespace platform
