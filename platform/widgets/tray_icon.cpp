/*
 * Shows an icon in the desktop's notification area and turns its activations into messages posted
 * to a window. The window handle, message and id are copied into the connection when the icon is
 * made, so they stay fixed, while picture and tip can change.
 */
#include "platform/widgets/tray_icon.h"

#include <QSystemTrayIcon>

namespace platform {

namespace {

std::optional<bool>& tray_override() {
    static std::optional<bool> available;
    return available;
}

} // namespace

bool tray_available() {
    // The desktop is asked even while an override stands, since the argument is evaluated first;
    // the override still wins.
    return tray_override().value_or(QSystemTrayIcon::isSystemTrayAvailable());
}

void set_tray_available(std::optional<bool> available) {
    tray_override() = available;
}

TrayIcon::TrayIcon(WindowHandle window, unsigned message, unsigned id, const QIcon& icon,
                   const QString& tip, QObject* parent)
    : QObject(parent), icon_(new QSystemTrayIcon(icon, this)) {
    icon_->setToolTip(tip);
    connect(icon_, &QSystemTrayIcon::activated, this,
            [window, message, id](QSystemTrayIcon::ActivationReason reason) {
                // Double and middle clicks match neither branch and post nothing.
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

#include "moc_tray_icon.cpp"
