#include "chineselanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace chineselanguage {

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
    return QCoreApplication::installTranslator(translator);
}

} // namespace chineselanguage
