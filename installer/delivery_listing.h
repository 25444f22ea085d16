#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// What the installer's wizard lists when it opens: the local users, the
// files of the delivery folder, and the readable names of the lesson packs
// from the lesson lists delivered with them.

// The names of the subfolders of `users_folder`, hidden ones included, in
// sort order; files are left out.
QStringList local_user_ids(const QString& users_folder);

// The files of the delivery folder in ascending order of name, hidden ones
// included and subfolders left out: the lesson packs (".vxp" in any letter
// case) in one list, every other file, lesson lists included, in the other.
struct DeliveryFiles {
    QStringList vxpfilelist;
    QStringList otherfilelist;
};
DeliveryFiles list_delivery_folder(const QString& folder);

// The part of `filename` before its last "." ("a.b.vxp" gives "a.b"); the
// whole name when it holds no dot.
QString getfilename(const QString& filename);

// The lesson name table: one row per lesson of the lesson lists read, named
// by its list's material ("Book A-->Lesson 1").
class LessonNames {
  public:
    // Adds the lessons of one lesson list's text: its second row names the
    // material, every row from the third on is a lesson. A list of two rows
    // or fewer adds nothing.
    void add_list(const QString& text);
    // The name of the first row whose id equals `iid`; `iid` itself when no
    // row does.
    QString getitemname(const QString& iid) const;

  private:
    struct Lesson {
        QString id;
        QString name;
    };
    std::vector<Lesson> dw_1; // in the order the lists were read
};
