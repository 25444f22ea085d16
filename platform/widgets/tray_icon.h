#pragma once

#include "platform/core/window_messages.h"

#include <QIcon>
#include <QObject>
#include <QString>
#include <optional>

class QSystemTrayIcon;

// The mouse messages a tray icon reports: a button released over it.
constexpr long wm_lbuttonup = 514;
constexpr long wm_rbuttonup = 517;

namespace platform {

// Whether the desktop has a notification area to show icons in.
bool tray_available();
// What tray_available answers from now on, for tests of windows that live in
// the tray; no value asks the desktop again.
void set_tray_available(std::optional<bool> available);

// An icon in the desktop's notification area, shown while the object lives.
// A button released over it is posted to `window` as the message `message`
// with `id` as wparam and the mouse message (wm_lbuttonup or wm_rbuttonup)
// as lparam; other mouse actions are not reported.
class TrayIcon : public QObject {
    Q_OBJECT
  public:
    TrayIcon(WindowHandle window, unsigned message, unsigned id, const QIcon& icon,
             const QString& tip, QObject* parent = nullptr);

    void set_icon(const QIcon& icon);
    void set_tip(const QString& tip);

  private:
    QSystemTrayIcon* icon_;
};

} // namespace platform
