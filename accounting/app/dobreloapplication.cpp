#include "dobreloapplication.h"

#include "datasetexception.h"
#include "errorbox.h"

void DobreloApplication::escaped(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const DataSetError &dataSetError) {
        showErrorBox(dataSetError.message());
    } catch (...) {
        GuardedApplication::escaped(std::current_exception());
    }
}
