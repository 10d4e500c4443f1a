#include "mainlinks.h"

#include <QMap>

namespace mainlinks {
namespace {

QMap<int, FaceWindow> &windows()
{
    static QMap<int, FaceWindow> registered;
    return registered;
}

std::function<void()> &restoreHandler()
{
    static std::function<void()> handler;
    return handler;
}

} // namespace

void setFaceWindow(int model, const FaceWindow &window)
{
    windows().insert(model, window);
}

FaceWindow faceWindow(int model)
{
    return windows().value(model);
}

void setAfterRestore(std::function<void()> handler)
{
    restoreHandler() = std::move(handler);
}

void afterRestore()
{
    if (restoreHandler())
        restoreHandler()();
}

} // namespace mainlinks
