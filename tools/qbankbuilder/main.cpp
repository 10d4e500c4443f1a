// qbankbuilder: writes the encrypted question database from its readable
// source, with the key the program derives from the dist config.ini.
//
//   qbankbuilder [--config FILE] SOURCE_FOLDER OUTPUT.db
//   qbankbuilder [--config FILE] --synthetic ROWS OUTPUT.db
//
// Without --config the config.ini of the program folder that holds OUTPUT's
// Data folder is used.
#include "banksource.h"
#include "bankvalidator.h"
#include "bankwriter.h"
#include "syntheticbank.h"

#include "dberror.h"
#include "dbkeysetting.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

namespace {

// Prints the message with the tool's prefix to stderr and returns exit status 1, so callers can
// return its result from main.
int fail(const QString &message)
{
    std::fprintf(stderr, "qbankbuilder: %s\n", qPrintable(message));
    return 1;
}

int usage()
{
    return fail(QStringLiteral("usage: qbankbuilder [--config FILE] SOURCE_FOLDER OUTPUT.db\n"
                               "       qbankbuilder [--config FILE] --synthetic ROWS OUTPUT.db"));
}

struct Options
{
    QString config;
    QString source;
    int syntheticRows = 0;
    QString output;
};

bool parse(QStringList args, Options &options)
{
    // --config is recognised only as the first two arguments.
    if (args.size() >= 2 && args.at(0) == QStringLiteral("--config")) {
        options.config = args.at(1);
        args = args.mid(2);
    }
    // ROWS must parse as a positive integer: "0", "-3" or "abc" all lead to the usage message.
    if (args.size() == 3 && args.at(0) == QStringLiteral("--synthetic")) {
        bool ok = false;
        options.syntheticRows = args.at(1).toInt(&ok);
        options.output = args.at(2);
        return ok && options.syntheticRows > 0;
    }
    if (args.size() != 2)
        return false;
    options.source = args.at(0);
    options.output = args.at(1);
    return true;
}

// Read errors are thrown at the first bad file. Validation problems are all gathered and joined
// into one error, each on its own indented line.
BankSource loadChecked(const QString &folder)
{
    const BankSource source = BankSource::readFolder(folder);
    const QStringList problems = BankValidator::check(source);
    if (!problems.isEmpty())
        throw BankSourceError(QStringLiteral("the question bank in %1 has %2 problem(s):\n  ")
                                  .arg(folder).arg(problems.size())
                              + problems.join(QStringLiteral("\n  ")));
    return source;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Options options;
    if (!parse(app.arguments().mid(1), options))
        return usage();
    // For an OUTPUT of dist/Data/bank.db this gives dist/Data/../config.ini, that is, the
    // config.ini inside dist.
    if (options.config.isEmpty())
        options.config = QFileInfo(options.output).absolutePath() + QStringLiteral("/../config.ini");
    // The key setting is read before any source work, so a missing setting stops the tool before
    // the output is touched.
    const auto setting = DbKeySetting::read(options.config);
    if (!setting)
        return fail(QStringLiteral("%1: the [DbKey] setting is missing or malformed").arg(options.config));
    try {
        // The synthetic bank is written without going through the validator.
        const BankSource source = options.syntheticRows > 0 ? SyntheticBank::make(options.syntheticRows)
                                                            : loadChecked(options.source);
        BankWriter::write(source, options.output, setting->deriveKey());
    } catch (const BankSourceError &error) {
        return fail(QString::fromStdString(error.what()));
    } catch (const DbError &error) {
        return fail(options.output + QStringLiteral(": ") + error.message());
    }
    return 0;
}
