/*
 * Reads the primary screen's size into env, answering 1, or -1 with env untouched when there is no
 * GUI application or screen; also sets the application name.
 */
#include "platform/environment.h"

#include <QGuiApplication>
#include <QScreen>

int get_environment(environment& env) {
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
