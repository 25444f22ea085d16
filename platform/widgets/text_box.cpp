#include "platform/widgets/text_box.h"

#include <QMimeData>

namespace platform {

namespace {

// The empty text where the data offers no plain text or its owner gave none.
QString plain_text_of(const QMimeData* source) {
    return source && source->hasText() ? source->text() : QString();
}

} // namespace

TextBox::TextBox(QWidget* parent) : QPlainTextEdit(parent) {}

TextBox::TextBox(const QString& text, QWidget* parent) : QPlainTextEdit(text, parent) {}

bool TextBox::canInsertFromMimeData(const QMimeData* source) const {
    return (textInteractionFlags() & Qt::TextEditable) && !plain_text_of(source).isEmpty();
}

void TextBox::insertFromMimeData(const QMimeData* source) {
    if (!(textInteractionFlags() & Qt::TextEditable))
        return;
    const QString text = plain_text_of(source);
    if (text.isEmpty())
        return;
    insertPlainText(text);
    ensureCursorVisible();
}

} // namespace platform
