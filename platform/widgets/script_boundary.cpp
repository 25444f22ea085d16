// Loading the window layer gives the script boundary its window side: the
// busy pointer is put back after every script, and errors are shown.
#include "platform/core/runtime_error.h"
#include "platform/widgets/message_box.h"
#include "platform/widgets/pointer.h"

namespace {

const bool installed = [] {
    platform::set_script_boundary_hooks({.script_ended = [] { platform::restore_pointer_shape(); },
                                         .show_error =
                                             [](const QString& report) {
                                                 message_box(QStringLiteral("Runtime error"),
                                                             report, MessageIcon::StopSign);
                                             }});
    return true;
}();

} // namespace
