#pragma once

#include "platform/control.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QWebEngineView;
class QPrinter;

namespace platform {

// What a page of the lesson view reported about a left click or a right-button
// press: the kind of selection it left ("Text" for a range of the page,
// "None" otherwise), the selected text whole, and the attributes of the
// element the click concerns (the nearest one, from the element under the
// pointer outwards, that carries a "softtype"; else the element itself).
struct PageClick {
    QString selection;
    QString text;
    QMap<QString, QString> element;

    // The element's attribute, or nothing when it has none of that name.
    std::optional<QString> attribute(const QString& name) const;
};

// The web view of lesson and exercise pages. Only pages under its bridge
// folders (the lesson folder, the application's page templates) talk to the
// host: an injected script reports their clicks and right-button presses,
// in every frame, through one narrow object. A remote page, or a frame of
// one, may be shown but reports nothing. The host calls the page's functions
// with scripts it does not wait for; a call before the page has loaded does
// nothing. Local pages may read local files (a template reads the XML named
// after its "#"). Links to web pages go to the desktop's browser.
class LessonPageView : public Control {
    Q_OBJECT
  public:
    explicit LessonPageView(QWidget* parent = nullptr);
    ~LessonPageView() override;

    // Folders whose pages get the bridge; each an absolute path.
    void set_bridge_folders(const QStringList& folders);
    // A local file path, maybe followed by "#" and a fragment, or a web
    // address; starts loading and returns at once.
    void navigate(const QString& location);
    QString address() const;
    // True from the end of a successful load until the next one starts.
    bool page_loaded() const { return loaded_; }
    // Runs the script in the page shown, result unused.
    void run_page_script(const QString& script);

    // The browser's page setup, print preview and save-as, each asking the
    // learner in its dialog first.
    void page_setup();
    void print_preview();
    void save_as();
    // Prints the page on the printer and waits for it; true when printed.
    bool print_page(QPrinter& printer);
    // Saves the page with its files; false for an empty path or no page.
    bool save_page(const QString& path);

    QWebEngineView* view() const { return view_; }

  signals:
    void document_complete();
    void clicked(const platform::PageClick& click);
    void right_pressed(const platform::PageClick& click);

  private:
    friend class LessonPageBridge;
    void report(const QString& kind, const QString& address, const QString& selection,
                const QString& text, const QVariantMap& attributes);
    bool under_bridge_folders(const QUrl& url) const;

    QWebEngineView* view_;
    QStringList folders_;
    bool loaded_ = false;
    std::unique_ptr<QPrinter> printer_;
};

} // namespace platform
