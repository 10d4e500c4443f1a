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

// The element open at depth (1 is the root) on the path the reader is on;
// null outside the root and below the depth the description uses.
Element *openAt(Element &root, int depth)
{
    if (depth < 1)
        return nullptr;
    Element *element = &root;
    for (int level = 2; level <= depth; ++level) {
        if (level > 3 || element->children.isEmpty())
            return nullptr;
        element = &element->children.last();
    }
    return element;
}

// Reads the root element and the two levels below it, each element with its
// attributes and the text directly inside it. Deeper elements are passed
// over; nesting past maxDescriptionDepth is refused, so no reply can exhaust
// the reader.
bool readRoot(const QString &XMLstr, Element &root)
{
    if (XMLstr.size() > maxDescriptionChars)
        return false;
    QXmlStreamReader reader(XMLstr);
    int depth = 0;
    while (reader.readNext() != QXmlStreamReader::Invalid && !reader.atEnd()) {
        if (reader.isStartElement()) {
            if (++depth > maxDescriptionDepth)
                return false;
            Element element{reader.name().toString(), reader.attributes(), {}, {}};
            if (depth == 1)
                root = element;
            else if (Element *parent = openAt(root, depth - 1); parent && depth <= 3)
                parent->children.append(element);
        } else if (reader.isCharacters()) {
            if (Element *open = openAt(root, depth))
                open->text += reader.text();
        } else if (reader.isEndElement()) {
            --depth;
        }
    }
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
