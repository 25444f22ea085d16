/*
 * Shows one tray icon for a window and swaps its picture or tip while it exists. An icon name is
 * split into a file and an optional image index, ufp_get_hicon loads that picture or falls back to
 * the program's icon, and tray_tip shortens the text. add_icon has to come before modify_icon and
 * modify_tip, which do nothing while icon_ is null.
 */
#include "client/tray/xu_icontray.h"

#include "platform/core/text_encoding.h"
#include "platform/widgets/icon_images.h"

namespace {

constexpr qsizetype tip_bytes = 63;

bool is_icon_file(const QString& name) {
    const QString extension = name.right(4).toLower();
    return extension == QStringLiteral(".ico") || extension == QStringLiteral(".cur") ||
           extension == QStringLiteral(".ani");
}

} // namespace

tray_icon_source icon_source_of(const QString& icon_name) {
    // The ending is tested before the comma, so "/app/a,2.ico" stays a whole file.
    if (icon_name.isEmpty() || is_icon_file(icon_name))
        return {icon_name, std::nullopt};
    const qsizetype comma = icon_name.indexOf(u',');
    if (comma < 0)
        return {icon_name, 0};
    bool number = false;
    // Text that is no number, such as "b" or "1,2", falls back to index 0.
    const int index = icon_name.mid(comma + 1).trimmed().toInt(&number);
    return {icon_name.left(comma), number ? index : 0};
}

QIcon ufp_get_hicon(const QString& icon_name) {
    const tray_icon_source source = icon_source_of(icon_name);
    QIcon icon;
    if (!source.file.isEmpty())
        icon = source.index ? platform::extract_icon(source.file, *source.index)
                            : platform::load_icon_file(source.file);
    return icon.isNull() ? platform::program_icon() : icon;
}

QString tray_tip(const QString& tip_text) {
    return cut_to_system_bytes(tip_text, tip_bytes);
}

xu_icontray::xu_icontray(unsigned notification, QObject* parent)
    : QObject(parent), notification_(notification),
      ib_systemtrayexists(platform::tray_available()) {}

xu_icontray::~xu_icontray() {
    del_icon();
}

void xu_icontray::add_icon(const QString& icon_name, const QString& tip_text, WindowHandle win) {
    if (!ib_systemtrayexists)
        return;
    // Without this a second call would overwrite the pointer to an icon still on show.
    del_icon();
    icon_ = new platform::TrayIcon(win, notification_, tray_icon_id, ufp_get_hicon(icon_name),
                                   tray_tip(tip_text), this);
}

void xu_icontray::modify_icon(const QString& icon_name) {
    if (icon_)
        icon_->set_icon(ufp_get_hicon(icon_name));
}

void xu_icontray::modify_tip(const QString& tip_text) {
    if (icon_)
        icon_->set_tip(tray_tip(tip_text));
}

void xu_icontray::del_icon() {
    delete icon_;
    // The null pointer lets del_icon run again, as the destructor does.
    icon_ = nullptr;
}

#include "moc_xu_icontray.cpp"
