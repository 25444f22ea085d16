#include "client/options/marked_list.h"

#include "client/app/testing/app_test_fixture.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class MarkedList : public AppFolderTest {
  protected:
    MarkedList() : list(new marked_list(&host)) {
        list->resize(300, 200);
        for (const char* name : {"a", "b", "c"})
            list->add_row(QString::fromLatin1(name), QString::fromLatin1(name) + ".ini", false);
        host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
    }
    void click(int row, bool on_box) {
        const QRect place = list->visualItemRect(list->item(row));
        // The check box is at the start of the row.
        QTest::mouseClick(
            list->viewport(), Qt::LeftButton, {},
            QPoint(on_box ? place.left() + 10 : place.center().x(), place.center().y()));
    }

    QWidget host;
    marked_list* const list;
};

// The row whose box is ticked becomes the current row as a click on its name
// makes it; a click on the name leaves the marks alone.
TEST_F(MarkedList, TickingARowsBoxMakesItTheCurrentRow) {
    EXPECT_EQ(list->currentRow(), 0);
    click(2, true);
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(list->marked_file(), "c.ini");
    click(1, false);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(list->marked_file(), "c.ini");
    click(1, true);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(list->marked_file(), "b.ini");
    EXPECT_EQ(list->item(2)->checkState(), Qt::Unchecked);
}

} // namespace
