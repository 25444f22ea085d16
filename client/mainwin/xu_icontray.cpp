#include "client/mainwin/xu_icontray.h"

// Placeholder until the tray lands: the desktop has no notification area.
xu_icontray::xu_icontray(QObject* parent) : QObject(parent) {}

xu_icontray::~xu_icontray() {
    del_icon();
}

void xu_icontray::add_icon(const QString&, const QString&, WindowHandle) {}
void xu_icontray::modify_icon(const QString&) {}
void xu_icontray::modify_tip(const QString&) {}
void xu_icontray::del_icon() {}
