/*
 * Builds one window with the skinned controls in their different looks, and checks that the skin
 * folder holds the pictures they are named after. The gallery constructor places the controls in
 * pixels, which px turns into layout units, and keeps two buttons for the first test to hover.
 * That test compares two pixels and saves the window as an image. The second test builds file
 * names from handle, state and extension without opening a gallery.
 */
#include "client/controls/control_checkbox.h"
#include "client/controls/control_interface.h"
#include "client/controls/control_picdownbutton.h"
#include "client/controls/control_progressbar.h"
#include "client/controls/testing/skinned_test.h"

#include "platform/widgets/units.h"

namespace {

// Pixels to layout units, so the gallery can be laid out by eye.
UnitRect px(int x, int y, int width, int height) {
    return {pixels_to_units(x, horizontal_pixels_to_units),
            pixels_to_units(y, vertical_pixels_to_units),
            pixels_to_units(width, horizontal_pixels_to_units),
            pixels_to_units(height, vertical_pixels_to_units)};
}

// Red is in the lowest byte, then green, then blue: this is the 230, 236, 248 that the screenshot
// test expects inside the frame.
constexpr long light_back = 230 + 256 * 236 + 65536 * 248;
constexpr long client_blue = 81 + 256 * 142 + 65536 * 220;

// Every control of the skin on a framed window, in each of its looks.
class gallery : public host_window {
  public:
    gallery() {
        setObjectName("gallery");
        resize(600, 440);
        auto* frame = new control_interface(this, "stdyface");
        frame->set_backcolor(light_back);
        frame->set_unit_geometry(px(0, 0, 600, 440));
        frame->interfacechanged();

        // The first button ends 10 pixels from the right edge, and the next ones go leftwards in
        // steps of 21, the width of 19 and a gap of 2: x is 571, 550 and 529.
        int x = 600 - 10 - 19;
        for (const char* name : {"stdyclose", "stdymax", "stdymin"}) {
            picture_button(name, ".bmp", px(x, 7, 19, 18));
            x -= 21;
        }
        // The tabs and the menu button are children of this strip, so their places count from its
        // corner at 4, 32 and not from the window's.
        auto* strip = new platform::Control(this);
        strip->set_backcolor(client_blue);
        strip->set_unit_geometry(px(4, 32, 592, 40));
        x = 12;
        for (const char* name : {"mtabbdzy", "mtabgjx", "mtabjpzy", "mtabzyxz"}) {
            auto* tab = new control_picdownbutton(strip, {.m_pichandle = name});
            // The tab's constructor turns the original size on; it is turned off here before the
            // tab gets its 41 by 36 place.
            tab->set_originalsize(false);
            tab->set_unit_geometry(px(x, 4, 41, 36));
            // Only the first tab is selected; the others keep the "up" state from their
            // constructor.
            if (x == 12)
                tab->setstate("action");
            x += 43;
        }
        auto* menu = new control_picbutton(
            strip, {.m_buttonpic = "menu", .m_picfileex = ".bmp", .m_ismovefocus = true});
        menu->set_originalsize(false);
        menu->set_unit_geometry(px(503, 7, 75, 27));

        grid_button("loginbut", "选择语言 Language", px(20, 90, 142, 22));
        grid_button("jsbybut", "拼音转换", px(20, 122, 142, 26));
        // Kept so that the test can move the pointer onto it and bring up the hovered look.
        hovered = grid_button("jsbybut", "单词翻译", px(20, 156, 142, 26));
        // This row and the next show the disabled and the pressed look, which need no pointer.
        grid_button("jsbybut", "朗读", px(20, 190, 142, 26))->setenabled(false);
        grid_button("tzrybut", "停止录音", px(20, 224, 142, 26))->setstate("down");

        group_button("内容显示", "stdy_toolsico2.gif", false, px(190, 90, 190, 26));
        group_button("小工具", "stdy_toolsico4.gif", true, px(190, 122, 190, 26));
        group_button("测试训练", "stdy_toolsico3.gif", false, px(190, 154, 190, 26));

        // The check boxes and sliders below are children of the window, not of this panel, so
        // their places are window pixels. Being created later, they lie above the panel.
        auto* panel = new control_interface(this, "sdytree");
        panel->set_backcolor(16777215);
        panel->set_unit_geometry(px(190, 196, 190, 150));
        panel->interfacechanged();
        int y = 206;
        for (const auto& [text, checked] :
             {std::pair{"拼音", true}, std::pair{"中文", true}, std::pair{"译文", false}}) {
            auto* box =
                new control_checkbox(this, {.m_checked = checked, .m_text = text}, 16777215);
            box->set_unit_geometry(px(198, y, 170, 21));
            y += 24;
        }
        auto* slider = new control_progressbar(this);
        slider->set_unit_geometry(px(198, 286, 174, 16));
        // The maximum has to come first: it starts at 0, and a position set before it would be
        // clamped to 0.
        slider->setmaxposition(10);
        slider->setposition(4);
        // With a minimum of 1 and a maximum of 5 the last stop is 4 of 4, so this thumb stands at
        // the right end, while the one above stands at 4 of 10.
        auto* level = new control_progressbar(this, {.m_minposition = 1});
        level->set_unit_geometry(px(198, 314, 174, 16));
        level->setmaxposition(5);
        level->setposition(5);

        tool_row({"pbtfdplay", "pbtfdrec", "pbtfdstop", "pbtfdrplay"}, 410, 90, 30, 21);
        tool_row({"pbtstdyplay", "pbtstdystop", "pbtstdyfull", "pbtstdywrite", "pbtstdyconvert"},
                 410, 122, 32, 19);
        // The second picture of the row is the one the test hovers.
        hovered_picture = tool_row({"pbtfplay", "pbtfstop", "pbtffull"}, 410, 152, 40, 38)[1];
        tool_row({"hzsxysbut", "hzsxqcbut", "butft", "butjt"}, 410, 200, 40, 31);
        picture_button("stdtolhide", ".bmp", px(410, 240, 29, 26));
        picture_button("icobbs", ".bmp", px(445, 240, 136, 32));
        picture_button("pbtback", ".jpg", px(410, 276, 43, 29));
        picture_button("icologin", ".bmp", px(463, 276, 50, 39));
    }

    // Both point to children of the window, which Qt deletes with it; they are not to be deleted
    // here.
    control_button* hovered = nullptr;
    control_picbutton* hovered_picture = nullptr;

  private:
    control_picbutton* picture_button(const char* name, const char* extension,
                                      const UnitRect& place, QWidget* parent = nullptr) {
        // Without a parent argument the button goes straight onto the gallery.
        auto* b = new control_picbutton(
            parent ? parent : this,
            {.m_buttonpic = name, .m_picfileex = extension, .m_ismovefocus = true});
        b->set_originalsize(false);
        b->set_unit_geometry(place);
        b->set_pointer("HyperLink!");
        return b;
    }

    std::vector<control_picbutton*> tool_row(std::initializer_list<const char*> names, int x, int y,
                                             int width, int height) {
        std::vector<control_picbutton*> row;
        for (const char* name : names) {
            row.push_back(picture_button(name, ".bmp", px(x, y, width, height)));
            // A gap of 6 pixels: a row at 410 with pictures 30 wide continues at 446, 482 and 518.
            x += width + 6;
        }
        return row;
    }

    // Returns the button so that the caller can put it in another state or keep it for hovering.
    control_button* grid_button(const char* face, const char* text, const UnitRect& place) {
        auto* b = new control_button(this, {.button_facehadle = face,
                                            .button_text = text,
                                            .mouse_downx = 16,
                                            .mouse_downy = 20,
                                            .mouse_upx = 10,
                                            .mouse_upy = 16});
        b->set_unit_geometry(place);
        return b;
    }

    // Both kinds of group button share one face name; the open flag is passed on as button_state.
    void group_button(const char* text, const char* icon, bool open, const UnitRect& place) {
        auto* b = new control_button2state(this,
                                           {.button_facehadle = "but2state",
                                            .button_text = text,
                                            .mouse_downx = 16,
                                            .mouse_downy = 24,
                                            .mouse_upx = 10,
                                            .mouse_upy = 20},
                                           {.button_icofile = icon, .button_state = open});
        b->set_unit_geometry(place);
    }
};

class Gallery : public SkinnedTest {};

TEST_F(Gallery, ShowsEveryControlAndSavesAScreenshot) {
    // The offscreen pointer moves over whichever window it finds first.
    host.hide();
    gallery window;
    window.show();
    // The pointer moves below need a window that is really on screen, so the test stops here if it
    // never appears.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mouseMove(window.hovered, window.hovered->rect().center());
    EXPECT_EQ(mg_conbut_focusmove, window.hovered);
    // Picture buttons have their own hover record, apart from the one checked above for grid
    // buttons.
    QTest::mouseMove(window.hovered_picture, window.hovered_picture->rect().center());
    EXPECT_EQ(mg_conpbt_focusmove, window.hovered_picture);

    const QImage shot = window.grab().toImage();
    // The title band is the client's blue, the inside the frame's colour.
    EXPECT_EQ(shot.pixelColor(300, 12), QColor(81, 142, 220));
    EXPECT_EQ(shot.pixelColor(300, 420), QColor(230, 236, 248));
    // Creates the missing parent folders as well, and succeeds if the folder is already there.
    ASSERT_TRUE(QDir().mkpath(MORIVANTA_ARTIFACTS_DIR));
    EXPECT_TRUE(shot.save(QStringLiteral(MORIVANTA_ARTIFACTS_DIR "/gallery.png")));
}

// Every picture the controls' hosts name is in the skin.
TEST_F(Gallery, TheSkinHoldsEveryNamedPicture) {
    // Names are gathered and checked once at the end, so one run reports all the gaps instead of
    // the first.
    QStringList missing;
    const auto need = [&](const QString& name) {
        if (!QFile::exists(folder.file("skin/" + name)))
            missing << name;
    };
    // A frame needs its .ini and eight border pieces, four corners and four sides, so the 15 names
    // here ask for 135 files.
    for (const char* frame :
         {"wmainface", "stdyface", "stdyjsby", "stdyqwgd", "sdyclet", "wntbk", "wpalete", "wflash",
          "wnword", "aface", "wweb", "wsech", "stdtool", "sdytree", "sdyfls"}) {
        need(QString(frame) + ".ini");
        for (const char* piece : {"_lt", "_lc", "_lb", "_rt", "_rc", "_rb", "_tc", "_bc"})
            need(QString(frame) + piece + ".bmp");
    }
    // Only this one piece of the szface frame is asked for, so it stays out of the loop.
    need("szface_lt.bmp");
    const auto picture_button = [&](const QString& name, const QString& extension) {
        // The capitals count where the file system tells upper from lower case, because the name
        // is looked up exactly as built.
        for (const char* state : {"_Up", "_Down", "_Move"})
            need(name + state + extension);
    };
    for (const char* name :
         {"stdyclose",   "stdymax",     "stdymin",     "webclose",     "webmax",
          "webmin",      "menu",        "icologin",    "hzsxysbut",    "hzsxqcbut",
          "icobbs",      "pbtfdplay",   "pbtfdrec",    "pbtfdstop",    "pbtfdrplay",
          "pbtstdyplay", "pbtstdystop", "pbtstdyfull", "pbtstdywrite", "pbtstdyconvert",
          "pbtfplay",    "pbtfstop",    "pbtffull",    "butft",        "butjt",
          "stdtolhide"})
        picture_button(name, ".bmp");
    // This button is needed in both formats; the .bmp set is asked for above.
    picture_button("stdyclose", ".jpg");
    picture_button("pbtback", ".jpg");
    // The tabs have a selected picture instead of a hovered one, and their states are in lower
    // case, as setpicstate builds them: mtabgjx_action.bmp.
    for (const char* tab : {"mtabbdzy", "mtabgjx", "mtabjpzy", "mtabzyxz"})
        for (const char* state : {"_up", "_down", "_action"})
            need(QString(tab) + state + ".bmp");
    // These handles already end in the underscore, so the state follows directly: loginbut_up.bmp.
    // The two-state button has a numbered set of faces for each of its states.
    for (const char* face : {"loginbut_", "mllbut_", "stdtolbut_", "tzrybut_", "jsbybut_",
                             "but2state1_", "but2state2_"})
        for (const char* state : {"up", "move", "down", "abate"})
            need(QString(face) + state + ".bmp");
    for (const char* name :
         {"stdy_toolsico1.gif", "stdy_toolsico2.gif", "stdy_toolsico3.gif", "stdy_toolsico4.gif",
          "check_true.bmp", "check_false.bmp", "log_left.bmp", "log_right.bmp"})
        need(name);
    // On failure the message lists the missing names, separated by spaces.
    EXPECT_TRUE(missing.isEmpty()) << missing.join(' ').toStdString();

    QImage icon(folder.file("skin/stdy_toolsico1.gif"));
    // Stops here if the picture cannot be read, since the size and pixel checks below need a
    // loaded image.
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(16, 16));
    // An alpha of 0 in the corner shows that the icon's transparency survives loading, so the
    // button face can show around it.
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
    EXPECT_EQ(QImage(folder.file("skin/check_true.bmp")).size(), QSize(18, 18));
}

} // namespace
