/*
 * Names the program and turns a dataset error that escaped a handler into an error box; any other
 * exception goes to the base handling.
 */
#include "dobreloapplication.h"

#include "datasetexception.h"
#include "errorbox.h"

void DobreloApplication::nameProgram()
{
    setApplicationName(QStringLiteral("Dobrelo"));
    setApplicationDisplayName(QStringLiteral("会计信息系统"));
}

void DobreloApplication::escaped(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const DataSetError &dataSetError) {
        showErrorBox(QStringLiteral("数据操作失败，本次操作未完成：") + dataSetError.message());
    } catch (...) {
        // Passes on the exception being handled.
        GuardedApplication::escaped(std::current_exception());
    }
}
