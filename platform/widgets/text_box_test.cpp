#include "platform/widgets/text_box.h"

#include "platform/testing/test_support.h"

#include <QDropEvent>
#include <QMimeData>
#include <gtest/gtest.h>

namespace {

// Drags `data` over the box and drops it where the drag was taken.
bool drop(platform::TextBox& box, const QMimeData& data) {
    QWidget* target = box.viewport();
    const QPointF at = target->rect().center();
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &dropped);
    return dropped.isAccepted();
}

TEST(TextBox, ADropPutsInThePlainTextAloneAndOneWithoutTextIsRefused) {
    const struct {
        const char* name;
        const char* text;
        const char* html;
        bool read_only;
        bool taken;
        const char* box_after;
    } cases[] = {
        {"text and HTML", "粘贴", "<b>别的</b>", false, true, "粘贴"},
        {"HTML alone", nullptr, "<b>别的</b>", false, false, ""},
        {"no format", nullptr, nullptr, false, false, ""},
        {"empty text", "", nullptr, false, false, ""},
        {"a read-only box", "粘贴", nullptr, true, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::TextBox box;
        box.setReadOnly(c.read_only);
        box.resize(200, 100);
        QMimeData data;
        if (c.text)
            data.setText(QString::fromUtf8(c.text));
        if (c.html)
            data.setHtml(QString::fromUtf8(c.html));
        EXPECT_EQ(drop(box, data), c.taken);
        EXPECT_EQ(box.toPlainText(), QString::fromUtf8(c.box_after));
    }
}

} // namespace
