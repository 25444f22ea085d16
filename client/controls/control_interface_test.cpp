/*
 * Each test writes or picks a frame file, calls `interfacechanged` and compares where the pieces
 * lie, in units. Changing the file or the frame's size between calls shows which step reads the
 * skin and which only lays out. `Piece` holds a control's place in a form that can be compared
 * whole and printed when a check fails.
 */
#include "client/controls/control_interface.h"
#include "client/controls/testing/skinned_test.h"

namespace {

struct Piece {
    int x, y, width, height;
    bool operator==(const Piece&) const = default;
};

// GoogleTest finds this by its name and argument type, and prints pieces as "0,120 20x236" rather
// than as bytes.
void PrintTo(const Piece& p, std::ostream* out) {
    *out << p.x << "," << p.y << " " << p.width << "x" << p.height;
}

Piece piece(const platform::Control* c) {
    const UnitRect r = c->unit_geometry();
    return {r.x, r.y, r.width, r.height};
}

class Frame : public SkinnedTest {
  protected:
    // "test" is also the fixture frame's `m_backname`, so this is the file `interfacechanged`
    // reads.
    void write_frame_file(const QByteArray& text) { folder.write("skin/test.ini", text); }

    control_interface* frame = new control_interface(&host, "test");
};

TEST_F(Frame, PiecesLieAlongTheOutlineForEverySize) {
    // Nearly all sizes differ, so a piece laid out with a neighbour's size shows up.
    write_frame_file("[pos]\nPLTWIDTH=40\nPLTHEIGHT=120\nPLCWIDTH=20\nPLBWIDTH=30\n"
                     "PLBHEIGHT=24\nPRTWIDTH=50\nPRTHEIGHT=100\nPRCWIDTH=10\nPRBWIDTH=60\n"
                     "PRBHEIGHT=28\nPTCHEIGHT=80\nPBCHEIGHT=16\n");
    frame->set_unit_size(549, 380);
    frame->interfacechanged();
    // The last size is close to the smallest these corners allow: the left edge keeps 150 - 120 -
    // 24 = 6 units.
    for (const auto& [w, h] : {std::pair{549, 380}, std::pair{1000, 600}, std::pair{200, 150}}) {
        frame->set_unit_size(w, h);
        EXPECT_EQ(piece(frame->p_lt), (Piece{0, 0, 40, 120}));
        EXPECT_EQ(piece(frame->p_tc), (Piece{40, 0, w - 40 - 50, 80}));
        EXPECT_EQ(piece(frame->p_rt), (Piece{w - 50, 0, 50, 100}));
        EXPECT_EQ(piece(frame->p_lc), (Piece{0, 120, 20, h - 120 - 24}));
        EXPECT_EQ(piece(frame->p_rc), (Piece{w - 10, 100, 10, h - 100 - 28}));
        EXPECT_EQ(piece(frame->p_lb), (Piece{0, h - 24, 30, 24}));
        EXPECT_EQ(piece(frame->p_bc), (Piece{30, h - 16, w - 30 - 60, 16}));
        EXPECT_EQ(piece(frame->p_rb), (Piece{w - 60, h - 28, 60, 28}));
    }
    EXPECT_EQ(file_of(frame->p_rb->picturename()), "test_rb.bmp");
}

TEST_F(Frame, ResizingDoesNotReadTheFrameFileAgain) {
    write_frame_file("[pos]\nPLTWIDTH=40\nPLTHEIGHT=120\nPTCHEIGHT=80\n");
    frame->interfacechanged();
    // The new sizes must stay unseen through the resize below, until `interfacechanged` runs
    // again.
    write_frame_file("[pos]\nPLTWIDTH=99\nPLTHEIGHT=99\nPTCHEIGHT=99\n");
    frame->set_unit_size(800, 500);
    EXPECT_EQ(piece(frame->p_lt), (Piece{0, 0, 40, 120}));
    EXPECT_EQ(frame->p_tc->unit_height(), 80);
    frame->interfacechanged();
    EXPECT_EQ(piece(frame->p_lt), (Piece{0, 0, 99, 99}));
}

TEST_F(Frame, AMissingFrameFileLeavesOnlyTheBackColour) {
    frame->m_backname = "nothing";
    frame->set_unit_size(549, 380);
    frame->interfacechanged();
    // One zero side is enough: an edge reads only its thickness from the file, while its length
    // comes from the layout. With no corners `p_lc` is 0 wide but 380 high.
    for (const platform::Control* p : {frame->p_lt, frame->p_lc, frame->p_lb, frame->p_rt,
                                       frame->p_rc, frame->p_rb, frame->p_tc, frame->p_bc})
        EXPECT_TRUE(p->unit_width() == 0 || p->unit_height() == 0) << p->objectName().toStdString();
    frame->show();
    EXPECT_EQ(frame->grab().toImage().pixelColor(2, 2), QColor(Qt::white));
}

TEST_F(Frame, AnEdgeWiderThanItsCornerStillStartsAtTheLeft) {
    // The left edge is 30 wide under a corner of 10, so it must reach inwards and not be shifted
    // left.
    write_frame_file("[pos]\nPLTWIDTH=10\nPLTHEIGHT=40\nPLCWIDTH=30\nPTCHEIGHT=40\n");
    frame->interfacechanged();
    EXPECT_EQ(frame->p_lc->unit_x(), 0);
    EXPECT_EQ(frame->p_lc->unit_width(), 30);
}

TEST_F(Frame, TheFrameLetsTheMouseThroughToTheHost) {
    frame->set_unit_size(1000, 800);
    frame->m_backname = "wmainface";
    frame->interfacechanged();
    frame->show();
    EXPECT_FALSE(frame->isEnabled());
    // The corner lies here, yet the host finds no child at the point, so mouse events stay with
    // the host.
    EXPECT_EQ(host.childAt(frame->p_lt->geometry().center()), nullptr);
}

TEST_F(Frame, TheSecondFrameHasATopLeftCornerOfItsOwn) {
    control_interface2 page(&host);
    page.m_lefttopname = "szface";
    page.interfacechanged();
    EXPECT_EQ(file_of(page.p_lt->picturename()), "szface_lt.bmp");
    // The size comes from the section "szface" of the aface frame file, not from its "pos"
    // section.
    EXPECT_EQ(piece(page.p_lt), (Piece{0, 0, 686, 128}));
    EXPECT_EQ(file_of(page.p_lc->picturename()), "aface_lc.bmp");
    EXPECT_EQ(page.p_tc->unit_x(), 686);

    // "pos" has no top-left keys here, so 20x30 can come only from "other".
    folder.write("skin/aface.ini", "[pos]\nPTCHEIGHT=128\n[other]\nWIDTH=20\nHEIGHT=30\n");
    page.m_lefttopname = "other";
    page.interfacechanged();
    EXPECT_EQ(file_of(page.p_lt->picturename()), "other_lt.bmp");
    EXPECT_EQ(piece(page.p_lt), (Piece{0, 0, 20, 30}));
    EXPECT_EQ(file_of(page.p_rt->picturename()), "aface_rt.bmp");
}

} // namespace
