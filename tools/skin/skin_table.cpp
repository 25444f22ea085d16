#include "tools/skin/skin_table.h"

#include "platform/widgets/units.h"
#include "tools/skin/frame_looks.h"
#include "tools/skin/game_looks.h"
#include "tools/skin/program_icon.h"
#include "tools/skin/update_icons.h"

#include <QPainter>

namespace {

using LookOf = std::function<Look(ButtonLook)>;

constexpr char skin_folder[] = "skin/";

struct Table {
    std::vector<SkinFile> files;

    void picture(const QString& name, QSize size, Look look) {
        files.push_back({skin_folder + name, {size}, std::move(look), {}});
    }

    // A picture of the application folder outside the skin.
    void app_picture(const QString& name, QSize size, Look look) {
        files.push_back({name, {size}, std::move(look), {}});
    }

    // One icon file beside the programs, with an image for each size.
    void icon_group(const QString& name, std::vector<QSize> sizes, Look look) {
        files.push_back({name, std::move(sizes), std::move(look), {}});
    }

    // A picture button: "_Up", "_Down" and "_Move".
    void picture_button(const QString& name, const QString& extension, QSize size,
                        const LookOf& look) {
        picture(name + "_Up" + extension, size, look(ButtonLook::up));
        picture(name + "_Down" + extension, size, look(ButtonLook::down));
        picture(name + "_Move" + extension, size, look(ButtonLook::move));
    }

    // A grid-drawn button's faces; `prefix` ends where the state word starts.
    void faces(const QString& prefix, QSize size, const LookOf& look) {
        picture(prefix + "up.bmp", size, look(ButtonLook::up));
        picture(prefix + "move.bmp", size, look(ButtonLook::move));
        picture(prefix + "down.bmp", size, look(ButtonLook::down));
        picture(prefix + "abate.bmp", size, look(ButtonLook::abate));
    }

    void tab(const QString& name, Glyph glyph) {
        const QSize size(41, 36);
        picture(name + "_up.bmp", size, ::tab(glyph, ButtonLook::up));
        picture(name + "_down.bmp", size, ::tab(glyph, ButtonLook::down));
        picture(name + "_action.bmp", size, ::tab(glyph, ButtonLook::action));
    }

    // The eight pieces of a frame and its frame file, sizes in layout units.
    void frame(const QString& name, const FrameStyle& style) {
        const std::pair<FramePiece, const char*> pieces[] = {
            {FramePiece::lt, "_lt"}, {FramePiece::lc, "_lc"}, {FramePiece::lb, "_lb"},
            {FramePiece::rt, "_rt"}, {FramePiece::rc, "_rc"}, {FramePiece::rb, "_rb"},
            {FramePiece::tc, "_tc"}, {FramePiece::bc, "_bc"}};
        for (const auto& [piece, suffix] : pieces)
            picture(name + suffix + ".bmp", frame_piece_size(style, piece),
                    frame_piece(style, piece));
        const auto w = [](int pixels) {
            return QByteArray::number(pixels_to_units(pixels, horizontal_pixels_to_units));
        };
        const auto h = [](int pixels) {
            return QByteArray::number(pixels_to_units(pixels, vertical_pixels_to_units));
        };
        QByteArray ini = "[pos]\r\n";
        ini += "PLTWIDTH=" + w(style.top_left_width) + "\r\nPLTHEIGHT=" + h(style.top) + "\r\n";
        ini += "PLCWIDTH=" + w(style.side) + "\r\n";
        ini += "PLBWIDTH=" + w(style.bottom_corner_width) + "\r\nPLBHEIGHT=" + h(style.bottom) +
               "\r\n";
        ini += "PRTWIDTH=" + w(style.top_right_width) + "\r\nPRTHEIGHT=" + h(style.top) + "\r\n";
        ini += "PRCWIDTH=" + w(style.side) + "\r\n";
        ini += "PRBWIDTH=" + w(style.bottom_corner_width) + "\r\nPRBHEIGHT=" + h(style.bottom) +
               "\r\n";
        ini += "PTCHEIGHT=" + h(style.top) + "\r\nPBCHEIGHT=" + h(style.bottom) + "\r\n";
        for (const auto& [section, corner] : extra_top_left)
            ini += "[" + section.toUtf8() + "]\r\nWIDTH=" + w(corner.top_left_width) +
                   "\r\nHEIGHT=" + h(corner.top) + "\r\n";
        extra_top_left.clear();
        files.push_back({skin_folder + name + ".ini", {}, {}, ini});
    }

    // A top-left corner of its own, in the next frame's file under `section`.
    void top_left_corner(const QString& section, const FrameStyle& style) {
        picture(section + "_lt.bmp", frame_piece_size(style, FramePiece::lt),
                frame_piece(style, FramePiece::lt));
        extra_top_left.emplace_back(section, style);
    }

    std::vector<std::pair<QString, FrameStyle>> extra_top_left;
};

LookOf caption(Glyph glyph) {
    return [glyph](ButtonLook state) { return caption_button(glyph, state); };
}

LookOf tool(Glyph glyph) {
    return [glyph](ButtonLook state) { return tool_button(glyph, state); };
}

LookOf character(const QString& text) {
    return [text](ButtonLook state) { return character_button(text, state); };
}

LookOf group_title(bool open) {
    return [open](ButtonLook state) { return group_title_face(state, open); };
}

FrameStyle window_frame(const QString& emblem = QString()) {
    FrameStyle style;
    style.top = 32;
    style.side = 4;
    style.bottom = 5;
    style.top_left_width = emblem.isNull() ? 10 : 40;
    style.top_right_width = 10;
    style.bottom_corner_width = 10;
    style.title_band = true;
    style.emblem = emblem;
    return style;
}

} // namespace

std::vector<SkinFile> skin_table() {
    Table t;
    // The program's icon, which every window of the client shows.
    t.icon_group("morivanta.ico", {{16, 16}, {32, 32}}, program_icon());
    // The same for the desktop's menu entries and file managers.
    t.app_picture("morivanta.png", {48, 48}, program_icon());
    // The main window's tray icon, while it is shown and while it is hidden.
    t.icon_group("open.ico", {{16, 16}, {32, 32}}, program_icon());
    t.icon_group("hide.ico", {{16, 16}, {32, 32}}, greyed(program_icon()));
    // The updater's tray pictures, one for each state it shows.
    const std::pair<const char*, UpdateBadge> update_pictures[] = {
        {"main", UpdateBadge::waiting},     {"connect", UpdateBadge::connecting},
        {"finshed", UpdateBadge::finished}, {"Error", UpdateBadge::failed},
        {"s1", UpdateBadge::running_up},    {"s2", UpdateBadge::running_down}};
    for (const auto& [name, badge] : update_pictures)
        t.icon_group(QStringLiteral("updater/update_%1.ico").arg(name), {{16, 16}, {32, 32}},
                     update_icon(badge));
    // The small-tools box's picture for a tool that brings none.
    t.app_picture("image/Mylibrary.gif", {32, 32}, tool_picture(Glyph::toolbox));
    // The lesson tree's pictures: the root, a material, a present and a
    // missing lesson, a class closed and open.
    t.app_picture("image/Alllessons2.bmp", {16, 16}, small_icon(Glyph::star));
    t.app_picture("image/Alllessons.bmp", {16, 16}, small_icon(Glyph::book));
    t.app_picture("image/downok.bmp", {16, 16}, small_icon(Glyph::eye));
    t.app_picture("image/downno.bmp", {16, 16}, greyed(small_icon(Glyph::download)));
    t.app_picture("image/classclose.bmp", {16, 16}, small_icon(Glyph::menu));
    t.app_picture("image/classopen.bmp", {16, 16}, small_icon(Glyph::tools));
    // The new-word card's speaker, on the card's white.
    t.app_picture("image/sound.bmp", {19, 18}, speaker(Qt::white));

    const QSize caption_size(19, 18);

    // Caption buttons of the borderless windows.
    for (const QString& set : {QStringLiteral("stdy"), QStringLiteral("web")}) {
        t.picture_button(set + "close", ".bmp", caption_size, caption(Glyph::close));
        t.picture_button(set + "max", ".bmp", caption_size, caption(Glyph::maximise));
        t.picture_button(set + "min", ".bmp", caption_size, caption(Glyph::minimise));
    }
    // The new-word card's close picture, at the size the card shows it.
    t.picture_button("stdyclose", ".jpg", {11, 12}, caption(Glyph::close));

    // Picture buttons of the windows and panels.
    t.picture_button("icologin", ".bmp", {50, 39}, login_button);
    t.picture_button("menu", ".bmp", {75, 27}, tool(Glyph::menu));
    t.picture_button("icobbs", ".bmp", {136, 32}, tool(Glyph::forum));
    t.picture_button("pbtback", ".jpg", {43, 29}, tool(Glyph::back));
    t.picture_button("pbtfdplay", ".bmp", {30, 21}, tool(Glyph::play));
    t.picture_button("pbtfdrec", ".bmp", {30, 21}, tool(Glyph::record));
    t.picture_button("pbtfdstop", ".bmp", {30, 21}, tool(Glyph::stop));
    t.picture_button("pbtfdrplay", ".bmp", {30, 21}, tool(Glyph::replay));
    t.picture_button("pbtstdyplay", ".bmp", {32, 19}, tool(Glyph::play));
    t.picture_button("pbtstdystop", ".bmp", {32, 19}, tool(Glyph::stop));
    t.picture_button("pbtstdyfull", ".bmp", {32, 19}, tool(Glyph::fullscreen));
    t.picture_button("pbtstdywrite", ".bmp", {32, 19}, tool(Glyph::pen));
    t.picture_button("pbtstdyconvert", ".bmp", {32, 19}, tool(Glyph::convert));
    t.picture_button("pbtfplay", ".bmp", {40, 38}, tool(Glyph::play));
    t.picture_button("pbtfstop", ".bmp", {40, 38}, tool(Glyph::stop));
    t.picture_button("pbtffull", ".bmp", {40, 38}, tool(Glyph::fullscreen));
    t.picture_button("hzsxysbut", ".bmp", {45, 31}, tool(Glyph::palette));
    t.picture_button("hzsxqcbut", ".bmp", {45, 31}, tool(Glyph::eraser));
    t.picture_button("butft", ".bmp", {31, 29}, character(QStringLiteral("繁")));
    t.picture_button("butjt", ".bmp", {31, 29}, character(QStringLiteral("简")));
    t.picture_button("stdtolhide", ".bmp", {29, 26}, tool(Glyph::hide));

    // The main window's tabs.
    t.tab("mtabbdzy", Glyph::book);
    t.tab("mtabgjx", Glyph::toolbox);
    t.tab("mtabjpzy", Glyph::download);
    t.tab("mtabzyxz", Glyph::star);
    t.picture("mainbottom.bmp", {331, 39}, bar_ground(true));
    t.picture("mlsbottom.bmp", {348, 32}, bar_ground(false));

    // Faces of the grid-drawn buttons and of the tool groups' title buttons.
    t.faces("loginbut_", {142, 22}, button_face);
    t.faces("mllbut_", {84, 25}, button_face);
    t.faces("stdtolbut_", {84, 25}, button_face);
    t.faces("tzrybut_", {84, 25}, button_face);
    t.faces("jsbybut_", {84, 25}, button_face);
    t.faces("but2state1_", {155, 26}, group_title(false));
    t.faces("but2state2_", {155, 26}, group_title(true));
    t.picture("stdy_toolsico1.gif", {16, 16}, small_icon(Glyph::gear));
    t.picture("stdy_toolsico2.gif", {16, 16}, small_icon(Glyph::eye));
    t.picture("stdy_toolsico3.gif", {16, 16}, small_icon(Glyph::test));
    t.picture("stdy_toolsico4.gif", {16, 16}, small_icon(Glyph::tools));
    t.picture("search_dic.JPG", {63, 55}, tool_picture(Glyph::book));

    t.picture("check_true.bmp", {18, 18}, check_box(true));
    t.picture("check_false.bmp", {18, 18}, check_box(false));

    t.picture("log_left.bmp", {299, 85}, title_strip(true));
    t.picture("log_right.bmp", {40, 85}, title_strip(false));

    // Frames of the windows, with a title band, and of the panels.
    // The main window's title band is deeper: its menu button stands in it.
    FrameStyle main_frame = window_frame(QStringLiteral(""));
    main_frame.top = 38;
    t.frame("wmainface", main_frame);
    for (const char* name : {"stdyface", "wntbk", "wpalete", "wflash", "wnword", "wweb", "wsech"})
        t.frame(name, window_frame(QStringLiteral("")));
    // Both languages: the picture is the same in either interface.
    FrameStyle new_words_corner = window_frame(QStringLiteral("生词 New words"));
    new_words_corner.top_left_width = 150;
    t.top_left_corner("szface", new_words_corner);
    t.frame("aface", window_frame());
    for (const char* name : {"stdyjsby", "stdyqwgd", "sdyclet", "stdtool", "sdytree", "sdyfls"})
        t.frame(name, FrameStyle{});

    // The word game: its board's pictures, at the sizes the board lays them
    // out, and the title pictures of the exercises' side pages.
    t.picture("game01/back.jpg", {555, 451}, game_board());
    t.picture("game01/hand_1.gif", {48, 44}, game_hand(false));
    t.picture("game01/hand_2.gif", {48, 44}, game_hand(true));
    t.picture("game01/dtk_01.gif", {185, 62}, answer_box(false));
    t.picture("game01/dtk_02.gif", {185, 62}, answer_box(true));
    t.picture("game01/sound.bmp", {45, 45}, game_speaker());
    for (int stars = 1; stars <= 5; ++stars)
        t.picture(QStringLiteral("game01/pingfen%1.jpg").arg(stars), {77, 139}, game_rating(stars));
    t.picture("wf_nwgame_log.bmp", {128, 49}, side_page_title("生词游戏", "Word game"));
    t.picture("wf_followread_log.bmp", {128, 49}, side_page_title("跟读练习", "Follow me"));
    t.picture("wf_partact_log.bmp", {128, 49}, side_page_title("角色扮演", "Role play"));
    t.picture("wf_fullread_log.bmp", {128, 49}, side_page_title("全文朗读", "Read it all"));
    t.picture("wf_stens_log.bmp", {128, 49}, side_page_title("单句复读", "Sentences"));
    t.picture("wf_syntax_log.bmp", {128, 49}, side_page_title("语法句型", "Sentence patterns"));
    t.picture("wf_exercise_log.bmp", {128, 49}, side_page_title("课后练习", "Exercises"));
    t.picture("clock_small.jpg", {32, 32}, side_page_clock());

    // The writing board's pointer: a dark pen whose tip is the picture's
    // bottom-left corner.
    t.picture("pen.cur", {32, 32}, [](QImage& image) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        draw_glyph(painter, Glyph::pen, QRectF(image.rect()), QColor(40, 40, 40));
    });
    return std::move(t.files);
}
