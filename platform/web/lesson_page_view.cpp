/*
 * Keeps a web page widget to local files under a set list of folders and passes on what happens in
 * it. Each view takes a host name of its own, navigate() turns a local path into an address under
 * that host, and the engine's part asks allows_file() back before it serves one. The part's load
 * reports drive loaded_, which decides whether scripts, queries and saves go through; the page's
 * click reports come in through report(). The folders must be set before the first navigate(),
 * since an empty list allows no file.
 */
#include "platform/web/lesson_page_view.h"

#include "platform/core/string_functions.h"
#include "platform/web/lesson_page_scheme.h"
#include "platform/web/web_engine.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <algorithm>

namespace platform {

namespace {

// Counted from 1 and not reused, so two views of one run do not share an origin. The name is lower
// case because QUrl lowers hosts, and hosts are compared as plain strings.
QString new_host() {
    static int made = 0;
    return QStringLiteral("view%1").arg(++made);
}

// The ending slash keeps "/t/lesson" from also matching "/t/lesson2/a.html". A folder that does
// not exist has no canonical path and set_bridge_folders() leaves it out, so folders must exist
// when they are set.
QString canonical_folder(const QString& folder) {
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QString() : canonical + u'/';
}

} // namespace

LessonPageView::LessonPageView(QWidget* parent)
    : Control(parent), host_(new_host()),
      part_(web_engine().make_lesson_page(
          *this, host_,
          {.load = [this](PageLoad load) { follow(load); },
           .report =
               [view = QPointer<LessonPageView>(this)](const QVariantMap& report) {
                   if (view)
                       view->report(report);
               }})) {}

LessonPageView::~LessonPageView() {
    // A page can still answer a query while it is being destroyed; with the token gone first, the
    // callbacks of query_page() find it expired and call nothing.
    alive_.reset();
}

QWebEngineView* LessonPageView::view() const {
    return part_->view();
}

// A navigation that is refused or stopped leaves the page shown as it was,
// loaded or not.
void LessonPageView::follow(PageLoad load) {
    switch (load) {
    case PageLoad::started:
        loaded_before_ = loaded_;
        loaded_ = false;
        break;
    case PageLoad::stopped:
        loaded_ = loaded_before_;
        break;
    case PageLoad::failed:
        loaded_ = false;
        break;
    case PageLoad::succeeded:
        loaded_ = true;
        emit document_complete();
        break;
    }
}

void LessonPageView::set_bridge_folders(const QStringList& folders) {
    folders_.clear();
    for (const QString& folder : folders)
        if (const QString canonical = canonical_folder(folder); !canonical.isEmpty())
            folders_.append(canonical);
}

bool LessonPageView::allows_file(const QString& path) const {
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return false;
    // Links and ".." are resolved before the comparison, so "/t/lesson/../outside.html" is judged
    // as "/t/outside.html"; a missing file has no canonical path and is refused.
    const QString file = QFileInfo(path).canonicalFilePath();
    return !file.isEmpty() &&
           std::any_of(folders_.begin(), folders_.end(),
                       [&](const QString& folder) { return file.startsWith(folder); });
}

void LessonPageView::navigate(const PageAddress& location) {
    if (!QDir::isAbsolutePath(location.page))
        return;
    QUrl address = lesson_page_address(host_, QDir::cleanPath(location.page));
    // The fragment goes in as text, so the address encodes its "%" once more
    // and the page decodes the whole before it splits the parts.
    if (!location.parts.isEmpty())
        address.setFragment(page_fragment(location.parts), QUrl::DecodedMode);
    part_->load(address);
}

QString LessonPageView::address() const {
    const QUrl shown = part_->address();
    const QString file = lesson_page_file(shown);
    if (file.isEmpty())
        return shown.toString(QUrl::FullyEncoded);
    QUrl local = QUrl::fromLocalFile(file);
    if (shown.hasFragment())
        local.setFragment(shown.fragment(QUrl::FullyDecoded), QUrl::DecodedMode);
    return local.toString(QUrl::FullyEncoded);
}

void LessonPageView::run_page_script(const QString& script) {
    if (loaded_)
        part_->run_script(script);
}

void LessonPageView::query_page(const QString& script,
                                std::function<void(const PageAnswer&)> done) {
    std::weak_ptr<int> alive = alive_;
    if (!loaded_) {
        // Queued, so that done runs after this call has returned, as it does for an answer of the
        // page.
        QMetaObject::invokeMethod(
            this,
            [alive, done = std::move(done)] {
                if (!alive.expired())
                    done(PageAnswer{});
            },
            Qt::QueuedConnection);
        return;
    }
    part_->query(script, [alive, done = std::move(done)](const QVariant& value) {
        if (!alive.expired())
            done(PageAnswer{true, value});
    });
}

void LessonPageView::query_element(const QString& id, std::function<void(const PageAnswer&)> done) {
    // script_string() makes the id a script literal, so one with a quote in it stays text. A
    // missing element answers null with page still true.
    query_page(QStringLiteral("(function (element) {"
                              "  if (!element) return null;"
                              "  var attributes = {};"
                              "  for (var i = 0; i < element.attributes.length; ++i)"
                              "    attributes[element.attributes[i].name] ="
                              "        element.attributes[i].value;"
                              "  return {tag: element.tagName.toLowerCase(),"
                              "          attributes: attributes, html: element.outerHTML};"
                              "})(document.getElementById(%1))")
                   .arg(script_string(id)),
               std::move(done));
}

// Every field is checked: the report must come from a page of this view
// under its folders, and whatever is missing or of another type reads empty.
void LessonPageView::report(const QVariantMap& report) {
    const std::optional<PageReport> read = read_page_report(report);
    if (!read || read->address.host() != host_ || !allows_file(lesson_page_file(read->address)))
        return;
    if (read->kind == u"right") {
        emit right_pressed(read->click);
        return;
    }
    // The link goes out before the signal, and nothing of the view is used after either emit.
    links_.clicked(read->link);
    emit clicked(read->click);
}

bool LessonPageView::print_page(QPrinter& printer) {
    return part_->print(printer);
}

bool LessonPageView::save_page(const QString& path) {
    if (path.isEmpty() || !loaded_)
        return false;
    // True means only that the save was asked for; the file is written later.
    part_->save(path);
    return true;
}

void LessonPageView::page_setup() {
    part_->page_setup();
}

void LessonPageView::print_preview() {
    part_->print_preview();
}

void LessonPageView::save_as() {
    save_page(QFileDialog::getSaveFileName(this, QString(), QDir::homePath()));
}

} // namespace platform

#include "moc_lesson_page_view.cpp"
