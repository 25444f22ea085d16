#include "platform/widgets/text_box.h"

#include <QMimeData>
#include <algorithm>

namespace platform {

namespace {

// The empty text where the data offers no plain text or its owner gave none.
// The formats are asked for once: on X11 each question of a clipboard whose
// owner hangs waits up to five seconds, and the data's own checks ask again
// for every format they look for, while a list once had is kept.
QString plain_text_of(const QMimeData* source) {
    if (!source)
        return {};
    const QStringList formats = source->formats();
    const bool plain = std::any_of(formats.begin(), formats.end(), [](const QString& format) {
        return format.startsWith(QLatin1String("text/plain"));
    });
    return plain ? source->text() : QString();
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
