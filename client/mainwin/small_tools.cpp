/*
 * Gathers the entries of the small-tools box from the registry and from a folder of files, and
 * opens the program ones. Both append functions add to the caller's vector, so the order of the
 * calls is the order of the entries. The type they set, "exe" or "url", tells the two kinds apart.
 * Keys and paths are joined by plain concatenation, so the registry key and the folder must end
 * with their separator.
 */
#include "client/mainwin/small_tools.h"

#include "client/app/globals.h"
#include "client/app/workpaths.h"
#include "platform/core/process_start.h"
#include "platform/core/profile.h"
#include "platform/core/registry.h"
#include "platform/widgets/shell.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString registry_text(const QString& key, const char* name, const QString& fallback) {
    QString value;
    // A read that returns anything but 1 gives the fallback, which is how a tool without Name gets
    // its subkey as label.
    return registry_read(key, QString::fromLatin1(name), value) == 1 ? value : fallback;
}

} // namespace

QString default_tool_picture() {
    return getappdir() + QStringLiteral("image/Mylibrary.gif");
}

int append_registry_tools(std::vector<small_tool>& tools) {
    QStringList subkeys;
    if (registry_get_subkeys(g_corbelundregistrykey, subkeys) != 1)
        return -1;
    for (const QString& subkey : subkeys) {
        const QString key = g_corbelundregistrykey + subkey;
        if (registry_text(key, "PlatformChild", QString()) != u"1")
            continue;
        small_tool tool;
        tool.label = registry_text(key, "Name", subkey);
        tool.picture = registry_text(key, "Icon", default_tool_picture());
        tool.data.m_exepath = registry_text(key, "ExePath", QString());
        tool.data.m_path = registry_text(key, "Path", QString());
        tool.data.m_type = QStringLiteral("exe");
        tools.push_back(tool);
    }
    return 1;
}

int append_file_tools(const QString& folder, std::vector<small_tool>& tools) {
    // The Writable filter leaves out files the user may not write to.
    const QStringList names = QDir(folder).entryList(
        {QStringLiteral("*.ini")}, QDir::Files | QDir::Writable, QDir::Name | QDir::IgnoreCase);
    const QString info = QStringLiteral("INFO");
    const QString none;
    for (const QString& name : names) {
        if (name.startsWith(u'['))
            continue;
        const QString file = folder + name;
        // Lowercasing lets "URL" and "Url" pass; a file without TYPE yields the empty default and
        // is skipped.
        if (read_profile_string(file, info, QStringLiteral("TYPE"), none).toLower() != u"url")
            continue;
        small_tool tool;
        tool.label = read_profile_string(file, info, QStringLiteral("NAME"), none);
        tool.picture = folder + read_profile_string(file, info, QStringLiteral("ICO"), none);
        tool.data.m_exepath = read_profile_string(file, info, QStringLiteral("URL"), none);
        tool.data.m_type = QStringLiteral("url");
        tools.push_back(tool);
    }
    return 1;
}

bool open_program_tool(const sr_smalltools& tool) {
    const QFileInfo file(tool.m_exepath);
    // A folder can carry the execute permission too, so isFile keeps it from being started as a
    // program.
    if (file.isFile() && file.isExecutable())
        return start_program(file.absoluteFilePath(), {}, tool.m_path);
    return shellexecute(0, QStringLiteral("open"), tool.m_exepath, QString(), tool.m_path, 1) >
           shell_no_association;
}
