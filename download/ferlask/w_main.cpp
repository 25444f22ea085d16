#include "download/ferlask/w_main.h"

#include "download/downloader_text/downloader_text.h"
#include "download/ferlask/command_line.h"
#include "download/ferlask/download_library.h"
#include "download/ferlask/downloader_messages.h"
#include "download/ferlask/downloader_services.h"
#include "download/ferlask/ferlask_globals.h"
#include "download/ferlask/lesson_folder.h"
#include "download/ferlask/w_hint.h"
#include "download/ferlask/w_state.h"
#include "platform/core/archive.h"
#include "platform/core/files.h"
#include "platform/core/user_folder_names.h"

#include <QHash>
#include <QPointer>

namespace {

constexpr int heartbeat_ms = 2000;
constexpr int unanswered_beats_allowed = 5;

QString quoted(const QString& name) {
    return QLatin1Char('\'') + name + QLatin1Char('\'');
}

// One hint per item, which each new message of the item updates in place,
// so that hints never pile up over the learner's windows.
void show_hint(const QString& id, const QString& message, const QString& run = QString()) {
    // Never destroyed: a hint closing as the program ends still looks here.
    static auto& hints = *new QHash<QString, QPointer<w_hint>>;
    QPointer<w_hint>& hint = hints[id];
    if (!hint) {
        hint = new w_hint;
        hint->setAttribute(Qt::WA_DeleteOnClose);
        hint->open_window();
    }
    hint->setstate(message);
    hint->setrun(run);
    hint->raise();
}

// Why an unpack result kept a pack from being installed, for its hint: the
// installer names the same reasons.
QString install_failure(int unpacked) {
    switch (unpacked) {
    case 0:
        return getlanguagevalue("WDOWNMAIN", "stDowninstallNoPack");
    case unpack_outside:
        return getlanguagevalue("WDOWNMAIN", "stDowninstallOutside");
    case unpack_too_large:
        return getlanguagevalue("WDOWNMAIN", "stDowninstallTooLarge");
    case unpack_too_deep:
        return getlanguagevalue("WDOWNMAIN", "stDowninstallTooDeep");
    case unpack_unwritable_name:
        return getlanguagevalue("WDOWNMAIN", "stDowninstallBadName");
    case unpack_not_written:
        return getlanguagevalue("WDOWNMAIN", "stDowninstallNotWritten");
    default:
        return getlanguagevalue("WDOWNMAIN", "stDowninstallFail");
    }
}

} // namespace

w_main::w_main(QWidget* parent)
    : platform::Window(parent),
      port_(new platform::WindowPort(
          this, [this](unsigned message, std::uintptr_t wparam, std::intptr_t lparam) -> long {
              if (message == DROVANE_ITEM_MESSAGE)
                  return recdownstate(wparam, lparam);
              if (message == downloader_command)
                  return recparentcom(wparam, lparam);
              return 0;
          })) {}

w_main::~w_main() = default;

// The main program's messages count only with the pair's token; the
// library's come from inside the program and need none.
void w_main::open() {
    const std::optional<DownloaderCommandLine> fields = split_command_line(gs_commandline);
    if (!fields) {
        downloader_services().end_program();
        return;
    }
    is_userid = fields->userid;
    li_hand = WindowHandle(fields->mainwindow);
    ls_downpath = curdir + fields->downpath;
    ls_outpath = curdir + fields->outpath;
    ls_srcpath = curdir + fields->srcpath;
    client_verid = fields->verid;
    srcpath = ls_srcpath;
    // The library makes no folders, and a learner's download folder is
    // missing until the first download.
    create_directory(ls_downpath);
    create_directory(ls_outpath);

    port_->accept_messages_with(gs_messagetoken);
    set_message_token(li_hand, gs_messagetoken);
    notify(downloader_started, handle());
    download_library().QoInitializtion(client_verid, ls_downpath, ls_outpath, ls_srcpath, is_userid,
                                       ls_password, handle());
    running_ = true;
    recurlanguage();
    clock_ = downloader_services().new_clock();
    clock_->start(heartbeat_ms, [this] { timer(); });
}

void w_main::timer() {
    if (heartcount > unanswered_beats_allowed) {
        close();
        return;
    }
    ++heartcount;
    post_message(li_hand, downloader_notification, downloader_heartbeat, 0);
}

long w_main::recparentcom(std::uintptr_t wparam, std::intptr_t) {
    switch (wparam) {
    case downloader_close_list:
        if (w_state* list = global_window<w_state>())
            list->close();
        break;
    case downloader_show_list:
        window_open<w_state>();
        break;
    case downloader_reload_texts:
        recurlanguage();
        if (w_state* list = global_window<w_state>())
            list->languagechang();
        break;
    case downloader_heartbeat_answer:
        heartcount = 0;
        break;
    case downloader_quit:
        li_hand = 0;
        close();
        break;
    default:
        return 0;
    }
    return 1;
}

long w_main::recdownstate(std::uintptr_t wparam, std::intptr_t lparam) {
    if (wparam == DROVANE_ITEM_NAME_FETCHED)
        show_new_item(lparam);
    else if (wparam == DROVANE_ITEM_FINISHED)
        take_finished_item(lparam);
    else if (wparam == DROVANE_ITEM_ASKED_AGAIN)
        show_item_news(lparam, getlanguagevalue("WDOWNMAIN", "stDownagain"));
    else if (wparam == DROVANE_ITEM_STARTED_AFRESH)
        show_item_news(lparam, getlanguagevalue("WDOWNMAIN", "stDownafresh"));
    else if (wparam == DROVANE_ITEM_NOT_WRITTEN)
        show_item_news(lparam, getlanguagevalue("WDOWNMAIN", "stDownNotWritten"));
    // A request that could not start has no item, so no name: one hint
    // serves them all.
    else if (wparam == DROVANE_ITEM_NOT_STARTED)
        show_hint(QString(), getlanguagevalue("WDOWNMAIN", "stDownNotStarted"));
    else if (wparam == DROVANE_ITEM_LIST_FULL)
        show_hint(QString(), getlanguagevalue("WDOWNMAIN", "stDownListFull"));
    else if (wparam == DROVANE_ITEM_OTHER_SERVICE)
        show_hint(QString(), getlanguagevalue("WDOWNMAIN", "stDownOtherService"));
    return 0;
}

void w_main::show_item_news(std::intptr_t slot, const QString& news) {
    show_hint(item_id(slot),
              quoted(filereadtxt2utf8(package_name_file(slot))) + QLatin1Char(' ') + news);
}

void w_main::show_new_item(std::intptr_t slot) {
    show_hint(item_id(slot), getlanguagevalue("WDOWNMAIN", "stNewitem") +
                                 quoted(filereadtxt2utf8(package_name_file(slot))) +
                                 QLatin1Char('.'));
    window_open<w_state>();
}

void w_main::take_finished_item(std::intptr_t slot) {
    const QString name_file = package_name_file(slot);
    const QString name = filereadtxt2utf8(name_file);
    file_delete(name_file);
    const QString document = download_library().QoReadItemInfo(DROVANE_FIELD_OUTPUT_PATH, slot);
    const QString id = item_id(slot);
    const QString finished =
        quoted(name) + QLatin1Char(' ') + getlanguagevalue("WDOWNMAIN", "stDownfinish");
    // A service may hand a lesson's pack out under any name: what its bytes
    // are decides.
    const bool pack =
        file_exists(document) && (getfileexp(document).toLower() == QLatin1String(".vxp") ||
                                  (is_lesson_id(id) && is_zip_archive(document)));
    if (!pack) {
        show_hint(id, finished + QStringLiteral("\r\n") + document, document);
        return;
    }
    show_hint(id, finished);
    const bool installed = install_pack(document, id, name);
    if (installed)
        not_installed.remove(id);
    else
        not_installed.insert(id);
    if (w_state* list = global_window<w_state>())
        list->show_states();
}

// The new lesson takes the old one's place only when it unpacked whole; a
// broken pack stays in the output folder and the old lesson stays as it was.
// An id that names the learner's own files or a folder elsewhere is no
// lesson's: its pack stays too.
bool w_main::install_pack(const QString& document, const QString& id, const QString& name) {
    // What became of the lesson, after its name, in the item's hint.
    const auto tell = [&](const QString& news) {
        show_hint(id, quoted(name) + QLatin1Char(' ') + news);
    };
    if (!is_lesson_id(id)) {
        tell(
            getlanguagevalue("WDOWNMAIN", "stDowninstallRefused").replace(QLatin1String("%1"), id));
        return false;
    }
    const UnpackLimits limits = read_unpack_limits(curdir + QStringLiteral("Morivanta.ini"));
    const int unpacked = unpack_replacing_folder(document, lesson_folder(srcpath, id), limits,
                                                 user_folder_names::learner_lesson_files());
    if (unpacked != 1) {
        tell(install_failure(unpacked));
        return false;
    }
    file_delete(document);
    tell(getlanguagevalue("WDOWNMAIN", "stDowninstallOk"));
    notify(downloader_installed, 0);
    return true;
}

QString w_main::item_id(std::intptr_t slot) const {
    return download_library().QoReadItemInfo(DROVANE_FIELD_ITEM_ID, slot);
}

QString w_main::package_name_file(std::intptr_t slot) const {
    return ls_downpath + item_id(slot) + QStringLiteral(".txt");
}

long w_main::notify(std::uintptr_t code, std::intptr_t lparam) {
    return send_message(li_hand, downloader_notification, code, lparam);
}

bool w_main::closequery() {
    if (!running_)
        return true;
    running_ = false;
    if (li_hand != 0)
        notify(downloader_closing, 0);
    download_library().QoUnInitializtion();
    downloader_services().end_program();
    return true;
}

#include "moc_w_main.cpp"
