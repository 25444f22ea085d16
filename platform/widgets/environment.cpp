/*
 * Reads the primary screen's size and sets the application's name and default window icon,
 * reporting failure as -1.
 */
#include "platform/widgets/environment.h"

#include <QGuiApplication>
#include <QIcon>
#include <QScreen>

int get_environment(environment& env) {
    // The cast also fails when no application object exists or it has no GUI; `env` then stays
    // unchanged.
    if (!qobject_cast<QGuiApplication*>(qApp) || !QGuiApplication::primaryScreen())
        return -1;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    env.screenwidth = screen.width();
    env.screenheight = screen.height();
    return 1;
}

void set_application_name(const QString& name) {
    QCoreApplication::setApplicationName(name);
}

int set_application_icon(const QString& icon_file) {
    const QIcon icon(icon_file);
    if (icon.availableSizes().isEmpty())
        return -1;
    QGuiApplication::setWindowIcon(icon);
    return 1;
}
