#pragma once
#include "datasetexception.h"

#include <QJSEngine>
#include <QObject>
#include <type_traits>

// Runs one dataset operation for a script object. Dataset errors become script
// exceptions: a C++ exception must not cross the script engine. goneMessage is
// the error when the dataset behind the object no longer exists.
template <typename Action>
auto guardedForScript(const QObject *owner, bool dataSetAlive, const char *goneMessage, Action action)
    -> decltype(action())
{
    try {
        if (!dataSetAlive)
            throw DataSetError(QString::fromLatin1(goneMessage));
        return action();
    } catch (const DataSetError &error) {
        // The engine raises the error in the script once this call returns;
        // the value returned here is never seen.
        if (QJSEngine *engine = qjsEngine(owner))
            engine->throwError(error.message());
        if constexpr (!std::is_void_v<decltype(action())>)
            return decltype(action())();
    }
}
