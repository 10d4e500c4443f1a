#pragma once
#include "uniconnection.h"
#include "uniquery.h"
#include "uniscript.h"
#include "unitps.h"

#include <QObject>
#include <QStringList>
#include <memory>
#include <vector>

// The database form: never shown, it holds the one shared connection of the
// program, the script object for statement lists and the eleven shared queries.
// Creating it opens the question database with the derived key; when that
// fails the learner is told where the program is installed and the application
// is asked to terminate.
class TDbCtrlForm : public QObject
{
    Q_OBJECT
public:
    explicit TDbCtrlForm(QObject *parent = nullptr);
    ~TDbCtrlForm() override;

    TUniConnection UniCtn;
    TUniScript unscrpt1{&UniCtn};

    bool needps = false;
    std::unique_ptr<TencryptionPs> pen;
    QStringList psarray;

    // The database file named by config.ini [dataFile] source, as a native path
    // in the program folder.
    static QString databaseFileName();

    // Starts opening the question database on a worker thread: the codec's key
    // derivation is slow, and this way it overlaps the creation of the main
    // window. The database form created next takes the connection over when
    // it names the same file and key.
    static void openAhead();

private:
    void FormCreate();
    void FormDestroy();
    bool prepareKey();
    void takeOverOpenedAhead();
    void createSharedQueries();

    std::vector<std::unique_ptr<TUniQuery>> sharedQueries_;
};

// The one instance, set while it exists.
extern TDbCtrlForm *DbCtrlForm;

// The shared queries on UniCtn, one per module, alive as long as DbCtrlForm.
extern TUniQuery *indexZQuery;
extern TUniQuery *trainZQuery;
extern TUniQuery *tjfxZQuery;
extern TUniQuery *yhbjZQuery;
extern TUniQuery *wgzxZQuery;
extern TUniQuery *stczZQuery;
extern TUniQuery *wdscZQuery;
extern TUniQuery *ctczZQuery;
extern TUniQuery *kstkZQuery;
extern TUniQuery *kstkSumZQuery;
extern TUniQuery *mnkcZQuery;
