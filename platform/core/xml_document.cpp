/*
 * Parses the whole file, then counts the root's direct children only; deeper nodes add nothing.
 */
#include "platform/core/xml_document.h"

#include <QDomDocument>
#include <QFile>

int xml_root_child_count(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return -1;
    QDomDocument document;
    if (!document.setContent(&in))
        return -1;
    return document.documentElement().childNodes().count();
}
