/*
 * Asks for a colour through a replaceable function. choose_color_dialog() calls the installed
 * chooser if there is one and Qt's dialog otherwise; both it and set_color_chooser() work on the
 * single object behind installed_chooser().
 */
#include "platform/widgets/color_dialog.h"

#include "platform/widgets/runtime_color.h"

#include <QColorDialog>
#include <algorithm>
#include <utility>

namespace {

ColorChooser& installed_chooser() {
    // Never destroyed: a window may still ask as the program ends.
    static ColorChooser& chooser = *new ColorChooser;
    return chooser;
}

int system_dialog(QWidget* parent, long& color, const std::vector<long>& custom) {
    // Colours beyond the dialog's own number of custom places are left out.
    const int places = std::min<int>(static_cast<int>(custom.size()), QColorDialog::customCount());
    for (int i = 0; i < places; ++i)
        QColorDialog::setCustomColor(i, runtime_color(custom[static_cast<size_t>(i)]));
    const QColor chosen = QColorDialog::getColor(runtime_color(color), parent);
    // getColor() returns an invalid colour on cancel, so `color` is not yet touched here.
    if (!chosen.isValid())
        return 0;
    color = rgb_color(chosen.red(), chosen.green(), chosen.blue());
    return 1;
}

} // namespace

int choose_color_dialog(QWidget* parent, long& color, std::vector<long>& custom) {
    if (installed_chooser())
        return installed_chooser()(color, custom);
    return system_dialog(parent, color, custom);
}

ColorChooser set_color_chooser(ColorChooser chooser) {
    return std::exchange(installed_chooser(), std::move(chooser));
}
