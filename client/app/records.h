#pragma once

#include <QString>

// The logged-in user.
struct sr_userinfo {
    QString mid;       // user id
    QString mpass;     // the password in the form the client sends to the service
    QString mlogid;    // login id from the service
    QString musername; // display name
};

// The service's login reply, field by field in the reply's order.
struct sr_logininfo {
    QString m_value;
    QString m_loginid;
    QString m_status;
    QString m_username;
    QString m_servertime;
    QString m_updateid;
    QString m_updateurl;
};

// One entry of the small-tools box.
struct sr_smalltools {
    QString m_exepath;
    QString m_path;
    QString m_type; // "exe", "url" or "self"
};

// The data of one item of the lesson tree.
struct sr_treeitemdata {
    // "root", "class_root", "lesn_root" or "lesn_item".
    QString style;
    // Empty for the root, else the class, material or lesson id.
    QString value;
    // For a lesson: "yes" when present, "no" when missing.
    QString memo;
    // For a material: the name of the list file it came from.
    QString listfile;
};
