/*
 * Shows an icon in the desktop's tray through Qt and reports clicks on it as mouse button messages
 * posted to the window given at construction.
 */
#include "platform/tray_icon.h"

#include <QSystemTrayIcon>

namespace platform {

bool tray_available() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

TrayIcon::TrayIcon(WindowHandle window, unsigned message, unsigned id, const QIcon& icon,
                   const QString& tip, QObject* parent)
    : QObject(parent), icon_(new QSystemTrayIcon(icon, this)) {
    icon_->setToolTip(tip);
    // A plain click becomes a left button release and a context request a right one; double and
    // middle clicks post nothing.
    connect(icon_, &QSystemTrayIcon::activated, this,
            [window, message, id](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger)
                    post_message(window, message, id, wm_lbuttonup);
                else if (reason == QSystemTrayIcon::Context)
                    post_message(window, message, id, wm_rbuttonup);
            });
    icon_->show();
}

void TrayIcon::set_icon(const QIcon& icon) {
    icon_->setIcon(icon);
}

void TrayIcon::set_tip(const QString& tip) {
    icon_->setToolTip(tip);
}

} // namespace platform
