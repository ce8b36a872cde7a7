#pragma once

#include <QTemporaryDir>

#include <memory>

class QGuiApplication;

namespace Crovask::Tests
{
/// A Qt that needs no display, GPU or sound card, for as long as this lives.
class OffscreenApplication
{
public:
    OffscreenApplication();
    ~OffscreenApplication();

private:
    char _name[14] = "crovask-tests";
    char* _arguments[2] = {_name, nullptr};
    int _argumentCount = 1;
    QTemporaryDir _runtimeFolder;
    std::unique_ptr<QGuiApplication> _application;
};
}
