/*
 * Lists tools as icons and starts the one double-clicked. The initializtion methods gather
 * small_tool records from the registry, from files and from a built-in entry, and append turns
 * them into list items that carry their sr_smalltools data. A double click hands that data back to
 * open_tool, which picks the way to open it by its type, so the list needs no separate table of
 * tools.
 */
#include "client/mainwin/control_toolsbox.h"

#include "client/app/desktop_services.h"
#include "client/app/globals.h"
#include "client/app/settings.h"
#include "client/app/workpaths.h"
#include "client/notebook/wf_syntaxlibrary.h"
#include "platform/core/runtime_error.h"
#include "platform/widgets/interface_font.h"
#include "platform/widgets/runtime_color.h"
#include "platform/widgets/shell.h"
#include "platform/widgets/units.h"

#include <QLabel>
#include <QListWidget>

// Lets the struct travel in a QVariant, which is how a list item stores it.
Q_DECLARE_METATYPE(sr_smalltools)

namespace {

constexpr int tool_role = Qt::UserRole;

} // namespace

control_toolsbox::control_toolsbox(QWidget* parent)
    : platform::Control(parent), shl_1(new QLabel(this)), m_lv_1(new QListWidget(this)) {
    setObjectName(QStringLiteral("control_toolsbox"));
    set_backcolor(rgb_color(255, 255, 255));
    QFont link_font = interface_font(8);
    link_font.setUnderline(true);
    shl_1->setFont(link_font);
    shl_1->setAlignment(Qt::AlignCenter);
    shl_1->setCursor(Qt::PointingHandCursor);
    shl_1->setText(QStringLiteral("新工具下载"));
    ::set_unit_geometry(*shl_1, {0, 0, 750, 52});

    m_lv_1->setViewMode(QListView::IconMode);
    m_lv_1->setFrameShape(QFrame::NoFrame);
    m_lv_1->setResizeMode(QListView::Adjust);
    m_lv_1->setMovement(QListView::Static);
    m_lv_1->setDragEnabled(false);
    m_lv_1->setIconSize({32, 32});
    m_lv_1->setGridSize({96, 72});
    m_lv_1->setWordWrap(true);
    m_lv_1->setFont(interface_font(9));

    // Taken once at construction, so g_webhttpaddr must be set before the box is created.
    m_linkaddress = g_webhttpaddr + QStringLiteral("web/SmallTools.aspx");
    // Fires only for text with an anchor. The constructor's text is plain, so the link works once
    // languagechanged has run.
    connect(shl_1, &QLabel::linkActivated, this, [this] {
        platform::run_script(QStringLiteral("control_toolsbox.shl_1.clicked"),
                             [this] { open_web_address(m_linkaddress); });
    });
    connect(m_lv_1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        platform::run_script(QStringLiteral("control_toolsbox.m_lv_1.doubleclicked"),
                             [&] { open_tool(item->data(tool_role).value<sr_smalltools>()); });
    });
    set_unit_size(1591, 1196);
}

// Without registry tools to list it stops before the file tools as well; a caller that still wants
// those has to call initializtion_inismalltools itself.
int control_toolsbox::initializtion_smalltools() {
    std::vector<small_tool> tools;
    if (append_registry_tools(tools) != 1)
        return -1;
    append(tools);
    return initializtion_inismalltools();
}

int control_toolsbox::initializtion_inismalltools() {
    std::vector<small_tool> tools;
    append_file_tools(getappdir() + QStringLiteral("Resource/smalltools/"), tools);
    append(tools);
    return 1;
}

int control_toolsbox::initializtion_selftools() {
    append({{QStringLiteral("我的语法库"),
             getappdir() + QStringLiteral("image/Mylibrary.gif"),
             {QStringLiteral("mylibrary"), QString(), QStringLiteral("self")}}});
    return 1;
}

void control_toolsbox::append(const std::vector<small_tool>& tools) {
    for (const small_tool& tool : tools) {
        // Passing the list as parent both inserts the item at the end and makes the list its
        // owner.
        auto* item = new QListWidgetItem(QIcon(tool.picture), tool.label, m_lv_1);
        item->setData(tool_role, QVariant::fromValue(tool.data));
    }
}

// A type not named here, or a "self" tool other than mylibrary, opens nothing.
void control_toolsbox::open_tool(const sr_smalltools& tool) {
    if (tool.m_type == u"exe")
        open_program_tool(tool);
    else if (tool.m_type == u"url")
        of_openurl(tool.m_exepath);
    else if (tool.m_type == u"self" && tool.m_exepath == u"mylibrary")
        window_open<wf_syntaxlibrary>();
}

// The link sits 20 units from the right and 10 from the bottom; the list
// fills the box above it.
void control_toolsbox::of_resize() {
    const UnitRect link = ::unit_geometry(*shl_1);
    // With a box of 1591 by 1196 and a link of 750 by 52, the link goes to x 821 and y 1134, and
    // the list gets the 1134 units above it.
    const int link_y = unit_height() - link.height - 10;
    ::set_unit_geometry(*shl_1, {unit_width() - link.width - 20, link_y, link.width, link.height});
    ::set_unit_geometry(*m_lv_1, {0, 0, unit_width(), link_y});
}

void control_toolsbox::languagechanged() {
    // The "#" is a mere placeholder that makes the text clickable; the handler opens
    // m_linkaddress. The text is escaped so that a < or & in a translation is not read as markup.
    shl_1->setText(QStringLiteral("<a href=\"#\">%1</a>")
                       .arg(getlanguagevalue("WMAIN", "tabToolbox_down").toHtmlEscaped()));
}

#include "moc_control_toolsbox.cpp"
