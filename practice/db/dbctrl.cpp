#include "dbctrl.h"
#include "dberror.h"
#include "dbkeysetting.h"

#include "dialogs.h"
#include "inifile.h"
#include "paths.h"
#include "termination.h"

TDbCtrlForm *DbCtrlForm = nullptr;
TUniQuery *indexZQuery = nullptr;
TUniQuery *trainZQuery = nullptr;
TUniQuery *tjfxZQuery = nullptr;
TUniQuery *yhbjZQuery = nullptr;
TUniQuery *wgzxZQuery = nullptr;
TUniQuery *stczZQuery = nullptr;
TUniQuery *wdscZQuery = nullptr;
TUniQuery *ctczZQuery = nullptr;
TUniQuery *kstkZQuery = nullptr;
TUniQuery *kstkSumZQuery = nullptr;
TUniQuery *mnkcZQuery = nullptr;

namespace {

TUniQuery **const kSharedQueries[] = {
    &indexZQuery, &trainZQuery, &tjfxZQuery, &yhbjZQuery, &wgzxZQuery, &stczZQuery,
    &wdscZQuery, &ctczZQuery, &kstkZQuery, &kstkSumZQuery, &mnkcZQuery,
};

// The connection that openAhead() is opening, until a database form takes it.
std::unique_ptr<TUniConnection> openedAhead;

} // namespace

TDbCtrlForm::TDbCtrlForm(QObject *parent)
    : QObject(parent)
{
    DbCtrlForm = this;
    FormCreate();
}

TDbCtrlForm::~TDbCtrlForm()
{
    FormDestroy();
    if (DbCtrlForm == this)
        DbCtrlForm = nullptr;
}

QString TDbCtrlForm::databaseFileName()
{
    const IniFile config(winpath::inProgramFolder(QStringLiteral("config.ini")));
    const QString source = config.readString(QStringLiteral("dataFile"), QStringLiteral("source"),
                                             QStringLiteral("Data\\TesvoraDB.db"));
    return winpath::inProgramFolder(source);
}

void TDbCtrlForm::FormCreate()
{
    needps = true;
    pen = std::make_unique<TencryptionPs>();
    UniCtn.setDatabase(databaseFileName());
    try {
        // A fault in the program's settings is told apart from one in the
        // database, so that the learner (or support) knows which file to mend.
        if (!prepareKey()) {
            dialogs::showMessage(QStringLiteral("错误代码101，配置文件config.ini中的数据库设置缺失或有误，安装路径为:")
                                 + winpath::programFolder());
            termination::request();
        } else {
            takeOverOpenedAhead();
            UniCtn.open();
        }
    } catch (const DbError &) {
        dialogs::showMessage(QStringLiteral("错误代码102，数据库错误，安装路径为:") + winpath::programFolder());
        termination::request();
    }
    createSharedQueries();
}

// The stored inputs come from config.ini; the key is derived from them each
// time a connection is prepared and never kept anywhere else.
bool TDbCtrlForm::prepareKey()
{
    const auto setting = DbKeySetting::read(winpath::inProgramFolder(QStringLiteral("config.ini")));
    if (!setting)
        return false;
    psarray = setting->cipherTexts;
    UniCtn.setEncryptionKey(pen->gaimi(setting->keyText, psarray, setting->selector));
    return true;
}

void TDbCtrlForm::openAhead()
{
    const auto setting = DbKeySetting::read(winpath::inProgramFolder(QStringLiteral("config.ini")));
    if (!setting)
        return; // the database form reports it
    auto connection = std::make_unique<TUniConnection>();
    connection->setDatabase(databaseFileName());
    connection->setEncryptionKey(setting->deriveKey());
    connection->openInBackground();
    openedAhead = std::move(connection);
}

// A connection opened ahead for another file or key (the settings changed in
// between) is closed unused.
void TDbCtrlForm::takeOverOpenedAhead()
{
    const std::unique_ptr<TUniConnection> ahead = std::move(openedAhead);
    if (ahead && ahead->database() == UniCtn.database() && ahead->encryptionKey() == UniCtn.encryptionKey())
        UniCtn.takeOver(*ahead);
}

void TDbCtrlForm::createSharedQueries()
{
    for (TUniQuery **global : kSharedQueries) {
        sharedQueries_.push_back(std::make_unique<TUniQuery>(&UniCtn));
        *global = sharedQueries_.back().get();
    }
}

void TDbCtrlForm::FormDestroy()
{
    for (TUniQuery **global : kSharedQueries)
        *global = nullptr;
    sharedQueries_.clear();
    UniCtn.close();
    pen.reset();
}
