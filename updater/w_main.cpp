/*
 * Shows one update download in a window and a tray icon and hands the finished file to the
 * desktop. open() checks the address, asks the user if it is new, then binds the window to the
 * engine and starts it. From then on the engine's messages arrive through the window port and set
 * the texts, the bar, the buttons and the tray. Closing only hides the window unless
 * close_for_good() has set isclose; then closequery() unbinds the engine, stops it and removes the
 * icon.
 */
#include "updater/w_main.h"

#include "client/tray/xu_icontray.h"
#include "download/request_urls.h"
#include "platform/core/profile.h"
#include "platform/widgets/interface_font.h"
#include "platform/widgets/message_box.h"
#include "platform/widgets/shell.h"
#include "platform/widgets/units.h"
#include "updater/update_engine.h"
#include "updater/update_globals.h"
#include "updater/update_settings.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

// Each code's text sits at code + 1 in m_strstate, so these values and the order of the language
// keys belong together.
enum : int { msg_error = -1, msg_stop = 0, msg_run = 1, msg_pause = 2, msg_finish = 3 };
// msg_downsize comes with the bytes received so far, msg_retrieve with the total.
enum : int { msg_connect = 4, msg_downsize = 100, msg_retrieve = 101 };
// Each tick swaps the picture, so a full blink takes two of these.
constexpr int blink_ms = 1000;
constexpr int bytes_per_mb = 1024 * 1024;
constexpr char section[] = "WMAIN";
constexpr char crlf[] = "\r\n";

// A number of megabytes as the window shows it: at most two places, no
// trailing zeros.
QString megabytes_text(double value) {
    // The C locale gives a point and two places whatever the user's language, which the trimming
    // relies on: 1.5 goes from "1.50" to "1.5", and 100 from "100.00" to "100." to "100". The
    // zeros of 100 itself stay, as the point stops the loop.
    QString text = QLocale::c().toString(value, 'f', 2);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

// The package types an update comes in (see the README).
bool is_update_package(const QString& file) {
    return file.endsWith(QStringLiteral(".deb"), Qt::CaseInsensitive);
}

// The file name is appended directly, so g_currentdir must end with a separator.
QString service_address() {
    return read_profile_string(g_currentdir + QStringLiteral("Morivanta.ini"),
                               QStringLiteral("UrlList"), QStringLiteral("mAddress"), QString());
}

} // namespace

// The button texts given here last only until languagechanged() replaces them in open().
w_main::w_main(QWidget* parent)
    : platform::Window(parent), st_2(new QLabel(QStringLiteral(".."), this)),
      hpb_1(new QProgressBar(this)), st_1(new QLabel(QStringLiteral(".."), this)),
      ln_1(new QFrame(this)), cb_3(new QPushButton(QStringLiteral("重试.."), this)),
      cb_1(new QPushButton(QStringLiteral("隐藏"), this)),
      cb_2(new QPushButton(QStringLiteral("中止"), this)), timing_1(new QTimer(this)),
      port_(new platform::WindowPort(
          this, [this](unsigned message, std::uintptr_t wparam, std::intptr_t lparam) -> long {
              if (message == updrift_state_message)
                  return down_state(wparam, lparam);
              if (message == updrift_main_message)
                  return down_mainstate(wparam, lparam);
              if (message == updater_tray_message)
                  return iconnotification(wparam, lparam);
              return 0;
          })) {
    setObjectName(QStringLiteral("w_main"));
    setWindowTitle(QStringLiteral("Morivanta updata"));
    setFont(interface_font(8));
    set_unit_geometry(*this, {0, 0, 1285, 568});
    set_unit_geometry(*st_2, {50, 44, 1138, 56});
    set_unit_geometry(*hpb_1, {46, 108, 1147, 68});
    // The bar counts in percent, as down_state() computes it.
    hpb_1->setRange(0, 100);
    hpb_1->setValue(0);
    set_unit_geometry(*st_1, {50, 192, 1138, 56});
    set_unit_geometry(*ln_1, {64, 270, 1111, 4});
    ln_1->setFrameShape(QFrame::HLine);
    set_unit_geometry(*cb_3, {50, 332, 361, 92});
    set_unit_geometry(*cb_1, {439, 332, 361, 92});
    set_unit_geometry(*cb_2, {827, 332, 361, 92});
    timing_1->setInterval(blink_ms);

    connect(timing_1, &QTimer::timeout, this, [this] {
        platform::run_script(QStringLiteral("w_main.timing_1.timer"), [this] { timing_1_timer(); });
    });
    connect(cb_1, &QPushButton::clicked, this, [this] {
        platform::run_script(QStringLiteral("w_main.cb_1.clicked"), [this] { hide_to_tray(); });
    });
    connect(cb_2, &QPushButton::clicked, this, [this] {
        platform::run_script(QStringLiteral("w_main.cb_2.clicked"), [this] { close_for_good(); });
    });
    connect(cb_3, &QPushButton::clicked, this, [this] {
        platform::run_script(QStringLiteral("w_main.cb_3.clicked"), [this] {
            // The temporary file is kept on a retry, so the engine asks only for what is missing.
            update_engine().QoActionDownItem(g_downurl, str_tempfile, update_folder());
        });
    });
}

w_main::~w_main() = default;

void w_main::open() {
    setWindowTitle(g_maintitle);
    move(screen()->availableGeometry().center() - rect().center());
    // Starts minimized, so that the download runs in the background unless there is no tray to
    // reach it from.
    setWindowState(Qt::WindowMinimized);
    // Must come before the first message box, which needs these texts.
    languagechanged();
    // The engine opens the temporary file but does not create its folder.
    QDir().mkpath(update_folder() + QStringLiteral("temp/"));
    str_tempfile = update_folder() + QStringLiteral("temp/update.dat");
    if (!address_allowed()) {
        message_box(strmsg_hint, strmsg_refused, MessageIcon::StopSign);
        close_for_good();
        return;
    }
    // LASTNOTE holds the address of a download that was started but not finished. The same address
    // again goes on without asking.
    if (getinivalue(QStringLiteral("LASTNOTE"), QStringLiteral("URL")) != g_downurl) {
        if (message_box(strmsg_hint, strmsg_questionupdate, MessageIcon::Question,
                        MessageButtons::YesNo) != 1) {
            close_for_good();
            return;
        }
        // The engine would take the old file as the start of the new one, and can tell only when
        // it is too long.
        QFile::remove(str_tempfile);
    }
    m_tools_icon = new xu_icontray(updater_tray_message, this);
    m_icon_name = geticofile(QStringLiteral("main.ico"));
    m_tip = g_maintitle;
    m_tools_icon->add_icon(m_icon_name, m_tip, handle());
    // Bound before the start, or the connecting state would be lost.
    update_engine().QoBindStateWindow(handle());
    // Noted before the start, so that a download broken off at any point is taken up again next
    // time.
    setinivalue(QStringLiteral("LASTNOTE"), QStringLiteral("URL"), g_downurl);
    update_engine().QoActionDownItem(g_downurl, str_tempfile,
                                     update_folder() + QStringLiteral("temp/"));
    // Without a notification area nothing else could bring the window up.
    if (!has_tray()) {
        setWindowState(Qt::WindowNoState);
        show();
    }
}

// The address comes from the service's reply; only the service's own host
// may hand the learner a file to open.
bool w_main::address_allowed() const {
    return drovane::is_on_service_host(g_downurl.toStdString(), service_address().toStdString());
}

int w_main::languagechanged() {
    // The keys count from 1 and the codes from -1: the finished state 3 is at index 4, read from
    // m_strstate5.
    for (int i = 0; i < 7; ++i)
        m_strstate[i] = getlanguagevalue(section, QStringLiteral("m_strstate%1").arg(i + 1));
    cb_3->setText(getlanguagevalue(section, QStringLiteral("cb_3text")));
    cb_2->setText(getlanguagevalue(section, QStringLiteral("cb_2text")));
    cb_1->setText(getlanguagevalue(section, QStringLiteral("cb_1text")));
    strmsg_hint = getlanguagevalue(section, QStringLiteral("strmsg_hint"));
    strmsg_questionupdate = getlanguagevalue(section, QStringLiteral("strmsg_questionupdate"));
    strmsg_downfinished = getlanguagevalue(section, QStringLiteral("strmsg_downfinished"));
    strmsg_refused = getlanguagevalue(section, QStringLiteral("strmsg_refused"));
    // The question and the notices are the updater's only message boxes.
    platform::set_message_button_texts({.ok = getlanguagevalue(section, QStringLiteral("pbtOk")),
                                        .cancel = {},
                                        .yes = getlanguagevalue(section, QStringLiteral("pbtYes")),
                                        .no = getlanguagevalue(section, QStringLiteral("pbtNo"))});
    return 1;
}

// Turns one engine message into what the window shows: a state code sets the text, buttons and
// tray, a byte count the progress line and the bar, and a total is kept for the counts that
// follow.
long w_main::down_state(std::uintptr_t wparam, std::intptr_t lparam) {
    // The code travels as an unsigned 32-bit value: -1 arrives as 4294967295.
    const int code = static_cast<std::int32_t>(static_cast<std::uint32_t>(wparam));
    if (code >= msg_error && code <= 9) {
        const auto index = static_cast<std::size_t>(code + 1);
        // A code without a text shows an empty line instead of reading past the array.
        const QString text = index < m_strstate.size() ? m_strstate[index] : QString();
        st_2->setText(text);
        setstate(code);
        set_tray_tip(g_maintitle + crlf + text);
    } else if (code == msg_downsize && m_countsize > 0) {
        // Reached only with a total above zero, which the percentage below divides by. Without an
        // announced length the engine sends no total.
        m_dec1 = static_cast<double>(lparam) / bytes_per_mb;
        m_dec2 = static_cast<double>(m_countsize) / bytes_per_mb;
        // The total stands first: 1572864 of 3145728 bytes reads "3MB /1.5MB".
        st_1->setText(megabytes_text(m_dec2) + QStringLiteral("MB /") + megabytes_text(m_dec1) +
                      QStringLiteral("MB"));
        set_tray_tip(g_maintitle + crlf + m_strstate[msg_run + 1] + st_1->text());
        // The cast cuts the fraction off, so 299999 of 300000 bytes still shows 99 and 100 means
        // all of it.
        hpb_1->setValue(
            static_cast<int>(static_cast<double>(lparam) / static_cast<double>(m_countsize) * 100));
    } else if (code == msg_retrieve) {
        m_countsize = lparam;
        hpb_1->setValue(0);
    }
    return 0;
}

// Sets the blinking, the tray picture and the retry button for a state; only a failure enables the
// retry. An unknown code changes nothing.
int w_main::setstate(int m_state) {
    const auto settle = [this](const QString& picture, bool retry) {
        // The blinking stops first, or its next tick would replace the picture set here.
        timing_1->stop();
        set_tray_picture(picture);
        cb_3->setEnabled(retry);
    };
    switch (m_state) {
    case msg_error:
        settle(QStringLiteral("Error.ico"), true);
        break;
    case msg_stop:
    case msg_pause:
        settle(QStringLiteral("main.ico"), false);
        break;
    case msg_run:
        // The tray keeps its last picture until the first tick, one second on.
        timing_1->start();
        cb_3->setEnabled(false);
        break;
    case msg_finish:
        settle(QStringLiteral("finshed.ico"), false);
        break;
    case msg_connect:
        settle(QStringLiteral("connect.ico"), false);
        break;
    default:
        break;
    }
    return 1;
}

void w_main::timing_1_timer() {
    // Any tag but "1" shows s2.ico and sets "1", so the two pictures alternate from whatever value
    // it starts with.
    const bool first = m_blinktag == QStringLiteral("1");
    set_tray_picture(first ? QStringLiteral("s1.ico") : QStringLiteral("s2.ico"));
    m_blinktag = first ? QStringLiteral("0") : QStringLiteral("1");
}

long w_main::down_mainstate(std::uintptr_t wparam, std::intptr_t lparam) {
    if (wparam != 2)
        return 0;
    hide();
    message_box(strmsg_hint, strmsg_downfinished);
    // An update package goes to the desktop's opener, which decides what to
    // do with it: it is never run directly. Any other file is only shown in
    // its folder.
    const QString file =
        update_engine().QoReadItemInfo(rd_ffileaddr, static_cast<unsigned>(lparam));
    if (is_update_package(file))
        shellexecute(0, QStringLiteral("open"), file, QString(), QString(), 1);
    else
        show_in_folder(file);
    // With the note cleared, the same address counts as new next time: the user is asked and the
    // download starts afresh.
    setinivalue(QStringLiteral("LASTNOTE"), QStringLiteral("URL"), QString());
    close_for_good();
    return 0;
}

long w_main::iconnotification(std::uintptr_t, std::intptr_t lparam) {
    // Acts on the release of either button, so that one click switches the window once.
    if (lparam != wm_lbuttonup && lparam != wm_rbuttonup)
        return 0;
    if (!isVisible()) {
        // Clears only the minimized flag and keeps the window's other states, such as maximized.
        if (isMinimized())
            setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
    } else {
        hide_to_tray();
    }
    return 0;
}

// Without a tray icon the window stays minimized but not hidden, since nothing could bring it
// back.
void w_main::hide_to_tray() {
    setWindowState(windowState() | Qt::WindowMinimized);
    if (has_tray())
        hide();
}

bool w_main::has_tray() const {
    return m_tools_icon && m_tools_icon->trayexists();
}

void w_main::close_for_good() {
    // Set before close(), because closequery() refuses to close without it.
    isclose = true;
    close();
}

// False keeps the window and its download alive in the background; true comes only after the
// engine and the icon are let go.
bool w_main::closequery() {
    if (!isclose) {
        hide_to_tray();
        return false;
    }
    DownloadEngine& engine = update_engine();
    // Unbound before the stop, so that the worker's last state is not posted to a closing window.
    engine.QoBindStateWindow(0);
    // Stopping waits until the download has ended, so no pause follows.
    if (engine.QoGetDownState() == 1)
        engine.QoStopDownItem(updrift_item);
    timing_1->stop();
    delete m_tools_icon;
    // Cleared because has_tray() and the two tray setters test this pointer.
    m_tools_icon = nullptr;
    return true;
}

// The name is stored even when there is no icon to change.
void w_main::set_tray_picture(const QString& name) {
    m_icon_name = geticofile(name);
    if (m_tools_icon)
        m_tools_icon->modify_icon(m_icon_name);
}

void w_main::set_tray_tip(const QString& text) {
    m_tip = text;
    if (m_tools_icon)
        m_tools_icon->modify_tip(text);
}

#include "moc_w_main.cpp"
