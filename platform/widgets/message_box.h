#pragma once

#include <QString>
#include <memory>

// The runtime's message box. Buttons are numbered from 1 in the order of the
// button set: OK = 1; Yes = 1, No = 2; OK = 1, Cancel = 2; Yes = 1, No = 2,
// Cancel = 3.
enum class MessageIcon { None, Information, Question, Exclamation, StopSign };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };

int message_box(const QString& title, const QString& text, MessageIcon icon = MessageIcon::None,
                MessageButtons buttons = MessageButtons::Ok, int default_button = 1);

namespace platform {

struct MessageRequest {
    QString title;
    QString text;
    MessageIcon icon;
    MessageButtons buttons;
    int default_button;
};

// Shows message boxes; tests put a scripted one in place.
class MessageBoxService {
  public:
    virtual ~MessageBoxService() = default;
    virtual int show(const MessageRequest& request) = 0;
};

// Installs `service` (nullptr restores the real boxes) and returns the old one.
std::unique_ptr<MessageBoxService>
set_message_box_service(std::unique_ptr<MessageBoxService> service);

// The buttons' texts in the interface language; an empty one keeps the
// toolkit's own.
struct MessageButtonTexts {
    QString ok;
    QString cancel;
    QString yes;
    QString no;
};
void set_message_button_texts(const MessageButtonTexts& texts);

} // namespace platform
