// The login reply: the seven fields are the reply's "&"-separated pieces, an
// announced update has a web address, and a reply that fits the settings
// file is stored there and read back.
// Input: the reply, as UTF-8.
#include "client/login/login_request.h"
#include "fuzz/scratch_folder.h"
#include "platform/core/profile.h"

#include <QUrl>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString reply = QString::fromUtf8(input_bytes(data, size));
    const sr_logininfo info = parse_login_reply(reply);
    const QStringList fields = {info.m_value,    info.m_loginid,    info.m_status,
                                info.m_username, info.m_servertime, info.m_updateid,
                                info.m_updateurl};
    const qsizetype separators = reply.count(u'&');
    const QString joined = fields.join(u'&');
    if (separators <= 6)
        require(joined == reply + QString(6 - separators, u'&'));
    else
        require(reply.startsWith(joined + u'&'));

    if (announces_update(info)) {
        const QString scheme = QUrl(info.m_updateurl).scheme().toLower();
        require(!info.m_updateid.isEmpty() && info.m_updateid != u"0");
        require(scheme == u"http" || scheme == u"https");
    }

    if (!fits_settings_file(info))
        return 0;
    const QString file = scratch_file(QStringLiteral("user.vxdb"), {});
    const QString section = QStringLiteral("USERINFO");
    require(write_profile_string(file, section, QStringLiteral("UserName"), info.m_username) == 1);
    require(write_profile_string(file, section, QStringLiteral("LogID"), info.m_loginid) == 1);
    require(read_profile_string(file, section, QStringLiteral("UserName"), {}) ==
            info.m_username.trimmed());
    require(read_profile_string(file, section, QStringLiteral("LogID"), {}) ==
            info.m_loginid.trimmed());
    return 0;
}
