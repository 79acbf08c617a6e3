#pragma once

#include "ModelData.h"

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace Host {

// A model file that cannot be read or does not describe a model; the text says where.
class ModelLoadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Reads a building model from its JSON description (see sample-model.json beside this file).
class ModelLoader final
{
public:
    static ModelData loadFile(const QString &path);
    static ModelData loadJson(const QByteArray &json);
};

} // namespace Host
