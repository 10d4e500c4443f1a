#include "chineselanguage.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace chineselanguage {
namespace {

// The kinds the file dialogs list beside each file, which the Chinese
// catalogue of this Qt version leaves untranslated.
class FileKindTexts : public QTranslator
{
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        static const QHash<QByteArray, QString> texts{
            {"Folder", QStringLiteral("文件夹")}, {"File", QStringLiteral("文件")},
            {"%1 File", QStringLiteral("%1 文件")}, {"Drive", QStringLiteral("驱动器")},
            {"Alias", QStringLiteral("别名")},     {"Shortcut", QStringLiteral("快捷方式")},
        };
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return QString();
        return texts.value(QByteArray(sourceText));
    }
};

} // namespace

bool use()
{
    QLocale chinese(QLocale::Chinese, QLocale::China);
    // Numbers keep the shape the programs have always shown and read: amounts
    // and counts without group separators.
    chinese.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(chinese);

    // "qt" is the catalogue that draws in the catalogues of Qt's modules
    // (qtbase, with the widgets' and the network's texts, among them).
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(chinese, QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    // Installed after the catalogue, so asked first; it knows only its texts.
    return QCoreApplication::installTranslator(translator)
           && QCoreApplication::installTranslator(new FileKindTexts(QCoreApplication::instance()));
}

} // namespace chineselanguage
