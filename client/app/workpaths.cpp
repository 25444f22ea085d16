/*
 * Turns folder keys into paths under g_currentdir and creates the folder asked for on the way. A
 * key is looked up in one table, and per-user entries get the current user's id put in, so the
 * user must be set before they are asked for. Inside the file a null string marks failure, because
 * an empty relative path is the valid answer for the application folder; callers outside get the
 * empty text. Paths are joined without a separator, so g_currentdir must end in a slash.
 */
#include "client/app/workpaths.h"

#include "client/app/globals.h"
#include "platform/core/files.h"
#include "platform/core/user_folder_names.h"

#include <map>

namespace {

// Folder keys, with their path relative to the application folder and whether
// getworkshortpath knows them. Per-user folders are built on the user id.
struct WorkFolder {
    // Ends in a slash unless it is empty, as file and folder names are joined straight onto it.
    QString relative;
    bool per_user;
    bool has_short_path;
};

QString folder_of(const char* name) {
    return QLatin1String(name) + u'/';
}

// Keys must be written in lower case here, since lookups lower the caller's key first.
const std::map<QString, WorkFolder>& work_folders() {
    // Made once and never destroyed, as every path is found through it.
    static const std::map<QString, WorkFolder>& folders = *new std::map<QString, WorkFolder>{
        {"app", {"", false, false}},
        {"users", {"users/", false, true}},
        {"curuser", {"", true, true}},
        {"curuser.temp", {folder_of(user_folder_names::temp_folder), true, true}},
        {"curuser.download", {folder_of(user_folder_names::download_folder), true, true}},
        {"temp", {"temp/", false, true}},
        {"language", {"language/", false, true}},
        {"skins", {"skin/", false, false}},
        {"skin", {"skin/", false, false}},
        {"sound", {"sound/", false, false}},
        {"xmlparse", {"Resource/xmlparse/", false, false}},
        {"res_onlinelessons", {"Resource/online_lessons/", false, false}},
        {"classroom", {"classroom/", false, false}},
    };
    return folders;
}

// The folder relative to the application folder; null for an unknown key or
// a user id that cannot name a folder.
QString relative_folder(const QString& mtype) {
    const auto found = work_folders().find(mtype.toLower());
    if (found == work_folders().end())
        return {};
    const WorkFolder& folder = found->second;
    // A known key must not give null, which callers take for a failure; "app" therefore gives an
    // empty text that is not null.
    if (!folder.per_user)
        return folder.relative.isNull() ? QStringLiteral("") : folder.relative;
    // Checked before the id enters a path: "../x" would otherwise lead out of the users folder.
    if (!is_plain_folder_name(g_currentuser.mid))
        return {};
    // For the user "zhang", "curuser" has an empty relative part and gives users/zhang/.
    return QStringLiteral("users/") + g_currentuser.mid + u'/' + folder.relative;
}

void ensure_folder(const QString& path) {
    if (!path.isEmpty() && !directory_exists(path))
        create_directory(path);
}

} // namespace

QString getworkpath(const QString& mtype) {
    const QString relative = relative_folder(mtype);
    // Tests for null and not for empty, so that "app" passes and gives g_currentdir itself.
    if (relative.isNull())
        return QStringLiteral("");
    const QString path = g_currentdir + relative;
    ensure_folder(path);
    return path;
}

QString getworkshortpath(const QString& mtype) {
    // The flag is read before a path is built, so a key without a short path creates no folder
    // here.
    const auto found = work_folders().find(mtype.toLower());
    if (found == work_folders().end() || !found->second.has_short_path)
        return QStringLiteral("");
    const QString relative = relative_folder(mtype);
    if (relative.isNull())
        return QStringLiteral("");
    // The full path is needed to create the folder, though the caller gets the relative one.
    ensure_folder(g_currentdir + relative);
    return relative;
}

QString getcuruserworkpath(const QString& mtype) {
    if (mtype.toLower() != u"syntaxlib")
        return QStringLiteral("");
    // Going through getworkpath brings the check of the user id and creates the user's folder
    // before the one inside it.
    const QString user_folder = getworkpath(QStringLiteral("curuser"));
    if (user_folder.isEmpty())
        return QStringLiteral("");
    const QString path = user_folder + folder_of(user_folder_names::syntax_notebook);
    ensure_folder(path);
    return path;
}

QString getpagedatapath(const QString& window) {
    const QString temp = getworkpath(QStringLiteral("curuser.temp"));
    // Without a usable user this must stop, or the window's name would become a relative path of
    // its own.
    if (temp.isEmpty())
        return QStringLiteral("");
    const QString path = temp + window + u'/';
    ensure_folder(path);
    return path;
}

QString getappdir() {
    return g_currentdir;
}

// This and the two functions below only join text; unlike getworkpath they create nothing.
QString getappresdir() {
    return getappdir() + QStringLiteral("Resource/");
}

QString getapphelpdir() {
    return getappresdir() + QStringLiteral("help/");
}

QString getappressyntaxdir() {
    return getappdir() + QStringLiteral("Resource/syntax_template/");
}

// An empty filename gives the path of the skin folder itself.
QString getinterfacefile(const QString& filename) {
    return getworkpath(QStringLiteral("skin")) + filename;
}

QString getcuruserfileaddr(const QString& filename) {
    const QString user_folder = getworkpath(QStringLiteral("curuser"));
    // Without the check a missing user would give the bare filename, which would be looked for in
    // the working directory.
    return user_folder.isEmpty() ? QStringLiteral("") : user_folder + filename;
}

// m_dir must bring its own closing slash: "/l/" with "role" gives /l/jresourcefile/rolefile.txt.
QString getlessondatafileaddr(const QString& m_dir, const QString& m_type) {
    const QString kind = m_type.toLower();
    if (kind == u"newword")
        return m_dir + QStringLiteral("jresourcefile/newwordfile.txt");
    if (kind == u"stens")
        return m_dir + QStringLiteral("jresourcefile/sentsfile.txt");
    if (kind == u"role")
        return m_dir + QStringLiteral("jresourcefile/rolefile.txt");
    return QStringLiteral("");
}

QString getcuruserinfo(const QString& mtype) {
    const QString key = mtype.toLower();
    if (key == u"id")
        return g_currentuser.mid;
    if (key == u"pass")
        return g_currentuser.mpass;
    if (key == u"logid")
        return g_currentuser.mlogid;
    if (key == u"name")
        return g_currentuser.musername;
    // The status comes from the online login record, not from the user record that the other keys
    // read.
    if (key == u"status")
        return g_onlineloginfo.m_status;
    return QStringLiteral("");
}
