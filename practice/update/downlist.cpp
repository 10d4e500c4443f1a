#include "downlist.h"

#include <QXmlStreamReader>

namespace {

struct Element
{
    QString name;
    QXmlStreamAttributes attributes;
    QString text;
    QList<Element> children;
};

// Reads the element the reader stands on, with its children; its text is
// the text directly inside it.
Element readElement(QXmlStreamReader &reader)
{
    Element element{reader.name().toString(), reader.attributes(), {}, {}};
    while (reader.readNext() != QXmlStreamReader::Invalid) {
        if (reader.isStartElement())
            element.children.append(readElement(reader));
        else if (reader.isCharacters())
            element.text += reader.text();
        else if (reader.isEndElement())
            break;
    }
    return element;
}

const Element *child(const Element &parent, const QString &name)
{
    for (const Element &element : parent.children)
        if (element.name == name)
            return &element;
    return nullptr;
}

QString attribute(const Element &element, const QString &name)
{
    return element.attributes.value(name).toString();
}

bool readRoot(const QString &XMLstr, Element &root)
{
    QXmlStreamReader reader(XMLstr);
    while (!reader.atEnd() && !reader.isStartElement())
        reader.readNext();
    if (!reader.isStartElement())
        return false;
    root = readElement(reader);
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError() && root.name == QLatin1String("downList");
}

} // namespace

bool verifyXML(const QString &XMLstr, TdownList &description)
{
    Element root;
    if (!readRoot(XMLstr, root))
        return false;
    const Element *files = child(root, QStringLiteral("fileList"));
    if (!files)
        return false;
    for (const Element &file : files->children) {
        description.fileSrcList.append(file.text);
        description.fileList.append(attribute(file, QStringLiteral("name")));
        description.MD5List.append(attribute(file, QStringLiteral("MD5Code")));
    }
    const Element *statements = child(root, QStringLiteral("sqlList"));
    if (!statements)
        return false;
    for (const Element &statement : statements->children)
        description.sqlList.append(statement.text);
    const Element *version = child(root, QStringLiteral("version"));
    if (!version)
        return false;
    description.version = attribute(*version, QStringLiteral("name"));
    description.tips = attribute(*version, QStringLiteral("tips"));
    description.errorURL = attribute(*version, QStringLiteral("errorURL"));
    if (const Element *texts = child(root, QStringLiteral("descList"))) {
        for (const Element &text : texts->children) {
            QString line = text.text;
            // The service writes line breaks as the four characters \r\n.
            line.replace(QStringLiteral("\\r\\n"), QStringLiteral("\r\n"));
            description.desc += QStringLiteral("\r\n") + line;
        }
    }
    const Element *result = child(root, QStringLiteral("result"));
    if (!result)
        return false;
    description.wsresult = result->text;
    return true;
}
