#pragma once
#include <QTemporaryDir>
#include <memory>

// Made before the application object of a build-time picture generator, it
// keeps the build's output to what a person needs: the generator draws
// offscreen without a desktop session, and Qt's notes about what such a
// session lacks would only look like faults in the build log.
class GeneratorEnvironment
{
public:
    GeneratorEnvironment();

private:
    std::unique_ptr<QTemporaryDir> runtimeFolder_;
};
