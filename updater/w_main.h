#pragma once

#include "platform/core/window_messages.h"
#include "platform/widgets/window.h"

#include <QString>
#include <array>
#include <cstdint>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class xu_icontray;

// The updater's window. It opens hidden, as a tray icon only: it asks before
// fetching an address other than the one in progress, starts the download
// through the update engine, and follows the engine's messages with a state
// text, the size in MB, a progress bar and the tray's picture and tip. The
// learner can hide it, abort, or retry after a failure. A complete file is
// handed to the desktop's opener and the window closes, ending the program.
// Where the desktop has no notification area the window shows itself and
// hiding only minimises it.
class w_main : public platform::Window {
    Q_OBJECT
  public:
    explicit w_main(QWidget* parent = nullptr);
    ~w_main() override;

    WindowHandle handle() const { return port_->handle(); }

    QLabel* st_2;        // the state text
    QProgressBar* hpb_1; // percent received
    QLabel* st_1;        // the size text
    QFrame* ln_1;        // separator
    QPushButton* cb_3;   // Retry
    QPushButton* cb_1;   // Hide
    QPushButton* cb_2;   // Abort
    QTimer* timing_1;    // blinks the tray picture while running

    // The tray picture and tip last given to the tray icon.
    QString tray_picture_name() const { return m_icon_name; }
    QString tray_tip_text() const { return m_tip; }

    long down_state(std::uintptr_t wparam, std::intptr_t lparam);
    long down_mainstate(std::uintptr_t wparam, std::intptr_t lparam);
    long iconnotification(std::uintptr_t wparam, std::intptr_t lparam);
    int languagechanged();
    int setstate(int m_state);
    // The blink timer's tick.
    void timing_1_timer();

  protected:
    void open() override;
    bool opens_visible() const override { return false; }
    bool closequery() override;

  private:
    void hide_to_tray();
    void close_for_good();
    void set_tray_picture(const QString& name);
    void set_tray_tip(const QString& text);
    bool address_allowed() const;
    bool has_tray() const;

    platform::WindowPort* port_;
    xu_icontray* m_tools_icon = nullptr;
    std::int64_t m_countsize = 0;
    double m_dec1 = 0;
    double m_dec2 = 0;
    std::array<QString, 10> m_strstate; // index: state code + 1
    QString str_tempfile;
    QString strmsg_hint;
    QString strmsg_questionupdate;
    QString strmsg_downfinished;
    QString strmsg_refused;
    bool isclose = false;
    QString m_blinktag;
    QString m_icon_name;
    QString m_tip;
};

// The updater's notification from its tray icon.
constexpr unsigned updater_tray_message = wm_user + 4;
