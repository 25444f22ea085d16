#include "platform/widgets/text_box.h"

#include "platform/testing/own_x_display.h"
#include "platform/testing/test_support.h"

#include <QDropEvent>
#include <QMimeData>
#include <gtest/gtest.h>

namespace {

// The box's insert, which every route of a paste hands its data to.
class InsertingBox : public platform::TextBox {
  public:
    using platform::TextBox::insertFromMimeData;
};

// Drags `data` over the box and drops it where the drag was taken.
bool drop(QPlainTextEdit& box, const QMimeData& data) {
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

// A row handed in (not dropped) reaches the insert as a paste's data does,
// without the drop's check first: data of no format there ends the
// toolkit's own box.
TEST(TextBox, ADropPutsInThePlainTextAloneAndOneWithoutTextIsRefused) {
    const struct {
        const char* name;
        const char* text;
        const char* html;
        bool read_only;
        bool taken;
        const char* box_after;
        bool handed_in = false;
    } cases[] = {
        {"text and HTML", "粘贴", "<b>别的</b>", false, true, "粘贴"},
        {"HTML alone", nullptr, "<b>别的</b>", false, false, ""},
        {"no format", nullptr, nullptr, false, false, ""},
        {"no format, handed in", nullptr, nullptr, false, false, "", true},
        {"empty text", "", nullptr, false, false, ""},
        {"a read-only box", "粘贴", nullptr, true, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InsertingBox box;
        box.setReadOnly(c.read_only);
        box.resize(200, 100);
        QMimeData data;
        if (c.text)
            data.setText(QString::fromUtf8(c.text));
        if (c.html)
            data.setHtml(QString::fromUtf8(c.html));
        if (c.handed_in)
            box.insertFromMimeData(&data);
        else
            EXPECT_EQ(drop(box, data), c.taken);
        EXPECT_EQ(box.toPlainText(), QString::fromUtf8(c.box_after));
    }
}

// Qt 6.4's X11 clipboard waits up to five seconds for each question to an
// owner that does not answer; a paste there asks once.
TEST(TextBox, APasteFromAHungOwnerHoldsTheWindowForOneQuestionAlone) {
    if (!OwnXDisplay::available())
        GTEST_SKIP() << "no Xvfb";
    const OwnXDisplay x;
    QProcess probe;
    ASSERT_TRUE(x.run(probe, QStringLiteral(HUNG_OWNER_PASTE_PROGRAM)));
    ASSERT_EQ(probe.exitCode(), 0) << probe.readAllStandardOutput().toStdString();
    bool number = false;
    const int held_ms = probe.readAllStandardOutput().trimmed().toInt(&number);
    ASSERT_TRUE(number);
    EXPECT_LT(held_ms, 7500);
}

} // namespace
