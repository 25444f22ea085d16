/*
 * Asks the user through a modal box and returns the answer as a button's number, counted from 1.
 * The free function packs its arguments into a request and passes it to whichever service is
 * installed, at first the one that opens Qt's own box. The service and the button texts are state
 * shared by the whole program, made on first use and looked up again for each box, so a change
 * affects the boxes opened after it.
 */
#include "platform/widgets/message_box.h"

#include <QApplication>
#include <QHash>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

namespace {

QMessageBox::Icon qt_icon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::StopSign:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QHash<QMessageBox::StandardButton, QString>& button_texts() {
    // Never destroyed: a message may still show as the program ends.
    static auto& texts = *new QHash<QMessageBox::StandardButton, QString>;
    return texts;
}

class DialogMessageBoxes final : public platform::MessageBoxService {
  public:
    int show(const platform::MessageRequest& request) override {
        // Qt's widgets need a QApplication. Without one the message goes to stderr and the answer
        // is 1, the first button, whatever default was asked for.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(request.title), qPrintable(request.text));
            return 1;
        }
        // Over the window that asks, so that no window of the program hides it.
        QMessageBox box(qt_icon(request.icon), request.title, request.text, QMessageBox::NoButton,
                        QApplication::activeWindow());
        const auto buttons = button_set(request.buttons);
        for (QMessageBox::StandardButton button : buttons) {
            QPushButton* added = box.addButton(button);
            // value() gives an empty string for a button without an entry, so until texts are set
            // the box keeps Qt's own.
            if (const QString text = button_texts().value(button); !text.isEmpty())
                added->setText(text);
        }
        // Numbers from 1 become indexes from 0, cut to the set: with Yes, No and Cancel, 0 gives
        // index 0 and 5 gives index 2.
        const int default_index = qBound(1, request.default_button, int(buttons.size())) - 1;
        box.setDefaultButton(buttons[default_index]);
        box.exec();
        const auto clicked = box.standardButton(box.clickedButton());
        // With no clicked button the lookup yields NoButton, which is in none of the sets, so the
        // index is -1.
        const int index = int(buttons.indexOf(clicked));
        // Closing the box without a button counts as its last button, as Esc does.
        return index >= 0 ? index + 1 : int(buttons.size());
    }

  private:
    static QList<QMessageBox::StandardButton> button_set(MessageButtons buttons) {
        switch (buttons) {
        case MessageButtons::OkCancel:
            return {QMessageBox::Ok, QMessageBox::Cancel};
        case MessageButtons::YesNo:
            return {QMessageBox::Yes, QMessageBox::No};
        case MessageButtons::YesNoCancel:
            return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
        case MessageButtons::Ok:
            break;
        }
        return {QMessageBox::Ok};
    }
};

std::unique_ptr<platform::MessageBoxService>& current_service() {
    // Never destroyed: a message may still show as the program ends.
    static auto& service =
        *new std::unique_ptr<platform::MessageBoxService>(std::make_unique<DialogMessageBoxes>());
    return service;
}

} // namespace

int message_box(const QString& title, const QString& text, MessageIcon icon, MessageButtons buttons,
                int default_button) {
    return current_service()->show({title, text, icon, buttons, default_button});
}

namespace platform {

std::unique_ptr<MessageBoxService>
set_message_box_service(std::unique_ptr<MessageBoxService> service) {
    if (!service)
        service = std::make_unique<DialogMessageBoxes>();
    // After the swap the parameter holds the service installed before, which passes to the caller.
    // Null was replaced above, so message_box() can call through the pointer unchecked.
    std::swap(service, current_service());
    return service;
}

void set_message_button_texts(const MessageButtonTexts& texts) {
    button_texts() = {{QMessageBox::Ok, texts.ok},
                      {QMessageBox::Cancel, texts.cancel},
                      {QMessageBox::Yes, texts.yes},
                      {QMessageBox::No, texts.no}};
}

} // namespace platform
